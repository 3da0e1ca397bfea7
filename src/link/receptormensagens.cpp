#include "link/receptormensagens.h"

#include "link/codec.h"
#include "link/elementos.h"

#include <QCoreApplication>
#include <QIODevice>

#include <climits>
#include <cstring>
#include <utility>

namespace quorvel {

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

// ExtrairTag on bytes: the value of the first element `nome`, up to its
// closing tag or to the end.
QByteArrayView valorElemento(const QByteArray &texto, const char *nome)
{
    const QByteArray abertura = '<' + QByteArray(nome) + '>';
    const qsizetype inicio = texto.indexOf(abertura);
    if (inicio < 0)
        return {};
    const qsizetype valor = inicio + abertura.size();
    const qsizetype fim = texto.indexOf("</" + QByteArray(nome) + '>', valor);
    return QByteArrayView(texto.constData() + valor, (fim < 0 ? texto.size() : fim) - valor);
}

} // namespace

ReceptorMensagens::ReceptorMensagens(QObject *parent)
    : QObject(parent)
{
    m_esperaQuadro.setSingleShot(true);
    m_esperaQuadro.setInterval(EsperaQuadroMs);
    connect(&m_esperaQuadro, &QTimer::timeout, this, &ReceptorMensagens::concluirQuadro);
    m_continuacao.setSingleShot(true);
    m_continuacao.setInterval(0);
    connect(&m_continuacao, &QTimer::timeout, this, [this] { processar(); });
}

void ReceptorMensagens::receber(const QByteArray &dados)
{
    if (dados.isEmpty())
        return;
    m_buffer.append(dados);
    processar();
}

qint64 ReceptorMensagens::lerDe(QIODevice &origem, qint64 maximo)
{
    const qsizetype antes = m_buffer.size();
    m_buffer.resize(antes + qsizetype(maximo));
    const qint64 lidos = origem.read(m_buffer.data() + antes, maximo);
    m_buffer.resize(antes + qsizetype(qMax<qint64>(lidos, 0)));
    if (lidos > 0)
        processar();
    return lidos;
}

void ReceptorMensagens::concluirQuadro()
{
    m_concluir = true;
    processar(false);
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
    m_ultimaEspera.clear();
    m_valorUltimaEspera.clear();
    m_esperaQuadro.stop();
    m_continuacao.stop();
    m_comandos.clear();
    m_proximoComando = 0;
    m_salvar = false;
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

void ReceptorMensagens::processar(bool pausar)
{
    if (m_ocupado)
        return; // the running batch reaches the new bytes
    m_ocupado = true;
    m_continuacao.stop();
    m_fatia.start();
    for (bool primeira = true;; primeira = false) {
        if (!primeira && pausar && pausaDevida()) {
            // The rest after the event loop's turn; the socket waits meanwhile.
            m_esperaQuadro.stop();
            m_continuacao.start();
            m_ocupado = false;
            return;
        }
        if (m_proximoComando < m_comandos.size()) {
            tratarComando(m_comandos.at(m_proximoComando++));
            if (m_proximoComando == m_comandos.size()) {
                m_comandos.clear();
                m_proximoComando = 0;
            }
            continue;
        }
        const Unidade u = proximaUnidade();
        if (u.tipo == Tipo::Nenhum)
            break;
        m_excessoAvisado = false;
        if (u.tipo == Tipo::Fragmento) {
            m_salvar = tratarFragmento(u.bytes) || m_salvar;
        } else if (u.tipo == Tipo::Espera) {
            tratarEspera(u.bytes);
            m_salvar = true;
        } else {
            processarTexto(QString::fromUtf8(u.bytes));
            m_salvar = true;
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
    emit loteConcluido(std::exchange(m_salvar, false));
}

// Without an event loop (no application) a batch runs to its end.
bool ReceptorMensagens::pausaDevida() const
{
    return QCoreApplication::instance() && m_fatia.elapsed() >= IntervaloEventosMs;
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
    emit mensagemDescartada(m_limite / 1024);
}

bool ReceptorMensagens::tratarFragmento(const QByteArray &bytes)
{
    // Read byte for byte (as Latin-1 text, one character per byte), without
    // copying the chunk: its text is decoded once, when the last chunk has
    // arrived.
    const auto tag = [&bytes](const char *nome) { return QString::fromLatin1(valorElemento(bytes, nome)); };
    const bool ultimo = Verdadeiro(tag("f"));
    if (InteiroOuPadrao(tag("b"), 0) == 1) {
        m_fragmentos.clear();
        m_descartandoFragmentos = false;
    }
    if (m_descartandoFragmentos) {
        // The rest of a message that was dropped for its size.
        m_descartandoFragmentos = !ultimo;
        return false;
    }
    m_fragmentos += valorElemento(bytes, "c");
    if (m_fragmentos.size() > m_limite) {
        m_fragmentos.clear();
        m_descartandoFragmentos = !ultimo;
        avisarExcesso();
        return false;
    }
    if (!ultimo)
        return false; // more chunks follow
    const QString mensagem = QString::fromUtf8(m_fragmentos);
    m_fragmentos.clear();
    processarTexto(mensagem);
    return true;
}

// A waiting list usually arrives unchanged again and again: the same bytes
// are recognised before any decoding and handed over as last time.
void ReceptorMensagens::tratarEspera(const QByteArray &bytes)
{
    if (!m_ultimaEspera.isEmpty() && bytes == m_ultimaEspera) {
        emit esperaRecebida(m_valorUltimaEspera);
        return;
    }
    m_ultimaEspera.clear();
    m_valorUltimaEspera.clear();
    // The markers are plain ASCII, found in the bytes as in the text.
    const QByteArrayView b(bytes);
    if (b.contains("<cmd>") || b.contains("QV@")) {
        processarTexto(QString::fromUtf8(bytes)); // commands or frames inside: the whole reading
        return;
    }
    m_ultimaEspera = bytes;
    // The unit runs from "<espera>" to the first "</espera>": its value is
    // what lies between, decoded alone.
    const qsizetype abertura = qsizetype(qstrlen("<espera>"));
    const qsizetype fechamento = qsizetype(qstrlen("</espera>"));
    if (b.startsWith("<espera>") && b.endsWith("</espera>") && b.size() >= abertura + fechamento)
        m_valorUltimaEspera = QString::fromUtf8(b.sliced(abertura, b.size() - abertura - fechamento));
    else
        m_valorUltimaEspera = ExtrairTag(QStringLiteral("espera"), QString::fromUtf8(bytes));
    emit esperaRecebida(m_valorUltimaEspera);
}

void ReceptorMensagens::processarTexto(const QString &texto)
{
    if (ContemMarca(texto, u"<cmd>") && ContemMarca(texto, u"</cmd>")) {
        // Taken one by one by the batch, which may give the event loop a
        // turn between two of them.
        m_comandos += ExtrairComandos(texto);
        return;
    }
    if (ContemMarca(texto, u"QV@CLI")) {
        const QString campo2 = ExtrairCampo(texto, 2, QLatin1Char(';'));
        if (campo2.contains(QLatin1String("FORA DE FAIXA")) || campo2.contains(QLatin1String("FILA LIMPA")))
            emit avisoQuadroRecebido(campo2, ExtrairCampo(texto, 4, QLatin1Char(';')));
    }
    // "QV@RPT" has no visible effect.
    if (ContemMarca(texto, u"QV@ATO"))
        emit listaAtendimentosRecebida(LerQuadroAtendimentos(texto, MaximoAtendimentos));
    if (ContemMarca(texto, u"<espera>") && ContemMarca(texto, u"</espera>"))
        emit esperaRecebida(ExtrairTag(QStringLiteral("espera"), texto));
}

void ReceptorMensagens::tratarComando(const QString &corpo)
{
    const auto tag = [&corpo](const char *nome) { return ExtrairTag(QLatin1String(nome), corpo); };
    const QString des = tag("des");
    const QString desMaiusculo = des.toUpper();
    if (desMaiusculo == QLatin1String("FILA LIMPA") || desMaiusculo == QLatin1String("FORA DE FAIXA")
        || Verdadeiro(tag("fil")))
        emit avisoFilaRecebido(des, tag("atd"), tag("gch"));
    if (des == QLatin1String("msg"))
        emit textoServidorRecebido(tag("gch"), tag("msg"));
    if (des == QLatin1String("rep"))
        emit repeticaoAnunciada(tag("sen"), tag("gch"));
    if (des == QLatin1String("chm"))
        emit chamadaAnunciada(ChamadaAnunciada {
            tag("sen"), tag("atd"), tag("cod_atd"), tag("id"), tag("nme"), tag("gch"), tag("txt_gch") });
}

} // namespace quorvel
