// The log viewer's charts with Qt Charts: the module libquorvel-graficos,
// loaded by the viewer when it is first opened.
#include "ui/graficoslog.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QObject>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace quorvel {

// The plugin object that GraficosLog::Carregar() reaches through qobject_cast, which works because
// of the interface declared here. QObject has to be the first base, as moc demands. The object
// keeps no state of its own: each chart belongs to its view.
class GraficosLogCharts : public QObject, public GraficosLog {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorvelGraficosLog_iid)
    Q_INTERFACES(quorvel::GraficosLog)
public:
    QWidget *criarVista(QWidget *pai, const QString &nome) override
    {
        auto *vista = new QChartView(pai);
        vista->setObjectName(nome);
        vista->setRenderHint(QPainter::Antialiasing);
        return vista;
    }

    void desenhar(QWidget *widget, const QString &titulo, const QStringList &rotulos,
        const QList<Serie> &series, bool empilhadas) override
    {
        // Null when the widget is not a chart view; nothing is drawn then.
        auto *vista = qobject_cast<QChartView *>(widget);
        if (!vista)
            return;
        QAbstractBarSeries *barras = empilhadas ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                                : static_cast<QAbstractBarSeries *>(new QBarSeries);
        int maximo = 0;
        // One total per label, for the height of stacked bars. Series {3, 1} and {2, 4} need an
        // axis up to 4 side by side, but up to 5 when stacked.
        QList<int> somas(rotulos.size(), 0);
        for (const Serie &s : series) {
            auto *conjunto = new QBarSet(s.nome);
            for (int i = 0; i < s.valores.size(); ++i) {
                conjunto->append(s.valores.at(i));
                maximo = qMax(maximo, s.valores.at(i));
                // A series may hold more values than there are labels; the extra ones have no
                // total to go to.
                if (i < somas.size())
                    somas[i] += s.valores.at(i);
            }
            barras->append(conjunto);
        }
        if (empilhadas) {
            maximo = 0;
            for (const int soma : somas)
                maximo = qMax(maximo, soma);
        }
        auto *grafico = new QChart;
        grafico->setTitle(titulo);
        // The series must be in the chart before attachAxis can tie an axis to it.
        grafico->addSeries(barras);
        auto *eixoX = new QBarCategoryAxis;
        eixoX->append(rotulos);
        grafico->addAxis(eixoX, Qt::AlignBottom);
        barras->attachAxis(eixoX);
        auto *eixoY = new QValueAxis;
        eixoY->setLabelFormat(QStringLiteral("%d"));
        eixoY->setMin(0);
        grafico->addAxis(eixoY, Qt::AlignLeft);
        barras->attachAxis(eixoY);
        // At least 1, so that the axis keeps a height when all values are zero.
        eixoY->setMax(qMax(1, maximo));
        // A maximum of 3 gives 4 ticks, at 0, 1, 2 and 3; from 5 upward there are 6.
        eixoY->setTickCount(qMin(qMax(1, maximo), 5) + 1);
        grafico->legend()->setAlignment(Qt::AlignRight);
        grafico->setMargins(QMargins(2, 2, 2, 2));
        // A screen reader reads the chart by its title.
        vista->setAccessibleName(titulo);
        // setChart hands the previous chart back to the caller, so it is deleted here once the new
        // one is in place.
        QChart *antigo = vista->chart();
        vista->setChart(grafico);
        delete antigo;
    }
};

} // namespace quorvel

#include "graficoslogcharts.moc"
