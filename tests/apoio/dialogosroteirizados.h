#pragma once

#include "ports/dialogos.h"

#include <QQueue>
#include <QStringList>

namespace quorvel {

// Answers the core's questions from queues and records what was asked.
class DialogosRoteirizados : public Dialogos {
public:
    QQueue<bool> respostasSimNao; // empty queue answers No
    QQueue<RespostaSenha> senhas; // empty queue answers Escape
    QStringList perguntas; // "titulo|texto" per question
    QStringList avisos;
    QQueue<QString> arquivos; // empty queue answers Cancel
    QStringList arquivosPedidos; // "titulo|extensao|filtro" per save dialog
    int senhasPedidas = 0;
    QQueue<RespostaTexto> textos; // empty queue answers Cancel
    QStringList textosPedidos; // "titulo|rotulo" per input box
    QQueue<RespostaListaNomes> listasNomes; // empty queue answers Cancel
    int listasNomesPedidas = 0;

    bool perguntar(const QString &titulo, const QString &texto) override
    {
        perguntas << titulo + QLatin1Char('|') + texto;
        return respostasSimNao.isEmpty() ? false : respostasSimNao.dequeue();
    }
    void avisar(const QString &texto) override { avisos << texto; }
    RespostaSenha pedirSenha() override
    {
        ++senhasPedidas;
        return senhas.isEmpty() ? RespostaSenha {} : senhas.dequeue();
    }
    QString pedirArquivoParaSalvar(
        const QString &titulo, const QString &extensao, const QString &filtro) override
    {
        arquivosPedidos << titulo + QLatin1Char('|') + extensao + QLatin1Char('|') + filtro;
        return arquivos.isEmpty() ? QString() : arquivos.dequeue();
    }
    RespostaTexto pedirTexto(const QString &titulo, const QString &rotulo) override
    {
        textosPedidos << titulo + QLatin1Char('|') + rotulo;
        return textos.isEmpty() ? RespostaTexto {} : textos.dequeue();
    }
    RespostaListaNomes pedirListaNomes() override
    {
        ++listasNomesPedidas;
        return listasNomes.isEmpty() ? RespostaListaNomes {} : listasNomes.dequeue();
    }
};

} // namespace quorvel
