#pragma once
// The teacher's table of a class: every handed-in work checked as --verify
// checks it, one row each in a CSV file (who, which variant, whether it was
// the variant the class list gave, whether it is verified, attempts and
// time, works copied from each other), and on request a class sheet in PDF
// with the same lines, the tasks the class found hard and each student's own
// tasks with their answers.

#include <QString>
#include <QStringList>
#include <vector>

// `inputs` are work files (report PDFs or session files) or folders, whose
// *.pdf and *.json files are taken in name order. `classList`, when not
// empty, is the CSV the class's assignment wrote (name, group, variant, ...).
// Writes the table to `csvOut` and, when not empty, the sheet to `pdfOut`,
// then prints one line: how many works were graded and how many verified.
// Returns 0 when written, 1 when the class list or every input could not be
// read or an output could not be written (with the reason on stderr).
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
