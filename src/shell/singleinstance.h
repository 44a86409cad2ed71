#pragma once
// One copy of the program per work: a lock beside the session file, and a
// local socket through which a second start on the same data folder brings
// the running window forward instead of opening the work a second time.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class TSingleInstance : public QObject {
    Q_OBJECT
  public:
    // For the session file at `sessionPath`; nothing is taken yet.
    explicit TSingleInstance(const QString& sessionPath, QObject* parent = nullptr);
    ~TSingleInstance() override;

    enum class Claim {
        // This copy holds the work: it goes on to open it.
        Ours,
        // A running copy holds it and was asked to show its window.
        Forwarded,
        // A running copy holds it and could not be reached.
        HeldElsewhere,
    };
    // Takes the lock (a lock left by a program that no longer runs is taken
    // over) and starts listening for later copies; or else asks the copy
    // that holds it to show its window, and to open `openFile` there when
    // one is given (an absolute path: `problab FILE` from a file manager).
    // A folder where no lock can be made at all is no reason to refuse the
    // work: its saves are reported as they fail.
    Claim Take(const QString& openFile = QString());

    // "session.lock" beside the session file.
    static QString LockPath(const QString& sessionPath);
    // The socket's name, the same for every copy on one data folder.
    static QString ServerName(const QString& sessionPath);

  private:
    bool AskToShow(const QString& openFile) const;
    void Listen();
    void ShowWindow();

    QString sessionPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

// Takes the work for this copy; where another copy holds it, says so and
// returns false (the program then ends with `*exitCode`).
bool ClaimTheWork(TSingleInstance& instance, int* exitCode, const QString& openFile = QString());
