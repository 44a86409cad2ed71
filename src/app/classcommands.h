#pragma once
// What a teacher runs without a window: the check of handed-in works and the
// answer key.

#include <QString>
#include <QStringList>
#include <memory>

// Checks each file (a report's pages against its record too) and prints one
// line for it, "FILE: проверено — Иванов И. И., ПМ-21, вариант 7" or "FILE:
// не проверено: <why>", in the language on screen. Returns 0 when every
// file is verified, 3 when any is not, 1 when a file cannot be read.
// With `classList` (a class list as --assign writes it), a verified work
// must also be its student's: matched to its row (FitToClass), with the
// list's variant, seed and rules.
int RunVerifyCommand(const QStringList& files, const QString& classList = QString());

// Prints each variant's probabilities, inclusions, incompatible and
// independent pairs (only `variant`'s when not 0). Returns 0.
int RunKeyCommand(int variant);
// The key of the student `student` (name and group as typed with the code)
// whose code is `code`: of the variant drawn for them where the code is
// varied, of the code's variant (`file`'s for a teacher's file) otherwise.
// Returns 0, or 2 with a message when the code does not open for the name.
struct TExperiment;
int RunStudentKeyCommand(const QString& student, const QString& code,
                         const std::shared_ptr<const TExperiment>& file = nullptr);
// The key of one student as a class sheet or the command prints it: the
// student, what their parameters are, and the key. Empty when the code
// does not open for them.
QString StudentKeyText(const QString& student, const QString& code,
                       const std::shared_ptr<const TExperiment>& file = nullptr);

// Gives each student of the class list at `list` (ReadClassList) a variant, a
// seed and a code for the date, and writes them to the CSV `csv` (the list's
// own columns, then name, group, variant, seed, code, rules and student: what
// to type with the code) and, when `pdf` is given, a handout of one slip per
// student. Rows the folding of names would confuse are named on stderr.
// `variantFiles` are the teacher's variant files to hand out (with "builtin"
// for the built-ins beside them); the CSV then says each student's file in
// `variant_file`. Returns 0, 1 with a message, or 2 when a variant file
// cannot be dealt.
// With `vary`, each student's numbers are drawn (VaryAssignment): the codes
// are bound as varied and the CSV says what was drawn in `parameters`.
int RunAssignCommand(const QString& list, const QString& date, const QString& csv,
                     const QString& pdf, const QStringList& variantFiles = {}, bool vary = false);

// Whether the file begins as a PDF does.
bool IsPdfFile(const QString& path);

// The answer key of one variant, as the command prints it.
QString AnswerKeyText(int variant);
QString AnswerKeyText(const TExperiment& e, int variant);
