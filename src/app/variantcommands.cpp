/*
 * Turns variant files into experiments and serves the teacher's commands built on them. A file
 * goes through ReadVariantFile, which limits what is read before LoadVariant parses it;
 * AssignTables and RunCheckVariant both start from its result, while the export command prints a
 * built-in's source directly. Results go to standard output and complaints to standard error, with
 * 2 as the exit status of a refused request. Messages are translated when they are made, so the
 * translators must be installed before any of these functions is called.
 */
#include "app/variantcommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>

#include "model/classlist.h"
#include "model/relations.h"
#include "model/variantdraw.h"
#include "model/variantfile.h"

namespace {

// Written as UTF-8 whatever the locale, and flushed so that the text is out before the command
// returns.
void Print(std::FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

// The template is translated before its arguments are put in: translations are looked up by the
// unfilled text, and a filled one would not be found.
QString Said(const TMessage& m) {
    QString text = QCoreApplication::translate("Variant", m.Template.c_str());
    std::vector<std::string> args = m.Args;
    return QString::fromStdString(TMessage::Fill(text.toStdString(), args));
}

QString Fraction(const TExact& p) {
    return QString::fromStdString(p.Text());
}

// For people: 0 and 1 as such.
QString Shown(const TExact& p) {
    return p.Den == 1 ? QString::number(p.Num) : Fraction(p);
}

}  // namespace

// `errors` may be null when the caller needs no reason; on success it is left as it was.
TExperimentPtr ReadVariantFile(const QString& path, QString* errors) {
    const auto fail = [&](const QString& why) -> TExperimentPtr {
        if (errors) *errors = QStringLiteral("%1: %2").arg(path, why);
        return nullptr;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QCoreApplication::translate("VariantCommands", "нет такого файла"));
    // A regular file of a size a variant can have, never a device or a pipe.
    if (!info.isFile())
        return fail(QCoreApplication::translate("VariantCommands", "это не обычный файл"));
    if (info.size() > 1000000)
        return fail(QCoreApplication::translate("VariantCommands", "файл больше 1 МБ"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("VariantCommands", "файл не читается: %1")
                        .arg(file.errorString()));
    // The read has its own bound, since the file may have grown after its size was looked at: at
    // most one byte over the limit is ever taken into memory.
    const QByteArray bytes = file.read(1000001);
    const TVariantLoad l = LoadVariant(bytes.toStdString(), info.fileName().toStdString());
    if (l.Experiment) return l.Experiment;
    if (errors) {
        QStringList lines;
        for (const TVariantError& e : l.Errors)
            lines << QStringLiteral("%1:%2: %3").arg(path).arg(e.Line).arg(Said(e.What));
        *errors = lines.join(QChar('\n'));
    }
    return nullptr;
}

// Stops at the first file that cannot be dealt. The tables gathered up to then stay in the result,
// so a caller must look at Error before using them.
TAssignTables AssignTables(const QStringList& files) {
    TAssignTables out;
    if (files.isEmpty()) {
        out.Tables = BuiltinGroups();
        return out;
    }
    // Holds positions in out.Tables rather than references, which would dangle when the vector
    // grows. Built-in tables are not entered here, so a file's group never joins one of them.
    std::map<QString, std::size_t> byGroup;
    std::map<int, QString> numbers;
    for (const QString& f : files) {
        // The word stands for the built-in variants and is not opened as a path; a file of that
        // very name has to be given another way, such as ./builtin.
        if (f == QLatin1String("builtin")) {
            for (const std::vector<int>& g : BuiltinGroups()) {
                out.Tables.push_back(g);
                for (int n : g) numbers[n] = f;
            }
            continue;
        }
        QString errors;
        const TExperimentPtr e = ReadVariantFile(f, &errors);
        if (!e) {
            out.Error = errors;
            return out;
        }
        const int number = e->Number;
        if (number < 1 || number > kMaxCodeVariant) {
            out.Error = QCoreApplication::translate(
                            "VariantCommands",
                            "%1: для --assign у варианта должен быть номер от 1 до %2 "
                            "(ключ «number»): его несёт код студента")
                            .arg(f)
                            .arg(kMaxCodeVariant);
            return out;
        }
        // Looks through the whole list, not only the part already read, so a clash is found even
        // when "builtin" comes after the file. Without that word a file may take a built-in's
        // number.
        if (files.contains(QStringLiteral("builtin")) && number <= VariantCount()) {
            out.Error = QCoreApplication::translate("VariantCommands",
                                                    "%1: номер %2 — номер встроенного варианта")
                            .arg(f)
                            .arg(number);
            return out;
        }
        // Every number belongs to one source, because a student's code carries the number alone
        // and could not tell two files apart.
        if (numbers.count(number)) {
            out.Error = QCoreApplication::translate("VariantCommands", "%1: номер %2 уже у %3")
                            .arg(f)
                            .arg(number)
                            .arg(numbers[number]);
            return out;
        }
        numbers[number] = f;
        out.FileOf.push_back({number, f});
        // A file that names no group gets one made from its number, "#7" for number 7; as numbers
        // differ, two such files never share a table. Files numbered 5, 6 and 7, where 5 and 7
        // declare the same group and 6 none, give the tables {5, 7} and {6}.
        const QString group =
            e->Group.empty() ? QStringLiteral("#%1").arg(number) : QString::fromStdString(e->Group);
        const auto it = byGroup.find(group);
        if (it == byGroup.end()) {
            byGroup[group] = out.Tables.size();
            out.Tables.push_back({number});
        } else {
            out.Tables[it->second].push_back(number);
        }
    }
    return out;
}

int RunExportVariant(int number) {
    if (number < 1 || number > VariantCount()) {
        Print(stderr, QStringLiteral("problab: ") +
                          QCoreApplication::translate(
                              "VariantCommands", "--export-variant: нет варианта %1 (от 1 до %2)")
                              .arg(number)
                              .arg(VariantCount()) +
                          QChar('\n'));
        return 2;
    }
    Print(stdout, QString::fromStdString(BuiltinSource(number)));
    return 0;
}

// Probabilities go in as text, not JSON numbers, so that a fraction such as 1/3 stays exact for
// whoever reads it.
QString DerivedJson(const TExperiment& e) {
    QJsonObject events, pairs;
    QJsonArray implies, incompatible, independent;
    // The outer loop runs to F for the sake of the single events; for F the inner loop starts past
    // its end and adds no pair. Each pair is therefore named once, in letter order: AB, never BA.
    for (char x = 'A'; x <= 'F'; ++x) {
        events.insert(QString(QChar(x)), Fraction(ExactProb(e, x)));
        for (char y = char(x + 1); y <= 'F'; ++y) {
            const QString xy = QString(QChar(x)) + QChar(y);
            pairs.insert(xy, Fraction(ExactProb(e, x, y)));
            if (AreIncompatible(e, x, y)) incompatible.append(xy);
            if (AreIndependent(e, x, y)) independent.append(xy);
        }
    }
    // Inclusions is read in steps of three characters: the first two are the letters of the
    // events, the third is passed over. The bound wants all three, so a last entry without its
    // third character would be dropped.
    for (std::size_t i = 0; i + 2 < e.Inclusions.size(); i += 3)
        implies.append(QString::fromLatin1(e.Inclusions.substr(i, 2).c_str()));
    QJsonObject o{{QStringLiteral("events"), events},
                  {QStringLiteral("pairs"), pairs},
                  {QStringLiteral("implies"), implies},
                  {QStringLiteral("incompatible"), incompatible},
                  {QStringLiteral("independent"), independent}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

int RunCheckVariant(const QString& path, bool json) {
    QString errors;
    const TExperimentPtr e = ReadVariantFile(path, &errors);
    if (!e) {
        Print(stderr, errors + QChar('\n'));
        return 2;
    }
    // Every combination of the parameters must pose the tasks, not only the
    // defaults the file reads with.
    QString combinations;
    // Done before anything is printed to standard output, and in the JSON form too, so a file that
    // fails for some parameters gives no derivation at all.
    if (HasParameters(e->Source)) {
        const TParamCheck check = CheckParameters(e->Source, path.toStdString());
        if (!check.Failing.empty()) {
            QStringList lines;
            for (const TVariantError& err : check.Errors)
                lines << QStringLiteral("%1:%2: %3").arg(path).arg(err.Line).arg(Said(err.What));
            Print(stderr, QCoreApplication::translate("VariantCommands",
                                                      "%1: с числами %2 вариант не читается:")
                                  .arg(path, QString::fromStdString(check.Failing)) +
                              QChar('\n') + lines.join(QChar('\n')) + QChar('\n'));
            return 2;
        }
        // When fewer combinations were tried than there are, the line gives both counts, so that a
        // partial check is not read as a full one.
        combinations =
            check.Checked == check.Combinations
                ? QCoreApplication::translate("VariantCommands",
                                              "Параметры: проверены все сочетания (%1)")
                      .arg(check.Checked)
                : QCoreApplication::translate("VariantCommands",
                                              "Параметры: проверены первые %1 сочетаний из %2")
                      .arg(check.Checked)
                      .arg(check.Combinations);
    }
    // Only the JSON goes out here; the line about the combinations is left out, as it would make
    // the output unreadable to a JSON parser.
    if (json) {
        Print(stdout, DerivedJson(*e));
        return 0;
    }
    const TOutcomes& space = e->Outcomes;
    QString t = QCoreApplication::translate("VariantCommands", "%1: вариант читается").arg(path) +
                QChar('\n');
    if (!combinations.isEmpty()) t += combinations + QChar('\n');
    t += QCoreApplication::translate("VariantCommands", "Исходов: %1, их общий вес %2%3")
             .arg(space.Items.size())
             .arg(space.Total)
             .arg(space.EquallyLikely
                      ? QCoreApplication::translate("VariantCommands", " (равновозможные)")
                      : QString()) +
         QChar('\n');
    for (char x = 'A'; x <= 'F'; ++x)
        t += QStringLiteral("P(%1) = %2\n").arg(QChar(x)).arg(Shown(ExactProb(*e, x)));
    // The outer loop may end at E, since F has no later partner: 5 + 4 + 3 + 2 + 1 = 15 pairs.
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = char(x + 1); y <= 'F'; ++y)
            t += QStringLiteral("P(%1%2) = %3\n")
                     .arg(QChar(x))
                     .arg(QChar(y))
                     .arg(Shown(ExactProb(*e, x, y)));
    QStringList implies, incompatible, independent;
    // Same three-character steps as in DerivedJson; the first letter is the event contained in the
    // second.
    for (std::size_t i = 0; i + 2 < e->Inclusions.size(); i += 3)
        implies << QStringLiteral("%1 ⊂ %2").arg(QChar(e->Inclusions[i]),
                                                 QChar(e->Inclusions[i + 1]));
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = char(x + 1); y <= 'F'; ++y) {
            const QString xy = QString(QChar(x)) + QChar(y);
            if (AreIncompatible(*e, x, y)) incompatible << xy;
            if (AreIndependent(*e, x, y)) independent << xy;
        }
    // This line and the two after it are printed even when their lists are empty, with nothing
    // after the label, so the teacher sees that none were found.
    t += QCoreApplication::translate("VariantCommands", "Включения: %1")
             .arg(implies.join(QStringLiteral(", "))) +
         QChar('\n');
    t += QCoreApplication::translate("VariantCommands", "Несовместные пары: %1")
             .arg(incompatible.join(QStringLiteral(", "))) +
         QChar('\n');
    t += QCoreApplication::translate("VariantCommands", "Независимые пары: %1")
             .arg(independent.join(QStringLiteral(", "))) +
         QChar('\n');
    Print(stdout, t);
    return 0;
}
