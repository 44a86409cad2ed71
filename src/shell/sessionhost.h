#pragma once
// What the session keeper knows of the window whose work it keeps. The
// window gives itself to the keeper as this, so that the keeper calls
// nothing of the window by name: it asks for the work's state, hands a saved
// work back, and is told when something the session holds changes.

#include <QJsonObject>
#include <QString>
#include <functional>

#include "shell/workfile.h"

class QObject;
class QStatusBar;
class QWidget;

class TSessionHost {
  public:
    virtual ~TSessionHost() = default;

    // The window the keeper's questions and messages stand over.
    virtual QWidget* SessionWindow() = 0;
    // Where a failing save is shown while it fails.
    virtual QStatusBar* SessionStatusBar() = 0;
    // A variant is chosen: there is a work to write.
    virtual bool WorkChosen() const = 0;
    // A variant is chosen and not finished.
    virtual bool WorkInProgress() const = 0;
    // The whole work as the session file holds it.
    virtual QJsonObject SessionState() const = 0;
    // Puts back a saved work; false (the window back at its start) when it
    // holds something impossible.
    virtual bool RestoreWork(const TSavedWork& saved) = 0;
    // "Выполнено 2 задания из 4", in the offer to go on with a work.
    virtual QString DoneText(int tasksDone) const = 0;
    // Calls `changed` (in `receiver`'s lifetime) whenever something the
    // session holds changes: a stage's state, the tree, the calculator.
    virtual void WatchSessionChanges(QObject* receiver, std::function<void()> changed) = 0;
};
