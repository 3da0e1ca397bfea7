#include "app/argumentos.h"
#include "app/cliente.h"
#include "app/diretorios.h"
#include "app/instanciaunica.h"
#include "app/sinaisencerramento.h"
#include "app/traducaoqt.h"
#include "ports/processos.h"
#include "ports/relogio.h"
#include "ports/versao.h"
#include "ui/dialogosjanela.h"
#include "ui/formulariosprograma.h"
#include "ui/impressaobrutacups.h"
#include "ui/impressorascups.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>
#include <optional>

namespace {

using namespace quorvel;

void escrever(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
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
    QApplication::setApplicationName(QStringLiteral("quorvel-cliente"));
    QApplication::setApplicationVersion(VersaoPrograma);
    QApplication::setDesktopFileName(QStringLiteral("quorvel-cliente"));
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
    // from that one key before any window exists, so a second start ends
    // here without showing, connecting or writing anything.
    std::optional<InstanciaUnica> instancia;
    if (InstanciaUnica::OpcaoAtiva(cliente.configuracao().Arquivo())) {
        instancia.emplace();
        if (!instancia->adquirir())
            return 0;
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

    Form1.FormShow();
    if (fechada) // closed while the first showing waited on something
        return 0;
    return app.exec();
}
