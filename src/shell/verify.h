#pragma once
// The teacher's check of a handed-in work: its record (embedded in the report
// PDF, or a session file) replayed from its seed without any window, and its
// assignment checked against the student's name.

#include <QString>

#include "shell/workfile.h"

struct TWorkCheck {
    enum class Status {
        Verified,     // the record is what the rules give from its seed
        NotVerified,  // it is not, or it cannot be told (Reason says why)
        Unreadable,   // the file cannot be read as a report or a session
    };
    Status status = Status::Unreadable;
    // Why, in the language on screen; empty when verified.
    QString reason;
    // The work as the file holds it (when it could be read).
    TSavedWork saved;
};

// Checks the work in the file at `path`: a PDF report with its record, or a
// session file.
TWorkCheck CheckWorkFile(const QString& path);

// The same for a file's bytes already read: a PDF report with its record,
// or a session file's JSON.
TWorkCheck CheckWorkBytes(const QByteArray& bytes);

// Checks a work already read.
TWorkCheck CheckSavedWork(const TSavedWork& saved);
