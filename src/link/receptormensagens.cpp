#include "link/receptormensagens.h"

#include "app/cliente.h"
#include "app/dialogos.h"
#include "app/versao.h"
#include "link/codec.h"
#include "link/elementos.h"
#include "link/tatendimento.h"
#include "operations/chamador.h"

#include <QCoreApplication>
#include <QSet>

#include <climits>
#include <cstring>

namespace quorvel {

bool EhEsteGuiche(const QString &valor, const QString &guicheId)
{
    return valor == guicheId || InteiroOuPadrao(valor, -1) == InteiroOuPadrao(guicheId, -2);
}

int InteiroOuPadrao(const QString &texto, int padrao)
{
    qsizetype i = 0;
    while (i < texto.size() && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        negativo = texto.at(i++) == QLatin1Char('-');
    if (i >= texto.size())
        return padrao;
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return padrao;
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > qint64(INT_MAX) + 1)
            return padrao;
    }
    if (negativo)
        valor = -valor;
    if (valor > INT_MAX || valor < INT_MIN)
        return padrao;
    return int(valor);
}

bool Verdadeiro(const QString &texto)
{
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    const double valor = texto.toDouble(&numero);
    return numero && valor != 0;
}

namespace {

struct Marcador {
    const char *texto;
    qsizetype tamanho;
    const char *fechamento; // null for delimited frames and for the frame end
};

// The openings of the server's messages, then the frame end "%FDM%".
constexpr Marcador Marcadores[] = {
    { "<m>", 3, "</m>" },
    { "<cmd>", 5, "</cmd>" },
    { "<espera>", 8, "</espera>" },
    { "QV@CLI", 6, nullptr },
    { "QV@RPT", 6, nullptr },
    { "QV@ATO", 6, nullptr },
    { "%FDM%", 5, nullptr },
};
constexpr int FimDeQuadro = 6;

enum class Busca { Achou, Parcial, Nada };

// Looks for the first message opening (and, with `comFim`, the frame end) at
// or after `de`. Parcial: the buffer ends inside one, starting at `pos`.
Busca acharMarcador(const QByteArray &buffer, qsizetype de, bool comFim, qsizetype &pos, int &qual)
{
    const char *d = buffer.constData();
    const qsizetype n = buffer.size();
    const int candidatos = comFim ? FimDeQuadro + 1 : FimDeQuadro;
    for (qsizetype i = de; i < n; ++i) {
        const char c = d[i];
        if (c != '<' && c != 'Q' && c != '%')
            continue;
        for (int k = 0; k < candidatos; ++k) {
            const Marcador &m = Marcadores[k];
            if (m.texto[0] != c)
                continue;
            const qsizetype disponivel = n - i;
            if (disponivel >= m.tamanho) {
                if (std::memcmp(d + i, m.texto, size_t(m.tamanho)) == 0) {
                    pos = i;
                    qual = k;
                    return Busca::Achou;
                }
            } else if (std::memcmp(d + i, m.texto, size_t(disponivel)) == 0) {
                pos = i;
                return Busca::Parcial;
            }
        }
    }
    return Busca::Nada;
}

void deixarEventosCorrerem()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

ReceptorMensagens::ReceptorMensagens(Cliente &cliente, QObject *parent)
    : QObject(parent)
    , m_cliente(cliente)
{
    m_esperaQuadro.setSingleShot(true);
    m_esperaQuadro.setInterval(EsperaQuadroMs);
    connect(&m_esperaQuadro, &QTimer::timeout, this, &ReceptorMensagens::concluirQuadro);
}

void ReceptorMensagens::receber(const QByteArray &dados)
{
    if (dados.isEmpty())
        return;
    m_buffer.append(dados);
    processar();
}

void ReceptorMensagens::concluirQuadro()
{
    m_concluir = true;
    processar();
}

void ReceptorMensagens::reiniciar()
{
    m_buffer.clear();
    m_inicio = m_retomada = 0;
    m_modo = Modo::Livre;
    m_concluir = false;
    m_excessoAvisado = false;
    m_fragmentos.clear();
    m_descartandoFragmentos = false;
    m_esperaQuadro.stop();
}

ReceptorMensagens::Unidade ReceptorMensagens::proximaUnidade()
{
    const auto cortar = [this](Tipo tipo, qsizetype fim) {
        Unidade u { tipo, m_buffer.mid(m_inicio, fim - m_inicio) };
        m_inicio = m_retomada = fim;
        m_modo = Modo::Livre;
        return u;
    };
    for (;;) {
        qsizetype pos = 0;
        int qual = 0;
        switch (m_modo) {
        case Modo::Livre: {
            const Busca b = acharMarcador(m_buffer, m_retomada, false, pos, qual);
            if (b != Busca::Achou) {
                m_retomada = b == Busca::Parcial ? pos : m_buffer.size();
                return {};
            }
            const Marcador &m = Marcadores[qual];
            m_retomada = pos + m.tamanho;
            if (m.fechamento) {
                // Loose text before a tagged message is dropped.
                m_inicio = pos;
                m_modo = Modo::Elemento;
                m_fechamento = QByteArray(m.fechamento);
                m_tipoElemento = qual == 0 ? Tipo::Fragmento : qual == 1 ? Tipo::Comando : Tipo::Espera;
            } else {
                // A frame keeps the loose text before it: "<prn>" and "<ver>"
                // may stand anywhere in the frame's text.
                m_modo = Modo::Quadro;
            }
            break;
        }
        case Modo::Elemento: {
            const qsizetype fim = m_buffer.indexOf(m_fechamento, m_retomada);
            if (fim < 0) {
                m_retomada = qMax(m_retomada, m_buffer.size() - m_fechamento.size() + 1);
                return {};
            }
            return cortar(m_tipoElemento, fim + m_fechamento.size());
        }
        case Modo::Quadro: {
            const Busca b = acharMarcador(m_buffer, m_retomada, true, pos, qual);
            if (b == Busca::Achou)
                return cortar(Tipo::Quadro, qual == FimDeQuadro ? pos + Marcadores[qual].tamanho : pos);
            m_retomada = b == Busca::Parcial ? pos : m_buffer.size();
            if (!m_concluir)
                return {};
            m_concluir = false;
            return cortar(Tipo::Quadro, m_buffer.size());
        }
        }
    }
}

void ReceptorMensagens::processar()
{
    if (m_ocupado)
        return; // the running batch reaches the new bytes
    m_ocupado = true;
    bool salvar = false;
    for (;;) {
        const Unidade u = proximaUnidade();
        if (u.tipo == Tipo::Nenhum)
            break;
        m_excessoAvisado = false;
        const QString texto = QString::fromUtf8(u.bytes);
        if (u.tipo == Tipo::Fragmento) {
            salvar = tratarFragmento(texto) || salvar;
        } else {
            processarTexto(texto);
            salvar = true;
        }
    }
    m_concluir = false;
    if (pendentes() > m_limite) {
        m_buffer.clear();
        m_inicio = m_retomada = 0;
        m_modo = Modo::Livre;
        avisarExcesso();
    }
    compactar();
    if (m_modo == Modo::Quadro)
        m_esperaQuadro.start();
    else
        m_esperaQuadro.stop();
    m_ocupado = false;
    if (salvar)
        m_cliente.chamador().SalvarChamadasNesteGuiche();
    emit loteConcluido();
}

void ReceptorMensagens::compactar()
{
    if (m_inicio == 0)
        return;
    m_buffer.remove(0, m_inicio);
    m_retomada -= m_inicio;
    m_inicio = 0;
}

void ReceptorMensagens::avisarExcesso()
{
    if (m_excessoAvisado)
        return;
    m_excessoAvisado = true;
    m_cliente.ExibirMensagem(
        QStringLiteral(": Mensagem do servidor descartada por passar de %1 KiB sem terminar.")
            .arg(m_limite / 1024));
}

bool ReceptorMensagens::tratarFragmento(const QString &texto)
{
    const bool ultimo = Verdadeiro(ExtrairTag(QStringLiteral("f"), texto));
    if (InteiroOuPadrao(ExtrairTag(QStringLiteral("b"), texto), 0) == 1) {
        m_fragmentos.clear();
        m_descartandoFragmentos = false;
    }
    if (m_descartandoFragmentos) {
        // The rest of a message that was dropped for its size.
        m_descartandoFragmentos = !ultimo;
        return false;
    }
    m_fragmentos += ExtrairTag(QStringLiteral("c"), texto);
    if (m_fragmentos.size() > m_limite / 2) { // two bytes per character
        m_fragmentos.clear();
        m_descartandoFragmentos = !ultimo;
        avisarExcesso();
        return false;
    }
    if (!ultimo)
        return false; // more chunks follow
    const QString mensagem = m_fragmentos;
    m_fragmentos.clear();
    processarTexto(mensagem);
    return true;
}

void ReceptorMensagens::processarTexto(const QString &texto)
{
    Cliente &c = m_cliente;
    if (texto.contains(QLatin1String("<cmd>")) && texto.contains(QLatin1String("</cmd>"))) {
        const QStringList comandos = ExtrairComandos(texto);
        for (const QString &corpo : comandos) {
            tratarComando(corpo);
            deixarEventosCorrerem();
        }
        return;
    }
    if (texto.contains(QLatin1String("QV@CLI"))) {
        const QString campo2 = ExtrairCampo(texto, 2, QLatin1Char(';'));
        if (campo2.contains(QLatin1String("FORA DE FAIXA")) || campo2.contains(QLatin1String("FILA LIMPA")))
            c.ExibirMensagem(QLatin1String(": ") + campo2 + QLatin1String(" (")
                + ExtrairCampo(texto, 4, QLatin1Char(';')) + QLatin1Char(')'));
    }
    // "QV@RPT" has no visible effect.
    if (c.ModoHttp)
        return; // the service list and the waiting list come by HTTP then
    if (texto.contains(QLatin1String("QV@ATO")))
        tratarListaAtendimentos(texto);
    if (texto.contains(QLatin1String("<espera>")) && texto.contains(QLatin1String("</espera>"))
        && !c.AtendimentosServidor.isEmpty())
        emit esperaRecebida(ExtrairTag(QStringLiteral("espera"), texto));
}

void ReceptorMensagens::tratarComando(const QString &corpo)
{
    Cliente &c = m_cliente;
    const auto tag = [&corpo](const char *nome) { return ExtrairTag(QLatin1String(nome), corpo); };
    const QString des = tag("des");
    const QString desMaiusculo = des.toUpper();
    if (desMaiusculo == QLatin1String("FILA LIMPA") || desMaiusculo == QLatin1String("FORA DE FAIXA")
        || Verdadeiro(tag("fil"))) {
        c.ExibirMensagem(QLatin1String(": ") + des + QLatin1String(" (") + tag("atd") + QLatin1Char(')'));
        c.chamador().AvancarRodizioFilaLimpa(des, tag("gch"));
    }
    if (des == QLatin1String("msg")) {
        const QString gch = tag("gch");
        if (EhEsteGuiche(gch, c.Configuracao.guiche_id) || gch.trimmed().isEmpty())
            c.ExibirMensagem(QLatin1String(": ") + tag("msg"));
    }
    if (des == QLatin1String("rep"))
        c.ExibirMensagem(
            QLatin1String(": Senha ") + tag("sen") + QLatin1String(" encaminhada ao guiche ") + tag("gch"));
    if (des == QLatin1String("chm")) {
        const QString sen = tag("sen");
        const QString gch = tag("gch");
        if (EhEsteGuiche(gch, c.Configuracao.guiche_id) && tag("txt_gch") == c.Configuracao.txt_guiche)
            c.chamador().InserirChamadaNesteGuiche(sen, tag("atd"), tag("cod_atd"), tag("id"), tag("nme"));
        c.ExibirMensagem(QLatin1String(": Senha ") + sen + QLatin1String(" encaminhada ao guiche ") + gch);
    }
}

void ReceptorMensagens::tratarListaAtendimentos(QString texto)
{
    Cliente &c = m_cliente;
    c.ImpressorasServidor.clear();
    const QStringList impressoras = ExtrairElementosRemovendo(QStringLiteral("prn"), texto, &texto);
    for (const QString &prn : impressoras)
        if (!prn.trimmed().isEmpty())
            c.ImpressorasServidor << prn;
    c.VersaoServidor = ExtrairTag(QStringLiteral("ver"), texto);
    texto.remove(QLatin1String("<ver>") + c.VersaoServidor + QLatin1String("</ver>"));
    const QString digest = ExtrairCampo(texto, 2, QLatin1Char(';'));
    if (!digest.trimmed().isEmpty())
        c.HashSenhaAcesso = digest;

    // Fields by "|", split once; numbers past the end give the last field.
    const QStringList campos = texto.split(QLatin1Char('|'));
    const auto campo
        = [&campos](qsizetype n) { return n >= 1 && n <= campos.size() ? campos.at(n - 1) : campos.last(); };
    if (!EhEsteGuiche(campo(2), c.Configuracao.guiche_id))
        return;

    c.AtendimentosServidor.clear();
    c.AtendimentosOferecidos.clear();
    const int quantidade = qMin(InteiroOuPadrao(campo(3), 0), MaximoAtendimentos);
    for (int i = 1; i <= quantidade; ++i) {
        const QString entrada = campo(3 + i);
        c.AtendimentosServidor << entrada;
        c.AtendimentosOferecidos << TAtendimento::Ler(entrada).nome;
    }
    if (!c.AtendimentosOferecidos.isEmpty()) {
        const QSet<QString> oferecidos(c.AtendimentosOferecidos.cbegin(), c.AtendimentosOferecidos.cend());
        const QStringList nomes = c.AtendimentosGuiche.stringList();
        for (qsizetype i = nomes.size() - 1; i >= 0; --i)
            if (!oferecidos.contains(nomes.at(i)))
                c.AtendimentosGuiche.removeRows(int(i), 1);
        c.Painel.setBotoesOperacao(true);
        c.ExibirMensagem(QStringLiteral(": Lista de atendimentos OK."));
        c.GravarLog(c.Configuracao.host_ip, c.Configuracao.guiche_id, {}, QStringLiteral("conectado"), {}, {},
            {}, c.NomeOperador);
        c.chamador().AplicarRegraListaAtendimentos();
        c.chamador().CarregarChamadasNesteGuiche();
    } else {
        c.ExibirMensagem(QStringLiteral(": Erro ao carregar Lista de atendimentos."));
    }

    const QString versaoCliente = VersaoPrograma + QLatin1Char('.') + c.VersaoConstrucao;
    if (versaoCliente != c.VersaoServidor) {
        c.ExibirMensagem(QStringLiteral(": Mantenha os módulos cliente e servidor na mesma versão."));
        c.dialogos().avisar(QLatin1String("O servidor (") + c.VersaoServidor
            + QStringLiteral(") está em versão diferente do cliente (") + versaoCliente
            + QLatin1String(")."));
    }
}

} // namespace quorvel
