#pragma once

#include <QObject>

namespace quorvel {

// What is open while events arrive: the main window's first showing
// (CarregandoJanela), a modal window opened from its menu (JanelaLivre false),
// the configuration dialog (ConfiguracaoAberta), the forwarding dialog
// (EncaminhamentoAberto) and the wait for a classification
// (AguardandoClassificacao). A flag is raised only by a Marca, which lowers it
// again when it goes out of scope, so no path can leave one raised; the
// handlers that look at them (the button box, the alerts, the tray) read them
// through a const reference.
class JanelasAbertas : public QObject {
    Q_OBJECT
public:
    enum class Aberta { CarregandoJanela, JanelaOcupada, Configuracao, Encaminhamento, Classificacao };

    class [[nodiscard]] Marca {
    public:
        Marca(JanelasAbertas &janelas, Aberta qual);
        Marca(Marca &&outra) noexcept;
        Marca(const Marca &) = delete;
        Marca &operator=(const Marca &) = delete;
        Marca &operator=(Marca &&) = delete;
        ~Marca();

    private:
        JanelasAbertas *m_janelas;
        Aberta m_qual;
    };

    using QObject::QObject;

    // Raises `qual` until the returned mark is gone.
    Marca Abrir(Aberta qual) { return Marca(*this, qual); }

    bool CarregandoJanela() const { return aberta(Aberta::CarregandoJanela); }
    bool JanelaLivre() const { return !aberta(Aberta::JanelaOcupada); }
    bool ConfiguracaoAberta() const { return aberta(Aberta::Configuracao); }
    bool EncaminhamentoAberto() const { return aberta(Aberta::Encaminhamento); }
    bool AguardandoClassificacao() const { return aberta(Aberta::Classificacao); }

signals:
    // A flag went up or down.
    void mudou();

private:
    bool aberta(Aberta qual) const { return m_contagens[int(qual)] > 0; }
    void mudar(Aberta qual, int delta);

    int m_contagens[5] = {};
};

} // namespace quorvel
