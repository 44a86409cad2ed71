#include "shell/probdlg.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "model/assign.h"
#include "platform/designfont.h"
#include "platform/layoutmetrics.h"
#include "platform/readingorder.h"
#include "shell/experimenttext.h"
#include "shell/seed.h"

Q_DECLARE_METATYPE(TExperimentPointer*)

namespace {

// The student's row under the list: a field and the line that names the
// variant assigned.
constexpr int kFieldHeight = 21;
constexpr int kStudentRows = 2 * kFieldHeight + 2 * kControlSpacing;

}  // namespace

TProblemsDlg::TProblemsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProblemsDlg");
    setWindowTitle(QStringLiteral("Выбор варианта"));
    setFixedSize(384, 339 + kStudentRows);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(8, 8, 273, 321);
    ListBox1->setFont(SansFont(13, true));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setTextElideMode(Qt::ElideRight);
    ListBox1->setAccessibleName(QStringLiteral("Варианты"));

    for (int n = 1; n <= 18; ++n) {
        const TExperiment& e = Experiments[n - 1];
        const QString text = ExperimentText(n - 1);
        // The item shows the first line of the problem; the whole text is its
        // tooltip and its data.
        const QString prefix = QStringLiteral("Вариант %1: ").arg(n);
        auto* item = new QListWidgetItem(prefix + text.section(QChar('\n'), 0, 0), ListBox1);
        item->setToolTip(prefix + text.trimmed());
        item->setData(Qt::UserRole, prefix + text);
        item->setData(Qt::UserRole + 1, QVariant::fromValue(new TExperimentPointer(&e, this)));
        item->setSizeHint(QSize(0, 16));
    }

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(300, 8, 75, 25);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(300, 38, 75, 25);

    const int studentTop = 339 - kFramePadding + kControlSpacing;
    StudentLabel = new QLabel(tr("Студент:"), this);
    StudentLabel->setObjectName("StudentLabel");
    StudentLabel->setGeometry(8, studentTop, 64, kFieldHeight);
    StudentEdit = new QLineEdit(this);
    StudentEdit->setObjectName("StudentEdit");
    StudentEdit->setGeometry(72, studentTop, 303, kFieldHeight);
    StudentEdit->setPlaceholderText(tr("Фамилия И. О., группа"));
    StudentEdit->setToolTip(
        tr("Имя студента и дата назначают вариант; с пустым полем вариант выбирается свободно"));
    StudentLabel->setBuddy(StudentEdit);
    AssignedLabel = new QLabel(this);
    AssignedLabel->setObjectName("AssignedLabel");
    AssignedLabel->setGeometry(8, studentTop + kFieldHeight + kControlSpacing, 367, kFieldHeight);
    AssignmentDate = QDate::currentDate().toString(Qt::ISODate);
    connect(StudentEdit, &QLineEdit::textChanged, this, [this] { StudentEditChange(); });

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
}

void TProblemsDlg::StudentEditChange() {
    const auto a = AssignVariant(StudentEdit->text().toStdString(), AssignmentDate.toStdString());
    ListBox1->setEnabled(!a);
    if (!a) {
        AssignedLabel->clear();
        return;
    }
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
    if (const auto a = AssignVariant(name.toStdString(), AssignmentDate.toStdString())) {
        SetSessionStudent(name.simplified(), AssignmentDate);
        SetSessionSeed(a->Seed);
    } else {
        SetSessionStudent(QString(), QString());
    }
    QDialog::accept();
}
