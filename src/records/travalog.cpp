/*
 * Takes the flag in the constructor, polling it from a nested event loop while it is set, and
 * restores the earlier value in the destructor.
 */
#include "records/travalog.h"

#include "records/registroatividades.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace quorvel {

TravaLog::TravaLog(RegistroAtividades &registro, int esperaMaximaMs)
    : m_registro(registro)
{
    if (m_registro.LogOcupado) {
        const QDeadlineTimer prazo(esperaMaximaMs);
        QEventLoop espera;
        QTimer verificacao;
        QObject::connect(&verificacao, &QTimer::timeout, &espera, [&] {
            if (!m_registro.LogOcupado || prazo.hasExpired())
                espera.quit();
        });
        verificacao.start(10);
        espera.exec();
    }
    // Read after the wait: a timed-out wait stores true, so the destructor leaves the flag set for
    // the outer holder.
    m_anterior = m_registro.LogOcupado;
    m_registro.LogOcupado = true;
}

TravaLog::~TravaLog()
{
    m_registro.LogOcupado = m_anterior;
}

} // namespace quorvel
