#include "shell/probdlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "model/assign.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "platform/designfont.h"
#include "platform/layoutmetrics.h"
#include "platform/quietlist.h"
#include "platform/readingorder.h"
#include "shell/experimenttext.h"
#include "shell/seed.h"

Q_DECLARE_METATYPE(TExperimentPointer*)

namespace {

// The dialog's layout: the list on the left, the two buttons in a column on
// its right, the student's field and the line naming the variant assigned
// under both. The drawn sizes are the defaults; the list takes what the
// dialog grows by.
constexpr QSize kDesignClient(384, 339 + 54);
constexpr QSize kListLeast(273, 321);
constexpr QSize kButton(75, 25);
constexpr int kItemHeight = 16;

}  // namespace

TProblemsDlg::TProblemsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProblemsDlg");
    setWindowTitle(tr("Выбор варианта"));

    // Typing a name that assigns a variant keeps the reader in the field.
    ListBox1 = new TQuietList(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumSize(kListLeast);
    ListBox1->setFont(SansFont(13, true));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setTextElideMode(Qt::ElideRight);
    ListBox1->setAccessibleName(tr("Варианты"));

    // A row as tall as the list's font needs: a large font must not lay the
    // rows over each other. The list holds all of them at its least.
    const int itemHeight = std::max(kItemHeight, QFontMetrics(ListBox1->font()).height() + 2);
    ListBox1->setMinimumSize(
        kListLeast.expandedTo(QSize(0, VariantCount() * itemHeight + 2 * ListBox1->frameWidth())));
    for (int n = 1; n <= VariantCount(); ++n) {
        const TExperiment& e = BuiltinVariant(n);
        const QString text = ExperimentText(e);
        // The item shows the first line of the problem; the whole text is its
        // tooltip and its data.
        const QString prefix = tr("Вариант %1: ").arg(n);
        auto* item = new QListWidgetItem(prefix + text.section(QChar('\n'), 0, 0), ListBox1);
        item->setToolTip(prefix + text.trimmed());
        item->setData(Qt::UserRole, prefix + text);
        item->setData(Qt::UserRole + 1, QVariant::fromValue(new TExperimentPointer(&e, this)));
        item->setSizeHint(QSize(0, itemHeight));
    }

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setMinimumSize(kButton);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(tr("Отмена"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setMinimumSize(kButton);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    StudentLabel = new QLabel(tr("Студент:"), this);
    StudentLabel->setObjectName("StudentLabel");
    StudentEdit = new QLineEdit(this);
    StudentEdit->setObjectName("StudentEdit");
    StudentEdit->setPlaceholderText(tr("Фамилия И. О., группа"));
    StudentEdit->setToolTip(
        tr("Имя студента и дата назначают вариант; с пустым полем вариант выбирается свободно"));
    StudentLabel->setBuddy(StudentEdit);
    AssignByName = new QCheckBox(tr("Имя и дата назначают вариант и задания"), this);
    AssignByName->setObjectName("AssignByName");
    AssignByName->setChecked(true);
    AssignByName->setToolTip(tr("Снимите отметку, чтобы оставить вариант, выбранный в списке"));
    connect(AssignByName, &QCheckBox::toggled, this, [this] { StudentEditChange(); });
    AssignedLabel = new QLabel(this);
    AssignedLabel->setObjectName("AssignedLabel");
    AssignedLabel->setWordWrap(true);
    AssignmentDate = QDate::currentDate().toString(Qt::ISODate);
    connect(StudentEdit, &QLineEdit::textChanged, this, [this] { StudentEditChange(); });
    CodeLabel = new QLabel(tr("Код задания:"), this);
    CodeLabel->setObjectName("CodeLabel");
    CodeEdit = new QLineEdit(this);
    CodeEdit->setObjectName("CodeEdit");
    CodeEdit->setPlaceholderText(tr("XXXX-XXXX-XXXX"));
    CodeEdit->setToolTip(tr("Код из списка группы; вместе с именем он назначает вариант"));
    CodeLabel->setBuddy(CodeEdit);
    connect(CodeEdit, &QLineEdit::textChanged, this, [this] { StudentEditChange(); });

    auto* row = new QHBoxLayout;
    row->setSpacing(kGroupSpacing);
    row->addWidget(ListBox1, 1);
    row->addLayout(buttons);
    // The name and, under it, the code of a class list: each field the
    // width of the dialog, so that a long name is read whole.
    auto* student = new QGridLayout;
    student->setHorizontalSpacing(kControlSpacing);
    student->setVerticalSpacing(kControlSpacing);
    student->addWidget(StudentLabel, 0, 0);
    student->addWidget(StudentEdit, 0, 1);
    student->addWidget(AssignByName, 1, 1);
    student->addWidget(CodeLabel, 2, 0);
    student->addWidget(CodeEdit, 2, 1);
    student->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    column->setSpacing(kControlSpacing);
    column->addLayout(row, 1);
    column->addLayout(student);
    column->addWidget(AssignedLabel);
    resize(kDesignClient.expandedTo(minimumSizeHint()));

    SetReadingTabOrder(this);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemActivated, this, [this] {
        if (SelectedExperiment) accept();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TProblemsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog opens, a name assigns until a variant is picked.
    // The list's first row, which it would make current as it takes the
    // focus, is no pick of the student's.
    {
        const QScopedValueRollback opening(assigning_, true);
        if (ListBox1->currentRow() < 0) ListBox1->setCurrentRow(0);
    }
    if (!AssignByName->isChecked()) AssignByName->setChecked(true);
    // The list has the keyboard: arrows choose a variant and Enter accepts it.
    ListBox1->setFocus();
    if (QListWidgetItem* item = ListBox1->currentItem()) ListBox1->scrollToItem(item);
}

void TProblemsDlg::ListBox1Click() {
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item) return;
    auto* pointer = item->data(Qt::UserRole + 1).value<TExperimentPointer*>();
    SelectedExperiment = pointer->Experiment;
    // OK is offered only once a variant is chosen, so OK always has one.
    OKBtn->setEnabled(true);
    // Picked by the student: a name typed later keeps it, unless asked.
    if (!assigning_ && AssignByName->isChecked()) {
        const QSignalBlocker quiet(AssignByName);
        AssignByName->setChecked(false);
        StudentEditChange();
    }
}

void TProblemsDlg::StudentEditChange() {
    const QString code = CodeEdit->text().trimmed();
    // A drawn variant is chosen by its code only: once the code or the name
    // changes, the list's variant is the one chosen again.
    if (DrawnExperiment && SelectedExperiment == DrawnExperiment.get()) {
        QListWidgetItem* item = ListBox1->currentItem();
        SelectedExperiment =
            item ? item->data(Qt::UserRole + 1).value<TExperimentPointer*>()->Experiment : nullptr;
        DrawnExperiment = nullptr;
    }
    if (!code.isEmpty()) {
        // A code opens its variant for the name it was given to, and for no
        // other: a wrong one starts nothing.
        const auto c = OpenCode(code.toStdString(), StudentEdit->text().toStdString());
        ListBox1->setEnabled(false);
        OKBtn->setEnabled(c.has_value());
        if (!c) {
            AssignedLabel->setText(tr("Код не подходит к этому имени"));
            return;
        }
        const QScopedValueRollback moving(assigning_, true);
        ListBox1->setCurrentRow(c->Variant - 1);
        if (c->Varied) {
            // The student's own numbers, drawn from the code: the work
            // begins on them, not on the variant of the list.
            DrawnExperiment = VariedExperiment(*c);
            SelectedExperiment = DrawnExperiment.get();
            OKBtn->setEnabled(SelectedExperiment != nullptr);
            AssignedLabel->setText(
                SelectedExperiment
                    ? tr("Назначен вариант %1 со своими числами (по коду задания)").arg(c->Variant)
                    : tr("Код не подходит к этому имени"));
            return;
        }
        AssignedLabel->setText(tr("Назначен вариант %1 (по коду задания)").arg(c->Variant));
        return;
    }
    OKBtn->setEnabled(SelectedExperiment != nullptr);
    const auto a = AssignVariant(StudentEdit->text().toStdString(), AssignmentDate.toStdString());
    const bool assigns = a && AssignByName->isChecked();
    ListBox1->setEnabled(!assigns);
    if (!assigns) {
        if (a && SelectedExperiment)
            AssignedLabel->setText(tr("Вариант %1 выбран в списке; имя его не меняет")
                                       .arg(SelectedExperiment->Number));
        else if (a)
            AssignedLabel->setText(tr("Имя не назначает вариант: выберите его в списке"));
        else
            AssignedLabel->clear();
        return;
    }
    const QScopedValueRollback moving(assigning_, true);
    ListBox1->setCurrentRow(a->Variant - 1);
    AssignedLabel->setText(
        tr("Назначен вариант %1 (по имени и дате %2)").arg(a->Variant).arg(AssignmentDate));
}

void TProblemsDlg::SetStudent(const QString& name, const QString& isoDate) {
    AssignmentDate = isoDate;
    StudentEdit->setText(name);
    StudentEditChange();
}

void TProblemsDlg::accept() {
    const QString name = StudentEdit->text();
    const QString code = CodeEdit->text().trimmed();
    if (!code.isEmpty()) {
        const auto c = OpenCode(code.toStdString(), name.toStdString());
        if (!c) return;
        SetSessionStudent(name.simplified(), QString());
        SetSessionCode(code.toUpper());
        SetSessionSeed(c->Seed);
    } else if (const auto a = AssignVariant(name.toStdString(), AssignmentDate.toStdString());
               a && AssignByName->isChecked()) {
        SetSessionStudent(name.simplified(), AssignmentDate);
        SetSessionSeed(a->Seed);
    } else {
        SetSessionStudent(QString(), QString());
    }
    QDialog::accept();
}
