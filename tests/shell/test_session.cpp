// The saved session through the real windows: the question before a work in
// progress is left, the selection dialog cancelled mid-work, autosave, the
// offer to go on, and files that must not be trusted.
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "shell/session.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "support/guitest.h"

namespace {

const QString kStartCaption =
    QStringLiteral("Лабораторная работа по теории вероятностей - Выберите вариант.");

// The windows with a session folder of their own and the session messages
// recorded instead of shown.
class Session : public FormsTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("session.json");
        SetSessionMessageHandler([this](const QString& m) { messages << m; });
        FormsTest::SetUp();
    }
    void TearDown() override {
        FormsTest::TearDown();
        SetSessionMessageHandler({});
    }
    // Windows created afresh, as at the next start of the program.
    void Restart() {
        DestroyForms();
        CreateForms();
        SeedRandom(1);
    }
    QJsonObject Saved() const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    QStringList SetAside() const {
        return QDir(dir.path()).entryList({"session.json.bad-*"}, QDir::Files);
    }

    QTemporaryDir dir;
    QString path;
    QStringList messages;
};

// What a modal box said and which button it was answered with.
struct BoxSeen {
    QString name;
    QString text;
};

// A box that should not come is waited for this many ticks of 5 ms only, so
// that the answer armed for it is gone before the next dialog opens.
constexpr int kFewTries = 6;

void Answer(const char* button, BoxSeen* seen = nullptr, int tries = 200) {
    AnswerNextModal(
        [button, seen](QWidget* box) {
            if (seen) {
                seen->name = box->objectName();
                if (auto* mb = qobject_cast<QMessageBox*>(box)) seen->text = mb->text();
            }
            auto* b = box->findChild<QPushButton*>(button);
            ASSERT_NE(b, nullptr) << "no button " << button << " in "
                                  << qPrintable(box->objectName());
            b->click();
        },
        tries);
}

// Lets an answer armed with kFewTries run out.
void LetUnansweredExpire() {
    // However slow the machine, until the last armed answer is gone: one
    // left armed would answer the next dialog with a box of a test now over.
    EXPECT_TRUE(QTest::qWaitFor([] { return PendingModalAnswers() == 0; }, 10000));
}

void Passes(int stages) {
    for (int i = 0; i < stages; ++i) AdvanceStage();
}

void Finish() {
    while (MainForm->Work.Stage < 8) AdvanceStage();
}

// Ctrl+Q reaches the window only while it is the active one, and once the
// dialog closed last has let go of it (its hiding is processed by the loop).
void PressCtrlQ() {
    MainForm->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([] {
        return QApplication::activeWindow() == MainForm && !QApplication::activeModalWidget();
    }));
    QTest::keyClick(MainForm, Qt::Key_Q, Qt::ControlModifier);
}

const struct Route {
    const char* name;
    void (*end)();
} kExitRoutes[] = {
    {"WorkExit action", [] { MainForm->WorkExit->trigger(); }},
    {"Ctrl+Q", [] { PressCtrlQ(); }},
    {"close request", [] { MainForm->close(); }},
};

// Runs an exit route inside the event loop, as the program does; true when
// the program ended (the loop was quit), false when it is still running.
bool EndsTheProgram(void (*end)()) {
    QTimer::singleShot(0, end);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(3000);
    const bool ended = QCoreApplication::exec() == 0;
    // The last window closed asks for the end once more; in the program
    // there is no loop after it, here the next dialog's loop would take it.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return ended;
}

}  // namespace

TEST_F(Session, EveryExitRouteAsksMidWorkWithTheStateAndCancelKeepsTheWork) {
    for (const Route& r : kExitRoutes) {
        Restart();
        ChooseVariant(3);
        Passes(3);  // task 1 done, on stage 3
        BoxSeen seen;
        Answer("ConfirmNo", &seen);
        r.end();
        EXPECT_EQ(seen.name, "ConfirmBox") << r.name;
        EXPECT_EQ(seen.text, "Выполнено 1 задание из 4. Завершить работу?") << r.name;
        EXPECT_TRUE(MainForm->isVisible()) << r.name;
        EXPECT_EQ(MainForm->Work.Stage, 3) << r.name;
        EXPECT_EQ(MainForm->Work.TasksDone(), 1) << r.name;
        EXPECT_EQ(ShownExperiment(), &BuiltinVariant(3)) << r.name;

        // Agreed, the program ends.
        Answer("ConfirmYes", &seen);
        EXPECT_TRUE(EndsTheProgram(r.end)) << r.name;
        EXPECT_FALSE(MainForm->isVisible()) << r.name;
    }
}

// The note under the quit question: a work to go on with is promised to be
// there at the next start; one whose report was written is not told it can
// be continued as if nothing had been handed in.
TEST_F(Session, TheQuitQuestionSaysWhatBecomesOfTheWork) {
    MainForm->OpenSession(path);
    ChooseVariant(3);
    Passes(2);
    QString note;
    const auto ask = [&note] {
        AnswerNextModal([&note](QWidget* box) {
            note = static_cast<QMessageBox*>(box)->informativeText();
            box->findChild<QPushButton*>("ConfirmNo")->click();
        });
        MainForm->WorkExit->trigger();
    };
    ask();
    EXPECT_EQ(note, "Ход работы сохранён: при следующем запуске её можно будет продолжить.");
    ASSERT_TRUE(MainForm->SaveReport(dir.filePath("report.pdf")));
    ask();
    EXPECT_EQ(note, "Отчёт о работе уже записан; ход работы сохранён.");
    EXPECT_TRUE(MainForm->isVisible());
}

TEST_F(Session, ExitAsksNothingBeforeAVariantOrOnceTheWorkIsFinished) {
    const struct {
        const char* state;
        void (*reach)();
    } states[] = {
        {"before a variant", [] {}},
        {"finished",
         [] {
             ChooseVariant(8);
             Finish();
         }},
    };
    for (const auto& s : states)
        for (const Route& r : kExitRoutes) {
            Restart();
            MainForm->show();
            s.reach();
            BoxSeen seen;
            // A box, should one come, keeps the program running.
            Answer("ConfirmNo", &seen, kFewTries);
            EXPECT_TRUE(EndsTheProgram(r.end)) << r.name << ", " << s.state;
            LetUnansweredExpire();
            EXPECT_EQ(seen.name, "") << r.name << ", " << s.state;
            EXPECT_FALSE(MainForm->isVisible()) << r.name << ", " << s.state;
        }
}

TEST_F(Session, CancelInTheSelectionDialogMidWorkKeepsVariantStageAndTree) {
    ChooseVariant(4);
    Passes(2);
    MainForm->AddProgressNote("запись этапа 2");
    const QString caption = MainForm->windowTitle();
    const QStringList notes = AllNotes();
    Answer("CancelBtn");
    MainForm->WorkNew->trigger();
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(4));
    EXPECT_EQ(MainForm->windowTitle(), caption);
    EXPECT_EQ(MainForm->Work.Stage, 2);
    EXPECT_EQ(MainForm->Work.TasksDone(), 1);
    EXPECT_EQ(MainForm->CurrentFrame, MainForm->Frames[2]);
    EXPECT_TRUE(MainForm->Frames[2]->isVisible());
    EXPECT_EQ(AllNotes(), notes);
}

TEST_F(Session, ANewVariantMidWorkIsAskedForAndRefusalKeepsTheWork) {
    ChooseVariant(4);
    Passes(4);  // two tasks done
    BoxSeen seen;
    AnswerNextModal([&seen](QWidget* d) {
        d->findChild<QListWidget*>("ListBox1")->setCurrentRow(8);
        Answer("ConfirmNo", &seen);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    EXPECT_EQ(seen.name, "ConfirmBox");
    EXPECT_TRUE(seen.text.startsWith("Выполнено 2 задания из 4. Начать работу над вариантом 9?"))
        << qPrintable(seen.text);
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(4));
    EXPECT_EQ(MainForm->Work.Stage, 4);
    EXPECT_EQ(MainForm->Work.TasksDone(), 2);

    // Agreed, variant 9 starts afresh.
    AnswerNextModal([](QWidget* d) {
        d->findChild<QListWidget*>("ListBox1")->setCurrentRow(8);
        AgreeToLeaveWork();
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(9));
    EXPECT_EQ(MainForm->Work.Stage, 0);
    EXPECT_EQ(MainForm->Work.TasksDone(), 0);
}

TEST_F(Session, ANewVariantAfterTheFinishIsNotAskedFor) {
    ChooseVariant(2);
    Finish();
    BoxSeen seen;
    AnswerNextModal([&seen](QWidget* d) {
        d->findChild<QListWidget*>("ListBox1")->setCurrentRow(5);
        Answer("ConfirmNo", &seen, kFewTries);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    LetUnansweredExpire();
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(6));
    EXPECT_EQ(MainForm->Work.Stage, 0);
}

TEST_F(Session, TheFileFollowsXdgDataHome) {
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString where = SessionFilePath();
    if (before.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before);
    // The data folder of the program: organisation, then application.
    EXPECT_EQ(where, QDir(dir.path()).filePath("ProbLab/problab/session.json"));
}

TEST_F(Session, EveryChangeThatMattersIsWritten) {
    MainForm->OpenSession(path);
    EXPECT_FALSE(QFile::exists(path)) << "nothing to save before a variant";
    ChooseVariant(6);
    ASSERT_TRUE(QFile::exists(path));
    QJsonObject s = Saved();
    EXPECT_EQ(s.value("format").toString(), "problab-session");
    EXPECT_EQ(s.value("version").toInt(), 2);
    EXPECT_EQ(s.value("variant").toInt(), 6);
    EXPECT_EQ(s.value("stage").toInt(), 0);
    EXPECT_EQ(s.value("seed").toDouble(), 1.0);  // the generator as the variant was chosen
    EXPECT_EQ(s.value("random").toDouble(), double(RandomState()));

    // A verdict is written at once.
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->setText("0");
    PressNext();
    s = Saved();
    EXPECT_EQ(s.value("stages").toArray()[0].toObject().value("attempts").toInt(), 1);
    const QJsonObject check = s.value("journal").toArray().last().toObject();
    EXPECT_EQ(check.value("kind").toString(), "check");
    EXPECT_EQ(check.value("texts").toArray(), QJsonArray{"0"});
    EXPECT_EQ(check.value("values").toArray(), QJsonArray{"0/1"});
    EXPECT_EQ(check.value("verdict").toString(), "wrongValue");
    EXPECT_EQ(check.value("attempt").toInt(), 1);
    EXPECT_FALSE(NotesOf(0).isEmpty());

    // Stages passed.
    Passes(3);
    s = Saved();
    EXPECT_EQ(s.value("stage").toInt(), 3);
    EXPECT_EQ(s.value("tasksDone").toInt(), 1);
    PressPrev();
    EXPECT_EQ(Saved().value("stage").toInt(), 2);

    // The calculator's history is written a moment after, with what comes
    // along with it.
    Form3->Edit1->setText("1/2+1/3");
    Form3->Button1->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Saved().value("calculator").toArray().size() == 1; }, 2000));
    EXPECT_EQ(Saved().value("calculator").toArray()[0].toString(), "1/2+1/3");

    // A stage's own change (a text typed, a run done) is written too.
    const QString before = QString::fromUtf8(QJsonDocument(Saved()).toJson());
    MainForm->Work.Student.Name = QString("Проверка сигнала").toStdString();
    emit MainForm->Frames[2]->StateChanged();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return Saved().value("student").toObject().value("name").toString() ==
                   "Проверка сигнала";
        },
        2000));
    EXPECT_NE(QString::fromUtf8(QJsonDocument(Saved()).toJson()), before);
}

TEST_F(Session, WithoutOpeningNothingIsWritten) {
    // The tests' and tools' windows keep no session: only the program opens one.
    ChooseVariant(2);
    Passes(2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Session, AFailedSaveIsSaidOnceAndTheWorkGoesOn) {
    // The file's folder is a file: no session can be written under it.
    QFile blocker(dir.filePath("folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MainForm->OpenSession(dir.filePath("folder/session.json"));
    ChooseVariant(2);
    Passes(3);
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(" / "));
    EXPECT_TRUE(messages[0].startsWith("Не удалось сохранить ход работы"))
        << qPrintable(messages[0]);
    EXPECT_EQ(MainForm->Work.Stage, 3);
}

TEST_F(Session, TheWorkIsRestoredWithinTheProcessExactly) {
    MainForm->OpenSession(path);
    ChooseVariant(11);
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->setText("0");
    PressNext();  // one wrong answer
    Passes(1);
    MainForm->GraphFreqDialog1->Button1->click();
    Passes(1);
    PressNext();  // no statement ticked: a wrong answer on the inclusion stage
    ASSERT_EQ(MainForm->Work.Stage, 2);
    ASSERT_EQ(MainForm->Frames[2]->Attempts(), 1);
    MainForm->AddProgressNote("очень длинная запись " + QString(300, QChar('x')));
    Form3->Edit1->setText("(1/2)^3");
    Form3->Button1->click();
    Find<QCheckBox>(MainForm->Frames[2], "CheckBox1")->click();
    Find<QCheckBox>(MainForm->Frames[2], "CheckBox6")->click();
    MainForm->Work.Student.Name = QString("Иванова Анна").toStdString();
    MainForm->Work.Student.Group = QString("ПМ-21").toStdString();
    MainForm->SaveSession();

    // What the window shows and holds, read the same way before and after.
    const std::vector<std::pair<const char*, std::function<QString()>>> probes = {
        {"caption", [] { return MainForm->windowTitle(); }},
        {"problem text", [] { return MainForm->MainText->text(); }},
        {"stage", [] { return QString::number(MainForm->Work.Stage); }},
        {"tasks done", [] { return QString::number(MainForm->Work.TasksDone()); }},
        {"panels",
         [] {
             return MainForm->PanelText(0) + "|" + MainForm->PanelText(1) + "|" +
                    MainForm->PanelText(2);
         }},
        {"attempts",
         [] {
             QString a;
             for (TDialogFrame* f : MainForm->Frames)
                 a += QStringLiteral("%1/%2/%3 ")
                          .arg(f->Attempts())
                          .arg(f->AttemptsUsed())
                          .arg(f->Passed());
             return a;
         }},
        {"shown stage",
         [] {
             QString shown;
             for (TDialogFrame* f : MainForm->Frames)
                 if (!f->isHidden()) shown += f->objectName();
             return shown;
         }},
        {"tree", [] { return AllNotes().join("\n"); }},
        {"selected node",
         [] {
             auto* item = MainForm->ProgressView->currentItem();
             return item ? item->text(0) : QString();
         }},
        {"calculator", [] { return Form3->HistoryLines().join("\n"); }},
        {"student",
         [] {
             return QString::fromStdString(MainForm->Work.Student.Name) + "|" +
                    QString::fromStdString(MainForm->Work.Student.Group);
         }},
        {"seed", [] { return QString::number(MainForm->Work.Seed); }},
        {"stage fields", [] { return StageFields().join("\n"); }},
    };
    std::vector<QString> before;
    for (const auto& p : probes) before.push_back(p.second());
    // The stages' fields probed hold the work, not empty widgets.
    const QStringList fields = StageFields();
    EXPECT_TRUE(fields.contains("Edit1: 0")) << qPrintable(fields.join('\n'));
    EXPECT_EQ(fields.filter("[x]").size(), 2) << qPrintable(fields.join('\n'));
    EXPECT_EQ(fields.filter(QRegularExpression("^1 row 1: 10 \\| [01]\\.\\d{5}$")).size(), 1)
        << qPrintable(fields.join('\n'));
    const std::uint32_t state = RandomState();
    const int draws[3] = {NextRandom(), NextRandom(), NextRandom()};
    SeedRandom(state);

    Restart();
    SeedRandom(99);  // the start's own seed, which the saved work replaces
    Answer("ResumeButton");
    MainForm->OpenSession(path);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" / "));
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i].second(), before[i]) << probes[i].first;
    EXPECT_EQ(NextRandom(), draws[0]);
    EXPECT_EQ(NextRandom(), draws[1]);
    EXPECT_EQ(NextRandom(), draws[2]);
    // Navigation goes on from there.
    PressPrev();
    EXPECT_EQ(MainForm->Work.Stage, 1);
    EXPECT_TRUE(MainForm->Frames[1]->isVisible());
}

TEST_F(Session, TheOfferDeclinedStartsAfreshAndKeepsTheFileUntilANewVariant) {
    MainForm->OpenSession(path);
    ChooseVariant(7);
    Passes(2);
    const QByteArray saved = [this] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    Restart();
    BoxSeen seen;
    Answer("RestartButton", &seen);
    MainForm->OpenSession(path);
    EXPECT_EQ(seen.name, "ResumeBox");
    EXPECT_TRUE(seen.text.contains("вариант 7")) << qPrintable(seen.text);
    EXPECT_TRUE(seen.text.contains("выполнено 1 задание из 4")) << qPrintable(seen.text);
    EXPECT_EQ(ShownExperiment(), nullptr);
    EXPECT_EQ(MainForm->windowTitle(), kStartCaption);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), saved);
    f.close();

    ChooseVariant(2);
    EXPECT_EQ(Saved().value("variant").toInt(), 2);
}

TEST_F(Session, AFinishedWorkIsNotOfferedAndStaysUntilANewVariant) {
    MainForm->OpenSession(path);
    ChooseVariant(5);
    Finish();
    EXPECT_EQ(Saved().value("stage").toInt(), 8);

    Restart();
    BoxSeen seen;
    Answer("ResumeButton", &seen, kFewTries);
    MainForm->OpenSession(path);
    LetUnansweredExpire();
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(ShownExperiment(), nullptr);
    EXPECT_EQ(Saved().value("stage").toInt(), 8);
    EXPECT_EQ(Saved().value("variant").toInt(), 5);
}

namespace {

using Mutation = std::function<void(QJsonObject&)>;

Mutation Set(const char* field, const QJsonValue& value) {
    return [field, value](QJsonObject& s) { s.insert(QLatin1String(field), value); };
}

// A field of one element of an array of the file: a stage's record, a
// stage's view, an entry of the journal.
Mutation SetIn(const char* array, int index, const char* field, const QJsonValue& value) {
    return [array, index, field, value](QJsonObject& s) {
        QJsonArray a = s.value(QLatin1String(array)).toArray();
        const int i = index < 0 ? int(a.size()) + index : index;
        QJsonObject o = a[i].toObject();
        if (value.isUndefined())
            o.remove(QLatin1String(field));
        else
            o.insert(QLatin1String(field), value);
        a[i] = o;
        s.insert(QLatin1String(array), a);
    };
}

}  // namespace

TEST_F(Session, AFileThatCannotBeTrustedIsSetAsideWithAMessageAndTheWorkStartsAfresh) {
    // A real session to spoil: variant 3, a wrong answer (the journal's
    // third entry), task 1 done, on stage 3.
    ChooseVariant(3);
    Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1")->setText("0");
    PressNext();
    Passes(3);
    const QJsonObject good = MainForm->SessionState();
    const QByteArray goodBytes = QJsonDocument(good).toJson();

    QByteArray junk;
    for (int i = 0; i < 600; ++i) junk.append(char((i * 97 + 13) % 256));
    const struct {
        const char* name;
        std::function<QByteArray()> bytes;
        // The file reads well and only the stages find it impossible: the
        // offer is made first.
        bool offered;
    } cases[] = {
        {"empty", [] { return QByteArray(); }, false},
        {"truncated", [&] { return goodBytes.left(goodBytes.size() / 2); }, false},
        {"binary junk", [&] { return junk; }, false},
        {"not an object", [] { return QByteArray("[1, 2, 3]"); }, false},
    };
    const struct {
        const char* name;
        Mutation spoil;
        bool offered;
    } spoiled[] = {
        {"another format", Set("format", "something-else"), false},
        {"no format", [](QJsonObject& s) { s.remove("format"); }, false},
        {"newer version", Set("version", 3), false},
        {"version 0", Set("version", 0), false},
        {"variant 0", Set("variant", 0), false},
        {"variant 19", Set("variant", 19), false},
        {"variant 2.5", Set("variant", 2.5), false},
        {"variant as text", Set("variant", "3"), false},
        {"stage 12", Set("stage", 12), false},
        {"stage -1", Set("stage", -1), false},
        {"tasks done 5", Set("tasksDone", 5), false},
        {"seed -1", Set("seed", -1), false},
        {"generator past 32 bits", Set("random", 4294967296.0), false},
        {"seven stages",
         [](QJsonObject& s) {
             QJsonArray f = s.value("stages").toArray();
             f.removeLast();
             s.insert("stages", f);
         },
         false},
        {"no views", [](QJsonObject& s) { s.remove("views"); }, false},
        {"no journal", [](QJsonObject& s) { s.remove("journal"); }, false},
        {"a journal entry of no kind", SetIn("journal", 1, "kind", "guess"), false},
        {"a journal entry without its time", SetIn("journal", 1, "ms", QJsonValue()), false},
        {"a check's fourth attempt", SetIn("journal", 2, "attempt", 4), false},
        {"a journal of another seed", SetIn("journal", 0, "seed", 12345), false},
        {"a journal of another variant", SetIn("journal", 0, "variant", 4), false},
        {"negative time", Set("taskMs", QJsonArray{-5, 0, 0, 0}), false},
        {"name not a text", Set("student", QJsonObject{{"name", 5}, {"group", ""}}), false},
        {"calculator not a list", Set("calculator", "1/2"), false},
        {"attempts -1", SetIn("stages", 3, "attempts", -1), false},
        {"attempts 4", SetIn("stages", 0, "attempts", 4), false},
        {"passed not a flag", SetIn("stages", 1, "passed", "yes"), false},
        {"an earlier stage not passed", SetIn("stages", 0, "passed", false), false},
        {"a task of no event", SetIn("stages", 0, "task", QJsonObject{{"event", "G"}}), false},
        {"posed without a task", SetIn("stages", 0, "task", QJsonValue()), false},
        {"statements with a pair twice",
         SetIn("stages", 2, "task", QJsonObject{{"statements", "AB|AB|CD|CE|CF|DE|"}}), false},
        {"statements of an event with itself",
         SetIn("stages", 2, "task", QJsonObject{{"statements", "AA|AB|CD|CE|CF|DE|"}}), false},
        {"a question past the sixth statement",
         SetIn("stages", 2, "task",
               QJsonObject{{"statements", "AB|AC|CD|CE|CF|DE|"}, {"question", 6}}),
         false},
        {"tasks done against the stages", Set("tasksDone", 2), false},
        // The file reads well; only the stage finds what it shows impossible.
        {"an answer that is no text", SetIn("views", 0, "answer", 5), true},
        {"five ticks", SetIn("views", 2, "ticks", QJsonArray{true, false, false, false, false}),
         true},
    };
    std::vector<std::tuple<std::string, QByteArray, bool>> all;
    for (const auto& c : cases) all.emplace_back(c.name, c.bytes(), c.offered);
    for (const auto& c : spoiled) {
        QJsonObject s = good;
        c.spoil(s);
        all.emplace_back(c.name, QJsonDocument(s).toJson(), c.offered);
    }

    for (const auto& [name, bytes, offered] : all) {
        Restart();
        messages.clear();
        for (const QString& old : SetAside()) QFile::remove(dir.filePath(old));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        BoxSeen seen;
        Answer("ResumeButton", &seen, offered ? 200 : kFewTries);
        MainForm->OpenSession(path);
        if (!offered) LetUnansweredExpire();
        EXPECT_EQ(seen.name, offered ? "ResumeBox" : "") << name;
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_TRUE(messages[0].startsWith("Сохранённую работу продолжить нельзя")) << name;
        EXPECT_TRUE(messages[0].contains("Работа начинается заново.")) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
        const QStringList aside = SetAside();
        ASSERT_EQ(aside.size(), 1) << name;
        EXPECT_TRUE(messages[0].contains(aside[0])) << name << ": " << qPrintable(messages[0]);
        QFile moved(dir.filePath(aside[0]));
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(moved.readAll(), bytes) << name;

        // A fresh start: nothing of the file is shown.
        EXPECT_EQ(ShownExperiment(), nullptr) << name;
        EXPECT_EQ(MainForm->windowTitle(), kStartCaption) << name;
        EXPECT_EQ(MainForm->MainText->text(), "Текст задачи") << name;
        EXPECT_EQ(MainForm->ProgressView->topLevelItemCount(), 0) << name;
        EXPECT_EQ(MainForm->PanelText(0), "Начните работу с кнопки выбора варианта") << name;
        EXPECT_FALSE(MainForm->NavigNext->isEnabled()) << name;
        for (TDialogFrame* f : MainForm->Frames) EXPECT_TRUE(f->isHidden()) << name;
        // And the work that follows is saved again.
        ChooseVariant(1);
        EXPECT_EQ(Saved().value("variant").toInt(), 1) << name;
    }
    EXPECT_TRUE(RecordedExceptions().empty());
}

namespace {

QJsonObject Fixture(const char* name) {
    QFile f(QDir(QStringLiteral(PROBLAB_FIXTURES)).filePath(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace

TEST_F(Session, WorksSavedByTheFirstVersionResumeWithTheirLinesAndGoOn) {
    const struct {
        const char* file;
        int variant, stage, done;
        const char* name;
    } cases[] = {
        {"session-v1-variant18-stage4.json", 18, 4, 2, "Петров Пётр"},
        // Saved later in the same run: the name given stays for every variant.
        {"session-v1-variant7-stage0.json", 7, 0, 0, "Петров Пётр"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QJsonObject v1 = Fixture(c.file);
        ASSERT_EQ(v1.value("version").toInt(), 1);
        ASSERT_TRUE(WriteSessionFile(path, v1));
        Restart();
        messages.clear();
        Answer("ResumeButton");
        MainForm->OpenSession(path);
        ASSERT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
        EXPECT_EQ(ShownExperiment(), &BuiltinVariant(c.variant));
        EXPECT_EQ(MainForm->Work.Stage, c.stage);
        EXPECT_EQ(MainForm->Work.TasksDone(), c.done);
        EXPECT_EQ(QString::fromStdString(MainForm->Work.Student.Name), QString::fromUtf8(c.name));
        EXPECT_TRUE(MainForm->Frames[std::size_t(c.stage)]->isVisible());
        // The tree holds the lines the first version kept, stage by stage.
        for (int s = 0; s < kStageCount; ++s) {
            QStringList lines;
            for (const QJsonValue& l : v1["notes"].toArray()[s].toArray()) lines << l.toString();
            EXPECT_EQ(NotesOf(s), lines) << s;
        }
        // What was done before has no journal, and a replay says so.
        ASSERT_FALSE(MainForm->Work.Journal.empty());
        EXPECT_EQ(MainForm->Work.Journal.front().Kind, TEntryKind::Unjournaled);
        const TReplay replay = Replay(MainForm->Work.Journal, MainForm->Work.Seed);
        EXPECT_FALSE(replay.Same);
        EXPECT_EQ(replay.Why, "работа записана не с начала");

        // The work goes on, and is saved as the record it now is.
        const int stage = MainForm->Work.Stage;
        AdvanceStage();
        EXPECT_EQ(MainForm->Work.Stage, stage + 1);
        const QJsonObject v2 = Saved();
        EXPECT_EQ(v2.value("version").toInt(), 2);
        EXPECT_EQ(v2["journal"].toArray().first().toObject().value("kind").toString(),
                  "unjournaled");
        bool moved = false;
        for (const QJsonValue& e : v2["journal"].toArray())
            moved = moved || (e["kind"] == "move" && e["stage"] == stage && e["to"] == stage + 1);
        EXPECT_TRUE(moved);
    }
}

TEST_F(Session, AWorkOnTheLastVariantResumes) {
    MainForm->OpenSession(path);
    ChooseVariant(VariantCount());
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->setText("0");
    PressNext();
    edit->setText(
        ProbabilityText(Prob(BuiltinVariant(VariantCount()), MainForm->Work.Stages[0].Task.Event)));
    PressNext();
    PressNext();
    PressNext();  // nothing ticked on the inclusion stage: a wrong answer
    ASSERT_EQ(MainForm->Work.Stage, 2);
    ASSERT_EQ(MainForm->Work.Stages[2].Attempts, 1);
    const QStringList notes = AllNotes();
    Restart();
    messages.clear();
    Answer("ResumeButton");
    MainForm->OpenSession(path);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" / "));
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(VariantCount()));
    EXPECT_EQ(MainForm->Work.Stage, 2);
    EXPECT_EQ(MainForm->Work.Stages[2].Attempts, 1);
    EXPECT_EQ(AllNotes(), notes);
    const TReplay replay = Replay(MainForm->Work.Journal, MainForm->Work.Seed);
    EXPECT_TRUE(replay.Same) << replay.Entry << ": " << replay.Why;
}

TEST_F(Session, TheFinishSummaryShowsEachTasksAttemptsAndTime) {
    ChooseVariant(9);
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->setText("0");
    PressNext();
    PressNext();         // two wrong answers on the first task
    QTest::qWait(1100);  // more than a second spent on the first task
    Finish();
    ASSERT_EQ(MainForm->Work.Stage, 8);
    auto* summary = Find<QWidget>(MainForm, "FinishSummary");
    auto* table = Find<QTableWidget>(MainForm, "SummaryTable");
    ASSERT_TRUE(summary && table);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(MainForm->FinalLabel->isVisible());
    EXPECT_EQ(MainForm->FinalLabel->text(), "Работа выполнена успешно!");
    EXPECT_TRUE(summary->isAncestorOf(MainForm->FinalLabel));
    ASSERT_EQ(table->rowCount(), 5);
    const std::array<std::int64_t, 4> times = MainForm->TaskTimes();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(table->item(t, 0)->text(), MainForm->ProgressView->topLevelItem(t)->text(0));
        const std::uint32_t used = MainForm->Frames[2 * t]->AttemptsUsed();
        EXPECT_TRUE(table->item(t, 1)->text().startsWith(QString::number(used) + " ")) << t;
        EXPECT_EQ(table->item(t, 2)->text(), DurationText(times[t])) << t;
    }
    EXPECT_EQ(MainForm->Frames[0]->AttemptsUsed(), 2u);
    EXPECT_EQ(table->item(0, 1)->text(), "2 попытки");
    EXPECT_GE(times[0], 1000);
    EXPECT_EQ(table->item(4, 0)->text(), "Всего");
    EXPECT_EQ(table->item(4, 2)->text(), DurationText(times[0] + times[1] + times[2] + times[3]));
    EXPECT_TRUE(Find<QPushButton>(summary, "SummarySaveButton")->isVisible());
    EXPECT_TRUE(Find<QPushButton>(summary, "SummaryPrintButton")->isVisible());
    // The time stops with the finish.
    QTest::qWait(20);
    EXPECT_EQ(MainForm->TaskTimes(), times);

    // Back to the last stage the summary gives way to it; Next brings it back.
    PressPrev();
    EXPECT_FALSE(summary->isVisible());
    EXPECT_TRUE(MainForm->Frames[7]->isVisible());
    PressNext();
    EXPECT_TRUE(summary->isVisible());
}

TEST_F(Session, DurationsReadAsPeopleSayThem) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "0 с"},
        {999, "0 с"},
        {45000, "45 с"},
        {60000, "1 мин 00 с"},
        {187000, "3 мин 07 с"},
        {3600000, "1 ч 00 мин"},
        {3900000 + 59000, "1 ч 05 мин"},
        {-5, "0 с"},
    };
    for (const auto& c : cases) EXPECT_EQ(DurationText(c.ms), QString::fromUtf8(c.text)) << c.ms;
}

TEST_F(Session, StartingAfreshKeepsTheWorkLeftAsAFileOfItsOwn) {
    MainForm->OpenSession(path);
    ChooseVariant(7);
    Passes(3);
    const QByteArray left = [this] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    Restart();
    Answer("RestartButton");
    MainForm->OpenSession(path);
    ChooseVariant(2);
    EXPECT_EQ(Saved().value("variant").toInt(), 2);
    // The work of variant 7 is still in the data folder, whole.
    const QStringList kept = QDir(dir.path()).entryList({"session-*.json"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << qPrintable(QDir(dir.path()).entryList().join(' '));
    QFile copy(dir.filePath(kept[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), left);
    // Further saves of the new work keep no more copies.
    Passes(2);
    EXPECT_EQ(QDir(dir.path()).entryList({"session-*.json"}, QDir::Files).size(), 1);
    // The file holds the student's name: the student's alone.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(Session, ADeviceOrAPipeIsNoSavedWorkAndIsNotReadAtAll) {
    const QString fifo = dir.filePath("pipe.json");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString link = dir.filePath("zero.json");
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    for (const QString& p : {fifo, link, QStringLiteral("/dev/zero")}) {
        // Read at once, without blocking on the pipe or reading the device
        // without end.
        const SessionFile f = ReadSessionFile(p);
        EXPECT_EQ(f.status, SessionFile::Status::Untrusted) << qPrintable(p);
        EXPECT_EQ(f.problem, "это не обычный файл") << qPrintable(p);
    }
}
