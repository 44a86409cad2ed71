/*
 * Builds the panel once, hidden: a heading, a table of five rows by three columns and three
 * buttons. Fill then only rewrites the texts and fonts of cells made by the constructor, so it can
 * run again with newer figures. SetShown changes visibility alone and leaves the table as it was,
 * so the caller fills it before showing it. The buttons hold no logic of their own: a click
 * triggers the action passed in.
 */
#include "shell/finishsummary.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/designfont.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "shell/session.h"

namespace {

// The summary is part of the main window: its texts keep the window's
// translation context.
QString AttemptsText(std::uint32_t n) {
    // Plural picks the noun form for n, as in 1 попытка, 2 попытки, 5 попыток.
    return QStringLiteral("%1 %2").arg(n).arg(
        Plural(n, QCoreApplication::translate("TMainForm", "попытка"),
               QCoreApplication::translate("TMainForm", "попытки"),
               QCoreApplication::translate("TMainForm", "попыток")));
}

}  // namespace

// None of the three actions may be null: their icons are read here, once, so a later change of an
// action's icon does not reach its button.
TFinishSummary::TFinishSummary(QAction* handIn, QAction* save, QAction* print, QWidget* parent)
    : QWidget(parent) {
    setObjectName("FinishSummary");
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kFramePadding, kGroupSpacing, kFramePadding, kFramePadding);
    column->setSpacing(kGroupSpacing);

    FinalLabel =
        new QLabel(QCoreApplication::translate("TMainForm", "Работа выполнена успешно!"), this);
    FinalLabel->setObjectName("FinalLabel");
    FinalLabel->setAlignment(Qt::AlignCenter);
    FinalLabel->setWordWrap(true);
    FinalLabel->setFont(SansFont(29));
    column->addWidget(FinalLabel);

    // Rows 0 to 3 are the tasks, row 4 the totals.
    SummaryTable = new QTableWidget(5, 3, this);
    SummaryTable->setObjectName("SummaryTable");
    SummaryTable->setAccessibleName(QCoreApplication::translate("TMainForm", "Итоги заданий"));
    SummaryTable->setHorizontalHeaderLabels({QCoreApplication::translate("TMainForm", "Задание"),
                                             QCoreApplication::translate("TMainForm", "Попытки"),
                                             QCoreApplication::translate("TMainForm", "Время")});
    SummaryTable->verticalHeader()->hide();
    SummaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SummaryTable->setSelectionMode(QAbstractItemView::NoSelection);
    // A Tab stop: a screen reader reads the table cell by cell.
    SummaryTable->setFocusPolicy(Qt::StrongFocus);
    // Tab goes on to the buttons under it ("Сдать работу…"); the arrows go
    // through the cells.
    SummaryTable->setTabKeyNavigation(false);
    SummaryTable->setWordWrap(true);
    // Nothing scrolls, so the table must be tall enough for its rows: AdjustToContents ties its
    // size hint to them, and the Maximum policy below lets it grow no taller than that hint.
    SummaryTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SummaryTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SummaryTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SummaryTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SummaryTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SummaryTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    SummaryTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SummaryTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Fill writes straight through item(), which returns null for a cell never set, so each cell
    // gets its item here.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SummaryTable->setItem(r, c, item);
        }
    column->addWidget(SummaryTable);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addStretch(1);
    auto* saveButton = new QPushButton(
        save->icon(), QCoreApplication::translate("TMainForm", "Сохранить отчёт…"), this);
    saveButton->setObjectName("SummarySaveButton");
    connect(saveButton, &QPushButton::clicked, save, &QAction::trigger);
    auto* printButton =
        new QPushButton(print->icon(), QCoreApplication::translate("TMainForm", "Печать…"), this);
    printButton->setObjectName("SummaryPrintButton");
    connect(printButton, &QPushButton::clicked, print, &QAction::trigger);
    // Handing in is what a finished work is for: first, and the default.
    auto* handInButton = new QPushButton(
        handIn->icon(), QCoreApplication::translate("TMainForm", "Сдать работу…"), this);
    handInButton->setObjectName("SummaryHandInButton");
    connect(handInButton, &QPushButton::clicked, handIn, &QAction::trigger);
    buttons->addWidget(handInButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    column->addLayout(buttons);
    column->addStretch(1);

    // A child not hidden explicitly would appear with its parent. The heading is hidden
    // separately, so its own state also tells that the summary is away.
    hide();
    FinalLabel->hide();
}

void TFinishSummary::Fill(const std::array<QString, 4>& titles,
                          const std::array<std::uint32_t, 4>& attempts,
                          const std::array<std::int64_t, 4>& times) {
    std::int64_t totalTime = 0;
    std::uint32_t totalAttempts = 0;
    // The totals add up the raw numbers and are formatted once: attempts 1, 2, 1 and 3 give 7 in
    // row 4.
    for (int t = 0; t < 4; ++t) {
        SummaryTable->item(t, 0)->setText(titles[t]);
        SummaryTable->item(t, 1)->setText(AttemptsText(attempts[t]));
        SummaryTable->item(t, 2)->setText(DurationText(times[t]));
        totalTime += times[t];
        totalAttempts += attempts[t];
    }
    SummaryTable->item(4, 0)->setText(QCoreApplication::translate("TMainForm", "Всего"));
    SummaryTable->item(4, 1)->setText(AttemptsText(totalAttempts));
    SummaryTable->item(4, 2)->setText(DurationText(totalTime));
    for (int c = 0; c < 3; ++c) {
        QFont bold = SummaryTable->font();
        bold.setBold(true);
        SummaryTable->item(4, c)->setFont(bold);
    }
    // Comes last, as row heights depend on the new texts, where long titles wrap.
    SummaryTable->resizeRowsToContents();
}

void TFinishSummary::SetShown(bool shown) {
    setVisible(shown);
    // The heading was hidden explicitly, so showing the panel alone would not bring it back.
    FinalLabel->setVisible(shown);
}
