// The teacher's grading of a class: works done through the real windows,
// handed in as session files and a report, some of them finished, one left
// half-way, one edited, one copied, one not a work at all; graded into a CSV
// table and a class sheet in PDF, both read back.
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "app/csv.h"
#include "app/gradecommand.h"
#include "model/assign.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "shell/stagelist.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "support/guitest.h"
#include "support/honestwork.h"
#include "support/programrun.h"

namespace {

constexpr char kDate[] = "2026-12-01";

// A student on a variant assigned by name who answers everything right; with
// `wrongFirst` one wrong answer to the first task comes first. The work stops
// once it reaches `stopAt` (kWorkFinished: it is done).
QJsonObject Work(const QString& student, bool wrongFirst, int stopAt = kWorkFinished) {
    const auto a = AssignVariant(student.toStdString(), kDate);
    EXPECT_TRUE(a.has_value());
    SetSessionStudent(student, kDate);
    SetSessionSeed(a->Seed);
    MainForm->StartVariant(a->Variant - 1);
    SetSessionStudent(QString(), QString());
    THonestWalk how;
    how.WrongFirst = wrongFirst;
    how.RunFrequency = false;
    how.StopAt = stopAt;
    return HonestWorkFromHere(how);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The rows of a graded table by the file name of each row.
std::map<QString, std::map<QString, QString>> RowsByFile(const QString& csv) {
    std::map<QString, std::map<QString, QString>> rows;
    QString error;
    const std::optional<TCsvTable> t = ReadCsvFile(csv, &error);
    EXPECT_TRUE(t.has_value()) << qPrintable(error);
    if (!t) return rows;
    const int file = t->Column("file");
    EXPECT_GE(file, 0);
    for (const QStringList& r : t->Rows) {
        std::map<QString, QString> row;
        for (int c = 0; c < t->Header.size(); ++c) row[t->Header[c]] = r.value(c);
        rows[QFileInfo(r.value(file)).fileName()] = row;
    }
    return rows;
}

using programrun::PdfText;

// Without white space: a line the layout wrapped reads as the line written.
QString Squashed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

using Grade = FormsTest;

}  // namespace

TEST_F(Grade, AFolderOfWorksGradesIntoATableAndAClassSheet) {
    const QString ivanov = "Иванов И. И., 101", petrov = "Петров П. П., 101",
                  sidorova = "Сидорова А. Б., 102";
    QTemporaryDir dir;
    const QString works = dir.filePath("работы");
    ASSERT_TRUE(QDir().mkpath(works));
    const QDir in(works);

    const QJsonObject a = Work(ivanov, true);
    ASSERT_TRUE(MainForm->SaveReport(in.filePath("a-ivanov.pdf")));
    const QJsonObject b = Work(petrov, true);
    ASSERT_TRUE(WriteSessionFile(in.filePath("b-petrov.json"), b));
    // The first task right at once, then left at the second.
    const QJsonObject c = Work(sidorova, false, 2);
    ASSERT_TRUE(WriteSessionFile(in.filePath("c-sidorova.json"), c));
    QJsonObject edited = a;
    const double seed = double(std::uint32_t(edited["seed"].toDouble()) + 1);
    edited["seed"] = seed;
    QJsonArray journal = edited["journal"].toArray();
    QJsonObject first = journal[0].toObject();
    first["seed"] = seed;
    journal[0] = first;
    edited["journal"] = journal;
    ASSERT_TRUE(WriteSessionFile(in.filePath("d-edited.json"), edited));
    ASSERT_TRUE(QFile::copy(in.filePath("b-petrov.json"), in.filePath("e-copy.json")));
    WriteBytes(in.filePath("f-junk.json"), "not a work");
    // Neither a report nor a session file by its name: not taken.
    WriteBytes(in.filePath("notes.txt"), "not a work either");

    // The list as a teacher might type the names; Petrov's variant is not his.
    const int ivanovVariant = a["variant"].toInt();
    const int petrovVariant = b["variant"].toInt();
    const int sidorovaVariant = c["variant"].toInt();
    ASSERT_EQ(ivanovVariant, AssignVariant(ivanov.toStdString(), kDate)->Variant);
    TCsvTable list;
    list.Header = QStringList{"name", "group", "variant"};
    list.Rows = {{"ИВАНОВ И.И.", "101", QString::number(ivanovVariant)},
                 {"Петров П П", "101", QString::number(petrovVariant % VariantCount() + 1)},
                 {"сидорова а. б.", "102", QString::number(sidorovaVariant)}};
    const QString classList = dir.filePath("class.csv");
    ASSERT_TRUE(WriteCsvFile(classList, list));

    const QString csv = dir.filePath("grades.csv"), pdf = dir.filePath("sheet.pdf");
    // A file that is no work could not be read: status 1.
    ASSERT_EQ(RunGradeCommand({works}, classList, csv, pdf), 1);

    auto rows = RowsByFile(csv);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.count("notes.txt"), 0u);
    const QStringList read{"a-ivanov.pdf", "b-petrov.json", "c-sidorova.json", "d-edited.json",
                           "e-copy.json"};
    for (const QString& f : read) {
        auto& r = rows[f];
        EXPECT_EQ(r["file"], in.filePath(f));
        for (int t = 1; t <= 4; ++t)
            EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d$")
                            .match(r[QStringLiteral("minutes_%1").arg(t)])
                            .hasMatch())
                << qPrintable(f) << " " << qPrintable(r[QStringLiteral("minutes_%1").arg(t)]);
    }

    // A student's row carries the list's own cells as they went in.
    auto& ra = rows["a-ivanov.pdf"];
    EXPECT_EQ(ra["name"], "ИВАНОВ И.И.");
    EXPECT_EQ(ra["group"], "101");
    EXPECT_EQ(ra["variant"], QString::number(ivanovVariant));
    EXPECT_EQ(ra["seed"], QString::number(std::uint32_t(a["seed"].toDouble())));
    EXPECT_EQ(ra["assigned"], "yes");
    EXPECT_EQ(ra["verified"], "yes");
    EXPECT_EQ(ra["tasks_done"], "4");
    EXPECT_EQ(ra["attempts_1"], "2");
    for (const char* s : {"attempts_3", "attempts_5", "attempts_7"}) EXPECT_EQ(ra[s], "1") << s;
    EXPECT_EQ(ra["status"], "finished");
    EXPECT_EQ(ra["started"], a["started"].toString());
    const QDateTime started = QDateTime::fromString(ra["started"], Qt::ISODate);
    const QDateTime finished = QDateTime::fromString(ra["finished"], Qt::ISODate);
    ASSERT_TRUE(started.isValid());
    ASSERT_TRUE(finished.isValid()) << qPrintable(ra["finished"]);
    EXPECT_TRUE(ra["finished"].endsWith('Z'));
    EXPECT_GE(finished, started);
    EXPECT_EQ(ra["same_as"], "");
    // One wrong answer to the first task: 20 for it, 25 for each of the others.
    EXPECT_EQ(ra["score"], "95");
    EXPECT_EQ(ra["rules"], QString::number(kRules));

    // Not the variant the list gave him: not verified, as --verify --class says.
    auto& rb = rows["b-petrov.json"];
    EXPECT_EQ(rb["name"], "Петров П П");
    EXPECT_EQ(rb["assigned"], "no");
    EXPECT_EQ(rb["verified"], "вариант и состояние генератора не те, что в списке группы");
    EXPECT_EQ(rb["score"], "");
    EXPECT_EQ(rb["status"], "finished");
    EXPECT_EQ(rb["same_as"], in.filePath("e-copy.json"));

    auto& rc = rows["c-sidorova.json"];
    EXPECT_EQ(rc["name"], "сидорова а. б.");
    EXPECT_EQ(rc["assigned"], "yes");
    EXPECT_EQ(rc["verified"], "yes");
    EXPECT_EQ(rc["score"], "25");
    EXPECT_EQ(rc["status"], "unfinished");
    EXPECT_EQ(rc["tasks_done"], "1");
    EXPECT_EQ(rc["attempts_1"], "1");
    EXPECT_EQ(rc["attempts_3"], "0");
    EXPECT_EQ(rc["finished"], "");
    EXPECT_FALSE(rc["started"].isEmpty());
    EXPECT_EQ(rc["same_as"], "");

    auto& rd = rows["d-edited.json"];
    EXPECT_EQ(rd["name"], "Иванов И. И.");
    EXPECT_NE(rd["verified"], "yes");
    EXPECT_FALSE(rd["verified"].isEmpty());
    EXPECT_EQ(rd["assigned"], "yes");
    // The seed changed, the tasks it would pose are not the ones answered.
    EXPECT_EQ(rd["same_as"], "");

    // A second file of Petrov's own work: the same answers, no one's copy.
    auto& re = rows["e-copy.json"];
    EXPECT_EQ(re["name"], "Петров П. П.");
    EXPECT_EQ(re["verified"], rb["verified"]);
    EXPECT_EQ(re["same_as"], in.filePath("b-petrov.json"));
    EXPECT_EQ(re["copy_of"], "");

    auto& rf = rows["f-junk.json"];
    EXPECT_EQ(rf["verified"], "это не отчёт и не файл сохранённой работы");
    for (const auto& [column, value] : rf)
        if (column != "verified" && column != "file") {
            EXPECT_EQ(value, "") << qPrintable(column);
        }

    // The sheet: every student, the share of each task done at the first
    // attempt (only Sidorova answered the first task right at once, all but
    // her reached the second and did it at once), the wrong answer the
    // honest works typed, and a student's own task with its answer. The
    // second file of Petrov's work counts once.
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = Squashed(PdfText(pdf));
    for (const char* name : {"Иванов И. И.", "Петров П. П.", "Сидорова А. Б."})
        EXPECT_TRUE(text.contains(Squashed(name))) << name;
    // Each work's own section once: none lost at a page's end, none twice.
    EXPECT_EQ(text.count(Squashed("— вариант")), 5);
    EXPECT_TRUE(text.contains(Squashed("С первой попытки: 1 из 4 (25 %)")));
    EXPECT_TRUE(text.contains(Squashed("С первой попытки: 3 из 4 (75 %)")));
    EXPECT_TRUE(text.contains(Squashed("0 — раз: 3")));
    const TExperiment& e = BuiltinVariant(ivanovVariant);
    const QJsonObject stage0 = a["stages"].toArray()[0].toObject();
    const QString event = stage0["task"].toObject()["event"].toString();
    ASSERT_EQ(event.size(), 1) << "the session's first task names its event";
    EXPECT_TRUE(text.contains(Squashed(QStringLiteral("P(%1) = %2")
                                           .arg(event)
                                           .arg(ProbabilityText(Prob(e, event[0].toLatin1()))))));
}

TEST_F(Grade, ManyCopiesNameEachOtherAndWhatCannotBeDoneFails) {
    const QJsonObject work = Work("Козлов К. К., 103", false);
    QTemporaryDir dir;
    const QString copies = dir.filePath("copies");
    ASSERT_TRUE(QDir().mkpath(copies));
    const QDir in(copies);
    constexpr int kCopies = 30;
    QStringList files;
    for (int i = 0; i < kCopies; ++i) {
        files << in.filePath(QStringLiteral("work-%1.json").arg(i, 2, 10, QChar('0')));
        ASSERT_TRUE(WriteSessionFile(files.back(), work));
    }
    // A file named that is not there gets its row too.
    const QString missing = dir.filePath("missing.json");
    // A list without variants says nothing about the assignment.
    TCsvTable list;
    list.Header = QStringList{"name", "group"};
    list.Rows = {{"Козлов К. К.", "103"}};
    const QString classList = dir.filePath("class.csv");
    ASSERT_TRUE(WriteCsvFile(classList, list));
    const QString csv = dir.filePath("grades.csv"), pdf = dir.filePath("sheet.pdf");
    // Without the list, one row per file; the file that is not there could not be read.
    ASSERT_EQ(RunGradeCommand({copies, missing}, QString(), csv, pdf), 1);

    QString error;
    const std::optional<TCsvTable> t = ReadCsvFile(csv, &error);
    ASSERT_TRUE(t.has_value()) << qPrintable(error);
    ASSERT_EQ(int(t->Rows.size()), kCopies + 1);
    const int file = t->Column("file"), sameAs = t->Column("same_as"),
              verified = t->Column("verified"), assigned = t->Column("assigned"),
              name = t->Column("name");
    ASSERT_TRUE(file >= 0 && sameAs >= 0 && verified >= 0 && assigned >= 0 && name >= 0);
    for (int i = 0; i < kCopies; ++i) {
        const QStringList& r = t->Rows[std::size_t(i)];
        // The folder's files in name order, then the file named after it.
        EXPECT_EQ(r[file], files[i]);
        EXPECT_EQ(r[verified], "yes");
        EXPECT_EQ(r[assigned], "");
        QStringList others = files;
        others.removeAt(i);
        EXPECT_EQ(r[sameAs].split("; "), others) << i;
    }
    const QStringList& last = t->Rows.back();
    EXPECT_EQ(last[file], missing);
    EXPECT_FALSE(last[verified].isEmpty());
    EXPECT_NE(last[verified], "yes");
    EXPECT_EQ(last[name], "");
    EXPECT_EQ(last[sameAs], "");
    // A sheet of many pages keeps every work's section, each once, and each
    // work's last task with it.
    const QString text = Squashed(PdfText(pdf));
    EXPECT_EQ(text.count(Squashed("Козлов К. К., 103 — вариант")), kCopies);
    EXPECT_EQ(text.count(Squashed(TaskNodeText(3))), kCopies + 1);

    // With the list, one row for its one student, the other files of the
    // same work beside the one graded, and the file not there after it.
    const QString perStudent = dir.filePath("per-student.csv");
    ASSERT_EQ(RunGradeCommand({copies, missing}, classList, perStudent, QString()), 1);
    const std::optional<TCsvTable> s = ReadCsvFile(perStudent, &error);
    ASSERT_TRUE(s.has_value()) << qPrintable(error);
    ASSERT_EQ(s->Rows.size(), 2u);
    const QStringList& kozlov = s->Rows[0];
    EXPECT_EQ(kozlov[s->Column("file")], files[0]);
    EXPECT_EQ(kozlov[s->Column("verified")], "yes");
    EXPECT_EQ(kozlov[s->Column("other_files")].split("; "), files.mid(1));
    EXPECT_EQ(kozlov[s->Column("copy_of")], "");
    EXPECT_EQ(s->Rows[1][s->Column("file")], missing);

    // Nothing readable: no table is written over an old one.
    const QString junkOnly = dir.filePath("junk");
    ASSERT_TRUE(QDir().mkpath(junkOnly));
    WriteBytes(QDir(junkOnly).filePath("x.json"), "{}");
    const QString none = dir.filePath("none.csv");
    EXPECT_EQ(RunGradeCommand({junkOnly}, QString(), none, QString()), 1);
    EXPECT_FALSE(QFile::exists(none));
    // An output that cannot be written, a class list that is not there.
    EXPECT_EQ(RunGradeCommand({copies}, QString(), dir.filePath("no/such/folder/g.csv"), QString()),
              1);
    EXPECT_EQ(RunGradeCommand({copies}, QString(), csv, dir.filePath("no/such/folder/s.pdf")), 1);
    EXPECT_EQ(RunGradeCommand({copies}, dir.filePath("no-class.csv"), csv, QString()), 1);
}
