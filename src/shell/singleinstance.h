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
        // No lock can be made in the data folder (it is read-only, or cannot
        // be made): nothing of the work can be saved there either.
        Unsaved,
    };
    // Takes the lock and starts listening for later copies; or else asks the
    // copy that holds it to show its window, and to open `openFile` there
    // when one is given (an absolute path: `problab FILE` from a file
    // manager). A lock that names no live copy is taken over: one left by a
    // program that no longer runs, an empty or unreadable one, a link, a pipe
    // or anything else that is not a lock file at its name.
    Claim Take(const QString& openFile = QString());

    // The session file the lock is for.
    const QString& SessionPath() const { return sessionPath_; }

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
// returns false (the program then ends with `*exitCode`). Where no lock can
// be made, says at once that the work will not be saved, and goes on.
bool ClaimTheWork(TSingleInstance& instance, int* exitCode, const QString& openFile = QString());
