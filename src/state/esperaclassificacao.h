#pragma once

#include "state/janelasabertas.h"

#include <QObject>

#include <optional>

namespace quorvel {

// The classification of the last confirmation (ClassificacaoAtendimento: -1
// none or cancelled, 0 confirmed without one, 1 "ruim" to 4 "ótimo") and
// whether one is awaited now (AguardandoClassificacao, true while TForm11 is
// up, raised in the client's JanelasAbertas). The button box and TForm11's
// buttons classify through Classificar.
class EsperaClassificacao : public QObject {
    Q_OBJECT
public:
    explicit EsperaClassificacao(JanelasAbertas &janelas, QObject *parent = nullptr);

    bool AguardandoClassificacao() const { return m_aguardando.has_value(); }
    int ClassificacaoAtendimento() const { return m_classificacao; }

    // A confirmation starts waiting: the value is -1 until classified.
    void Iniciar();
    // The wait is over (TForm11 closed, by any way).
    void Encerrar();
    // Sets the value without a wait (0 when no classification is asked).
    void Definir(int classificacao);

    // While a classification is awaited: takes `n` (0 to 4) and ends the
    // wait, which closes TForm11. Otherwise, or out of range, nothing.
    void Classificar(int n);
    // "Cancelar": -1 and the wait ends.
    void Cancelar();

signals:
    // The wait ended by a classification or "Cancelar": TForm11 closes.
    void classificacaoEncerrada(int classificacao);

private:
    JanelasAbertas &m_janelas;
    std::optional<JanelasAbertas::Marca> m_aguardando;
    int m_classificacao = -1;
};

} // namespace quorvel
