// A class from the teacher's list to the gradebook: names that fold alike
// assigned, worked through the real windows with their codes, verified and
// graded as their own; lists as spreadsheets save them; the table a
// gradebook takes; and the alterations the sheet must catch or mark.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "app/classcommands.h"
#include "app/classroster.h"
#include "app/csv.h"
#include "app/gradecommand.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/workfacts.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"
#include "shell/verify.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "support/guitest.h"
#include "support/honestwork.h"
#include "support/programrun.h"

namespace {

using programrun::Program;
using programrun::RunProgram;
using programrun::TRun;

// The student answers every task right, the first one after one wrong
// value. The work is said to have begun `minutes` ago, with the journal's
// clock going half a minute an entry: the pace of a student.
QJsonObject WorkFromCode(const QString& student, const QString& code) {
    BeginFromCode(student, code);
    TLabWork& w = MainForm->Work;
    EXPECT_TRUE(w.Chosen());
    auto ms = std::make_shared<std::int64_t>(w.Journal.empty() ? 0 : w.Journal.back().Ms);
    w.Clock = [ms] { return *ms += 30000; };
    w.Started =
        QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(Qt::ISODate).toStdString();
    THonestWalk how;
    how.RunFrequency = false;
    return HonestWorkFromHere(how);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text in Windows-1251, as a Russian spreadsheet saves it.
QByteArray Cp1251(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out += char(u);
        else if (u >= 0x410 && u <= 0x44F)
            out += char(0xC0 + (u - 0x410));
        else if (u == 0x401)
            out += char(0xA8);
        else if (u == 0x451)
            out += char(0xB8);
        else
            ADD_FAILURE() << "no such letter in cp1251";
    }
    return out;
}

TCsvTable ReadTable(const QString& path) {
    QString error;
    const std::optional<TCsvTable> t = ReadCsvFile(path, &error);
    EXPECT_TRUE(t.has_value()) << qPrintable(error);
    return t.value_or(TCsvTable{});
}

using ClassGrade = FormsTest;

}  // namespace

TEST_F(ClassGrade, StudentsWhoseNamesFoldAlikeVerifyAndGradeAsTheirOwn) {
    QTemporaryDir dir;
    const QString list = dir.filePath("class.csv");
    WriteBytes(list,
               "name,group,email\n"
               "\"Алексеев Артём\",ПМ-21,a1@x.ru\n"
               "\"Алексеев Артем\",ПМ-22,a2@x.ru\n"
               "\"Воробьёв Пётр\",ПМ-21,v1@x.ru\n"
               "\"Воробьев Петр\",ПМ-21,v2@x.ru\n"
               "\"Иванов И. И.\",ПМ-21,i1@x.ru\n"
               "\"Иванов И.И.\",ПМ-21,i2@x.ru\n");
    const QString codes = dir.filePath("codes.csv");
    const TRun assign = RunProgram({"--assign", list, "--date", "2026-12-01", "--csv", codes});
    ASSERT_EQ(assign.status, 0) << qPrintable(assign.err);
    // The pairs the folding would take for one student are named; the two
    // Алексеевы are told apart by their groups already.
    EXPECT_TRUE(
        assign.err.contains("строка 4 «Воробьёв Пётр, ПМ-21» и строка 5 «Воробьев Петр, "
                            "ПМ-21»"))
        << qPrintable(assign.err);
    EXPECT_TRUE(
        assign.err.contains("строка 6 «Иванов И. И., ПМ-21» и строка 7 «Иванов И.И., ПМ-21»"))
        << qPrintable(assign.err);
    EXPECT_FALSE(assign.err.contains("Алексеев")) << qPrintable(assign.err);

    const TCsvTable t = ReadTable(codes);
    ASSERT_EQ(t.Rows.size(), 6u);
    const int code = t.Column("code"), student = t.Column("student"), email = t.Column("email");
    ASSERT_TRUE(code >= 0 && student >= 0 && email >= 0);
    // Neither of a pair opens the other's code.
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j)
            EXPECT_EQ(OpenCode(t.Rows[i][code].toStdString(), t.Rows[j][student].toStdString())
                          .has_value(),
                      i == j)
                << i << " " << j;

    const QString works = dir.filePath("works");
    ASSERT_TRUE(QDir().mkpath(works + "/sub"));
    QStringList files;
    for (std::size_t i = 0; i < 6; ++i) {
        // Handed in as they come: some in a subfolder.
        files << QStringLiteral("%1/%2%3.json").arg(works, i % 2 ? "sub/" : "").arg(i);
        ASSERT_TRUE(
            WriteSessionFile(files.back(), WorkFromCode(t.Rows[i][student], t.Rows[i][code])));
    }

    const TRun verify = RunProgram(QStringList{"--verify", "--class", codes} + files);
    EXPECT_EQ(verify.status, 0) << qPrintable(verify.out);
    for (std::size_t i = 0; i < 6; ++i) {
        const QStringList& r = t.Rows[i];
        EXPECT_TRUE(verify.out.contains(QStringLiteral("%1: проверено — %2, %3, вариант %4\n")
                                            .arg(files[int(i)], r[student].section(", ", 0, 0),
                                                 r[t.Column("group")], r[t.Column("variant")])))
            << qPrintable(verify.out);
    }

    const QString grades = dir.filePath("grades.csv");
    ASSERT_EQ(RunGradeCommand({works}, codes, grades, QString()), 0);
    const TCsvTable g = ReadTable(grades);
    ASSERT_EQ(g.Rows.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const QStringList& r = g.Rows[i];
        EXPECT_EQ(r[g.Column("file")], files[int(i)]) << i;
        EXPECT_EQ(r[g.Column("verified")], "yes") << i;
        EXPECT_EQ(r[g.Column("assigned")], "yes") << i;
        EXPECT_EQ(r[g.Column("email")], t.Rows[i][email]) << i;
        EXPECT_EQ(r[g.Column("check")], "") << i;
        // Nobody copied from anybody: six works of six seeds.
        EXPECT_EQ(r[g.Column("same_as")], "") << i;
    }
}

TEST_F(ClassGrade, AListSavedByARussianSpreadsheetGoesToTheGradebookWithItsEmails) {
    QTemporaryDir dir;
    const QString list = dir.filePath("список.csv");
    WriteBytes(list, Cp1251("ФИО;Группа;email\r\n"
                            "Яковлева Яна;ПМ-21;ya@x.ru\r\n"
                            "=Ёлкин Ёж;ПМ-21;yo@x.ru\r\n"
                            "Щукин Щ. Щ.;ПМ-21;sh@x.ru\r\n"));
    const QString codes = dir.filePath("codes.csv");
    ASSERT_EQ(RunAssignCommand(list, "2026-12-01", codes, QString()), 0);
    const TCsvTable t = ReadTable(codes);
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Header.mid(0, 3), (QStringList{"ФИО", "Группа", "email"}));
    EXPECT_EQ(t.Rows[0][0], "Яковлева Яна");
    EXPECT_EQ(t.Rows[1][0], "=Ёлкин Ёж");
    EXPECT_EQ(t.Rows[1][t.Column("name")], "=Ёлкин Ёж");
    EXPECT_EQ(t.Rows[2][2], "sh@x.ru");
    {
        // Written for a spreadsheet: UTF-8 with its mark, the formula-looking name quoted.
        QFile f(codes);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.contains("\r\n'=Ёлкин Ёж,"));
    }

    // Yakovleva hands in her work; the others hand in nothing.
    const int student = t.Column("student"), code = t.Column("code");
    const QString works = dir.filePath("works");
    ASSERT_TRUE(QDir().mkpath(works));
    ASSERT_TRUE(
        WriteSessionFile(works + "/ya.json", WorkFromCode(t.Rows[0][student], t.Rows[0][code])));
    const QString grades = dir.filePath("grades.csv");
    ASSERT_EQ(RunGradeCommand({works}, codes, grades, dir.filePath("sheet.pdf"), {{10, 5}, {}}), 0);
    const TCsvTable g = ReadTable(grades);
    ASSERT_EQ(g.Rows.size(), 3u);
    EXPECT_EQ(g.Rows[0][g.Column("email")], "ya@x.ru");
    EXPECT_EQ(g.Rows[0][g.Column("verified")], "yes");
    // Two attempts at the first task (5), one at each of the others (10).
    EXPECT_EQ(g.Rows[0][g.Column("score")], "35");
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(g.Rows[i][g.Column("status")], "missing") << i;
        EXPECT_EQ(g.Rows[i][g.Column("score")], "") << i;
        EXPECT_EQ(g.Rows[i][g.Column("file")], "") << i;
    }
    EXPECT_EQ(g.Rows[1][g.Column("email")], "yo@x.ru");
    EXPECT_EQ(g.Rows[1][0], "=Ёлкин Ёж");

    // Bytes that are neither UTF-8 nor cp1251 are refused, with the encodings named.
    WriteBytes(dir.filePath("bad.csv"), "name\n\x98\x98\n");
    TRun bad = RunProgram({"--assign", dir.filePath("bad.csv"), "--csv", dir.filePath("x.csv")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("не в UTF-8 и не в cp1251")) << qPrintable(bad.err);
    // A list whose header has no name says what it read and how.
    WriteBytes(dir.filePath("noname.csv"), "Студент группы;Группа\nИванов;1\n");
    bad = RunProgram({"--assign", dir.filePath("noname.csv"), "--csv", dir.filePath("x.csv")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("Студент группы | Группа")) << qPrintable(bad.err);
    EXPECT_TRUE(bad.err.contains("разделитель — точка с запятой")) << qPrintable(bad.err);
}

TEST_F(ClassGrade, CopiesRenamedWorksAndStretchedTimesAreMarkedAndHonestWorksAreNot) {
    QTemporaryDir dir;
    const std::vector<TAssigned> assigned =
        AssignClass({{"Орлов О. О.", "101"}, {"Попова П. П.", "101"}}, "2026-12-01");
    TCsvTable list;
    list.Header = {"name", "group", "variant", "seed", "code", "rules", "student"};
    for (const TAssigned& a : assigned)
        list.Rows.push_back({QString::fromStdString(a.Name), QString::fromStdString(a.Group),
                             QString::number(a.Variant), QString::number(a.Seed),
                             QString::fromStdString(a.Code), QString::number(kRules),
                             QString::fromStdString(a.TypeAs + ", " + a.Group)});
    const QString codes = dir.filePath("codes.csv");
    ASSERT_TRUE(WriteCsvFile(codes, list));
    const QString works = dir.filePath("works");
    ASSERT_TRUE(QDir().mkpath(works));
    const QJsonObject orlov = WorkFromCode(list.Rows[0][6], list.Rows[0][4]);
    ASSERT_TRUE(WriteSessionFile(works + "/a-orlov.json", orlov));

    // Popova's copy of Orlov's work, her name put in and a note added.
    QJsonObject copy = orlov;
    QJsonObject popova = copy["student"].toObject();
    popova["name"] = "Попова П. П.";
    copy["student"] = popova;
    QJsonArray journal = copy["journal"].toArray();
    QJsonObject first = journal[0].toObject();
    first["student"] = popova;
    journal[0] = first;
    journal.append(QJsonObject{{"kind", "note"}, {"ms", journal.last()["ms"]}, {"text", "x"}});
    copy["journal"] = journal;
    ASSERT_TRUE(WriteSessionFile(works + "/b-popova.json", copy));

    // Orlov's work opened in the program and handed in under Popova's name.
    ASSERT_TRUE(MainForm->RestoreSession(orlov));
    TStudent asPopova;
    asPopova.Name = "Попова П. П.";
    asPopova.Group = "101";
    MainForm->Work.ChangeStudent(asPopova);
    ASSERT_TRUE(WriteSessionFile(works + "/c-renamed.json", MainForm->SessionState()));

    // A work a script made in a moment, its times stretched to look like a student's.
    QJsonObject stretched = orlov;
    stretched["started"] = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODate);
    journal = stretched["journal"].toArray();
    for (int i = 0; i < journal.size(); ++i) {
        QJsonObject e = journal[i].toObject();
        e["ms"] = e["ms"].toDouble() * 1000;
        journal[i] = e;
    }
    stretched["journal"] = journal;
    ASSERT_TRUE(WriteSessionFile(works + "/d-stretched.json", stretched));

    const QString grades = dir.filePath("grades.csv");
    const QString reports = dir.filePath("reports");
    ASSERT_EQ(RunGradeCommand({works}, QString(), grades, QString(), {{}, reports}), 0);
    // Each verified work's report written anew from its record, under its
    // student's name, none over another.
    const QStringList written = QDir(reports).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    EXPECT_EQ(written.size(), 4);
    EXPECT_TRUE(
        written.contains("Орлов-ОО-101-вариант-" + QString::number(assigned[0].Variant) + ".pdf"))
        << qPrintable(written.join(" "));
    QStringList paths;
    for (const QString& f : written) {
        paths << QDir(reports).filePath(f);
        const TWorkCheck c = CheckWorkFile(paths.back());
        EXPECT_EQ(c.status, TWorkCheck::Status::Verified) << qPrintable(f + c.reason);
    }
    // Their pages are their records' too.
    const TRun again = RunProgram(QStringList{"--verify"} + paths);
    EXPECT_EQ(again.status, 0) << qPrintable(again.out);
    std::map<QString, std::map<QString, QString>> rows;
    const TCsvTable g = ReadTable(grades);
    for (const QStringList& r : g.Rows) {
        std::map<QString, QString>& row = rows[QFileInfo(r[g.Column("file")]).fileName()];
        for (int c = 0; c < g.Header.size(); ++c) row[g.Header[c]] = r[c];
    }
    ASSERT_EQ(rows.size(), 4u);
    auto& a = rows["a-orlov.json"];
    EXPECT_EQ(a["copy_of"], "");
    EXPECT_EQ(a["check"], "");
    EXPECT_EQ(a["begun_as"], "");
    EXPECT_TRUE(a["same_as"].contains("b-popova.json")) << qPrintable(a["same_as"]);
    auto& b = rows["b-popova.json"];
    EXPECT_EQ(b["copy_of"], works + "/a-orlov.json");
    auto& c = rows["c-renamed.json"];
    EXPECT_EQ(c["begun_as"], "Орлов О. О., 101");
    EXPECT_EQ(c["copy_of"], works + "/a-orlov.json");
    auto& d = rows["d-stretched.json"];
    EXPECT_EQ(d["check"], "проверить лично: журнал длится дольше, чем прошло до сохранения");

    // Against the class list, neither Popova's file is her work.
    const QString classGrades = dir.filePath("class-grades.csv");
    ASSERT_EQ(RunGradeCommand({works}, codes, classGrades, QString()), 3);
    const TCsvTable cg = ReadTable(classGrades);
    ASSERT_GE(cg.Rows.size(), 2u);
    EXPECT_EQ(cg.Rows[0][cg.Column("verified")], "yes");
    EXPECT_EQ(cg.Rows[1][cg.Column("name")], "Попова П. П.");
    EXPECT_NE(cg.Rows[1][cg.Column("verified")], "yes");
    const TRun verify = RunProgram(
        {"--verify", "--class", codes, works + "/b-popova.json", works + "/c-renamed.json"});
    EXPECT_EQ(verify.status, 3);
    EXPECT_FALSE(verify.out.contains("проверено —")) << qPrintable(verify.out);
}
