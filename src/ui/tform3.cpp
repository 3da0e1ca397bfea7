#include "ui/tform3.h"

#include "app/cliente.h"
#include "link/textoexibicao.h"
#include "ports/versao.h"
#include "ui/centralizar.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quorvel {

namespace {

// FormShow decodes these entries as UTF-8, so the accents depend on the literals being UTF-8. It
// walks the array by range, so lines can be added without updating a count.
const char *const TextoFixo[] = {
    "Quorvel Cliente - cliente de guichê do sistema de chamada de senhas.",
    "",
    "Histórico de versões:",
    "  3.9.1 - 14/12/2026: código de confirmação do atendimento.",
    "  3.8.0 - 10/03/2025: encaminhamento de senhas e classificação do atendimento.",
    "  3.5.0 - 28/03/2012: exibição das senhas em espera.",
    "  3.0.0 - 05/09/2011: comportamentos de chamada e chamada de número específico.",
    "",
    "Este programa é fornecido \"no estado em que se encontra\", sem garantia de",
    "qualquer tipo, expressa ou implícita, inclusive de adequação a um fim",
    "específico. O uso é de inteira responsabilidade de quem o utiliza.",
};

// The picture changes only when the file exists in the process's current directory and decodes;
// otherwise the pixmap already there stays. It is scaled to the label's size, so the geometry must
// be set first.
void carregarImagem(QLabel *rotulo, const QString &arquivo)
{
    const QString caminho = QDir::current().filePath(arquivo);
    if (!QFileInfo::exists(caminho))
        return;
    QPixmap imagem;
    if (imagem.load(caminho))
        rotulo->setPixmap(imagem.scaled(rotulo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QLabel *imagem(QWidget *pai, const char *nome, const QRect &onde)
{
    auto *r = new QLabel(pai);
    r->setObjectName(QLatin1String(nome));
    r->setGeometry(onde);
    r->setAlignment(Qt::AlignCenter);
    const QPixmap embutida(QStringLiteral(":/quorvel/quorvel-cliente.png"));
    // boundedTo takes the smaller width and height, so a small picture is not enlarged: a 64 x 64
    // one in a 488 x 60 label gets a 64 x 60 box and is drawn 60 x 60.
    r->setPixmap(embutida.scaled(onde.size().boundedTo(embutida.size()), Qt::KeepAspectRatio));
    return r;
}

} // namespace

TForm3::TForm3(const Cliente &cliente, QWidget *parent)
    : QDialog(parent)
    , m_cliente(cliente)
{
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(500, 426);
    ImageLogo = imagem(this, "ImageLogo", { 6, 6, 488, 60 });
    ImageCoruja = imagem(this, "ImageCoruja", { 6, 72, 144, 200 });
    ImageLaz = imagem(this, "ImageLaz", { 6, 278, 144, 100 });
    MemoSobre = new QPlainTextEdit(this);
    MemoSobre->setObjectName(QStringLiteral("MemoSobre"));
    MemoSobre->setReadOnly(true);
    MemoSobre->setAccessibleName(QStringLiteral("Sobre"));
    MemoSobre->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoSobre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoSobre->setGeometry(156, 72, 338, 306);
    ButtonOk = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(414, 388, 80, 30);
    ButtonOk->setDefault(true);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    setWindowTitle(NomeProduto + QStringLiteral(" Versão ") + VersaoPrograma);
}

void TForm3::showEvent(QShowEvent *evento)
{
    FormShow();
    QDialog::showEvent(evento);
}

void TForm3::FormShow()
{
    CentralizarNaTela(*this);
    carregarImagem(ImageLogo, NomeProduto + QStringLiteral(".png"));
    carregarImagem(ImageCoruja, NomeProduto + QStringLiteral("_m.png"));
    carregarImagem(ImageLaz, NomeProduto + QStringLiteral("_b.png"));
    setWindowTitle(NomeProduto + QStringLiteral(" Versão ") + VersaoPrograma);

    QStringList linhas;
    for (const char *linha : TextoFixo)
        linhas << QString::fromUtf8(linha);
    linhas << QString();
    linhas << QStringLiteral("Construção cliente: ") + VersaoPrograma + QLatin1Char('.')
            + m_cliente.VersaoConstrucao();
    linhas << QStringLiteral("Construção servidor: ")
            + TextoParaExibir(m_cliente.servidor().VersaoServidor());
    if (m_cliente.execucao().diretorios.ModoPortavel)
        linhas << QStringLiteral("Modo portável ativado.");
    MemoSobre->setPlainText(linhas.join(QLatin1Char('\n')));
}

} // namespace quorvel
