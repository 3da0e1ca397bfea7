/*
 * Sends bytes to a printer queue in four steps: create the job, open a document, write the data,
 * finish it. An empty result means success, anything else is the error text. When opening or
 * writing fails the job is cancelled, so that no half-sent document stays queued.
 */
#include "ui/impressaobrutacups.h"

#include <cups/cups.h>

namespace quorvel {

namespace {

QString ultimoErro()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// The queue of the system's default destination; empty when there is none.
QByteArray filaPadrao()
{
    cups_dest_t *destinos = nullptr;
    const int quantidade = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const cups_dest_t *padrao = cupsGetDest(nullptr, nullptr, quantidade, destinos);
    // The name is copied because cupsFreeDests releases the memory `padrao` points into.
    const QByteArray nome = padrao ? QByteArray(padrao->name) : QByteArray();
    cupsFreeDests(quantidade, destinos);
    return nome;
}

} // namespace

QString ImpressaoBrutaCups::imprimir(
    const QString &impressora, const QString &titulo, const QByteArray &dados)
{
    const QByteArray fila = impressora.isEmpty() ? filaPadrao() : impressora.toUtf8();
    if (fila.isEmpty())
        return QStringLiteral("nenhuma impressora padrão no sistema.");
    const QByteArray nomeTrabalho = titulo.toUtf8();
    const int trabalho
        = cupsCreateJob(CUPS_HTTP_DEFAULT, fila.constData(), nomeTrabalho.constData(), 0, nullptr);
    // Job numbers start at 1; 0 means that no job was created.
    if (trabalho <= 0)
        return ultimoErro();
    if (cupsStartDocument(
            CUPS_HTTP_DEFAULT, fila.constData(), trabalho, nomeTrabalho.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // Taken before the cancel, whose own request would replace the last error.
        const QString erro = ultimoErro();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, 0);
        return erro;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size()))
        != HTTP_STATUS_CONTINUE) {
        const QString erro = ultimoErro();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, fila.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, 0);
        return erro;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, fila.constData()) != IPP_STATUS_OK)
        return ultimoErro();
    return {};
}

} // namespace quorvel
