#include "stages/indepsimdlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "model/experiment.h"
#include "platform/convert.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "stages/simrun.h"
#include "stages/statements.h"

namespace {

const QColor kSeriesColors[4] = {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0),
                                 QColor(255, 255, 0)};

}  // namespace

TIndependenceSimDialog::TIndependenceSimDialog(QWidget* parent) : TInlcusionsSimDialog(parent) {
    ComboBox1->move(0, 8);
    Button1->move(168, 8);
    StringGrid1->setGeometry(0, 48, 545, 353);
    StringGrid1->SetColCount(5);
    const int widths[5] = {65, 94, 96, 144, 141};
    for (int c = 0; c < 5; ++c) StringGrid1->SetColWidth(c, widths[c]);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(269, 0, 281, 32);
    RadioGroup1->setAccessibleName(QStringLiteral("Показать результаты"));
    TableButton = new QRadioButton(QStringLiteral("Таблица"), RadioGroup1);
    TableButton->setObjectName("TableButton");
    GraphButton = new QRadioButton(QStringLiteral("График"), RadioGroup1);
    GraphButton->setObjectName("GraphButton");
    // Two columns of equal width, as a radio group lays out its items.
    auto* columns = new QHBoxLayout(RadioGroup1);
    columns->setContentsMargins(8, 0, 8, 0);
    columns->addWidget(TableButton, 1);
    columns->addWidget(GraphButton, 1);
    TableButton->setChecked(true);
    connect(TableButton, &QRadioButton::toggled, this, &TIndependenceSimDialog::RadioGroup1Click);

    Chart1 = new TLineChart(this);
    Chart1->setObjectName("Chart1");
    Chart1->setGeometry(0, 48, 550, 352);
    Chart1->SetTitle(QStringLiteral("График зависимости частоты от числа опытов"));
    Chart1->SetBottomAxisTitle(QStringLiteral("Количество опытов"));
    Chart1->SetLeftAxisTitle(QStringLiteral("Частота"));
    Chart1->SetLegendVisible(true);
    for (int i = 0; i < 4; ++i) {
        Series[i] = Chart1->AddSeries();
        Series[i]->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        Series[i]->SetColor(kSeriesColors[i]);
    }
    Chart1->hide();

    GrowToHold(550, 401);
}

void TIndependenceSimDialog::RadioGroup1Click() {
    const bool table = TableButton->isChecked();
    StringGrid1->setVisible(table);
    Chart1->setVisible(!table);
}

void TIndependenceSimDialog::Activate() {
    Pairs.clear();
    if (CurrentExperiment) {
        const TExperiment& e = *CurrentExperiment;
        // An event is tested with itself as well; none of the catalogue is
        // independent of itself.
        Pairs = IndependentPairs(e);
        for (char x = 'A'; x <= 'F'; ++x)
            for (char y = char(x + 1); y <= 'F'; ++y)
                if (std::abs(Prob(e, x, y)) > kIndependenceTolerance &&
                    std::abs(Prob(e, x, y) - Prob(e, x) * Prob(e, y)) > kIndependenceTolerance)
                    Pairs += {x, y, '\\'};
    }
    FillStatements(Pairs, QStringLiteral(" независимо от "), QStringLiteral(" зависимо с "));
    // The doubling stops at the largest size a run accepts: a row the program
    // fills itself must never be refused when the student presses the button.
    SetDefaultSizes([](int r) {
        return r < 30 ? std::min<long long>(100LL << r, kMaxSampleSize) : kMaxSampleSize;
    });
    TDialogFrame::Activate();
}

void TIndependenceSimDialog::Setup() {
    char x = 0, y = 0;
    if (running_ || !CurrentExperiment || !SelectedPair(Pairs, x, y)) return;
    const QString headers[4] = {
        QStringLiteral("Частота %1").arg(QChar(x)),
        QStringLiteral("Частота %1").arg(QChar(y)),
        QStringLiteral("Усл. частота %1 отн. %2").arg(QChar(x), QChar(y)),
        QStringLiteral("Усл. частота %1 отн. %2").arg(QChar(y), QChar(x)),
    };
    for (int i = 0; i < 4; ++i) {
        StringGrid1->SetCells(i + 1, 0, headers[i]);
        Series[i]->Clear();
        Series[i]->SetTitle(headers[i]);
        Series[i]->SetColor(kSeriesColors[i]);
    }
    RunRows(x, y, EmptySize::Error, [this](int row, int n, const SimResult& res) {
        const double values[4] = {res.FreqX, res.FreqY, res.FreqXGivenY, res.FreqYGivenX};
        const QString label = QString::number(n);
        for (int i = 0; i < 4; ++i) {
            StringGrid1->SetCells(i + 1, row, FormatFreq(values[i]));
            Series[i]->AddPoint(values[i], label, kSeriesColors[i]);
        }
    });
}
