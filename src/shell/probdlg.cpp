#include "shell/probdlg.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "platform/designfont.h"
#include "platform/layoutmetrics.h"
#include "platform/readingorder.h"

Q_DECLARE_METATYPE(TExperimentPointer*)

namespace {

// The dialog's layout: the list on the left, the two buttons in a column on
// its right. The drawn sizes are the defaults; the list takes what the
// dialog grows by.
constexpr QSize kDesignClient(384, 339);
constexpr QSize kListLeast(273, 321);
constexpr QSize kButton(75, 25);
constexpr int kItemHeight = 16;

}  // namespace

TProblemsDlg::TProblemsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProblemsDlg");
    setWindowTitle(tr("Выбор варианта"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumSize(kListLeast);
    ListBox1->setFont(SansFont(13, true));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setTextElideMode(Qt::ElideRight);
    ListBox1->setAccessibleName(tr("Варианты"));

    for (int n = 1; n <= 18; ++n) {
        const TExperiment& e = Experiments[n - 1];
        const QString text = QString::fromStdString(e.Text);
        // The item shows the first line of the problem; the whole text is its
        // tooltip and its data.
        const QString prefix = tr("Вариант %1: ").arg(n);
        auto* item = new QListWidgetItem(prefix + text.section(QChar('\n'), 0, 0), ListBox1);
        item->setToolTip(prefix + text.trimmed());
        item->setData(Qt::UserRole, prefix + text);
        item->setData(Qt::UserRole + 1, QVariant::fromValue(new TExperimentPointer(&e, this)));
        item->setSizeHint(QSize(0, kItemHeight));
    }

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setMinimumSize(kButton);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setMinimumSize(kButton);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    row->setSpacing(kGroupSpacing);
    row->addWidget(ListBox1, 1);
    row->addLayout(buttons);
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
