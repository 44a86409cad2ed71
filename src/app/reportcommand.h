#pragma once
// The lab report of a saved work from the command line: the record read from
// the session file and printed, without the program's windows.

#include <QString>

// Writes the report of a saved session (the program's own session file when
// `session` is empty) to `pdf`. Returns the process's exit status: 0, or 1
// with a message on standard error when the session file is missing, cannot
// be trusted or the report cannot be written.
int RunReportCommand(const QString& pdf, const QString& session);

struct TSavedWork;

// Writes the report of a work read elsewhere (a handed-in file) to `pdf`
// anew from its record, its record embedded; false with the reason.
bool WriteReportOfWork(const TSavedWork& saved, const QString& pdf, QString* error);

// Whether the pages of the report `pdf` are the report of `saved`, its
// record: every paragraph and cell the report of the record shows (in the
// language of the interface, or the other one the program speaks) is on
// them. Empty when they are; why not, in words, when not. A work begun
// under earlier rules was reported by an earlier program in its own words:
// its pages are not held against this program's report (empty).
QString ReportPagesProblem(const QString& pdf, const TSavedWork& saved);
