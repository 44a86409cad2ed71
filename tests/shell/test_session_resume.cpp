// A work ended abruptly is there at the next start. The work is done in a
// child process (this test program run again, on its own data folder) that
// kills itself with SIGKILL as soon as the work is done: nothing after the
// autosave runs, no close, no destructor. The parent then starts the windows
// again on the same XDG_DATA_HOME, takes the offer to go on and compares.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <csignal>
#include <functional>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"
#include "stagekit/dlgframe.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/judging.h"
#include "support/guitest.h"

namespace {

constexpr char kChildVariable[] = "PROBLAB_RESUME_EXPECTED";

// What the windows show and hold, read the same way in the child before the
// kill and in the parent after resuming. Each probe is one thing a student
// would notice if it came back different.
// The stages' own fields among them: the question asked and the answer
// typed, the statements and their ticks, the observation tables' cells.
const std::vector<std::pair<const char*, std::function<QJsonValue()>>>& Probes() {
    static const std::vector<std::pair<const char*, std::function<QJsonValue()>>> probes = {
        {"caption", [] { return QJsonValue(MainForm->windowTitle()); }},
        {"problem", [] { return QJsonValue(MainForm->MainText->text()); }},
        {"stage", [] { return QJsonValue(int(MainForm->Work.Stage)); }},
        {"tasksDone", [] { return QJsonValue(int(MainForm->Work.TasksDone())); }},
        {"panel1", [] { return QJsonValue(MainForm->PanelText(1)); }},
        {"panel2", [] { return QJsonValue(MainForm->PanelText(2)); }},
        {"attempts",
         [] {
             QJsonArray a;
             for (TDialogFrame* f : MainForm->Frames)
                 a.append(QJsonArray{int(f->Attempts()), double(f->AttemptsUsed()), f->Passed()});
             return QJsonValue(a);
         }},
        {"shown",
         [] {
             QJsonArray shown;
             for (TDialogFrame* f : MainForm->Frames)
                 if (!f->isHidden()) shown.append(f->objectName());
             return QJsonValue(shown);
         }},
        {"tree",
         [] {
             QJsonArray stages;
             for (int s = 0; s < 8; ++s) stages.append(QJsonArray::fromStringList(NotesOf(s)));
             return QJsonValue(stages);
         }},
        {"calculator",
         [] { return QJsonValue(QJsonArray::fromStringList(Form3->HistoryLines())); }},
        {"stage fields", [] { return QJsonValue(QJsonArray::fromStringList(StageFields())); }},
        {"next draws",
         [] {
             const std::uint32_t state = RandomState();
             QJsonArray draws;
             for (int i = 0; i < 5; ++i) draws.append(NextRandom());
             SeedRandom(state);
             return QJsonValue(draws);
         }},
    };
    return probes;
}

}  // namespace

// Run only as the child of the test below.
TEST(ResumeChild, WorksPartOfAVariantAndIsKilled) {
    const QString expected = qEnvironmentVariable(kChildVariable);
    if (expected.isEmpty()) GTEST_SKIP() << "the child of AbruptEnd.TheWorkComesBackExactly";
    CreateForms();
    SeedRandom(20240917);
    MainForm->OpenSession(SessionFilePath());
    ChooseVariant(6);
    // Task 1: one wrong answer, then the right one, then the frequency stage.
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->setText("0");
    PressNext();
    edit->setText(judging::FractionText(judging::P(judging::AskedLetter())));
    PressNext();
    ASSERT_EQ(MainForm->Work.Stage, 1);
    MainForm->GraphFreqDialog1->Button1->click();
    PressNext();
    ASSERT_EQ(MainForm->Work.Stage, 2);
    // Task 2: the statements left unticked, judged wrong once.
    PressNext();
    ASSERT_EQ(MainForm->Work.Stage, 2);
    ASSERT_EQ(MainForm->Frames[2]->Attempts(), 1);
    // Two statements ticked after the verdict, to be found ticked again.
    Find<QCheckBox>(MainForm->Frames[2], "CheckBox2")->click();
    Find<QCheckBox>(MainForm->Frames[2], "CheckBox5")->click();
    // The calculator, whose history is written a moment after.
    Form3->Edit1->setText("1/6+1/6");
    Form3->Button1->click();
    QTest::qWait(800);

    QJsonObject values;
    for (const auto& [name, read] : Probes()) values.insert(QLatin1String(name), read());
    QSaveFile out(expected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(values).toJson());
    ASSERT_TRUE(out.commit());
    std::raise(SIGKILL);
}

TEST(AbruptEnd, TheWorkComesBackExactly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString expectedPath = dir.filePath("expected.json");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dir.path());
    env.insert(kChildVariable, expectedPath);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ResumeChild.WorksPartOfAVariantAndIsKilled"});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was to kill itself";
    QFile f(expectedPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the child failed before the end of its work";
    const QJsonObject expected = QJsonDocument::fromJson(f.readAll()).object();
    ASSERT_FALSE(expected.isEmpty());

    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    std::vector<QString> messages;
    SetSessionMessageHandler([&](const QString& m) { messages.push_back(m); });
    CreateForms();
    QString offer;
    AnswerNextModal([&offer](QWidget* box) {
        if (auto* mb = qobject_cast<QMessageBox*>(box)) offer = mb->text();
        box->findChild<QPushButton*>("ResumeButton")->click();
    });
    MainForm->OpenSession(SessionFilePath());
    EXPECT_EQ(offer, "Найдена незавершённая работа: вариант 6, выполнено 1 задание из 4.");
    EXPECT_TRUE(messages.empty());
    for (const auto& [name, read] : Probes())
        EXPECT_EQ(read(), expected.value(QLatin1String(name))) << name;
    // The fields compared hold the child's work, not empty widgets (checked
    // here: the child's own failures die with it).
    QStringList fields;
    for (const QJsonValue& v : expected.value("stage fields").toArray()) fields << v.toString();
    EXPECT_TRUE(
        fields.contains("Edit1: " + judging::FractionText(judging::P(judging::AskedLetter()))))
        << qPrintable(fields.join('\n'));
    EXPECT_EQ(fields.filter("[x]").size(), 2) << qPrintable(fields.join('\n'));
    EXPECT_EQ(fields.filter(QRegularExpression("^1 row 1: 10 \\| [01]\\.\\d{5}$")).size(), 1)
        << qPrintable(fields.join('\n'));
    // The time spent before the kill is kept: the child waited on task 2
    // for longer than the autosave's delay.
    EXPECT_GE(MainForm->TaskTimes()[1], 200);
    // The work goes on from there.
    PressPrev();
    EXPECT_EQ(MainForm->Work.Stage, 1);
    EXPECT_TRUE(MainForm->Frames[1]->isVisible());

    DestroyForms();
    SetSessionMessageHandler({});
    if (before.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before);
}

// The end of a desktop session (SIGTERM) mid-work: the program ends at once,
// with no question left waiting on the screen, and the work is in its file.
TEST(AbruptEnd, TerminationMidWorkEndsWithoutAskingAndKeepsTheWork) {
    QTemporaryDir data, config;
    ASSERT_TRUE(data.isValid() && config.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("XDG_CONFIG_HOME", config.path());
    program.setProcessEnvironment(env);
    program.start(QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab"),
                  {"--variant", "3", "--seed", "1"});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString saved = QDir(data.path()).filePath("ProbLab/problab/session.json");
    // The variant chosen is written at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }, 60000));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000)) << "a question kept the program open";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject session = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(session.value("variant").toInt(), 3);
    EXPECT_EQ(session.value("stage").toInt(), 0);
}
