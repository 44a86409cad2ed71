#pragma once
// The teacher's table of a class: every handed-in work checked as --verify
// checks it (a report's pages against its record too), in a CSV file a
// gradebook takes: with a class list one row per student of the list, in its
// order, with the list's own columns, then a row for every other file; who,
// which variant, whether it was the one the list gave, whether it is
// verified and under which rules, a score, attempts and the journal's times,
// the pace, copies and whose work they copy. On request a class sheet in PDF
// with the same lines, the tasks the class found hard and each student's own
// tasks with their answers, and each verified work's report made anew.

#include <QString>
#include <QStringList>
#include <vector>

// `inputs` are work files (report PDFs or session files) or folders, whose
// *.pdf and *.json files are taken to any depth, in path order. `classList`,
// when not empty, is a class list (as --assign writes it, or the teacher's).
// Writes the table to `csvOut` and, when not empty, the sheet to `pdfOut`
// and the reports to `options.ReportsDir`, then prints one line: how many
// works were graded and how many verified. Returns 0 when every work is
// verified, 3 when any is not, 1 when a file, the class list or every input
// could not be read or an output could not be written (with the reason on
// stderr).
struct TGradeOptions {
    // The points of a task done with 1, 2, ... attempts at its judging stage;
    // the last value for any more. Empty: kDefaultPoints.
    std::vector<int> Points;
    // Where each verified work's report is written anew from its record;
    // none when empty.
    QString ReportsDir;
};
inline const std::vector<int> kDefaultPoints{25, 20, 15, 10};
// "25,20,15,10" as the points; false when it is not 1..16 whole numbers 0..1000.
bool ReadPoints(const QString& text, std::vector<int>& points);

int RunGradeCommand(const QStringList& inputs, const QString& classList, const QString& csvOut,
                    const QString& pdfOut, const TGradeOptions& options = {});
