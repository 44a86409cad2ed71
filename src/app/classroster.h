#pragma once
// A class list as the teacher's commands read it: the teacher's own list
// (as a spreadsheet saved it) for --assign, or the list --assign wrote for
// --verify --class and --grade --class. One reading and one matching of a
// work to its student, so that the two checks always agree.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/csv.h"
#include "model/classlist.h"
#include "model/labwork.h"

struct TClassList {
    TCsvTable Table;  // the cells as read, every row as long as the header
    TCsvFormat Format;
    // The columns (-1 where the list has none). The name may be two or three
    // columns (Фамилия, Имя, Отчество), joined with spaces.
    std::vector<int> NameColumns;
    int Group = -1, Id = -1, Email = -1, Variant = -1, Seed = -1, Code = -1, Rules = -1,
        Student = -1;
    // One per row of the table, in its order; rows without a name are kept
    // (they are the teacher's rows) with an empty name.
    std::vector<TRosterEntry> Entries;
    // The entries as the match of a work to its row reads them.
    std::optional<TRosterIndex> Index;
    // The rules the class's works are judged by: the list's `rules` column,
    // or those of every work begun now.
    int ClassRules = kRules;
    // The list's `variant_file` column (-1 without one), and the folder of
    // the list, where the teacher's files it names are looked for.
    int VariantFile = -1;
    QString Folder;
    QString Name(int row) const;
};

// Reads the list at `path`; nothing, with a message that names the list and
// what is wrong (its encoding, its separator, the columns it has), when it
// cannot be used.
std::optional<TClassList> ReadClassList(const QString& path, QString* error);

// A verified work against the class: its row (by MatchStudent), and why it
// is not that student's assigned work, empty when it is. A work of a varied
// code of a teacher's file must be on the variant that file (found by its
// name in `variant_file`, in the list's folder) draws for the code.
struct TClassFit {
    int Row = -1;
    QString Reason;
};
TClassFit FitToClass(const TClassList& list, const TLabWork& work);
