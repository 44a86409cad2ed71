#pragma once
// The work as the session file holds it: the record with its journal, what
// the stages show beyond it, the calculator's history and the generator's
// state. Version 2 writes the journal as one object per entry; a file of
// version 1 (no journal, the tree's lines as text) is still read, its journal
// starting with an entry that says the work before it was not journaled.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "model/labwork.h"

struct TSavedWork {
    TLabWork Work;
    // What each stage shows beyond the record (its SaveState).
    std::array<QJsonObject, kStageCount> Views;
    QStringList Calculator;
    // The generator's state at the save: the next draws go on from it.
    std::uint32_t Random = 1;
    // When the file was written ("saved", ISO 8601 in UTC); empty when it
    // does not say. Written anew at every save, never read back into it.
    std::string SavedAt;
};

// The session file's object for a work. `journal`, when given, is the
// journal already in JSON (the window keeps it entry by entry as the work
// goes, so that a save of a long work converts only what is new).
QJsonObject SavedWorkToJson(const TSavedWork& saved, const QJsonArray* journal = nullptr);

// Reads a session object of version 1 or 2 whose outer fields SessionProblem
// has checked. False, with what is wrong in words for the student, when a
// value cannot occur (the stages check their own views when they are put
// back).
bool SavedWorkFromJson(const QJsonObject& session, TSavedWork& saved, QString* problem);

// The journal alone, one object per entry, and back: empty on a bad entry,
// with `problem` naming it.
QJsonObject EntryToJson(const TJournalEntry& entry);
bool EntryFromJson(const QJsonObject& object, TJournalEntry& entry, QString* problem);
