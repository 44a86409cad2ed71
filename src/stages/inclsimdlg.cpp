#include "stages/inclsimdlg.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "model/experiment.h"
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/stringgrid.h"
#include "stages/simrun.h"

TInlcusionsSimDialog::TInlcusionsSimDialog(QWidget* parent) : TDialogFrame(parent) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // A fixed list: a statement is always selected once the list is filled.
    ComboBox1->setEditable(false);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setGeometry(0, 0, 145, 21);
    // No label stands before the box or the table: their names say what they hold.
    ComboBox1->setAccessibleName(QStringLiteral("Утверждение"));

    Button1 = new QPushButton(QStringLiteral("Запуск"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(168, 0, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TInlcusionsSimDialog::OnButton1Click);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(0, 40, 249, 177);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(10);
    StringGrid1->setAccessibleName(QStringLiteral("Таблица частот"));

    ActionList1 = new QObject(this);
    ActionList1->setObjectName("ActionList1");
    AddRow = new QAction(QStringLiteral("Добавить строку"), ActionList1);
    AddRow->setObjectName("AddRow");
    connect(AddRow, &QAction::triggered, this, &TInlcusionsSimDialog::OnAddRow);
    DelRow = new QAction(QStringLiteral("Удалить строку"), ActionList1);
    DelRow->setObjectName("DelRow");
    connect(DelRow, &QAction::triggered, this, &TInlcusionsSimDialog::OnDelRow);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction(AddRow);
    PopupMenu1->addAction(DelRow);
    StringGrid1->SetPopupMenu(PopupMenu1);

    // Columns as wide as their headers will need: "Частота" and a letter.
    const int width = std::max(
        64, StringGrid1->fontMetrics().horizontalAdvance(QStringLiteral("Частота W")) + 12);
    for (int c = 0; c < 3; ++c) StringGrid1->SetColWidth(c, width);
    GrowToHold(249, 233);
}

void TInlcusionsSimDialog::FillStatements(const std::string& pairs, const QString& joinBar,
                                          const QString& joinOther) {
    ComboBox1->clear();
    for (std::size_t i = 0; i + 3 <= pairs.size(); i += 3) {
        const bool bar = pairs[i + 2] == '|' || joinOther.isEmpty();
        ComboBox1->addItem(QChar(pairs[i]) + (bar ? joinBar : joinOther) + QChar(pairs[i + 1]));
    }
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // A statement longer than the drawn box widens it rather than being cut.
    const int hint = ComboBox1->sizeHint().width();
    ComboBox1->resize(std::max(145, hint), ComboBox1->height());
}

bool TInlcusionsSimDialog::SelectedPair(const std::string& pairs, char& x, char& y) const {
    const int k = ComboBox1->currentIndex();
    if (k < 0 || std::size_t(3 * k + 3) > pairs.size()) return false;
    x = pairs[3 * k];
    y = pairs[3 * k + 1];
    return true;
}

void TInlcusionsSimDialog::SetDefaultSizes(const std::function<long long(int)>& size) {
    StringGrid1->SetCells(0, 0, QStringLiteral("Объем"));
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(0, r, QString::number(size(r)));
}

void TInlcusionsSimDialog::Activate() {
    FillStatements(CurrentExperiment ? CurrentExperiment->Inclusions : std::string(),
                   QStringLiteral(" влечет "));
    SetDefaultSizes([](int r) { return 20LL * r; });
    TDialogFrame::Activate();
}

void TInlcusionsSimDialog::Setup() {
    char x = 0, y = 0;
    if (running_ || !CurrentExperiment || !SelectedPair(CurrentExperiment->Inclusions, x, y))
        return;
    StringGrid1->SetCells(1, 0, QStringLiteral("Частота %1").arg(QChar(x)));
    StringGrid1->SetCells(2, 0, QStringLiteral("Частота %1").arg(QChar(y)));
    RunRows(x, y, EmptySize::Skip, [this](int row, int, const SimResult& res) {
        StringGrid1->SetCells(1, row, FormatFreq(res.FreqX));
        StringGrid1->SetCells(2, row, FormatFreq(res.FreqY));
    });
}

void TInlcusionsSimDialog::RunRows(
    char x, char y, EmptySize empty,
    const std::function<void(int row, int n, const SimResult&)>& show) {
    if (running_ || !CurrentExperiment) return;
    running_ = true;
    try {
        TRunProgress progress(this, TrialsAhead(*StringGrid1, empty == EmptySize::Skip));

        for (int r = 1; r < StringGrid1->RowCount(); ++r) {
            const QString text = StringGrid1->Cells(0, r);
            if (text.isEmpty() && empty == EmptySize::Skip) continue;
            int n = 0;
            try {
                n = ReadSampleSize(text);
            } catch (const std::exception& e) {
                HandleException(e);
                break;
            }
            if (n < 1) {
                // No trial to count: the row has no frequencies to show.
                for (int c = 1; c < StringGrid1->ColCount(); ++c) StringGrid1->SetCells(c, r, {});
                continue;
            }
            const std::optional<SimResult> res = RunPair(*CurrentExperiment, x, y, n, progress);
            if (!res) break;
            show(r, n, *res);
            if (progress.Cancelled()) break;
        }
    } catch (...) {
        HandleCurrentException();
    }
    running_ = false;
}

void TInlcusionsSimDialog::OnButton1Click() {
    Setup();
}

void TInlcusionsSimDialog::OnAddRow() {
    StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
}

void TInlcusionsSimDialog::OnDelRow() {
    if (StringGrid1->RowCount() <= 2) return;
    const int current = StringGrid1->currentRow();
    const int row = current >= 0 ? current : StringGrid1->rowCount() - 1;
    StringGrid1->removeRow(row);
}
