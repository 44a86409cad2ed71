// A teacher's variant from start to grade: the file read as --variant-file
// reads it, worked through the real windows, handed in as a report, then
// verified and graded by the program in a clean data folder where the file
// no longer exists; the work resumes from its record alone, and a record
// whose definition was changed is named as such.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include "app/csv.h"
#include "app/variantcommands.h"
#include "model/random.h"
#include "model/variantfile.h"
#include "shell/session.h"
#include "shell/verify.h"
#include "support/guitest.h"
#include "support/honestwork.h"
#include "support/programrun.h"

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(PROBLAB_FIXTURES "/../../fixtures/variants/%1").arg(name);
}

using programrun::Program;

// The program run in a folder of its own, with a data folder and a home
// that have never seen the variant's file.
struct ProgramRun {
    int status = -1;
    QString out;
};
ProgramRun RunProgram(const QString& cwd, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", cwd);
    env.insert("XDG_DATA_HOME", cwd + "/data");
    env.insert("XDG_CONFIG_HOME", cwd + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    p.start(Program(), QStringList{"--lang", "ru"} + arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) +
                              QString::fromUtf8(p.readAllStandardError())};
}

using TeacherVariant = FormsTest;

}  // namespace

TEST_F(TeacherVariant, WorkedHandedInThenVerifiedAndGradedWhereTheFileIsNot) {
    for (const char* name : {"urn.variant", "lamps.variant"}) {
        SCOPED_TRACE(name);
        QTemporaryDir files;
        // The teacher's file, given to the program and then gone.
        const QString copy = files.filePath(name);
        ASSERT_TRUE(QFile::copy(Fixture(name), copy));
        QString errors;
        const TExperimentPtr e = ReadVariantFile(copy, &errors);
        ASSERT_TRUE(e) << qPrintable(errors);
        SeedRandom(4242);
        MainForm->StartExperiment(e);
        ASSERT_EQ(ShownExperiment(), e.get());
        EXPECT_TRUE(MainForm->MainText->text().contains(QString::fromStdString(e->EventRu[0])));
        EXPECT_TRUE(MainForm->windowTitle().contains(QString::fromStdString(e->TitleRu)));
        MainForm->Work.ChangeStudent({"Петров П. П.", "201", {}, {}, {}, {}});
        const QJsonObject session = HonestWorkFromHere();
        ASSERT_TRUE(MainForm->Work.Finished());

        QTemporaryDir handIn;
        const QString pdf = handIn.filePath("Петров-ПП-201.pdf");
        ASSERT_TRUE(MainForm->SaveReport(pdf));
        ASSERT_TRUE(QFile::remove(copy));

        // Verified and graded by the program alone.
        QTemporaryDir clean;
        const ProgramRun verify = RunProgram(clean.path(), {"--verify", pdf});
        EXPECT_EQ(verify.status, 0) << qPrintable(verify.out);
        EXPECT_TRUE(verify.out.startsWith(pdf + ": проверено")) << qPrintable(verify.out);
        const QString csv = clean.filePath("grades.csv");
        const ProgramRun grade = RunProgram(clean.path(), {"--grade", handIn.path(), "--csv", csv});
        EXPECT_EQ(grade.status, 0) << qPrintable(grade.out);
        QString problem;
        const auto table = ReadCsvFile(csv, &problem);
        ASSERT_TRUE(table) << qPrintable(problem);
        ASSERT_EQ(table->Rows.size(), 1u);
        const int verified = table->Column("verified");
        const int variant = table->Column("variant");
        ASSERT_GE(verified, 0);
        EXPECT_EQ(table->Rows[0][verified], "yes");
        EXPECT_EQ(table->Rows[0][variant], QString::number(e->Number));

        // It resumes from the record: the definition travels with it.
        DestroyForms();
        CreateForms();
        ASSERT_TRUE(MainForm->RestoreSession(session));
        ASSERT_NE(ShownExperiment(), nullptr);
        EXPECT_EQ(ShownExperiment()->Hash, e->Hash);
        EXPECT_TRUE(MainForm->Work.Finished());

        // The definition edited in the record (the answers' hash left as it
        // was) is named; so is a text that is no variant at all.
        QJsonObject edited = session;
        QJsonArray journal = edited["journal"].toArray();
        QJsonObject first = journal[0].toObject();
        ASSERT_TRUE(first.contains("definition"));
        QString text = first["definition"].toString();
        // Another event B in the urn, another E among the lamps.
        if (text.contains("B.rule = x1 = Б\n"))
            text.replace("B.rule = x1 = Б\n", "B.rule = x1 = Б or x2 = Б\n");
        else
            text.replace("E.rule = x2 = Г\n", "E.rule = x2 = Г or x3 = Г\n");
        first["definition"] = text;
        first["definitionHash"] = QString::fromStdString(DefinitionHash(text.toStdString()));
        journal[0] = first;
        edited["journal"] = journal;
        TSavedWork saved;
        ASSERT_TRUE(SavedWorkFromJson(edited, saved, &problem)) << qPrintable(problem);
        const TWorkCheck c = CheckSavedWork(saved);
        EXPECT_EQ(c.status, TWorkCheck::Status::NotVerified);
        EXPECT_TRUE(c.reason.contains("определение варианта изменено")) << qPrintable(c.reason);
        first["definition"] = "format = problab-variant 1\n";
        journal[0] = first;
        edited["journal"] = journal;
        EXPECT_FALSE(SavedWorkFromJson(edited, saved, &problem));
        DestroyForms();
        CreateForms();
    }
}

TEST_F(TeacherVariant, TheCommandsOnVariantFilesAnswerAsTheReadmeSays) {
    QTemporaryDir dir;
    // A built-in written out is a file that checks, and derives the built-in.
    const ProgramRun exported = RunProgram(dir.path(), {"--export-variant", "14"});
    ASSERT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out.toStdString(), BuiltinSource(14));
    const QString file = dir.filePath("14.variant");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(exported.out.toUtf8());
    }
    const ProgramRun json = RunProgram(dir.path(), {"--check-variant", file, "--json"});
    ASSERT_EQ(json.status, 0) << qPrintable(json.out);
    EXPECT_EQ(json.out, DerivedJson(BuiltinVariant(14)));
    EXPECT_TRUE(json.out.contains("\"D\": \"4/25\"")) << qPrintable(json.out);
    EXPECT_TRUE(json.out.contains("\"AE\": \"0/1\"")) << qPrintable(json.out);
    // A broken file: its errors with their lines, status 2.
    const QString broken = dir.filePath("broken.variant");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(exported.out.toUtf8().replace("B.rule = x2 in even", "B.rule = x2 in eve"));
    }
    const ProgramRun bad = RunProgram(dir.path(), {"--check-variant", broken});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.contains(broken + ":")) << qPrintable(bad.out);
    EXPECT_TRUE(bad.out.contains("неизвестный символ «eve»")) << qPrintable(bad.out);
    const ProgramRun start = RunProgram(dir.path(), {"--variant-file", broken});
    EXPECT_EQ(start.status, 2);
    EXPECT_TRUE(start.out.contains("неизвестный символ «eve»")) << qPrintable(start.out);
    // --assign deals the teacher's files by their groups and says each file.
    const QString list = dir.filePath("class.csv");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "name,group\nИванов И. И.,ПМ-21\nПетров П. П.,ПМ-21\nСидорова А. А.,ПМ-21\n"
            "Кузнецов К. К.,ПМ-21\n");
    }
    const QString codes = dir.filePath("codes.csv");
    const ProgramRun assign =
        RunProgram(dir.path(), {"--assign", list, "--variants", Fixture("urn.variant"),
                                Fixture("lamps.variant"), "--csv", codes});
    ASSERT_EQ(assign.status, 0) << qPrintable(assign.out);
    QString problem;
    const auto table = ReadCsvFile(codes, &problem);
    ASSERT_TRUE(table) << qPrintable(problem);
    ASSERT_EQ(table->Rows.size(), 4u);
    const int variant = table->Column("variant"), fileColumn = table->Column("variant_file");
    ASSERT_GE(fileColumn, 0);
    QStringList dealt;
    for (const QStringList& row : table->Rows) {
        dealt << row[variant];
        EXPECT_EQ(row[fileColumn], row[variant] == "21" ? "urn.variant" : "lamps.variant");
    }
    dealt.sort();
    EXPECT_EQ(dealt, (QStringList{"21", "21", "22", "22"}));
    // A teacher's number that is a built-in's, beside the built-ins.
    const ProgramRun clash = RunProgram(dir.path(), {"--assign", list, "--variants", "builtin",
                                                     file, "--csv", dir.filePath("x.csv")});
    EXPECT_EQ(clash.status, 2);
    EXPECT_TRUE(clash.out.contains("номер встроенного варианта")) << qPrintable(clash.out);
}
