// The lab report, made through the real actions and dialogs and read back
// with poppler's tools: what the teacher gets in the PDF.
#include <sys/stat.h>

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "model/assign.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/language.h"
#include "platform/linechart.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "stagekit/dlgframe.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/judging.h"
#include "support/guitest.h"

namespace {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

ToolRun Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ToolRun r;
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "no end of " << qPrintable(program);
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The text of the PDF (or of one page), without any white space: a line the
// layout wrapped reads the same as the line typed.
QString Squashed(const QString& text) {
    QString s = text;
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

QString PdfText(const QString& pdf, int page = 0) {
    QStringList args{"-enc", "UTF-8"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << pdf << "-";
    const ToolRun r = Tool("pdftotext", args);
    EXPECT_EQ(r.code, 0) << qPrintable(r.err);
    return r.out;
}

int PageCount(const QString& pdf) {
    const ToolRun r = Tool("pdfinfo", {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(r.out);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class Report : public FormsTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetSessionMessageHandler([this](const QString& m) { messages << m; });
        FormsTest::SetUp();
    }
    void TearDown() override {
        FormsTest::TearDown();
        SetSessionMessageHandler({});
    }
    // Saves the report through the tool bar's action and the file dialog.
    void SaveThroughTheAction(const QString& path) {
        AnswerNextModal([path](QWidget* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(files, nullptr) << qPrintable(d->objectName());
            EXPECT_EQ(files->objectName(), "ReportFileDialog");
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        });
        MainForm->ReportSave->trigger();
    }
    // Stage 0 answered wrong, then right, through its field and Next.
    void AnswerFirstStage() {
        auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
        edit->setText("0");
        PressNext();
        edit->setText(judging::FractionText(judging::P(judging::AskedLetter())));
        PressNext();
        ASSERT_EQ(MainForm->Work.Stage, 1);
    }

    QTemporaryDir dir;
    QStringList messages;
};

void ExpectHolds(const QString& squashedText, const QString& needle, const char* what) {
    EXPECT_TRUE(squashedText.contains(Squashed(needle)))
        << what << ": " << qPrintable(needle.left(120));
}

}  // namespace

TEST_F(Report, AFinishedWorkHoldsTheProblemEveryVerdictTheStudentAndTheSeed) {
    ChooseVariant(2);
    AnswerFirstStage();
    // A line longer than the page is wide, to be wrapped, not cut.
    MainForm->AddProgressNote(QStringLiteral("Длинная запись, ") +
                              QString("очень длинная запись ").repeated(20) +
                              QStringLiteral("конец записи"));
    while (MainForm->Work.Stage < 8) AdvanceStage();

    AnswerNextModal([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "StudentDlg");
        auto* ok = d->findChild<QPushButton*>("OKBtn");
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled()) << "a report signed by nobody";
        // Cyrillic is typed as text: the key helpers know only ASCII keys.
        d->findChild<QLineEdit*>("StudentName")->insert("  Петрова   Мария ");
        d->findChild<QLineEdit*>("StudentGroup")->insert("ПИ-22");
        EXPECT_TRUE(ok->isEnabled());
        AnswerNextModal([](QWidget* files) {
            ASSERT_EQ(files->objectName(), "ReportFileDialog");
            qobject_cast<QFileDialog*>(files)->selectFile(
                QDir::temp().filePath("problab-report-unused.pdf"));
            qobject_cast<QFileDialog*>(files)->reject();
        });
        ok->click();
    });
    MainForm->ReportSave->trigger();
    EXPECT_EQ(QString::fromStdString(MainForm->Work.Student.Name), "Петрова Мария");
    EXPECT_EQ(QString::fromStdString(MainForm->Work.Student.Group), "ПИ-22");

    // Asked once: the next report goes straight to the file.
    const QString pdf = dir.filePath("finished.pdf");
    SaveThroughTheAction(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" / "));

    const QString text = Squashed(PdfText(pdf));
    ExpectHolds(text, ProgramTitle(), "title");
    EXPECT_TRUE(ProgramTitle().startsWith("ProbLab ")) << qPrintable(ProgramTitle());
    ExpectHolds(text, "Петрова Мария", "name");
    ExpectHolds(text, "ПИ-22", "group");
    ExpectHolds(text, "Вариант: 2", "variant");
    for (const QString& line : QString::fromStdString(BuiltinVariant(2).Text).split('\n'))
        ExpectHolds(text, line, "problem text");
    const QStringList notes = AllNotes();
    ASSERT_GE(notes.size(), 3);
    for (const QString& note : notes) ExpectHolds(text, note, "verdict line");
    ExpectHolds(text, "Использовано попыток: 2.", "attempts of stage 0");
    for (int t = 0; t < 4; ++t)
        ExpectHolds(text, MainForm->ProgressView->topLevelItem(t)->text(0), "task");
    ExpectHolds(text, "Работа выполнена успешно!", "status");
    EXPECT_FALSE(text.contains(Squashed("работа не завершена")));
    ASSERT_EQ(MainForm->Work.Seed, 1u);  // the tests seed the generator with 1
    ExpectHolds(text, "Состояние генератора случайных чисел при выборе варианта: 1.", "seed");

    // A4 pages, each numbered.
    const int pages = PageCount(pdf);
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(Tool("pdfinfo", {pdf}).out.contains("(A4)"));
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(Squashed(PdfText(pdf, p))
                        .contains(Squashed(QStringLiteral("Стр. %1 из %2").arg(p).arg(pages))))
            << "page " << p;

    // The Russian text is in DejaVu Sans, embedded.
    const ToolRun fonts = Tool("pdffonts", {pdf});
    bool dejavu = false;
    for (const QString& line : fonts.out.split('\n').mid(2)) {
        if (line.trimmed().isEmpty()) continue;
        EXPECT_TRUE(line.contains("DejaVuSans")) << qPrintable(line);
        const QStringList cols = line.split(' ', Qt::SkipEmptyParts);
        // name type [type] encoding emb sub uni object ID: emb is 5th from the end.
        ASSERT_GE(cols.size(), 7);
        EXPECT_EQ(cols[cols.size() - 5], "yes") << "not embedded: " << qPrintable(line);
        dejavu = true;
    }
    EXPECT_TRUE(dejavu) << qPrintable(fonts.out);

    // Nothing outside the page's margins (20 mm left, 15 mm elsewhere, in
    // points, with half a point for rounding).
    const ToolRun boxes = Tool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression word(QStringLiteral(
        "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    int words = 0;
    for (auto it = word.globalMatch(boxes.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        EXPECT_GE(x0, 20 * 72 / 25.4 - 0.5);
        EXPECT_LE(x1, 595.28 - 15 * 72 / 25.4 + 0.5);
        EXPECT_GE(y0, 15 * 72 / 25.4 - 0.5);
        EXPECT_LE(y1, 841.89 - 15 * 72 / 25.4 + 0.5);
        ++words;
    }
    EXPECT_GT(words, 200);

    // The first page as a picture: an A4 sheet with text on it, its margins white.
    const QString stem = dir.filePath("page");
    ASSERT_EQ(
        Tool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, stem}).code,
        0);
    QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01);
    int dark = 0, darkInMargin = 0;
    const int margin = page.width() * 15 / 210;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                ++dark;
                if (x < margin) ++darkInMargin;
            }
    EXPECT_GT(dark, 1000);
    EXPECT_EQ(darkInMargin, 0);
}

TEST_F(Report, AnUnfinishedWorkSaysSoAndNamesWhatWasNotBegun) {
    ChooseVariant(16);
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->setText("0");
    PressNext();
    MainForm->Work.Student.Name = QString("Сидоров Пётр").toStdString();
    const QString pdf = dir.filePath("unfinished.pdf");
    SaveThroughTheAction(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = Squashed(PdfText(pdf));
    ExpectHolds(text, "работа не завершена (выполнено 0 заданий из 4)", "status");
    EXPECT_FALSE(text.contains(Squashed("Работа выполнена успешно!")));
    ExpectHolds(text, "Сидоров Пётр", "name");
    ExpectHolds(text, "Группа: не указана", "no group");
    for (const QString& line : QString::fromStdString(BuiltinVariant(16).Text).split('\n'))
        ExpectHolds(text, line, "problem text");
    for (const QString& note : AllNotes()) ExpectHolds(text, note, "verdict line");
    ExpectHolds(text, "Этап не пройден. Использовано попыток: 1.", "stage 0");
    EXPECT_EQ(text.count(Squashed("Этап не начат.")), 7);
    ExpectHolds(text, QStringLiteral("при выборе варианта: %1.").arg(MainForm->Work.Seed), "seed");
}

TEST_F(Report, CancellingTheNameMakesNoReportAndAsksAgainNextTime) {
    ChooseVariant(3);
    int asked = 0;
    for (int round = 0; round < 2; ++round) {
        AnswerNextModal([&asked](QWidget* d) {
            if (d->objectName() == "StudentDlg") ++asked;
            d->findChild<QPushButton*>("CancelBtn")->click();
        });
        MainForm->ReportPrint->trigger();
        QTest::qWait(20);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QString::fromStdString(MainForm->Work.Student.Name).isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Report, PrintingGoesThroughThePrintDialogAndCancelPrintsNothing) {
    ChooseVariant(3);
    MainForm->Work.Student.Name = QString("Иванов Иван").toStdString();
    QString seen;
    AnswerNextModal([&seen](QWidget* d) {
        seen = d->objectName();
        EXPECT_NE(qobject_cast<QPrintDialog*>(d), nullptr);
        qobject_cast<QDialog*>(d)->reject();
    });
    MainForm->ReportPrint->trigger();
    EXPECT_EQ(seen, "PrintDialog");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Report, ThePrinterGetsTheSamePages) {
    ChooseVariant(5);
    AnswerFirstStage();
    MainForm->Work.Student.Name = QString("Кузнецова Ольга").toStdString();
    const QString printed = dir.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageLayout(ReportPageLayout());
    PaintReport(CollectReport(MainForm->Work, MainForm->Frames), printer);
    ASSERT_TRUE(QFile::exists(printed));
    const QString saved = dir.filePath("saved.pdf");
    ASSERT_TRUE(MainForm->SaveReport(saved));
    // The date in the report is to the minute; both were made within it.
    auto withoutDate = [](const QString& t) {
        QString s = t;
        return s.remove(
            QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}\\d\\d:\\d\\d")));
    };
    EXPECT_EQ(withoutDate(Squashed(PdfText(printed))), withoutDate(Squashed(PdfText(saved))));
    EXPECT_EQ(PageCount(printed), PageCount(saved));
}

namespace {

// A stage with a chart and a table, for the report's part that places them:
// the stages draw their own.
class ChartedStage : public TDialogFrame {
  public:
    using TDialogFrame::TDialogFrame;
    QString ReportHtml() const override {
        return QStringLiteral(
            "<table border=\"1\"><tr><td>ячейка таблицы</td><td>0,31250</td></tr></table>");
    }
    bool RenderChart(QPainter& p, const QRectF& r) const override {
        p.drawRect(r.adjusted(1, 1, -1, -1));
        p.drawLine(r.bottomLeft(), r.topRight());
        QFont f = p.font();
        f.setPointSizeF(9);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("подпись диаграммы"));
        return true;
    }
};

}  // namespace

TEST_F(Report, ChartsAreDrawnAsVectorsAndTablesKept) {
    ChooseVariant(4);
    AdvanceStage();
    MainForm->GraphFreqDialog1->Button1->click();
    ChartedStage stage;
    ReportContent content = CollectReport(MainForm->Work, MainForm->Frames);
    content.stages[1].html = stage.ReportHtml();
    content.stages[1].chart = &stage;
    content.stages[1].reached = true;
    const QString pdf = dir.filePath("chart.pdf");
    ASSERT_TRUE(WriteReportPdf(content, pdf));
    const QString text = Squashed(PdfText(pdf));
    // Text drawn by the chart is text in the PDF, not pixels of a picture.
    ExpectHolds(text, "подпись диаграммы", "chart");
    ExpectHolds(text, "ячейка таблицы", "table");
    const ToolRun images = Tool("pdfimages", {"-list", pdf});
    EXPECT_EQ(images.out.split('\n', Qt::SkipEmptyParts).size(), 2)  // the header only
        << qPrintable(images.out);
    // The stage that ran its series draws its own chart; a stage without a
    // chart, or one not reached, draws none.
    const ReportContent collected = CollectReport(MainForm->Work, MainForm->Frames);
    EXPECT_EQ(collected.stages[1].chart, MainForm->Frames[1]);
    EXPECT_EQ(collected.stages[0].chart, nullptr);
    EXPECT_FALSE(collected.stages[2].reached);
    EXPECT_EQ(collected.stages[2].chart, nullptr);
}

TEST_F(Report, AFileThatCannotBeWrittenIsSaid) {
    ChooseVariant(1);
    MainForm->Work.Student.Name = QString("Иванов Иван").toStdString();
    QString error;
    EXPECT_FALSE(MainForm->SaveReport(dir.filePath("no/such/folder/report.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
    SaveThroughTheAction(dir.filePath("no/such/folder/report.pdf"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Не удалось записать отчёт")) << qPrintable(messages[0]);
}

namespace {

QString ProgramPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab");
}

}  // namespace

TEST_F(Report, TheCommandLineWritesTheReportOfASavedSession) {
    ChooseVariant(7);
    AnswerFirstStage();
    MainForm->Work.Student.Name = QString("Смирнова Елена").toStdString();
    const QString session = dir.filePath("session.json");
    ASSERT_TRUE(WriteSessionFile(session, MainForm->SessionState()));
    const QStringList notes = AllNotes();

    const QString pdf = dir.filePath("from-command.pdf");
    // No display: the report needs none.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(ProgramPath(), {"--report", pdf, "--session", session});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = Squashed(PdfText(pdf));
    ExpectHolds(text, "Смирнова Елена", "name");
    ExpectHolds(text, "Вариант: 7", "variant");
    for (const QString& note : notes) ExpectHolds(text, note, "verdict line");
    ExpectHolds(text, "работа не завершена (выполнено 0 заданий из 4)", "status");

    // A missing or untrusted session: status 1 and a message, the file left as it is.
    QFile junk(dir.filePath("junk.json"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("{\"format\": \"problab-session\", \"version\": 1, \"variant\": 0");
    junk.close();
    const struct {
        const char* name;
        QString session;
        const char* message;
    } bad[] = {
        {"missing", dir.filePath("none.json"), "нет файла сохранённой работы"},
        {"truncated", junk.fileName(), "нельзя прочитать"},
    };
    for (const auto& b : bad) {
        const QString out = dir.filePath(QStringLiteral("%1.pdf").arg(b.name));
        p.start(ProgramPath(), {"--report", out, "--session", b.session});
        ASSERT_TRUE(p.waitForFinished(60000)) << b.name;
        EXPECT_EQ(p.exitCode(), 1) << b.name;
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(b.message)) << b.name;
        EXPECT_FALSE(QFile::exists(out)) << b.name;
    }
    EXPECT_TRUE(junk.exists());

    // The report never replaces the saved work it reports, nor anything
    // that is not a regular file; the session is left as it was.
    QFile before(session);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    before.close();
    const QString fifo = dir.filePath("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& target : {session, fifo}) {
        p.start(ProgramPath(), {"--report", target, "--session", session});
        ASSERT_TRUE(p.waitForFinished(60000)) << qPrintable(target);
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(target);
        EXPECT_TRUE(
            QString::fromLocal8Bit(p.readAllStandardError()).contains("не новый файл отчёта"))
            << qPrintable(target);
    }
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), saved);
}

TEST_F(Report, TheReportOfARecordIsTheSameAfterItIsSavedResumedOrPrintedWithoutAWindow) {
    // The program writes numbers as its language does (a decimal comma in
    // Russian) whatever the system's locale, as the program run without a
    // window does below: the windows here too, their charts included.
    struct RussianNumbers {
        static void Apply(const QLocale& l) {
            QLocale::setDefault(l);
            MainForm->setLocale(l);
            for (QChartView* v : MainForm->findChildren<QChartView*>()) v->chart()->setLocale(l);
        }
        RussianNumbers() { Apply(QLocale(QLocale::Russian, QLocale::Russia)); }
        ~RussianNumbers() { Apply(QLocale::c()); }
    } numbers;
    ChooseVariant(12);
    AnswerFirstStage();
    AdvanceStage();
    PressNext();  // nothing ticked: a wrong answer on the inclusion stage
    MainForm->Work.Student.Name = QString("Орлова Вера").toStdString();
    const auto withoutDate = [](const QString& t) {
        QString s = t;
        return s.remove(
            QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}\\d\\d:\\d\\d")));
    };
    const QString first = dir.filePath("first.pdf");
    ASSERT_TRUE(MainForm->SaveReport(first));
    const QString session = dir.filePath("session.json");
    ASSERT_TRUE(WriteSessionFile(session, MainForm->SessionState()));
    const QString expected = withoutDate(Squashed(PdfText(first)));
    ExpectHolds(expected, "Неверно отмечено утверждений: 1 из 6", "the tick verdict");
    // The passed probability stage with its worked solution: variant 12's
    // outcomes are not equally likely, so their probabilities are summed.
    ExpectHolds(expected, "Решение задания:", "the solution's title");
    ExpectHolds(expected, "= сумма вероятностей исходов", "the worked solution");

    // Saved and put back in a window of its own.
    const QJsonObject saved = MainForm->SessionState();
    ChooseVariant(1);
    ASSERT_TRUE(MainForm->RestoreSession(saved));
    const QString resumed = dir.filePath("resumed.pdf");
    ASSERT_TRUE(MainForm->SaveReport(resumed));
    EXPECT_EQ(withoutDate(Squashed(PdfText(resumed))), expected);

    // And from the file alone, without the program's windows.
    const QString headless = dir.filePath("headless.pdf");
    QProcess p;
    p.start(ProgramPath(), {"--report", headless, "--session", session});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(withoutDate(Squashed(PdfText(headless))), expected);
}

TEST_F(Report, AWorkSavedByTheFirstVersionIsReportedWithItsLines) {
    const QString session =
        QDir(QStringLiteral(PROBLAB_FIXTURES)).filePath("session-v1-variant2-finished.json");
    const QString pdf = dir.filePath("v1.pdf");
    QProcess p;
    p.start(ProgramPath(), {"--report", pdf, "--session", session});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QString text = Squashed(PdfText(pdf));
    ExpectHolds(text, "Вариант: 2", "variant");
    ExpectHolds(text, "Работа выполнена успешно!", "status");
    ExpectHolds(text, "Петров Пётр", "name");
}

TEST_F(Report, TheReportSaysHowTheVariantWasAssignedShowsExactValuesAndTheSummaryInItsLanguage) {
    SetSessionStudent("Орлов О. О., 103", "2026-12-01");
    const auto a = AssignVariant("Орлов О. О., 103", "2026-12-01");
    ASSERT_TRUE(a.has_value());
    SetSessionSeed(a->Seed);
    MainForm->StartVariant(a->Variant - 1);
    SetSessionStudent(QString(), QString());
    // A whole number typed as a sum is given as the whole number; the right
    // answer typed as a decimal with its fraction, each named by the text.
    Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1")->setText("3-2");
    PressNext();
    ASSERT_EQ(MainForm->Work.Stage, 0);
    const double p = judging::P(judging::AskedLetter());
    Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1")->setText(QString::number(p, 'f', 6));
    PressNext();
    ASSERT_EQ(MainForm->Work.Stage, 1);
    const QString pdf = dir.filePath("assigned.pdf");
    ASSERT_TRUE(MainForm->SaveReport(pdf));
    const QString text = Squashed(PdfText(pdf));
    ExpectHolds(text, "Орлов О. О.", "the name from the assignment");
    ExpectHolds(text, "Назначение: по имени «Орлов О. О., 103» и дате 2026-12-01", "assignment");
    ExpectHolds(
        text, QStringLiteral("(%1 = %2)").arg(QString::number(p, 'f', 6), judging::FractionText(p)),
        "exact value");
    ExpectHolds(text, "(3-2 = 1)", "a whole number");
    EXPECT_FALSE(text.contains("/1)")) << qPrintable(text);
    ExpectHolds(text, "Задание Попытки Время", "summary table");

    // In English the problem text is English too, and no ligature breaks a word.
    InstallTranslators("en");
    const QString english = dir.filePath("english.pdf");
    ASSERT_TRUE(MainForm->SaveReport(english));
    InstallTranslators("ru");
    const QString en = PdfText(english);
    EXPECT_FALSE(en.contains(QStringLiteral("Рассматриваются события")))
        << qPrintable(en.left(600));
    for (char16_t c = 0xFB00; c <= 0xFB06; ++c) EXPECT_FALSE(en.contains(QChar(c))) << int(c);
    ExpectHolds(Squashed(en), "Assigned: by the name", "assignment in English");
}

namespace {

// The height of the first word `word` in the PDF's text boxes, in points.
double WordHeight(const QString& pdf, const QString& word) {
    const ToolRun r = Tool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression box(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = box.globalMatch(r.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(5) == word) return m.captured(4).toDouble() - m.captured(2).toDouble();
    }
    return 0;
}

}  // namespace

TEST_F(Report, AChartPrintsAtTheSameSizeFromAMaximisedWindowAsFromTheDefaultOne) {
    ChooseVariant(1);
    AnswerFirstStage();
    MainForm->GraphFreqDialog1->Button1->click();
    MainForm->Work.Student.Name = QString("Белова Ксения").toStdString();
    const QString small = dir.filePath("default.pdf");
    ASSERT_TRUE(MainForm->SaveReport(small));
    MainForm->show();
    MainForm->resize(1920, 1080);
    QCoreApplication::processEvents();
    // The chart of the window takes the room it is given.
    auto* chart = MainForm->GraphFreqDialog1->Chart1;
    MainForm->NavigPrev->trigger();
    MainForm->NavigNext->trigger();
    QCoreApplication::processEvents();
    ASSERT_GT(chart->width(), 1000) << chart->width();
    const QString large = dir.filePath("maximised.pdf");
    ASSERT_TRUE(MainForm->SaveReport(large));
    // The top label of the frequency axis, drawn by the chart itself.
    const QString label = QStringLiteral("1.0");
    const double fromDefault = WordHeight(small, label);
    const double fromLarge = WordHeight(large, label);
    ASSERT_GT(fromDefault, 0) << qPrintable(label);
    EXPECT_GE(fromLarge, fromDefault * 0.98);
    // Readable on paper: a label of 8 points or more (the box is a little
    // taller than the type).
    EXPECT_GE(fromLarge, 8.0);
    // The page names the axes the window leaves unnamed.
    const QString text = PdfText(large);
    EXPECT_TRUE(text.contains("Количество опытов")) << qPrintable(text.right(800));
    EXPECT_FALSE(MainForm->GraphFreqDialog1->Chart1->chart()->axes().isEmpty());
}
