#pragma once
// A work opened from a file: a session file (from another computer, a copy,
// one of the dated copies kept in the program's data folder) or a report PDF
// with the work's record inside, chosen in a file dialog or dropped on the
// main window. A work is opened only when it passes every check a saved work
// passes at start, and its journal replays to its record; the work it
// replaces is kept as a file of its own first. Also the copy of the work as
// it stands, written where the student chooses.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "shell/workfile.h"

class QMenu;
class QMimeData;
class TMainForm;

struct TWorkFromFile {
    bool ok = false;
    TSavedWork work;
    // Why the work cannot be opened, in words for the student.
    QString problem;
};

// Reads and checks the work in the file at `path`: a report (a PDF, told by
// its first bytes) or a session file.
TWorkFromFile ReadWorkFromFile(const QString& path);

// The folder of the program's own session file, where its dated copies are.
QString SessionFolder(const TMainForm* window);

// Opens the work in the file at `path` in the window: refused with a message
// when it cannot be trusted; over a work in progress it asks first. True
// when the window now shows the opened work.
bool OpenWorkFile(TMainForm* window, const QString& path);

// "Открыть работу…": a file dialog in the session folder, then OpenWorkFile.
void OpenWorkExecute(TMainForm* window);

// "Сохранить копию…": the session as it stands, written to a file the
// student chooses. True once written.
bool SaveWorkCopy(TMainForm* window, const QString& path, QString* error = nullptr);
void SaveCopyExecute(TMainForm* window);

// The works opened, copied and reported lately, the newest first, at most
// kRecentWorkCount, kept for the next start; a file gone since is left out.
// "Недавние работы" opens them.
inline constexpr int kRecentWorkCount = 8;
QStringList RecentWorks();
void AddRecentWork(const QString& path);
void ClearRecentWorks();
// Fills "Недавние работы" with the works as they are now, each opening as
// OpenWorkFile does, and the entry that empties the list.
void FillRecentWorksMenu(QMenu* menu, TMainForm* window);

// A session file or a report dropped anywhere on the window opens as with
// "Открыть работу…".
void AcceptDroppedWorks(TMainForm* window);

// The file a drag carries, when it is one that may hold a work (a single
// local .json or .pdf file); empty otherwise.
QString DroppedWorkFile(const QMimeData* mime);
