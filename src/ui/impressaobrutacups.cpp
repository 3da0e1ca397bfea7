/*
 * Sends a block of bytes to a print queue as a single CUPS job. The job is created, its document
 * started, the bytes written and the document finished, all on the default connection, and a
 * failing step ends the sequence. The result is empty on success and otherwise the error text, so
 * the caller tests for emptiness.
 */
#include "ui/impressaobrutacups.h"

#include "ui/bibliotecacups.h"

namespace quorvel {

namespace {

QString ultimoErro(const BibliotecaCups &cups)
{
    return QString::fromUtf8(cups.LastErrorString());
}

// The queue of the system's default destination; empty when there is none.
QByteArray filaPadrao(const BibliotecaCups &cups)
{
    cups_dest_t *destinos = nullptr;
    const int quantidade = cups.GetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const cups_dest_t *padrao = cups.GetDest(nullptr, nullptr, quantidade, destinos);
    // The name is copied here because padrao points into the array that FreeDests releases.
    const QByteArray nome = padrao ? QByteArray(padrao->name) : QByteArray();
    cups.FreeDests(quantidade, destinos);
    return nome;
}

} // namespace

QString ImpressaoBrutaCups::imprimir(
    const QString &impressora, const QString &titulo, const QByteArray &dados)
{
    const BibliotecaCups *biblioteca = BibliotecaCups::Abrir();
    if (!biblioteca)
        return QStringLiteral("a biblioteca de impressão (libcups) não pôde ser aberta.");
    const BibliotecaCups &cups = *biblioteca;
    const QByteArray fila = impressora.isEmpty() ? filaPadrao(cups) : impressora.toUtf8();
    if (fila.isEmpty())
        return QStringLiteral("nenhuma impressora padrão no sistema.");
    const QByteArray nomeTrabalho = titulo.toUtf8();
    const int trabalho
        = cups.CreateJob(CUPS_HTTP_DEFAULT, fila.constData(), nomeTrabalho.constData(), 0, nullptr);
    // CUPS numbers jobs from 1 and answers 0 on failure.
    if (trabalho <= 0)
        return ultimoErro(cups);
    // The final 1 marks this as the last document of the job.
    if (cups.StartDocument(
            CUPS_HTTP_DEFAULT, fila.constData(), trabalho, nomeTrabalho.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // Taken before the cancel, whose own outcome would replace the last error text.
        const QString erro = ultimoErro(cups);
        cups.CancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, 0);
        return erro;
    }
    if (cups.WriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size()))
        != HTTP_STATUS_CONTINUE) {
        const QString erro = ultimoErro(cups);
        // The document's request is still open, so it is finished before the cancel starts another
        // on the same connection.
        cups.FinishDocument(CUPS_HTTP_DEFAULT, fila.constData());
        cups.CancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, 0);
        return erro;
    }
    if (cups.FinishDocument(CUPS_HTTP_DEFAULT, fila.constData()) != IPP_STATUS_OK)
        return ultimoErro(cups);
    return {};
}

} // namespace quorvel
