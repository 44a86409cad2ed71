// Renders the program's windows to PNG files, to look at what a student sees:
//   problab-snapshot OUTDIR [--dpr 2] [--screen 1366x768] [--screens] [--large]
// (--large adds the observation stages with rows of 10^8 trials: seconds of work.)
//   --font-points P         with an application font of P points, as a desktop
//                           with a larger system font gives;
//   --palette dark|contrast with a dark or a high-contrast palette.
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen).
//   --dpr R (or --scale R)  renders at scale factor R, as on a high-DPI screen;
//   --screen WxH            on one screen of W x H device pixels (the windows
//                           are placed on it as the program places them), and
//                           adds desk-*.png: the whole screen with the main
//                           window and the calculator where they stand;
//   --screens               every screen and scale a reviewer looks at, each in
//                           OUTDIR/WxH@R/ (1024x768, 1366x768 and 1920x1080 at
//                           1, 1.25, 1.5 and 2).
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/application.h"
#include "platform/language.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "platform/wholefile.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/manual.h"
#include "shell/probdlg.h"
#include "shell/seed.h"
#include "stagekit/dlgframe.h"
#include "stagekit/inputdlg.h"
#include "stagekit/simrun.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/indepsimdlg.h"

namespace {

QString outDir;
int shots = 0;
// On a screen of a stated size the main window's pictures come with one of
// the whole screen as well.
bool desk = false;

void Write(const QPixmap& picture, const QString& name) {
    const QString path = QDir(outDir).filePath(name + ".png");
    // Written as the program writes its files: a regular file or none.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!picture.save(&buffer, "png") || !WriteWholeFile(path, bytes, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(error));
        std::exit(1);
    }
    ++shots;
}

// The screen's available area with the main window and the calculator drawn
// where they stand, each in a thin frame, the calculator over the main window.
void SaveDesk(const QString& name) {
    QScreen* screen = MainForm->screen();
    const QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&picture);
    for (QWidget* w : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(Form3)}) {
        if (!w->isVisible()) continue;
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0xd0, 0xd0, 0xd0));
        painter.drawRect(w->frameGeometry().translated(-area.topLeft()).adjusted(0, 0, -1, -1));
        painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    }
    painter.end();
    Write(picture, QStringLiteral("desk-") + name);
}

void Save(QWidget* w, const QString& name) {
    QApplication::processEvents();
    Write(w->grab(), name);
    if (desk && w == MainForm) SaveDesk(name);
}

// Every screen a reviewer looks at: this program again for each, in a folder of its own.
int ShootEveryScreen(const QString& program, const QString& dir) {
    const char* sizes[] = {"1024x768", "1366x768", "1920x1080"};
    const char* scales[] = {"1", "1.25", "1.5", "2"};
    for (const char* size : sizes)
        for (const char* scale : scales) {
            const QString sub = QDir(dir).filePath(QStringLiteral("%1@%2").arg(size, scale));
            const int rc = QProcess::execute(
                program, {sub, QStringLiteral("--screen"), QString::fromLatin1(size),
                          QStringLiteral("--dpr"), QString::fromLatin1(scale)});
            if (rc != 0) {
                std::fprintf(stderr, "%s at scale %s failed\n", size, scale);
                return 1;
            }
        }
    return 0;
}

// A screen of `size` device pixels for the offscreen platform, described in
// a file the platform reads when the application starts.
bool UseScreen(const QByteArray& size, QTemporaryDir& dir) {
    const QList<QByteArray> wh = size.split('x');
    bool okW = false, okH = false;
    const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || w < 200 || h < 200 || w > 16384 || h > 16384)
        return false;
    QFile f(dir.filePath("screen.json"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"snapshot\", \"x\": 0, \"y\": 0, "
                           "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                           "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(w)
                .arg(h)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + f.fileName().toLocal8Bit());
    return true;
}

// Chooses a variant the way a student does, answering the dialog from a timer.

// Starts a variant as choosing it does, without the dialog (nor the question
// before leaving the work of the variant before).
void Choose(int n) {
    MainForm->StartVariant(n - 1);
}

void WalkStages(int variant) {
    Choose(variant);
    SeedRandom(1);
    for (int s = 0; s < 8; ++s) {
        if (s == 1) {
            // The frequency stage as it opens, then with a run, then with a
            // funnel of the rarest event of the variant.
            TGraphFreqDialog* graph = MainForm->GraphFreqDialog1;
            const QString v = QStringLiteral("v%1-stage1").arg(variant, 2, 10, QChar('0'));
            Save(MainForm, v + "-opened");
            graph->Button1->click();
            Save(MainForm, v);
            int rarest = 0;
            for (int k = 1; k < 6; ++k)
                if (Prob(MainForm->Work.Experiment(), char('A' + k)) <
                    Prob(MainForm->Work.Experiment(), char('A' + rarest)))
                    rarest = k;
            const int shown = graph->ComboBox1->currentIndex();
            graph->ComboBox1->setCurrentIndex(rarest);
            graph->ManyRuns->click();
            Save(MainForm, v + "-funnel-rarest");
            graph->ComboBox1->setCurrentIndex(shown);
        } else {
            Save(MainForm, QStringLiteral("v%1-stage%2").arg(variant, 2, 10, QChar('0')).arg(s));
        }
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
        if (s % 2 == 0) MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNext->trigger();
    }
    Save(MainForm, QStringLiteral("v%1-finished").arg(variant, 2, 10, QChar('0')));
}

// The lab report of the work just finished, as a PDF beside the pictures
// (its first page is turned into a picture with pdftoppm for the README).
void WriteReport() {
    MainForm->Work.Student.Name = QString(QStringLiteral("Иванова Анна")).toStdString();
    MainForm->Work.Student.Group = QString(QStringLiteral("ПМ-21")).toStdString();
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

// The judging stages as a student meets their feedback: a text the field
// cannot read, checked; three wrong answers and the renewal that follows;
// a wrong row of the probability dialog; a relation stage renewed.
void ShootJudging() {
    SeedRandom(1);
    MainForm->StartVariant(0);
    QLineEdit* answer = MainForm->CalcProbDialg1->Edit1;
    answer->setText(QStringLiteral("1-(1/2"));
    MainForm->NavigNext->trigger();
    Save(MainForm, "judging-field-message");
    answer->setText(QStringLiteral("1/3"));
    for (int i = 0; i < 3; ++i) MainForm->NavigNext->trigger();
    answer->setText(QStringLiteral("1/2+"));
    Save(MainForm, "judging-renewal");

    TInputDialog dialog(MainForm->CalcProbDialg1);
    dialog.Request = QStringLiteral("B;0.3125|D;0.25|B+D;0.5625|");
    dialog.show();
    const char* answers[3] = {"5/16", "1/3", "5/16+1/4"};
    for (int i = 0; i < 3; ++i) dialog.Edits[i]->setText(QString::fromLatin1(answers[i]));
    QTimer::singleShot(0, [&dialog] { dialog.OKBtnClick(); });
    dialog.exec();
    dialog.show();
    Save(&dialog, "judging-dialog-wrong-row");
    dialog.hide();

    for (int s = 0; s < 6; ++s) {
        if (s % 2 == 0) MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNext->trigger();
    }
    QWidget* frame = MainForm->CurrentFrame;
    for (auto* box : frame->findChildren<QCheckBox*>()) box->setChecked(true);
    for (int i = 0; i < 3; ++i) MainForm->NavigNext->trigger();
    frame->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("1/4+"));
    frame->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("1/16"));
    Save(MainForm, "judging-independence-renewed");
}

// The worked solution of a space too large to list, counted by its rules,
// as it follows a third wrong answer.
void ShootCountedSolution() {
    SeedRandom(1);
    Choose(13);
    QLineEdit* answer = MainForm->CalcProbDialg1->Edit1;
    answer->setText(QStringLiteral("1/3"));
    for (int i = 0; i < 3; ++i) MainForm->NavigNext->trigger();
    Save(MainForm, "judging-renewal-counted");
}

// The calculator as a student leaves it after a few expressions.
void ShootCalculatorInUse() {
    for (const char* expression : {"1/6+1/6", "(5/6)^3", "3/16"}) {
        Form3->Edit1->setText(QString::fromLatin1(expression));
        Form3->Button1->click();
    }
    Save(Form3, "calculator-history");
}

// The calculator with a text it cannot read whole (its message in place of a value), and with a
// value whose fraction is longer than the field.
void ShootCalculatorMessages() {
    Form3->Edit1->setText(QStringLiteral("1/4 7"));
    Form3->Button1->click();
    Save(Form3, "calculator-message");
    Form3->Edit1->setText(QStringLiteral("(2/3)^40"));
    Form3->Button1->click();
    Save(Form3, "calculator-long-value");
}

// The About box, and the selection dialog with a student's name typed in.
void ShootAboutAndAssignment() {
    SetSessionSeed(1);
    {
        TAboutDlg about(MainForm);
        about.show();
        Save(&about, "about");
    }
    ProblemsDlg->show();
    ProblemsDlg->SetStudent(QStringLiteral("Иванов И. И., 101"), QStringLiteral("2026-12-22"));
    Save(ProblemsDlg, "selection-student");
    ProblemsDlg->SetStudent(QString(), QString());
    ProblemsDlg->hide();
}

// The menus of the main window, each open, and the guide at its start and
// at its tasks.
void ShootMenusAndManual() {
    for (const char* name : {"WorkMenu", "StageMenu", "ViewMenu", "HelpMenu"}) {
        auto* menu = MainForm->findChild<QMenu*>(QString::fromLatin1(name));
        if (!menu) continue;
        menu->popup(MainForm->mapToGlobal(QPoint(0, 0)));
        Save(menu, QStringLiteral("menu-%1").arg(QString::fromLatin1(name).toLower()));
        menu->hide();
    }
    TManualWindow* manual = ShowManual(MainForm);
    // One size on every screen the pictures are made on, so that they compare.
    manual->resize(860, 660);
    manual->ManualText->verticalScrollBar()->setValue(0);
    Save(manual, "manual");
    manual->ManualText->scrollToAnchor(HeadingAnchor(UiLanguage() == QLatin1String("en")
                                                         ? QStringLiteral("The tasks")
                                                         : QStringLiteral("Задания")));
    Save(manual, "manual-tasks");
    manual->close();
}

// The observation stages as a student sees them besides their first run:
// curves piled up, the scale zoomed to the data, and (with --large) rows of
// 10^8 trials, where the curve lies flat on its probability.
void ShootObservation(bool large) {
    const auto wait = [](TSimRun* run) {
        while (run->Active()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    Choose(1);
    SeedRandom(1);
    MainForm->CurrentFrame->Record().Passed = true;
    MainForm->NavigNext->trigger();
    TGraphFreqDialog* graph = MainForm->GraphFreqDialog1;
    graph->AddRuns->setChecked(true);
    for (int event : {3, 4}) {
        graph->ComboBox1->setCurrentIndex(event);
        graph->Button1->click();
    }
    Save(MainForm, "v01-stage1-piled");
    graph->ReplaceRuns->setChecked(true);
    graph->ManyRuns->click();
    Save(MainForm, "v01-stage1-funnel");
    graph->AddRuns->setChecked(true);
    for (int k = 0; k < 5; ++k) graph->Button1->click();
    Save(MainForm, "v01-stage1-funnel-and-runs");
    graph->ReplaceRuns->setChecked(true);
    graph->ComboBox1->setCurrentIndex(1);
    graph->Button1->click();
    graph->Chart1->SetZoomToData(true);
    Save(MainForm, "v01-stage1-zoomed");
    graph->Chart1->SetZoomToData(false);
    if (large) {
        QStringList sizes;
        for (int r = 1; r < graph->StringGrid1->RowCount(); ++r) {
            sizes << graph->StringGrid1->Cells(0, r);
            graph->StringGrid1->SetCells(0, r, QStringLiteral("100000000"));
        }
        graph->Button1->click();
        wait(graph->Run);
        Save(MainForm, "v01-stage1-1e8");
        graph->Chart1->SetZoomToData(true);
        Save(MainForm, "v01-stage1-1e8-zoomed");
        graph->Chart1->SetZoomToData(false);
        for (int r = 1; r < graph->StringGrid1->RowCount(); ++r)
            graph->StringGrid1->SetCells(0, r, sizes.value(r - 1));
    }
    for (int s = 1; s < 7; ++s) {
        if (s % 2 == 0) MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNext->trigger();
    }
    TIndependenceSimDialog* product = MainForm->IndependenceSimDialog1;
    product->GraphButton->click();
    // A dependent pair: the conditional lines stand apart from the plain ones.
    product->ComboBox1->setCurrentIndex(2);
    product->Button1->click();
    Save(MainForm, "v01-stage7-chart-dependent");
    if (large) {
        product->ComboBox1->setCurrentIndex(0);
        for (int r = 1; r < product->StringGrid1->RowCount(); ++r)
            product->StringGrid1->SetCells(0, r, QStringLiteral("100000000"));
        product->Button1->click();
        wait(product->Run);
        Save(MainForm, "v01-stage7-chart-1e8");
        product->TableButton->click();
        Save(MainForm, "v01-stage7-1e8");
    }
    product->TableButton->click();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static const char kUsage[] =
        "usage: problab-snapshot OUTDIR [--dpr R] [--screen WxH] [--screens] [--large]\n"
        "                        [--font-points P] [--palette dark|contrast]\n";
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (first == "-h" || first == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The folder comes first: an option there is a mistake, not a folder to
    // fill with pictures.
    if (argc < 2 || first.isEmpty() || first.startsWith('-')) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QTemporaryDir scratch;
    bool large = false;
    double fontPoints = 0;
    QByteArray paletteName;
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "--dpr" || arg == "--scale") && i + 1 < argc) {
            qputenv("QT_SCALE_FACTOR", argv[++i]);
        } else if (arg == "--screen" && i + 1 < argc) {
            if (!UseScreen(argv[++i], scratch)) {
                std::fprintf(stderr, "--screen wants WxH, e.g. 1366x768\n");
                return 2;
            }
            desk = true;
        } else if (arg == "--large") {
            large = true;
        } else if (arg == "--font-points" && i + 1 < argc) {
            fontPoints = QByteArray(argv[++i]).toDouble();
        } else if (arg == "--palette" && i + 1 < argc) {
            paletteName = argv[++i];
        } else if (arg == "--screens") {
            QCoreApplication app(argc, argv);
            return ShootEveryScreen(QCoreApplication::applicationFilePath(),
                                    QString::fromLocal8Bit(argv[1]));
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    TApplication app(argc, argv);
    if (fontPoints > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(fontPoints);
        QApplication::setFont(font);
    }
    if (paletteName == "dark" || paletteName == "contrast") {
        const bool dark = paletteName == "dark";
        QPalette p;
        const QColor ground = dark ? QColor(0x2d, 0x2d, 0x2d) : QColor(Qt::black);
        const QColor field = dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(Qt::black);
        const QColor ink = dark ? QColor(0xee, 0xee, 0xee) : QColor(Qt::white);
        for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, ground);
        p.setColor(QPalette::Base, field);
        p.setColor(QPalette::AlternateBase, ground);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, ink);
        if (!dark) p.setColor(QPalette::Text, Qt::yellow);
        p.setColor(QPalette::Highlight, dark ? QColor(0x3d, 0x6e, 0xb4) : QColor(Qt::cyan));
        p.setColor(QPalette::HighlightedText, dark ? QColor(Qt::white) : QColor(Qt::black));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0x9a, 0x9a));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0x9a, 0x9a));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0x9a, 0x9a));
        QApplication::setPalette(p);
    }
    // PROBLAB_LANG=en shoots the English windows.
    if (!qEnvironmentVariableIsEmpty("PROBLAB_LANG")) InstallTranslators(StartupLanguage());
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    // The windows open as on a first run, whatever this user's own settings hold.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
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
    WalkStages(4);
    WalkStages(16);
    ShootInputDialog();
    ShootCalculatorInUse();
    ShootCalculatorMessages();
    ShootJudging();
    ShootCountedSolution();
    ShootAboutAndAssignment();
    ShootMenusAndManual();
    ShootObservation(large);
    DestroyForms();
    std::printf("%d snapshots in %s\n", shots, qPrintable(outDir));
    return 0;
}
