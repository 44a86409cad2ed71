#pragma once
// The command line of the program. It is read before the program makes its
// one application object, whose kind it decides (none of the windows for the
// teacher's commands, a plain QCoreApplication to print --help, --version or
// what is wrong with a bad option, which then answer without a display).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/experiment.h"

struct CommandLine {
    // The language to start in ("ru" or "en"), decided from --lang, the
    // environment, the saved choice and the locale.
    QString Language;
    std::optional<int> Variant;  // 1..VariantCount()
    // A teacher's variant file to start the lab on (--variant-file), read
    // and checked before any window opens.
    QString VariantFile;
    TExperimentPtr VariantFromFile;
    // The teacher's commands on variant files.
    std::optional<int> ExportVariant;
    QString CheckVariant;
    bool Json = false;
    // The variants --assign hands out: files, and "builtin" for the
    // built-ins beside them.
    QStringList AssignVariants;
    // --assign --vary: parameters drawn per student, each code bound as varied.
    bool Vary = false;
    std::optional<std::uint32_t> Seed;
    // The student a variant is assigned to, as typed, and the date of the
    // assignment (YYYY-MM-DD; today when not given).
    QString Student;
    QString Date;
    // The lab report to write without opening the windows, from a saved session.
    QString ReportFile;
    QString SessionFile;
    // The teacher's check of handed-in works (reports or session files).
    bool Verify = false;
    QStringList VerifyFiles;
    // The answer key, of every variant or of --variant's, or (with --student
    // and --code) that student's own.
    bool Key = false;
    // The code of a class list that gives --student's variant and seed.
    QString Code;
    // Variants for a class list, and the grading of handed-in works: their
    // inputs and outputs.
    QString AssignList;
    bool Grade = false;
    QStringList GradeInputs;
    QString ClassList;
    QString CsvOut;
    QString PdfOut;
    // --grade's points per task by the attempts used (empty: the default),
    // and the folder its reports are written anew to.
    std::vector<int> Points;
    QString ReportsDir;
    // A saved work to open in the window at start (a session file, a copy or
    // a report PDF), as "Открыть работу…" opens it: `problab FILE`, which is
    // how a file manager starts the program on one. The path made absolute.
    QString OpenFile;
};

struct ParsedCommandLine {
    // False: the program ends at once with ExitCode, after printing Output to
    // standard output and Errors to standard error.
    bool Run = true;
    int ExitCode = 0;
    QString Output;
    QString Errors;
    CommandLine Options;
};

// The exit status of a command line that cannot be used.
constexpr int kUsageError = 2;

// Reads the arguments (the program's name first). With an application object
// it installs the translators of the language decided, so that the help and
// the errors are in it; without one it only decides the language (the texts
// are then Russian) and needs no Qt object at all.
ParsedCommandLine ParseCommandLine(const QStringList& arguments, const QString& today);

// What the options ask of the windows, once they exist: the seed, the
// student's variant (and seed) or the variant to start on.
void ApplyCommandLine(const CommandLine& options);
