// The session keeper on a host of its own, no main window at all: what it
// knows of the window is the interface it is given, so a stand-in host is
// enough for it to offer a saved work back, hand it over and write changes.
#include <QFile>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/sessionhost.h"
#include "shell/sessionkeeper.h"
#include "support/guitest.h"

namespace {

const QString kFixture = QStringLiteral(PROBLAB_FIXTURES "/session-v1-variant18-stage4.json");

class StandInHost : public TSessionHost {
  public:
    StandInHost() : bar(&window) {}
    QWidget* SessionWindow() override { return &window; }
    QStatusBar* SessionStatusBar() override { return &bar; }
    bool WorkChosen() const override { return chosen; }
    bool WorkInProgress() const override { return chosen; }
    QJsonObject SessionState() const override { return state; }
    bool RestoreWork(const TSavedWork& saved) override {
        restored.push_back(saved.Work.Variant);
        return true;
    }
    QString DoneText(int done) const override { return QStringLiteral("сделано %1").arg(done); }
    void WatchSessionChanges(QObject* receiver, std::function<void()> changed) override {
        watcher = receiver;
        notify = std::move(changed);
    }

    QWidget window;
    QStatusBar bar;
    bool chosen = false;
    QJsonObject state;
    std::vector<int> restored;
    QObject* watcher = nullptr;
    std::function<void()> notify;
};

using SessionKeeper = FormsTest;

TEST_F(SessionKeeper, OffersTheSavedWorkToItsHostAndWritesTheHostsChanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("session.json");
    ASSERT_TRUE(QFile::copy(kFixture, path));
    StandInHost host;
    TSessionKeeper keeper(&host, nullptr);

    // The offer stands over the host's window, with the host's words.
    QString offer;
    AnswerNextModal([&offer](QWidget* box) {
        offer = static_cast<QMessageBox*>(box)->text();
        box->findChild<QPushButton*>("ResumeButton")->click();
    });
    keeper.OpenSession(path);
    EXPECT_TRUE(offer.startsWith("Найдена незавершённая работа: вариант 18, сделано "))
        << offer.toStdString();
    EXPECT_EQ(host.restored, std::vector<int>{18});
    EXPECT_TRUE(keeper.Autosaving());
    ASSERT_EQ(host.watcher, &keeper);
    ASSERT_TRUE(host.notify);

    // A change the host reports is written, with the host's state.
    host.chosen = true;
    host.state = QJsonObject{{"format", "problab-session"}, {"marker", 42}};
    host.notify();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) &&
                   QJsonDocument::fromJson(f.readAll()).object() == host.state;
        },
        5000));
    // Nothing is written for a host without a work.
    host.chosen = false;
    host.state = QJsonObject{{"marker", 7}};
    keeper.SaveSession();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object().value("marker").toInt(), 42);
}

}  // namespace
