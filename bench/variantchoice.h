#pragma once
// Choosing a variant in a benchmark as a student does: "Выбрать вариант", the
// variant picked in the selection dialog, and "yes" to the question that
// follows when a work is under way (its tasks would be lost). Every dialog
// the choice opens is answered, so no benchmark waits for a click that never
// comes.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "shell/mainform.h"
#include "shell/probdlg.h"

// Variant n (1..18).
inline void ChooseVariantAnswered(int n) {
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [n] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (modal == ProblemsDlg) {
            ProblemsDlg->findChild<QListWidget*>("ListBox1")->setCurrentRow(n - 1);
            ProblemsDlg->findChild<QPushButton*>("OKBtn")->click();
        } else if (auto* yes = modal->findChild<QAbstractButton*>("ConfirmYes")) {
            yes->click();
        }
    });
    answer.start();
    MainForm->WorkNew->trigger();
}
