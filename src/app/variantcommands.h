#pragma once
// The teacher's commands on variant files: writing a built-in as a file to
// start from, checking a file and printing what it derives, and reading the
// files a work or a class is to be given.

#include <QString>
#include <QStringList>

#include "model/experiment.h"

// The experiment of a variant file, or null with every error said in
// `errors` ("FILE:LINE: what", one a line, in the language on screen).
TExperimentPtr ReadVariantFile(const QString& path, QString* errors);

// --export-variant N: the built-in's file on standard output; 0, or 2 for
// a number that is not one.
int RunExportVariant(int number);
// --check-variant FILE [--json]: what the file derives, or its errors and 2.
int RunCheckVariant(const QString& path, bool json);
// The derivation in the form --check-variant --json prints.
QString DerivedJson(const TExperiment& e);

// The tables --assign deals a class: each table the numbers of variants
// that share their answers. Without files, the built-ins' groups; with
// them, their groups (as the files declare them), and the built-ins' too
// where "builtin" is among them. Each file's variant is known by its number,
// which a code carries: numbers must differ and fit a code. `fileOf` gives
// each teacher's number its file. Error says why when the files cannot be
// dealt (the tables are then not to be used).
struct TAssignTables {
    std::vector<std::vector<int>> Tables;
    std::vector<std::pair<int, QString>> FileOf;
    QString Error;
};
TAssignTables AssignTables(const QStringList& files);
