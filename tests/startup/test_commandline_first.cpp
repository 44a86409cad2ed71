// The command line is read before the program has any application object
// (main() chooses the one it makes from it): read so, it must decide exactly
// what it decides on a core application, only its texts staying in Russian.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/commandline.h"
#include "platform/language.h"

namespace {

struct Case {
    std::vector<const char*> args;
    bool run;
    int exitCode;
};

const Case kCases[] = {
    {{}, true, 0},
    {{"--variant", "18", "--seed=4294967295"}, true, 0},
    {{"--lang", "en", "--variant", "2"}, true, 0},
    {{"--lang=ru"}, true, 0},
    {{"--student", "Иванов И. И., 101", "--date", "2025-09-01"}, true, 0},
    {{"--report", "out.pdf", "--session", "s.json"}, true, 0},
    {{"-platform", "offscreen", "-reverse", "--variant", "1"}, true, 0},
    {{"--verify", "a.pdf", "b.json"}, true, 0},
    {{"--key", "--lang", "en"}, true, 0},
    {{"--help"}, false, 0},
    {{"-v"}, false, 0},
    {{"--variant", "19"}, false, kUsageError},
    {{"--bogus"}, false, kUsageError},
    {{"--lang", "de"}, false, kUsageError},
    {{"file.txt"}, false, kUsageError},
};

QStringList Arguments(const Case& c) {
    QStringList a{QStringLiteral("problab")};
    for (const char* s : c.args) a << QString::fromUtf8(s);
    return a;
}

void ExpectSameOptions(const CommandLine& a, const CommandLine& b) {
    EXPECT_EQ(a.Language, b.Language);
    EXPECT_EQ(a.Variant, b.Variant);
    EXPECT_EQ(a.Seed, b.Seed);
    EXPECT_EQ(a.Student, b.Student);
    EXPECT_EQ(a.Date, b.Date);
    EXPECT_EQ(a.ReportFile, b.ReportFile);
    EXPECT_EQ(a.SessionFile, b.SessionFile);
    EXPECT_EQ(a.Verify, b.Verify);
    EXPECT_EQ(a.VerifyFiles, b.VerifyFiles);
    EXPECT_EQ(a.Key, b.Key);
}

// What Qt had to say meanwhile: a call that needs the application object
// (a translator installed, say) warns when there is none.
QStringList messages;

void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
    messages << text;
}

}  // namespace

TEST(CommandLineFirst, DecidesWithoutAnApplicationWhatItDecidesWithOne) {
    // No saved language and none from the environment: the cases name it or
    // take the locale's, the same both times.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qunsetenv("PROBLAB_LANG");
    const QString today = QStringLiteral("2026-12-22");

    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    std::vector<ParsedCommandLine> before;
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    for (const Case& c : kCases) before.push_back(ParseCommandLine(Arguments(c), today));
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages.join(QChar('\n')).toStdString(), "");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    int argc = 1;
    char name[] = "problab";
    char* argv[] = {name, nullptr};
    const auto app = std::make_unique<QCoreApplication>(argc, argv);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(Arguments(c).join(' ').toStdString());
        const ParsedCommandLine after = ParseCommandLine(Arguments(c), today);
        EXPECT_EQ(before[i].Run, c.run) << before[i].Errors.toStdString();
        EXPECT_EQ(before[i].ExitCode, c.exitCode);
        EXPECT_EQ(after.Run, before[i].Run);
        EXPECT_EQ(after.ExitCode, before[i].ExitCode);
        // An answer that ends the program says something either way.
        if (!c.run) {
            EXPECT_FALSE((before[i].Output + before[i].Errors).isEmpty());
        }
        ExpectSameOptions(before[i].Options, after.Options);
    }
    // The language asked for is the one decided, application or not.
    EXPECT_EQ(before[2].Options.Language, "en");
    EXPECT_EQ(before[3].Options.Language, "ru");
    InstallTranslators("ru");
}
