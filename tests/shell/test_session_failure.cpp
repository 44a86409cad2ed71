// A session that cannot be written: a read-only data folder, a full disk.
// The old file stays whole, and the student is told where they look: the
// status bar and the question before the program ends, which then offers to
// save the work elsewhere.
#include <sys/mount.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "model/experiment.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"
#include "support/guitest.h"

namespace {

// A file system of its own for the data folder: only root may mount one.
class SmallDisk {
  public:
    // Mounting is tried only when the effective user is root. A refused mount is no error here: it
    // leaves mounted_ false, so the caller must ask Mounted() and choose another way or skip.
    SmallDisk(const QString& where, const char* options) : where_(where) {
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", where.toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount away even while a file on it is still open. The disk is local
        // to the test body, so it goes before TearDown and before the temporary folder is deleted.
        if (mounted_) ::umount2(where_.toLocal8Bit().constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() const {
        // A remount needs a file system already mounted at where_, so this is called only once
        // Mounted() is true.
        return ::mount("tmpfs", where_.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

  private:
    QString where_;
    bool mounted_ = false;
};

// Gives each test a data folder that can be made to refuse writes, a second folder that still
// takes them, and a list of the messages the session code reports.
class SaveFailure : public FormsTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
        dataHome = qgetenv("XDG_DATA_HOME");
        data = dir.filePath("data");
        ASSERT_TRUE(QDir().mkpath(data));
        // Set before the forms are built, so that a message from their setup is caught too. The
        // handler holds `this`, so TearDown must clear it before the fixture dies.
        SetSessionMessageHandler([this](const QString& m) { messages << m; });
        FormsTest::SetUp();
    }
    void TearDown() override {
        FormsTest::TearDown();
        SetSessionMessageHandler({});
        // A null value means the variable was not set at all, which differs from set but empty, so
        // it is unset again rather than written back as an empty string.
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        // Write permission comes back before `dir` is destroyed, since QTemporaryDir has to delete
        // what lies inside.
        QFile::setPermissions(
            data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QLabel* Panel() const { return MainForm->StatusBar1->findChild<QLabel*>("SaveFailurePanel"); }
    // isHidden() asks about the label itself. isVisible() would also need the main window on
    // screen, and the full disk test never shows it.
    bool PanelShown() const { return Panel() && !Panel()->isHidden(); }

    QTemporaryDir dir, elsewhere;
    QString data;
    QByteArray dataHome;
    QStringList messages;
};

// A file that can't be opened gives the same empty result as an empty one, so a caller comparing
// contents first checks that it got some.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PressCtrlQ() {
    MainForm->activateWindow();
    // The key goes to the main window, so that window must be active, with no modal window left
    // over it.
    EXPECT_TRUE(QTest::qWaitFor([] {
        return QApplication::activeWindow() == MainForm && !QApplication::activeModalWidget();
    }));
    QTest::keyClick(MainForm, Qt::Key_Q, Qt::ControlModifier);
}

// Ctrl+Q inside the event loop; true when the program ended.
bool CtrlQEnds() {
    // Queued, because the key must be pressed once exec() below is running. A question it opens
    // then runs nested in that loop, so its answer has to be arranged before this call.
    QTimer::singleShot(0, [] { PressCtrlQ(); });
    QTimer guard;
    guard.setSingleShot(true);
    // Code 1 marks the timeout, against 0 for a normal quit. A program that stays open therefore
    // costs the full three seconds and gives false.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(3000);
    const bool ended = QCoreApplication::exec() == 0;
    // A quit still waiting in the queue would end the next exec() at once, and one test calls this
    // twice.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return ended;
}

struct Question {
    QString text, note;
    QStringList buttons;
};

// Answers the exit question with `button`, noting what it said.
void AnswerExit(const char* button, Question* seen, std::function<void()> then = {}) {
    AnswerNextModal([=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << qPrintable(w->objectName());
        seen->text = box->text();
        seen->note = box->informativeText();
        // The same Question may be passed to a second exit, so the buttons of the first must not
        // remain.
        seen->buttons.clear();
        for (QAbstractButton* b : box->buttons()) seen->buttons << b->objectName();
        auto* b = box->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        // Runs before the click, because the click may open another modal window and not return
        // until that one is answered.
        if (then) then();
        b->click();
    });
}

void Passes(int stages) {
    for (int i = 0; i < stages; ++i) AdvanceStage();
}

}  // namespace

TEST_F(SaveFailure, AReadOnlyFolderIsSaidInTheStatusBarAndAtTheExitWhichSavesElsewhere) {
    // As root, permissions do not stop a write: a read-only file system does.
    SmallDisk disk(data, "size=1m");
    // There are two ways to the same refusal: root gets a read-only mount, any other user a folder
    // without write permission.
    if (disk.Mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly());
    } else {
        ASSERT_TRUE(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QString path = QDir(data).filePath("session.json");
    MainForm->OpenSession(path);
    MainForm->show();
    ChooseVariant(5);
    Passes(3);
    EXPECT_FALSE(QFile::exists(path));
    // Choosing the variant and passing three stages all change the work, yet one message is
    // expected: a failure that goes on is not repeated.
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(" / "));
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(Panel()->text().isEmpty());

    // Cancelled, the program goes on.
    Question seen;
    AnswerExit("ConfirmNo", &seen);
    EXPECT_FALSE(CtrlQEnds());
    EXPECT_FALSE(seen.text.isEmpty());
    // Neither the question nor its note may say the work is saved.
    EXPECT_FALSE(seen.text.contains("сохранён")) << qPrintable(seen.text);
    EXPECT_FALSE(seen.note.contains("сохранён")) << qPrintable(seen.note);
    EXPECT_TRUE(seen.buttons.contains("ConfirmSaveElsewhere"))
        << qPrintable(seen.buttons.join(' '));
    EXPECT_EQ(MainForm->Work.Stage, 3);

    // Saved elsewhere, the work is whole there and the program ends.
    const QString target = elsewhere.filePath("kept.json");
    AnswerExit("ConfirmSaveElsewhere", &seen, [target] {
        // Arranged from inside the first answer, so that it meets the file dialog and not the exit
        // question.
        AnswerNextModal([target](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr) << qPrintable(w->objectName());
            EXPECT_EQ(files->objectName(), "SaveElsewhereDialog");
            files->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog*>(files)->accept();
        });
    });
    EXPECT_TRUE(CtrlQEnds());
    const SessionFile kept = ReadSessionFile(target);
    ASSERT_EQ(kept.status, SessionFile::Status::Valid) << qPrintable(kept.problem);
    EXPECT_EQ(kept.session.value("variant").toInt(), 5);
    EXPECT_EQ(kept.session.value("stage").toInt(), 3);
}

TEST_F(SaveFailure, ASaveElsewhereCancelledKeepsTheProgramOpen) {
    // Set before mounting, so the permissions fall on the folder underneath. They matter when the
    // mount fails; a successful one covers them until it is removed.
    ASSERT_TRUE(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    SmallDisk disk(data, "size=1m");
    if (disk.Mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly());
    }
    MainForm->OpenSession(QDir(data).filePath("session.json"));
    MainForm->show();
    ChooseVariant(2);
    Question seen;
    AnswerExit("ConfirmSaveElsewhere", &seen,
               [] { AnswerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); }); });
    EXPECT_FALSE(CtrlQEnds());
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(2));
}

TEST_F(SaveFailure, AFullDiskKeepsTheOldFileWholeAndSaysSo) {
    SmallDisk disk(data, "size=256k");
    if (!disk.Mounted()) GTEST_SKIP() << "a small disk of its own needs root";
    // Must precede SessionFilePath(), which is expected to follow it. The check below stops the
    // test before it could write to the user's real data folder.
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    const QString path = SessionFilePath();
    ASSERT_TRUE(path.startsWith(data)) << qPrintable(path);
    MainForm->OpenSession(path);
    ChooseVariant(9);
    Passes(1);
    const QByteArray before = Bytes(path);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(PanelShown());

    // The rest of the disk taken, to its last byte.
    QFile filler(QDir(data).filePath("filler"));
    // Unbuffered, so that each write reports what the disk took; a buffer would accept bytes that
    // no longer fit.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // Blocks of 4096 stop at the first that doesn't fit whole; single bytes then use up any
    // remainder.
    while (filler.write(block.left(1)) == 1) {
    }
    Passes(2);
    EXPECT_EQ(Bytes(path), before) << "the old file was replaced";
    EXPECT_EQ(ReadSessionFile(path).status, SessionFile::Status::Valid);
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(" / "));
    EXPECT_TRUE(messages[0].startsWith("Не удалось сохранить ход работы"))
        << qPrintable(messages[0]);
    EXPECT_TRUE(PanelShown());
    // No temporary file is left to take the room.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << qPrintable(QDir(QFileInfo(path).absolutePath())
                          .entryList(QDir::Files | QDir::Hidden)
                          .join(' '));

    // Room again: the next save writes the work and the panel goes.
    filler.close();
    ASSERT_TRUE(filler.remove());
    Passes(1);
    EXPECT_FALSE(PanelShown());
    const SessionFile now = ReadSessionFile(path);
    ASSERT_EQ(now.status, SessionFile::Status::Valid) << qPrintable(now.problem);
    // One stage before the disk filled, two while it was full and one after make 4: the stages
    // passed during the failure are in the new file too.
    EXPECT_EQ(now.session.value("stage").toInt(), 4);
}
