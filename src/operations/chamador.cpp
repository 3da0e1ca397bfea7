#include "operations/chamador.h"

#include "app/cliente.h"
#include "link/codec.h"
#include "link/comandos.h"
#include "link/conexaotcp.h"
#include "link/conferenciatexto.h"
#include "records/travalog.h"

namespace quorvel {

namespace {
// An index outside the service list inside the guarded steps of a call.
struct ForaDaLista { };
} // namespace

Chamador::Chamador(Cliente &cliente, QObject *parent)
    : QObject(parent)
    , m_cliente(cliente)
{
    connect(&m_cliente.Painel, &EstadoPainel::editChamarMudou, this, &Chamador::EditChamarChange);
}

QString Chamador::ArquivoChamadas() const
{
    return m_cliente.DiretorioDados + QStringLiteral("QuorvelCli.sto");
}

int Chamador::IndiceAtendimento() const
{
    const QModelIndex atual = m_cliente.SelecaoAtendimento.currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void Chamador::SelecionarAtendimento(int linha)
{
    const QModelIndex indice = m_cliente.AtendimentosGuiche.index(linha);
    if (!indice.isValid())
        throw ForaDaLista {};
    m_cliente.SelecaoAtendimento.setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
}

IdentificacaoGuiche Chamador::identificacao() const
{
    const TConfiguracao &cfg = m_cliente.Configuracao;
    return IdentificacaoGuiche { m_cliente.NomeOperador, cfg.guiche_id, cfg.txt_guiche }.marcada(
        cfg.nao_exibir_numero_guiche);
}

void Chamador::enviar(const PedidoChamada &p)
{
    Cliente &c = m_cliente;
    if (c.ModoHttp) {
        // The HTTP form of the call ("acao=prx") is sent here when the HTTP
        // transport exists; with ModoHttp set no TCP command goes out.
        return;
    }
    const IdentificacaoGuiche id = identificacao();
    QString comando;
    if (p.numeroDigitado)
        comando = ComandoChamarNumero(id, p.sen, p.codigos.value(0));
    else if (p.porIdentidade)
        comando = ComandoChamarSenha(id, Retirada::EstaSenha, p.codigos.value(0), p.id, p.codigos.value(0));
    else if (p.codigos.size() == 1)
        comando = ComandoChamarProxima(id, p.codigos.first());
    else
        comando = ComandoChamarProximaAtendimentos(id, p.codigos);
    c.conexao().EnviarComando(comando, true);
}

void Chamador::ChamarProxima()
{
    Cliente &c = m_cliente;
    const TConfiguracao &cfg = c.Configuracao;
    if (!c.ModoHttp && !c.conexao().Conectado()) {
        c.ExibirMensagem(QStringLiteral(": É necessário conectar-se ao servidor primeiro."));
        return;
    }
    const QStringList nomes = c.AtendimentosGuiche.stringList();
    if (nomes.isEmpty()) {
        c.ExibirMensagem(QStringLiteral(": Selecione um ou mais atendimentos para chamar."));
        return;
    }
    if (cfg.chamar_proximo_apos_confirmar && c.ChamadasNesteGuiche.count() > 0
        && !ListaChamadasGuiche::Confirmada(c.ChamadasNesteGuiche.entrada(0))) {
        c.ExibirMensagem(QStringLiteral(
            ": É necessário confirmar o atendimento da senha atual antes de chamar a próxima."));
        return;
    }

    // The desk identity comes from the settings; it must not break the command either.
    const ConferenciaTexto identidadeGuiche = ConferirIdentificacao(identificacao());
    if (!identidadeGuiche) {
        c.ExibirMensagem(identidadeGuiche.mensagem);
        return;
    }

    QString senha, atendimento, identidade;
    try {
        const auto nome = [&nomes](int i) {
            if (i < 0 || i >= nomes.size())
                throw ForaDaLista {};
            return nomes.at(i);
        };
        if (IndiceAtendimento() < 0) {
            if (cfg.comportamento == 1) // keeps the operator's selection of several services
                c.SelecaoAtendimento.setCurrentIndex(
                    c.AtendimentosGuiche.index(0), QItemSelectionModel::NoUpdate);
            else
                SelecionarAtendimento(0);
        }

        const QString digitado = c.Painel.editChamar().trimmed();
        if (!digitado.isEmpty()) {
            const int i = IndiceAtendimento();
            if (i < 0) {
                c.ExibirMensagem(
                    QStringLiteral(": Selecione um atendimento antes de chamar um número específico."));
                return;
            }
            const ConferenciaTexto conferencia = ConferirTextoDigitado(digitado,
                QStringLiteral("Chamar número"), DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado);
            if (!conferencia) {
                c.ExibirMensagem(conferencia.mensagem);
                return;
            }
            atendimento = nome(i);
            PedidoChamada p;
            p.numeroDigitado = true;
            p.sen = digitado;
            p.codigos << c.CodigoAtendimento(atendimento);
            enviar(p);
            ChamouNumeroEspecifico = true;
            c.Painel.setEditChamar({});
            senha = digitado;
        } else {
            ChamouNumeroEspecifico = false;
            switch (cfg.comportamento) {
            case 0:
            case 2: {
                if (c.IndiceRodizio < 0)
                    c.IndiceRodizio = 0;
                const int i = c.IndiceRodizio;
                SelecionarAtendimento(i);
                atendimento = nome(i);
                PedidoChamada p;
                p.codigos << c.CodigoAtendimento(atendimento);
                enviar(p);
                if (cfg.comportamento == 0 && ++c.IndiceRodizio == nomes.size())
                    c.IndiceRodizio = 0;
                break;
            }
            case 1:
                for (int i = 0; i < nomes.size(); ++i) {
                    if (!c.SelecaoAtendimento.isRowSelected(i))
                        continue;
                    atendimento = nomes.at(i);
                    PedidoChamada p;
                    p.codigos << c.CodigoAtendimento(atendimento);
                    enviar(p);
                }
                break;
            case 3: {
                if (c.IndiceRodizio < 0)
                    c.IndiceRodizio = 0;
                SelecionarAtendimento(c.IndiceRodizio);
                PedidoChamada p;
                QStringList descricoes;
                for (const QString &n : nomes) {
                    const QString codigo = c.CodigoAtendimento(n);
                    if (codigo.trimmed().isEmpty())
                        continue;
                    p.codigos << codigo;
                    descricoes << n;
                }
                enviar(p);
                atendimento = descricoes.join(QLatin1Char(','));
                break;
            }
            case 4: {
                atendimento = nome(IndiceAtendimento());
                const QString codigo = c.CodigoAtendimento(atendimento);
                // The oldest waiting ticket of the service, by characters 9 to
                // 18 of its identity (issue time first); on a tie the later wins.
                QByteArray melhor("9999999999");
                QString escolhida;
                for (const QString &s : std::as_const(c.SenhasExibidas)) {
                    if (ExtrairCampo(s, 2, QLatin1Char('|')) != codigo)
                        continue;
                    const QByteArray chave = ExtrairCampo(s, 3, QLatin1Char('|')).toUtf8().mid(8, 10);
                    if (chave <= melhor) {
                        melhor = chave;
                        escolhida = s;
                    }
                }
                if (escolhida.isNull()) {
                    c.ExibirMensagem(QStringLiteral(": Não há senhas em espera."));
                    break;
                }
                senha = ExtrairCampo(escolhida, 1, QLatin1Char('|'));
                identidade = ExtrairCampo(escolhida, 3, QLatin1Char('|'));
                PedidoChamada p;
                p.porIdentidade = true;
                p.codigos << codigo;
                p.id = identidade;
                enviar(p);
                break;
            }
            default:
                break; // nothing is sent; the press is still logged
            }
        }
    } catch (const ForaDaLista &) {
        c.ExibirMensagem(QStringLiteral(": Exceção no comando chamar."));
        return;
    }
    c.GravarLog(cfg.host_ip, cfg.guiche_id, senha, QStringLiteral("chamar"), atendimento, {}, identidade,
        c.NomeOperador);
}

void Chamador::InserirChamadaNesteGuiche(
    const QString &sen, const QString &atd, const QString &cod_atd, const QString &id, const QString &nme)
{
    Cliente &c = m_cliente;
    const bool comNome = !nme.trimmed().isEmpty();
    const QString legenda = c.Configuracao.exibir_nome_associado_neste_guiche && comNome ? nme : sen;
    c.ChamadasNesteGuiche.inserirNoTopo(
        ListaChamadasGuiche::MontarEntrada(sen, atd, cod_atd, id, nme), legenda);
    c.Painel.setEditConfirmacao({});
    QString dica = sen + QLatin1String(", ") + atd + QLatin1String(", ") + id;
    if (comNome)
        dica += QLatin1String(", ") + nme;
    c.Painel.setDicaNesteGuiche(dica);
    c.ChamadasNesteGuiche.setIndiceAtual(0);
    c.Painel.setIndiceConfirmarAtendimento(int(c.AtendimentosGuiche.stringList().indexOf(atd)));
    c.Painel.setDicaConfirmarAtendimento(
        QLatin1String("Confirmar atendimento da senha ") + sen + QStringLiteral(" neste guichê"));
    const TravaLog trava(c.Registro); // waits while another writer holds the log
    c.GravarLog(c.Configuracao.host_ip, c.Configuracao.guiche_id, sen, QStringLiteral("chamado"), atd, {}, id,
        c.NomeOperador);
}

void Chamador::AvancarRodizioFilaLimpa(const QString &des, const QString &gch)
{
    Cliente &c = m_cliente;
    if (!des.toUpper().contains(QLatin1String("FILA LIMPA")) || c.Configuracao.comportamento != 2
        || ChamouNumeroEspecifico || gch != c.Configuracao.guiche_id)
        return;
    const int quantidade = c.AtendimentosGuiche.rowCount();
    if (++c.IndiceRodizio > quantidade - 1)
        c.IndiceRodizio = 0;
    if (c.IndiceRodizio < quantidade)
        SelecionarAtendimento(c.IndiceRodizio);
}

void Chamador::SalvarChamadasNesteGuiche()
{
    m_cliente.ChamadasNesteGuiche.Salvar(ArquivoChamadas());
    emit chamadasSalvas();
}

void Chamador::CarregarChamadasNesteGuiche()
{
    m_cliente.ChamadasNesteGuiche.Carregar(ArquivoChamadas());
}

void Chamador::AplicarRegraListaAtendimentos()
{
    Cliente &c = m_cliente;
    if (c.AtendimentosGuiche.rowCount() == 0)
        return;
    switch (c.Configuracao.comportamento) {
    case 0:
    case 2:
        SelecionarAtendimento(0);
        c.IndiceRodizio = 0;
        break;
    case 1:
        c.ExibirMensagem(QStringLiteral(": Selecione os atendimentos a serem chamados."));
        break;
    default:
        break;
    }
}

void Chamador::EditChamarChange()
{
    if (m_cliente.Configuracao.confirmar_desconectado)
        m_cliente.Painel.setConfirmarAtendimentoHabilitado(
            !m_cliente.Painel.editChamar().trimmed().isEmpty());
}

} // namespace quorvel
