#pragma once
// The saved session of the main window: the work written to its file as it
// goes, so that an abrupt end loses next to nothing, and offered back at the
// next start.

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "shell/sessionwriter.h"

class QLabel;
class QTimer;
class TSessionHost;

class TSessionKeeper : public QObject {
    Q_OBJECT
  public:
    // Keeps the work of `host` (which outlives the keeper: it is its parent
    // or its parent's).
    TSessionKeeper(TSessionHost* host, QObject* parent);
    // Every write handed over is made before the keeper goes.
    ~TSessionKeeper() override;

    // Turns autosave on for the file at `path` and, when an unfinished work
    // is saved there, offers to go on with it; a file that cannot be trusted
    // is set aside with a message.
    void OpenSession(const QString& path);
    // Writes the session now, when autosave is on and a variant is chosen,
    // and waits for the write: a verdict, a variant chosen, the end.
    void SaveSession();
    // Autosave is on: the work is kept for the next run.
    bool Autosaving() const { return !path_.isEmpty(); }
    // The file the work is kept in; empty while autosave is off.
    const QString& Path() const { return path_; }
    // While a saved work is being put back nothing is written.
    void SetRestoring(bool restoring) { restoring_ = restoring; }
    // Drops a write scheduled by the changes made so far.
    void CancelScheduledSave();
    // The last write of the session failed: the file holds less than the
    // window shows (or nothing at all).
    bool SaveFailed() const { return !failure_.isEmpty(); }
    // Why, in words for the student; empty while the writes succeed.
    QString SaveFailure() const { return failure_; }
    // The question before the program ends while the work is not in its
    // file: end anyway, save it elsewhere first (a file dialog) or stay.
    // True when the program may end.
    bool ConfirmExitUnsaved();
    // Writes the session to a file the student picks; true once written.
    bool SaveElsewhere();

  private:
    // A change is written with the others of its burst, a moment later,
    // without waiting for the disk.
    void ScheduleSave();
    void Save(bool wait);
    // A write made: a failure is said, a success clears it.
    void Written(const TSessionWriter::Result& result);
    bool OfferResume(const QJsonObject& session);
    void RejectSessionFile(const QString& path, const QString& problem);

    TSessionHost* host_;
    QString path_;
    QTimer* saveTimer_;
    QTimer* clockSaveTimer_;
    bool restoring_ = false;
    // The file holds a work the student did not go on with: kept as a file
    // of its own before the first save of the new work replaces it.
    bool keepOld_ = false;
    bool saveFailureShown_ = false;
    // The error of the last write, empty when it succeeded.
    QString failure_;
    // Beside the status panels while the work cannot be written.
    QLabel* failurePanel_ = nullptr;
    // The writes go on a thread of their own; the last one told of here.
    std::unique_ptr<TSessionWriter> writer_;
    std::uint64_t lastTold_ = 0;
    void ShowFailure(const QString& error);
};
