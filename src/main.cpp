#include "app/argumentos.h"
#include "app/cliente.h"
#include "app/diretorios.h"
#include "app/instanciaunica.h"
#include "app/sinaisencerramento.h"
#include "app/traducaoqt.h"
#include "ports/diagnostico.h"
#include "desktop/aplicacaodbus.h"
#include "desktop/avisodesktop.h"
#include "desktop/pedidosessao.h"
#include "ports/processos.h"
#include "ports/relogio.h"
#include "ports/versao.h"
#include "ui/dialogosjanela.h"
#include "ui/formulariosprograma.h"
#include "ui/impressaobrutacups.h"
#include "ui/impressorascups.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>
#include <optional>

namespace {

using namespace quorvel;

void escrever(const QString &texto, FILE *saida = stdout)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida);
    std::fflush(saida);
}

// Exit statuses of "--acao".
enum SaidaAcao { AcaoExecutada = 0, AcaoRecusada = 1, SemClienteAberto = 2, ErroPedido = 3 };

// "--acao NOME": the client running in this session runs the action, as its
// key or button would; nothing of this run's own is read or written.
int pedirAcao(int argc, char **argv, const QString &nome)
{
    QCoreApplication app(argc, argv);
    const QString lista = AcoesOperador::NomesAcoesExternas().join(QStringLiteral(", "));
    if (!AcoesOperador::AcaoExterna(nome)) {
        escrever((nome.isEmpty() ? QStringLiteral("quorvel-cliente: --acao pede o nome de uma ação")
                                 : QStringLiteral("quorvel-cliente: ação desconhecida \"%1\"").arg(nome))
                + QStringLiteral(" (%1).\n").arg(lista),
            stderr);
        return ErroPedido;
    }
    const RespostaPedido r = PedidoSessao::PedirAcao(QDBusConnection::sessionBus(), nome);
    using S = RespostaPedido::Situacao;
    switch (r.situacao) {
    case S::Executada:
        escrever(QStringLiteral("Ação \"%1\" executada.\n").arg(nome));
        return AcaoExecutada;
    case S::Recusada:
        escrever(QStringLiteral("quorvel-cliente: ação \"%1\" recusada: %2\n").arg(nome, r.texto), stderr);
        return AcaoRecusada;
    case S::SemCliente:
        escrever(QStringLiteral("quorvel-cliente: nenhum Quorvel Cliente aberto nesta sessão (%1).\n")
                     .arg(r.texto),
            stderr);
        return SemClienteAberto;
    case S::Falha:
        break;
    }
    escrever(QStringLiteral("quorvel-cliente: ação \"%1\" sem resposta: %2\n").arg(nome, r.texto), stderr);
    return ErroPedido;
}

// A second start while the single-instance option holds: the running
// client's window comes to the front (over the session bus), and this one
// ends.
void trazerInstanciaAFrente()
{
    const RespostaPedido r = PedidoSessao::Ativar(QDBusConnection::sessionBus(), 10000);
    if (r.situacao == RespostaPedido::Situacao::Executada)
        escrever(QStringLiteral("O Quorvel Cliente já está aberto: a janela dele foi trazida à frente.\n"));
    else
        escrever(QStringLiteral("O Quorvel Cliente já está aberto; não foi possível trazer a janela dele à "
                                "frente (%1).\n")
                     .arg(r.texto),
            stderr);
}

// The directory of the program file.
QString diretorioDoPrograma()
{
    const QString pasta = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return pasta.isEmpty() ? QDir::currentPath() : pasta;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList lista;
    for (int i = 1; i < argc; ++i)
        lista << QString::fromLocal8Bit(argv[i]);
    const Argumentos argumentos = Argumentos::Ler(lista);
    if (argumentos.pedirAcao && !argumentos.ajuda)
        return pedirAcao(argc, argv, argumentos.acao);
    Execucao execucao;
    execucao.diretorios = Diretorios::Decidir(diretorioDoPrograma(), lista, execucao.ambiente);
    execucao.cartorio = argumentos.cartorio;
    const Diretorios &diretorios = execucao.diretorios;
    if (argumentos.ajuda) {
        escrever(Argumentos::TextoAjuda());
        return 0;
    }
    if (argumentos.versao) {
        escrever(Argumentos::TextoVersao(diretorios.VersaoConstrucao));
        return 0;
    }

    QApplication app(argc, argv);
    // Ignored, as always, but said: "--portavel" would otherwise quietly keep
    // the data in $HOME. Qt's own options (-platform, ...) are gone by now.
    for (const QString &desconhecido : Argumentos::Ler(QCoreApplication::arguments().mid(1)).desconhecidos)
        qCWarning(categoriaConfiguracao).noquote() << UmaLinha(Argumentos::AvisoDesconhecido(desconhecido));
    QApplication::setApplicationName(QStringLiteral("quorvel-cliente"));
    QApplication::setApplicationVersion(VersaoPrograma);
    QApplication::setDesktopFileName(IdAplicacao);
    // Closing a secondary window while the main one sits in the tray must not
    // end the program: only the main window's close does.
    QApplication::setQuitOnLastWindowClosed(false);

    Relogio relogio;
    Processos processos;
    DialogosJanela dialogos;
    Portas portas;
    portas.relogio = &relogio;
    portas.processos = &processos;
    portas.dialogos = &dialogos;
    ImpressorasCups impressoras;
    ImpressaoBrutaCups impressaoBruta;
    portas.impressoras = &impressoras;
    portas.impressaoBruta = &impressaoBruta;
    Cliente cliente(portas, execucao);

    // One running instance per user when the settings ask for it: decided
    // from that one key before any window exists (on a first run, the
    // administrator's first-run file's), so a second start ends here without
    // showing, connecting or writing anything.
    std::optional<InstanciaUnica> instancia;
    if (InstanciaUnica::OpcaoAtiva(cliente.configuracao().ArquivoALer())) {
        instancia.emplace();
        if (!instancia->adquirir()) {
            trazerInstanciaAFrente();
            return 0;
        }
    }
    // Records of a run that ended abnormally reach the log now.
    cliente.RecuperarLog();

    // From here on SIGTERM, SIGINT and SIGHUP run the orderly close.
    SinaisEncerramento sinais;

    CarregarTraducaoQt(app);

    // The main window now; each of the other twelve the first time it is
    // needed.
    TForm1 Form1(cliente);
    const Formularios f = FormulariosDoPrograma(Form1, cliente, impressoras);
    Form1.definirFormularios(f);
    dialogos.definirPai(&Form1);
    dialogos.definirDialogoSenha(f.Form4);
    dialogos.definirListaNomes(f.Form9);
    dialogos.definirDialogosEscolha(f.Form7, f.Form10, f.Form12);
    dialogos.definirClassificacao(f.Form11);

    // A signal closes the program as "Sair" does; the close of the main
    // window (by any way) ends the event loop.
    bool fechada = false;
    QObject::connect(&sinais, &SinaisEncerramento::encerramentoPedido, &Form1, [&Form1] { Form1.close(); });
    // "Excluir e sair" in the configuration dialog: closed once the dialog is gone.
    QObject::connect(
        &cliente, &Cliente::encerramentoPedido, &Form1, [&Form1] { Form1.close(); }, Qt::QueuedConnection);
    QObject::connect(&Form1, &TForm1::janelaFechada, &app, [&fechada] {
        fechada = true;
        QCoreApplication::exit(0);
    });

    // Without a system tray the waiting-list notice goes to the desktop's
    // notification service; choosing it brings the window back.
    AvisoDesktop avisoDesktop(QDBusConnection::sessionBus());
    QObject::connect(&Form1, &TForm1::avisoSemBandeja, &avisoDesktop, &AvisoDesktop::Notificar);
    QObject::connect(
        &avisoDesktop, &AvisoDesktop::exibicaoPedida, &Form1, &TForm1::MenuItemExibirJanelaClick);
    QObject::connect(&avisoDesktop, &AvisoDesktop::avisoRecusado, &Form1, [](const QString &erro) {
        escrever(QStringLiteral("Aviso não entregue à área de trabalho: %1\n").arg(erro), stderr);
    });

    Form1.FormShow();
    if (fechada) // closed while the first showing waited on something
        return 0;
    // The operator's actions from the desktop (launcher menu, shortcuts,
    // gapplication, --acao), once the window is up.
    AplicacaoDBus aplicacao(cliente.acoes());
    aplicacao.Publicar(QDBusConnection::sessionBus());
    return app.exec();
}
