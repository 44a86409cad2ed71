// Renders the program's windows to PNG files, to look at what a student sees:
//   problab-snapshot OUTDIR [--dpr 2]
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen).
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/application.h"
#include "ratcalc/calcform.h"
#include "shell/dlgframe.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stages/inputdlg.h"

namespace {

QString outDir;
int shots = 0;

void Save(QWidget* w, const QString& name) {
    QApplication::processEvents();
    const QString path = QDir(outDir).filePath(name + ".png");
    if (!w->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ++shots;
}

// Chooses a variant the way a student does, answering the dialog from a timer.
void Choose(int n) {
    QTimer::singleShot(0, [n] {
        ProblemsDlg->ListBox1->setCurrentRow(n - 1);
        ProblemsDlg->accept();
    });
    MainForm->WorkNew->trigger();
}

void WalkStages(int variant) {
    Choose(variant);
    SeedRandom(1);
    for (int s = 0; s < 8; ++s) {
        Save(MainForm, QStringLiteral("v%1-stage%2").arg(variant, 2, 10, QChar('0')).arg(s));
        if (s == 7) {
            // The last stage shows its results as a chart as well.
            QWidget* f = MainForm->CurrentFrame;
            auto* graph = f->findChild<QRadioButton*>("GraphButton");
            auto* table = f->findChild<QRadioButton*>("TableButton");
            if (graph && table) {
                graph->setChecked(true);
                Save(MainForm, QStringLiteral("v%1-stage7-chart").arg(variant, 2, 10, QChar('0')));
                table->setChecked(true);
            }
        }
        // Pass a judging stage without judging, as if the student had answered
        // it; an observation stage passes on its own and counts its task.
        if (s % 2 == 0) MainForm->CurrentFrame->Passed = true;
        MainForm->NavigNext->trigger();
    }
    Save(MainForm, QStringLiteral("v%1-finished").arg(variant, 2, 10, QChar('0')));
}

// The lab report of the work just finished, as a PDF beside the pictures
// (its first page is turned into a picture with pdftoppm for the README).
void WriteReport() {
    MainForm->StudentName = QStringLiteral("Иванова Анна");
    MainForm->StudentGroup = QStringLiteral("ПМ-21");
    QString error;
    if (!MainForm->SaveReport(QDir(outDir).filePath("report.pdf"), &error)) {
        std::fprintf(stderr, "cannot write the report: %s\n", qPrintable(error));
        std::exit(1);
    }
}

// The probability dialog as the incompatibility stage asks it, its three
// rows answered, the longest label in the last row.
void ShootInputDialog() {
    TInputDialog dialog(MainForm);
    dialog.Request = QStringLiteral("B;0.3125|D;0.25|B+D;0.5625|");
    dialog.show();
    const char* answers[3] = {"5/16", "1/4", "5/16+1/4"};
    for (int i = 0; i < 3; ++i) dialog.Edits[i]->setText(QString::fromLatin1(answers[i]));
    Save(&dialog, "input-dialog");
    dialog.hide();
}

// The calculator as a student leaves it after a few expressions.
void ShootCalculatorInUse() {
    for (const char* expression : {"1/6+1/6", "(5/6)^3", "3/16"}) {
        Form3->Edit1->setText(QString::fromLatin1(expression));
        Form3->Button1->click();
    }
    Save(Form3, "calculator-history");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--dpr" && i + 1 < argc) qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: problab-snapshot OUTDIR [--dpr 2]\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    SetExceptionHandler(
        [](const QString& m) { std::fprintf(stderr, "exception box: %s\n", qPrintable(m)); });

    CreateForms();
    Save(MainForm, "main-start");
    ProblemsDlg->show();
    ProblemsDlg->ListBox1->setCurrentRow(15);
    Save(ProblemsDlg, "selection");
    ProblemsDlg->hide();
    Save(Form3, "calculator");
    WalkStages(1);
    WriteReport();
    WalkStages(16);
    ShootInputDialog();
    ShootCalculatorInUse();
    DestroyForms();
    std::printf("%d snapshots in %s\n", shots, qPrintable(outDir));
    return 0;
}
