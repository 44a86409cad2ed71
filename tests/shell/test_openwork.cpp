// A work opened from a file through the real windows: "Открыть работу…" and
// its dialog, a file dropped on the window, the copy of a work, the files
// refused, and the question asked over a work in progress.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "model/experiment.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/openwork.h"
#include "shell/session.h"
#include "stagekit/dlgframe.h"
#include "stages/calcprobdlg.h"
#include "stages/judging.h"
#include "support/guitest.h"

namespace {

// A work of the first version, saved at stage 4 of variant 18.
const QString kFixture = QStringLiteral(PROBLAB_FIXTURES "/session-v1-variant18-stage4.json");

class OpenWork : public FormsTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("session.json");
        SetSessionMessageHandler([this](const QString& m) { messages << m; });
        FormsTest::SetUp();
        MainForm->OpenSession(path);
    }
    void TearDown() override {
        FormsTest::TearDown();
        SetSessionMessageHandler({});
    }
    // The windows afresh, on a session folder of their own, as on another
    // computer.
    void Restart() {
        DestroyForms();
        others.push_back(std::make_unique<QTemporaryDir>());
        ASSERT_TRUE(others.back()->isValid());
        CreateForms();
        SeedRandom(1);
        path = others.back()->filePath("session.json");
        MainForm->OpenSession(path);
    }
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString file = dir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    QJsonObject Read(const QString& file) const {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    QStringList KeptCopies(const QTemporaryDir& folder) const {
        return QDir(folder.path()).entryList({"session-*.json"}, QDir::Files);
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QTemporaryDir>> others;
    QString path;
    QStringList messages;
};

// Stage 0 of the work on screen answered wrong once, then right: a work with
// a journal of verdicts, a move and a draw.
void AnswerFirstStageWrongThenRight() {
    auto* edit = MainForm->CalcProbDialg1->findChild<QLineEdit*>("Edit1");
    edit->setText(QStringLiteral("1/1000"));
    PressNext();
    edit->setText(judging::FractionText(judging::P(judging::AskedLetter())));
    PressNext();
    ASSERT_EQ(MainForm->Work.Stage, 1);
}

// What the student sees of a work: its variant and stage, the tree's lines,
// the fields of the stages reached, the counts of the status bar. (A stage
// not reached yet shows its task only once it is posed.)
QStringList Seen() {
    QStringList seen{MainForm->windowTitle(), QString::number(MainForm->Work.Stage),
                     MainForm->PanelText(1), MainForm->PanelText(2)};
    seen << AllNotes();
    for (const QString& field : StageFields())
        if (!field.at(0).isDigit() || field.at(0).digitValue() <= MainForm->Work.Stage)
            seen << field;
    return seen;
}

// Chooses `file` in the open dialog, checking the folder it opens in.
void AnswerOpenDialog(const QString& file, QString* folder) {
    AnswerNextModal([file, folder](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "OpenWorkDialog");
        *folder = dialog->directory().absolutePath();
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
}

void Drop(QWidget* target, const QString& file, bool* accepted = nullptr) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    mime.setText(file);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (accepted) *accepted = enter.isAccepted();
    if (!enter.isAccepted()) return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

}  // namespace

TEST_F(OpenWork, TheDialogOpensInTheSessionFolderAndOpensTheFileChosen) {
    // A dated copy the program kept: listed where the dialog opens.
    const QString copy = dir.filePath("session-20261201-101500.json");
    ASSERT_TRUE(QFile::copy(kFixture, copy));
    QString folder;
    AnswerOpenDialog(copy, &folder);
    Find<QAction>(MainForm, "WorkOpen")->trigger();
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
    EXPECT_EQ(MainForm->Work.Variant, 18);
    EXPECT_EQ(MainForm->Work.Stage, 4);
    EXPECT_TRUE(MainForm->windowTitle().endsWith(QStringLiteral("Вариант 18")));
    EXPECT_EQ(MainForm->CurrentFrame, MainForm->Frames[4]);
    EXPECT_FALSE(MainForm->CurrentFrame->isHidden());
    // From now on the opened work is the one kept in the program's file.
    EXPECT_EQ(Read(path).value("variant").toInt(), 18);
    EXPECT_EQ(Read(path).value("stage").toInt(), 4);
}

TEST_F(OpenWork, ACopyOpensOnAnotherComputerAsItWasLeft) {
    ChooseVariant(3);
    AnswerFirstStageWrongThenRight();
    const QStringList before = Seen();
    const QString copy = dir.filePath("moved.json");
    AnswerNextModal([copy](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "SaveCopyDialog");
        dialog->selectFile(copy);
        static_cast<QDialog*>(dialog)->accept();
    });
    Find<QAction>(MainForm, "WorkSaveCopy")->trigger();
    ASSERT_TRUE(QFileInfo::exists(copy));
    const std::size_t entries = MainForm->Work.Journal.size();

    Restart();
    ASSERT_TRUE(OpenWorkFile(MainForm, copy)) << qPrintable(messages.join('\n'));
    EXPECT_EQ(Seen(), before);
    EXPECT_EQ(MainForm->Work.Journal.size(), entries);
    // The work goes on: the next stage passes and moves as before.
    PressNext();
    EXPECT_EQ(MainForm->Work.Stage, 2);
}

TEST_F(OpenWork, AFileThatCannotBeTrustedIsRefusedWithAMessageAndTheWorkStays) {
    ChooseVariant(5);
    AnswerFirstStageWrongThenRight();
    const QString good = dir.filePath("good.json");
    ASSERT_TRUE(SaveWorkCopy(MainForm, good));
    const QJsonObject work = Read(good);
    const auto edited = [&](const std::function<void(QJsonObject&)>& edit) {
        QJsonObject o = work;
        edit(o);
        return QJsonDocument(o).toJson();
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"cut.json", QJsonDocument(work).toJson().left(200), "повреждён"},
        {"other.json", R"({"format": "something-else", "version": 1})",
         "не файл сохранённой работы"},
        {"later.json", edited([](QJsonObject& o) { o["version"] = 99; }), "более новой версией"},
        // Facts changed beside the journal: the generator's state, a task's
        // attempts, a stage marked passed without its verdict.
        {"random.json",
         edited([](QJsonObject& o) { o["random"] = o["random"].toDouble() == 7 ? 8 : 7; }),
         "не сходится с её журналом"},
        {"attempts.json", edited([](QJsonObject& o) {
             QJsonArray stages = o["stages"].toArray();
             QJsonObject first = stages[0].toObject();
             first["attemptsUsed"] = 1;
             stages[0] = first;
             o["stages"] = stages;
         }),
         "не сходится с её журналом"},
        {"passed.json", edited([](QJsonObject& o) {
             QJsonArray stages = o["stages"].toArray();
             QJsonObject second = stages[1].toObject();
             second["passed"] = true;
             stages[1] = second;
             o["stages"] = stages;
             o["stage"] = 2;
             o["tasksDone"] = 1;
         }),
         "не сходится с её журналом"},
        {"report.pdf", "%PDF-1.4\nnot really a report\n", "отчёт не читается"},
    };
    const QStringList before = Seen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QString file = Write(QString::fromLatin1(c.name), c.bytes);
        // Nothing is asked about a file that is not opened.
        EXPECT_FALSE(OpenWorkFile(MainForm, file));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file)))
            << qPrintable(messages[0]);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.why))) << qPrintable(messages[0]);
        EXPECT_EQ(Seen(), before);
        EXPECT_EQ(MainForm->Work.Variant, 5);
        // The refused file stays where it was, untouched.
        EXPECT_TRUE(QFileInfo::exists(file));
    }
    EXPECT_EQ(PendingModalAnswers(), 0);
    // The file as written opens.
    messages.clear();
    AgreeToLeaveWork();
    EXPECT_TRUE(OpenWorkFile(MainForm, good)) << qPrintable(messages.join('\n'));
}

TEST_F(OpenWork, APipeADeviceOrAFilePastTheLimitIsRefusedUnopenedAndTheWorkStays) {
    ChooseVariant(5);
    const QString pipeJson = dir.filePath("pipe.json"), pipePdf = dir.filePath("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeJson).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipePdf).constData(), 0600), 0);
    const QString huge = Write("huge.json", "{");
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), off_t(kLargestSessionFile + 1)), 0);
    struct Case {
        QString file;
        const char* why;
    };
    std::vector<Case> cases = {{pipeJson, "это не обычный файл"},
                               {pipePdf, "это не обычный файл"},
                               {huge, "слишком велик"}};
    const QString device = dir.filePath("zero.json");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        cases.push_back({device, "это не обычный файл"});
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        messages.clear();
        // A pipe opened for reading would wait here for good.
        EXPECT_FALSE(OpenWorkFile(MainForm, c.file));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.why))) << qPrintable(messages[0]);
        EXPECT_EQ(MainForm->Work.Variant, 5);
    }
    EXPECT_EQ(PendingModalAnswers(), 0);
}

TEST_F(OpenWork, OverAWorkInProgressItAsksAndKeepsTheWorkAsAFileOfItsOwn) {
    ChooseVariant(2);
    AnswerFirstStageWrongThenRight();
    const QStringList before = Seen();

    // Refused: nothing changes and nothing is kept.
    bool asked = false;
    AnswerNextModal([&](QWidget* box) {
        asked = box->objectName() == "ConfirmBox";
        auto* no = box->findChild<QPushButton*>("ConfirmNo");
        ASSERT_NE(no, nullptr);
        no->click();
    });
    EXPECT_FALSE(OpenWorkFile(MainForm, kFixture));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Seen(), before);
    EXPECT_TRUE(KeptCopies(dir).isEmpty());

    // Agreed: the work on screen is kept whole in a dated copy, which opens
    // again to the same work.
    AgreeToLeaveWork();
    ASSERT_TRUE(OpenWorkFile(MainForm, kFixture));
    EXPECT_EQ(MainForm->Work.Variant, 18);
    const QStringList kept = KeptCopies(dir);
    ASSERT_EQ(kept.size(), 1);
    const QJsonObject copy = Read(dir.filePath(kept[0]));
    EXPECT_EQ(copy.value("variant").toInt(), 2);
    EXPECT_EQ(copy.value("stage").toInt(), 1);

    // Back to it: the work on variant 18 is only at its stage 4, so it is
    // asked about again, and kept as well.
    AgreeToLeaveWork();
    ASSERT_TRUE(OpenWorkFile(MainForm, dir.filePath(kept[0]))) << qPrintable(messages.join('\n'));
    EXPECT_EQ(Seen(), before);
    EXPECT_EQ(KeptCopies(dir).size(), 2);
}

TEST_F(OpenWork, BeforeAnyVariantItOpensWithoutAQuestion) {
    ASSERT_FALSE(MainForm->Work.Chosen());
    ASSERT_TRUE(OpenWorkFile(MainForm, kFixture)) << qPrintable(messages.join('\n'));
    EXPECT_EQ(MainForm->Work.Variant, 18);
    EXPECT_EQ(PendingModalAnswers(), 0);
    // With no work before it, there is nothing to keep.
    EXPECT_TRUE(KeptCopies(dir).isEmpty());
}

TEST_F(OpenWork, ASessionOrAReportDroppedOnTheWindowOpens) {
    ChooseVariant(4);
    AnswerFirstStageWrongThenRight();
    // The report carries the work as it stood when the report was made.
    const QStringList before = Seen();
    const QString report = dir.filePath("report.pdf");
    ASSERT_TRUE(MainForm->SaveReport(report));

    struct Case {
        const char* where;
        std::function<QWidget*()> target;
    };
    const Case targets[] = {
        {"the problem text", [] { return static_cast<QWidget*>(MainForm->MainText); }},
        // A field that takes text: the file opens rather than its name
        // being typed in.
        {"the answer field",
         [] { return MainForm->CalcProbDialg1->findChild<QLineEdit*>("Edit1"); }},
    };
    for (const Case& c : targets) {
        SCOPED_TRACE(c.where);
        Restart();
        bool accepted = false;
        Drop(c.target(), report, &accepted);
        EXPECT_TRUE(accepted);
        ASSERT_TRUE(QTest::qWaitFor([] { return MainForm->Work.Variant == 4; }))
            << qPrintable(messages.join('\n'));
        EXPECT_EQ(Seen(), before);
    }

    // The program's own file of that work, dropped on the tree.
    const QString session = path;
    Restart();
    Drop(MainForm->ProgressView->viewport(), session);
    ASSERT_TRUE(QTest::qWaitFor([] { return MainForm->Work.Variant == 4; }));
    EXPECT_EQ(Seen(), before);
}

TEST_F(OpenWork, OnlyASingleSessionOrReportIsTakenFromADrag) {
    const QString text = Write("notes.txt", "1/2");
    const QString json = Write("a.json", "{}");
    const struct {
        const char* name;
        QList<QUrl> urls;
        bool taken;
    } cases[] = {
        {"a text file", {QUrl::fromLocalFile(text)}, false},
        {"two files", {QUrl::fromLocalFile(json), QUrl::fromLocalFile(kFixture)}, false},
        {"a web address", {QUrl("https://example.org/session.json")}, false},
        {"a session", {QUrl::fromLocalFile(json)}, true},
        {"a report in capitals", {QUrl::fromLocalFile(dir.filePath("R.PDF"))}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData mime;
        mime.setUrls(c.urls);
        EXPECT_EQ(!DroppedWorkFile(&mime).isEmpty(), c.taken);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(MainForm->MainText, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
    }
}

// "Недавние работы": the copy saved and the report written come first, each
// opens the work again from the menu, a file gone is left out, and the list
// empties on request and stays so at the next start.
TEST_F(OpenWork, RecentWorksListTheCopiesAndReportsAndOpenThem) {
    auto* menu = Find<QMenu>(MainForm, "RecentWorksMenu");
    ASSERT_NE(menu, nullptr);
    const auto entries = [&menu] {
        emit menu->aboutToShow();
        QStringList files;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith("RecentWork") && a->data().isValid())
                files << QFileInfo(a->data().toString()).fileName();
        return files;
    };
    EXPECT_EQ(entries(), QStringList());
    EXPECT_FALSE(Find<QAction>(menu, "RecentWorksNone")->isEnabled());

    ChooseVariant(4);
    AnswerFirstStageWrongThenRight();
    const QStringList seen = Seen();
    ASSERT_TRUE(SaveWorkCopy(MainForm, dir.filePath("copy.json")));
    ASSERT_TRUE(MainForm->SaveReport(dir.filePath("report.pdf")));
    ASSERT_TRUE(SaveWorkCopy(MainForm, dir.filePath("gone.json")));
    EXPECT_EQ(entries(), QStringList({"gone.json", "report.pdf", "copy.json"}));
    QFile::remove(dir.filePath("gone.json"));
    EXPECT_EQ(entries(), QStringList({"report.pdf", "copy.json"}));

    // Another work on screen; the copy from the menu brings the first back.
    ChooseVariant(9);
    AgreeToLeaveWork();
    Find<QAction>(menu, "RecentWork2")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return MainForm->Work.Variant == 4; }));
    EXPECT_EQ(Seen(), seen);
    EXPECT_EQ(PendingModalAnswers(), 0);
    // Opened, it comes first.
    EXPECT_EQ(entries(), QStringList({"copy.json", "report.pdf"}));

    // Kept for the next start.
    Restart();
    menu = Find<QMenu>(MainForm, "RecentWorksMenu");
    EXPECT_EQ(entries(), QStringList({"copy.json", "report.pdf"}));
    Find<QAction>(menu, "RecentWorksClear")->trigger();
    EXPECT_EQ(entries(), QStringList());
    EXPECT_EQ(RecentWorks(), QStringList());
}

TEST_F(OpenWork, TheCopyIsOfAWorkAndTheMenuSaysSo) {
    auto* copy = Find<QAction>(MainForm, "WorkSaveCopy");
    EXPECT_FALSE(copy->isEnabled());
    ChooseVariant(1);
    EXPECT_TRUE(copy->isEnabled());
    // The copy is the session as it stands, the same work as the program's file.
    const QString file = dir.filePath("copy.json");
    ASSERT_TRUE(SaveWorkCopy(MainForm, file));
    MainForm->SaveSession();
    QJsonObject a = Read(file), b = Read(path);
    // Apart from when each was written and the time that went on meanwhile.
    for (const char* moment : {"saved", "taskMs"}) {
        a.remove(moment);
        b.remove(moment);
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.value("variant").toInt(), 1);
}
