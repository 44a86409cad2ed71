// The command line as the program reads it, and what the options do to the
// windows. The real program, run without a display, is checked by ctest too
// (tests/package/check_cli.cmake).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

#include "app/commandline.h"
#include "model/assign.h"
#include "model/experiment.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/openwork.h"
#include "shell/probdlg.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "stages/calcprobdlg.h"
#include "stages/judging.h"
#include "support/guitest.h"

namespace {

// Parses as a Russian-speaking user would run the program: the program name and "--lang ru" go in
// front of the test's own arguments, so the texts compared below are the Russian ones. 2026-12-22
// stands for today, so results do not depend on the day of the run.
ParsedCommandLine Parse(QStringList arguments) {
    arguments = QStringList{"problab", "--lang", "ru"} + arguments;
    ParsedCommandLine r = ParseCommandLine(arguments, QStringLiteral("2026-12-22"));
    // A case may name another language after the "--lang ru" put in front, so Russian is installed
    // again before the next test reads its texts.
    InstallTranslators("ru");
    return r;
}

TEST(CommandLine, GoodOptionsAreRead) {
    // Nothing is given beyond what Parse adds, so these are the defaults: the program runs, no
    // variant or seed is set, and the date is the one handed in as today's.
    const ParsedCommandLine none = Parse({});
    EXPECT_TRUE(none.Run);
    EXPECT_EQ(none.Output, QString());
    EXPECT_EQ(none.Errors, QString());
    EXPECT_FALSE(none.Options.Variant);
    EXPECT_FALSE(none.Options.Seed);
    EXPECT_EQ(none.Options.Language, "ru");
    EXPECT_EQ(none.Options.Date, "2026-12-22");

    // Both values are the highest accepted: 18 is the last variant and 4294967295 is 2^32 - 1. One
    // more of each, 19 and 4294967296, is refused in the table of bad values. The two ways of
    // writing a value, after a space and after "=", are covered as well.
    const ParsedCommandLine all = Parse({"--variant", "18", "--seed=4294967295"});
    ASSERT_TRUE(all.Run) << all.Errors.toStdString();
    EXPECT_EQ(all.Options.Variant, 18);
    EXPECT_EQ(all.Options.Seed, 4294967295u);

    // The comma does not split the student's text, which is kept whole with the group in it; the
    // date given replaces today's.
    const ParsedCommandLine student =
        Parse({"--student", "Иванов И. И., 101", "--date", "2025-09-01"});
    ASSERT_TRUE(student.Run) << student.Errors.toStdString();
    EXPECT_EQ(student.Options.Student, "Иванов И. И., 101");
    EXPECT_EQ(student.Options.Date, "2025-09-01");

    // --session is accepted here because --report stands beside it; alone it is a usage error. The
    // test creates neither file.
    const ParsedCommandLine report = Parse({"--report", "out.pdf", "--session", "s.json"});
    ASSERT_TRUE(report.Run);
    EXPECT_EQ(report.Options.ReportFile, "out.pdf");
    EXPECT_EQ(report.Options.SessionFile, "s.json");

    // Qt's own options are left for QApplication.
    const ParsedCommandLine qt = Parse({"-platform", "offscreen", "-reverse", "--variant", "1"});
    // The word "offscreen" has to be taken together with -platform. Left over as a free argument,
    // it would be looked up as a work file and refused, as the bare word "variant" is below.
    EXPECT_TRUE(qt.Run) << qt.Errors.toStdString();
    EXPECT_EQ(qt.Options.Variant, 1);

    // Zero is a seed like any other, the low end of the range.
    EXPECT_EQ(Parse({"--seed", "0"}).Options.Seed, 0u);
}

TEST(CommandLine, HelpAndVersionEndTheProgramWithStatusZero) {
    for (const char* option : {"--help", "-h", "--help-all"}) {
        const ParsedCommandLine r = Parse({option});
        EXPECT_FALSE(r.Run) << option;
        EXPECT_EQ(r.ExitCode, 0) << option;
        // The help was asked for, so it goes to Output and leaves Errors empty; a usage error does
        // the reverse.
        EXPECT_EQ(r.Errors, QString());
        for (const char* named : {"--variant <N>", "--seed <S>", "--lang <ru|en>", "--student",
                                  "--date", "--version", "--help"})
            EXPECT_TRUE(r.Output.contains(QString::fromUtf8(named)))
                << option << " lacks " << named << "\n"
                << r.Output.toStdString();
        // This holds for --help-all too, which has to give the same kind of text as --help.
        EXPECT_FALSE(r.Output.contains("-platform")) << "Qt's options stay out of the help";
    }
    for (const char* option : {"--version", "-v"}) {
        const ParsedCommandLine r = Parse({option});
        EXPECT_FALSE(r.Run);
        EXPECT_EQ(r.ExitCode, 0);
        // The line break belongs to the prefix: without it, a version 1.2 would also match an
        // output of 1.2.3.
        EXPECT_TRUE(r.Output.startsWith("problab " + ProgramVersion() + "\n"))
            << r.Output.toStdString();
    }
}

TEST(CommandLine, BadValuesAreNamedOnStandardErrorWithStatusTwo) {
    // Each row holds arguments and a piece of the message they must bring. Numbers are plain
    // decimal digits: a sign, a space, a leading zero of a variant or a 0x prefix is refused, and
    // a 23-digit seed must be refused rather than wrap round. 2025-02-30 has the right form but is
    // no day of the calendar, while 01.09.2025 has the wrong form. The other rows are mostly
    // options that lack a needed companion or stand beside one they exclude.
    const struct {
        QStringList arguments;
        // Only a part of the message, in UTF-8, so that the wording around it can change without
        // touching the row.
        const char* said;
    } cases[] = {
        {{"--variant", "0"}, "--variant: «0»"},
        {{"--variant", "19"}, "--variant: «19»"},
        {{"--variant", "5x"}, "--variant: «5x»"},
        {{"--variant", "+5"}, "--variant: «+5»"},
        {{"--variant", " 5"}, "--variant: « 5»"},
        {{"--variant", "005"}, "--variant: «005»"},
        {{"--variant"}, "variant"},
        {{"--seed", "-1"}, "--seed: «-1»"},
        {{"--seed", "4294967296"}, "--seed: «4294967296»"},
        {{"--seed", "99999999999999999999999"}, "--seed: «99999999999999999999999»"},
        {{"--seed", "0x10"}, "--seed: «0x10»"},
        {{"--lang", "de"}, "--lang: язык «de»"},
        {{"--student", "  "}, "--student: нужно имя"},
        {{"--student", "Иванов", "--variant", "3"}, "--student назначает"},
        {{"--student", "Иванов", "--seed", "3"}, "--student назначает"},
        {{"--student", "Иванов", "--date", "2025-02-30"}, "--date: «2025-02-30»"},
        {{"--student", "Иванов", "--date", "01.09.2025"}, "--date: «01.09.2025»"},
        {{"--date", "2025-09-01"}, "--date задаётся только вместе с --student"},
        {{"--session", "s.json"}, "--session задаётся только вместе с --report"},
        {{"--verify"}, "--verify: нужны файлы работ"},
        {{"--verify", "a.pdf", "--variant", "3"}, "--verify задаётся без других параметров"},
        {{"--key", "--seed", "3"}, "--key задаётся только с --variant"},
        {{"--code", "F5ZC-TNCJ-DEHY"}, "--code задаётся только вместе с --student"},
        {{"--student", "Иванов И. И., 101", "--code", "F5ZC-TNCJ-DEHX"},
         "--code: код «F5ZC-TNCJ-DEHX» не подходит к имени «Иванов И. И.»"},
        {{"--assign", "list.csv"}, "нужен --csv"},
        {{"--assign", "list.csv", "--csv", "o.csv", "--variant", "2"}, "--assign задаётся только"},
        {{"--grade", "--csv", "o.csv"}, "--grade: нужны файлы или папки работ"},
        {{"--class", "list.csv"}, "--class задаётся только вместе с --grade или --verify"},
        {{"--csv", "o.csv"}, "--csv и --pdf задаются только с --assign или --grade"},
        {{"--bogus"}, "bogus"},
        {{"variant"}, "файла «variant» нет"},
    };
    for (const auto& c : cases) {
        // "--lang de" follows "--lang ru": the last one given counts.
        const ParsedCommandLine r = Parse(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_FALSE(r.Run) << shown;
        EXPECT_EQ(r.ExitCode, kUsageError) << shown;
        EXPECT_EQ(r.Output, QString()) << shown;
        // Every usage error has the same frame, whatever the fault: the program's name in front
        // and the pointer to --help as the last line, with the row's own text between them.
        EXPECT_TRUE(r.Errors.startsWith("problab: ")) << shown << ": " << r.Errors.toStdString();
        EXPECT_TRUE(r.Errors.contains(QString::fromUtf8(c.said)))
            << shown << ": " << r.Errors.toStdString();
        EXPECT_TRUE(r.Errors.endsWith("problab --help\n")) << shown;
    }
}

// `problab FILE`: one saved work, opened in the window as "Открыть работу…"
// opens it; the path is made absolute, as the file manager's may not be.
TEST(CommandLine, OneFileIsAWorkToOpenAndGoesWithNothingElse) {
    // The file has to exist, since a name without a file is refused while the arguments are being
    // read.
    const QString fixture = QStringLiteral(PROBLAB_FIXTURES "/session-v1-variant7-stage0.json");
    const ParsedCommandLine one = Parse({fixture});
    ASSERT_TRUE(one.Run) << one.Errors.toStdString();
    EXPECT_EQ(one.Options.OpenFile, QFileInfo(fixture).absoluteFilePath());
    // The relative path is worked out from the current folder, the same one the program resolves
    // it against, so both spellings must come to one absolute path.
    const QString relative = QDir::current().relativeFilePath(fixture);
    EXPECT_EQ(Parse({relative}).Options.OpenFile, QFileInfo(fixture).absoluteFilePath());
    EXPECT_EQ(Parse({}).Options.OpenFile, QString());
    // --verify and --grade take their files as before.
    EXPECT_EQ(Parse({"--verify", fixture}).Options.OpenFile, QString());

    // The file is tried both before and after the other option, as the order must not matter. A
    // missing file is a usage error as well, found before there is a window to open it in.
    const struct {
        QStringList arguments;
        const char* said;
    } refused[] = {
        {{fixture, fixture}, "лишний аргумент"},
        {{fixture, "--variant", "3"}, "ФАЙЛ работы открывается в окне программы: --variant"},
        {{"--seed", "3", fixture}, "--seed с ним не задаётся"},
        {{fixture, "--student", "Иванов И. И., 101"}, "--student с ним не задаётся"},
        {{"--report", "out.pdf", fixture}, "--report с ним не задаётся"},
        {{"--key", fixture}, "--key с ним не задаётся"},
        {{"no-such-work.json"}, "файла «no-such-work.json» нет"},
    };
    for (const auto& c : refused) {
        const ParsedCommandLine r = Parse(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_FALSE(r.Run) << shown;
        EXPECT_EQ(r.ExitCode, kUsageError) << shown;
        EXPECT_TRUE(r.Errors.contains(QString::fromUtf8(c.said)))
            << shown << ": " << r.Errors.toStdString();
    }
}

TEST(CommandLine, TheHelpSpeaksTheLanguageAskedFor) {
    // ParseCommandLine is called directly, without the "--lang ru" that Parse adds, so the
    // language comes from these arguments alone.
    const ParsedCommandLine en =
        ParseCommandLine({"problab", "--lang", "en", "--help"}, QStringLiteral("2026-12-22"));
    EXPECT_TRUE(en.Output.contains("Show this help and exit.")) << en.Output.toStdString();
    EXPECT_TRUE(en.Output.contains("--variant <N>"));
    const ParsedCommandLine enBad =
        ParseCommandLine({"problab", "--lang=en", "--variant", "40"}, QStringLiteral("2026-12-22"));
    // The whole text is compared here, frame included: 40 lies outside 1 to 18, and the pointer to
    // --help is translated too.
    EXPECT_EQ(enBad.Errors,
              "problab: --variant: \"40\" is not a variant number (1 to 18)\n"
              "For the list of options: problab --help\n");
    // Asked for after two English parses, Russian must come back: the language follows each call's
    // arguments, not the call before.
    const ParsedCommandLine ru =
        ParseCommandLine({"problab", "--lang", "ru", "-h"}, QStringLiteral("2026-12-22"));
    EXPECT_TRUE(ru.Output.contains("Показать эту справку и выйти.")) << ru.Output.toStdString();
    // The direct calls skip the last step of Parse, so it is done here for the tests that follow.
    InstallTranslators("ru");
}

using Applied = FormsTest;

TEST_F(Applied, SeedAndVariantStartTheWorkAsAsked) {
    const ParsedCommandLine r = Parse({"--variant", "12", "--seed", "1"});
    ASSERT_TRUE(r.Run);
    ApplyCommandLine(r.Options);
    // Addresses are compared: the window must show the built-in experiment itself, not an equal
    // copy.
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(12));
    EXPECT_EQ(SessionSeed(), 1u);
    EXPECT_TRUE(MainForm->windowTitle().endsWith("Вариант 12"));
    // The same options again pose the same first task, whatever was drawn between.
    const QString task = MainForm->CalcProbDialg1->Label1->text();
    // StartVariant counts from 0 while --variant counts from 1, so this opens variant 4. The
    // window has then left variant 12 when the options are applied again.
    MainForm->StartVariant(3);
    ApplyCommandLine(r.Options);
    EXPECT_EQ(MainForm->CalcProbDialg1->Label1->text(), task);
}

TEST_F(Applied, AStudentStartsOnTheAssignedVariantWithItsSeed) {
    const ParsedCommandLine r = Parse({"--student", "Иванов И. И., 101", "--date", "2025-09-01"});
    ASSERT_TRUE(r.Run);
    ApplyCommandLine(r.Options);
    // The expected variant and seed are worked out from the same name and date instead of being
    // written down, so the test checks that the command line passes both on unchanged.
    const auto a = AssignVariant("Иванов И. И., 101", "2025-09-01");
    ASSERT_TRUE(a);
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(a->Variant));
    EXPECT_EQ(SessionSeed(), a->Seed);
    EXPECT_EQ(SessionStudent(), "Иванов И. И., 101");
    // The selection dialog shows the student, with the list locked on the variant.
    EXPECT_EQ(ProblemsDlg->StudentEdit->text(), "Иванов И. И., 101");
    // Rows count from 0 and variants from 1: variant 5 would be row 4.
    EXPECT_EQ(ProblemsDlg->ListBox1->currentRow(), a->Variant - 1);
    EXPECT_FALSE(ProblemsDlg->ListBox1->isEnabled());
    // The student is kept outside the windows, so the name is cleared here lest the next test
    // start under it.
    SetSessionStudent(QString(), QString());
}

// What a file manager does with `problab FILE`: a session file, a copy and
// a report each open as "Открыть работу…" opens them, and a file that holds
// no work is refused with a message, the window left as it was.
class OpenedFromTheCommandLine : public FormsTest {
  protected:
    // The handler is set before the base class's SetUp, so that messages sent during it are
    // collected too. The session file is then placed in this test's own folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetSessionMessageHandler([this](const QString& m) { messages << m; });
        FormsTest::SetUp();
        MainForm->OpenSession(dir.filePath("session.json"));
    }
    // The handler goes last, so a message sent during the base class's TearDown is still
    // collected. It has to go, because it holds a pointer to this fixture, which is destroyed
    // after the test.
    void TearDown() override {
        FormsTest::TearDown();
        SetSessionMessageHandler({});
    }
    // Starts the windows afresh on a data folder of their own, as on
    // another computer, and applies `problab FILE` there.
    void OpenElsewhere(const QString& file) {
        DestroyForms();
        // Kept until the test ends: a QTemporaryDir removes its folder when it is destroyed, and
        // the new windows have their session file in it.
        others.push_back(std::make_unique<QTemporaryDir>());
        CreateForms();
        MainForm->OpenSession(others.back()->filePath("session.json"));
        const ParsedCommandLine r = Parse({file});
        ASSERT_TRUE(r.Run) << r.Errors.toStdString();
        ApplyCommandLine(r.Options);
    }
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QTemporaryDir>> others;
    QStringList messages;
};

TEST_F(OpenedFromTheCommandLine, ASessionACopyAndAReportOpenAndJunkIsRefused) {
    ChooseVariant(6);
    // Answered as a student does, so that the journal replays.
    MainForm->CalcProbDialg1->findChild<QLineEdit*>("Edit1")->setText(
        judging::FractionText(judging::P(judging::AskedLetter())));
    PressNext();
    // Stage 1 is what each reopened work is compared with below, so there is no point in going on
    // without it.
    ASSERT_EQ(MainForm->Work.Stage, 1);
    const std::size_t entries = MainForm->Work.Journal.size();
    const QString copy = dir.filePath("copy.json");
    ASSERT_TRUE(SaveWorkCopy(MainForm, copy));
    const QString report = dir.filePath("report.pdf");
    ASSERT_TRUE(MainForm->SaveReport(report));
    // Writes the session file that SetUp named, the third form of the same work beside the copy
    // and the report.
    MainForm->SaveSession();
    const QString session = dir.filePath("session.json");
    // Kept aside: the session file belongs to the windows that are closed next.
    const QString kept = dir.filePath("kept-session.json");
    ASSERT_TRUE(QFile::copy(session, kept));

    for (const QString& file : {kept, copy, report}) {
        SCOPED_TRACE(file.toStdString());
        messages.clear();
        OpenElsewhere(file);
        // The messages are joined so that a failure prints what was said, not just how many there
        // were.
        EXPECT_EQ(messages.join('\n').toStdString(), "");
        EXPECT_EQ(MainForm->Work.Variant, 6);
        EXPECT_EQ(MainForm->Work.Stage, 1);
        // At least as many entries as before saving: none may be lost, while opening the work is
        // free to add its own.
        EXPECT_GE(MainForm->Work.Journal.size(), entries);
        EXPECT_TRUE(MainForm->windowTitle().endsWith("Вариант 6"));
    }

    const QString junk = dir.filePath("junk.json");
    {
        // The block closes the file, so its text is on disk before the program reads it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no work of anyone's\n");
    }
    messages.clear();
    OpenElsewhere(junk);
    // Checked with ASSERT because the first message is read on the next line.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(junk))) << qPrintable(messages[0]);
    EXPECT_FALSE(MainForm->Work.Chosen());
    // A refused file stays where it was: the program must not delete or move what it could not
    // open.
    EXPECT_TRUE(QFileInfo::exists(junk));
}

}  // namespace
