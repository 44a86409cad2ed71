#include "stages/graphfreqdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "model/experiment.h"
#include "platform/application.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "stages/simrun.h"

namespace {

const int kDefaultSizes[10] = {10, 50, 100, 500, 1000, 2500, 5000, 10000, 25000, 50000};
const QColor kCurveColor(0, 128, 0);

// Widens a control whose text would be cut by its drawn width.
void FitWidth(QWidget* w) {
    if (w->sizeHint().width() > w->width()) w->resize(w->sizeHint().width(), w->height());
}

}  // namespace

TGraphFreqDialog::TGraphFreqDialog(QWidget* parent) : TDialogFrame(parent) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // A fixed list: some event is always selected.
    ComboBox1->setEditable(false);
    for (char c = 'A'; c <= 'F'; ++c)
        ComboBox1->addItem(QStringLiteral("Событие %1").arg(QChar(c)));
    ComboBox1->setCurrentIndex(1);
    ComboBox1->setGeometry(0, 0, 145, 21);
    // No label stands before the box: its name says what is chosen in it.
    ComboBox1->setAccessibleName(QStringLiteral("Событие"));

    CheckBox1 = new QCheckBox(QStringLiteral("Обновлять"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip(
        QStringLiteral("Управляет сохранением результатов предыдущих результатов на графике"));
    CheckBox1->setGeometry(160, 0, 97, 17);
    FitWidth(CheckBox1);

    Button1 = new QPushButton(QStringLiteral("Запуск"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(312, 0, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TGraphFreqDialog::Button1Click);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(0, 24, 89, 249);
    StringGrid1->SetColCount(1);
    StringGrid1->SetRowCount(11);
    StringGrid1->SetColWidth(0, 68);
    StringGrid1->setToolTip(
        QStringLiteral("Укажите здесь, для каких объемов выборок надо посчитать частоту"));
    StringGrid1->SetCells(0, 0, QStringLiteral("Объем"));
    for (int r = 1; r <= 10; ++r)
        StringGrid1->SetCells(0, r, QString::number(kDefaultSizes[r - 1]));

    Chart1 = new TLineChart(this);
    Chart1->setObjectName("Chart1");
    Chart1->setGeometry(96, 32, 281, 242);
    Chart1->SetTitle(QStringLiteral("Зависимость частоты от числа экспериментов"));
    Chart1->SetLegendVisible(false);
    Chart1->SetLeftAxisLineVisible(false);
    Chart1->SetLeftGridDashed(true);

    resize(387, 274);
}

void TGraphFreqDialog::Button1Click() {
    Setup();
}

void TGraphFreqDialog::Setup() {
    // A run in progress handles the events of its progress dialog; nothing
    // may start a second run inside it.
    if (running_ || !CurrentExperiment) return;
    running_ = true;
    try {
        if (CheckBox1->isChecked()) Chart1->RemoveAllSeries();
        TChartSeries* curve = Chart1->AddSeries();
        curve->SetColor(kCurveColor);
        const char letter = char('A' + std::max(0, ComboBox1->currentIndex()));

        TRunProgress progress(this, TrialsAhead(*StringGrid1, true));

        for (int r = 1; r < StringGrid1->RowCount(); ++r) {
            const QString text = StringGrid1->Cells(0, r);
            if (text.isEmpty()) continue;
            int n = 0;
            try {
                n = ReadSampleSize(text);
            } catch (const std::exception& e) {
                HandleException(e);
                break;
            }
            if (n < 1) continue;
            const std::optional<double> f = RunFrequency(*CurrentExperiment, letter, n, progress);
            if (!f) break;
            curve->AddPoint(*f, QString::number(n), kCurveColor);
            if (progress.Cancelled()) break;
        }
    } catch (...) {
        HandleCurrentException();
    }
    running_ = false;
}
