// The teacher's check of handed-in works: an honest work done through the
// real windows is verified, from its session file, from the report PDF that
// carries it and through the program's --verify; each way of editing it a
// student might try is not.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/csv.h"
#include "model/assign.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "shell/verify.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "support/guitest.h"
#include "support/honestwork.h"

namespace {

// HonestWork gives this one date both to AssignVariant and to SetSessionStudent, so the variant
// started is the one that this name and date lead to.
constexpr char kDate[] = "2026-12-01";

// A student who answers everything right, on a variant assigned by name.
QJsonObject HonestWork(const QString& student) {
    const auto a = AssignVariant(student.toStdString(), kDate);
    EXPECT_TRUE(a.has_value());
    // The student and the seed are in place before the variant starts. AssignVariant counts
    // variants from 1 and StartVariant takes an index from 0, so variant 5 is started as index 4.
    SetSessionStudent(student, kDate);
    SetSessionSeed(a->Seed);
    MainForm->StartVariant(a->Variant - 1);
    // Clears the session's student once the variant is running, so the name does not carry over to
    // the next start. The work in progress keeps its own copy: the report test below still finds
    // the name and group in it.
    SetSessionStudent(QString(), QString());
    return HonestWorkFromHere();
}

// Turns every way a session can fail into one result. SessionProblem looks at the JSON first,
// SavedWorkFromJson then builds the work, and CheckSavedWork judges it. A refusal at either of the
// first two steps comes back as NotVerified with its text as the reason, so a test need not care
// which step caught an edit.
TWorkCheck Check(const QJsonObject& session) {
    TSavedWork saved;
    QString problem = SessionProblem(session);
    // The conversion runs only when SessionProblem found nothing, because && stops at the first
    // false operand. On failure it leaves its own text in problem.
    if (problem.isEmpty() && !SavedWorkFromJson(session, saved, &problem)) {
        TWorkCheck c;
        c.status = TWorkCheck::Status::NotVerified;
        c.reason = problem;
        return c;
    }
    if (!problem.isEmpty()) {
        TWorkCheck c;
        c.status = TWorkCheck::Status::NotVerified;
        c.reason = problem;
        return c;
    }
    return CheckSavedWork(saved);
}

// The index of the first journal entry of this kind (and stage, when given).
int EntryOf(const QJsonObject& s, const char* kind, int stage = -1) {
    // A negative stage turns the stage test off. An entry without a stage reads as 0 through
    // toInt(), so a search in stage 0 would match it too. When nothing fits the result is -1.
    const QJsonArray j = s["journal"].toArray();
    for (int i = 0; i < j.size(); ++i)
        if (j[i]["kind"] == QLatin1String(kind) && (stage < 0 || j[i]["stage"].toInt() == stage))
            return i;
    return -1;
}

// Qt's JSON arrays and objects are values, so the journal and the entry taken out here are copies.
// Each must be put back, the entry into the array and the array into the session, or the edit
// would be lost. The index must be that of an existing entry.
void EditEntry(QJsonObject& s, int i, const std::function<void(QJsonObject&)>& edit) {
    QJsonArray j = s["journal"].toArray();
    QJsonObject e = j[i].toObject();
    edit(e);
    j[i] = e;
    s["journal"] = j;
}

using Verify = FormsTest;

}  // namespace

TEST_F(Verify, AnHonestWorkIsVerifiedAndEveryEditOfItIsNot) {
    const QJsonObject classmate = HonestWork("Петров П. П., 101");
    const QJsonObject honest = HonestWork("Иванов И. И., 101");
    // The unedited works have to verify first, otherwise a NotVerified further down would say
    // nothing about the edit that was made.
    ASSERT_EQ(Check(honest).status, TWorkCheck::Status::Verified)
        << qPrintable(Check(honest).reason);
    ASSERT_EQ(Check(classmate).status, TWorkCheck::Status::Verified);

    // Variants stand in threes, 1 to 3 in one table, 4 to 6 in the next. For variant 4, (4 - 1) %
    // 3 is 0 and the sibling is 5; for variant 6 it is 2, the last of its table, so the sibling is
    // 5 again and not 7 from the next table.
    const int variant = honest["variant"].toInt();
    // Another variant of the same table: the same answers are right there.
    const int sibling = (variant - 1) % 3 == 2 ? variant - 1 : variant + 1;
    // Each row pairs a description, printed when an expectation fails, with a function that alters
    // the session in place.
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> edit;
    } edits[] = {
        {"the variant changed to another of its table",
         [&](QJsonObject& s) {
             // Journal entry 0 repeats the variant, as it does the seed, the rules and the
             // student. Both places are changed together so that the forgery agrees with itself
             // and cannot be caught by comparing the two.
             s["variant"] = sibling;
             EditEntry(s, 0, [&](QJsonObject& e) { e["variant"] = sibling; });
         }},
        {"the seed changed",
         [](QJsonObject& s) {
             // JSON holds the seed as a double, which represents any 32-bit number exactly. Adding
             // in std::uint32_t keeps the result in range: 4294967295 wraps to 0.
             const double seed = double((std::uint32_t(s["seed"].toDouble()) + 1));
             s["seed"] = seed;
             EditEntry(s, 0, [&](QJsonObject& e) { e["seed"] = seed; });
         }},
        {"a typed answer changed, its verdict kept",
         [](QJsonObject& s) {
             // The right answer (the stage's second check) made another.
             EditEntry(s, EntryOf(s, "check", 0) + 1, [](QJsonObject& e) {
                 // Guards the + 1 above: the edit relies on the entry right after the stage's
                 // first check being the right answer. If the honest work took another order, this
                 // would show it.
                 EXPECT_EQ(e["verdict"], "right");
                 // The typed text and the value read from it change together, so only the verdict
                 // is left out of step with the answer.
                 e["texts"] = QJsonArray{"1/7"};
                 e["values"] = QJsonArray{"1/7"};
             });
         }},
        {"a wrong answer's verdict made right",
         [](QJsonObject& s) {
             EditEntry(s, EntryOf(s, "check", 0), [](QJsonObject& e) {
                 e["verdict"] = "right";
                 e.remove("index");
             });
         }},
        {"a run's count changed by one",
         [](QJsonObject& s) {
             EditEntry(s, EntryOf(s, "run", 1), [](QJsonObject& e) {
                 QJsonArray rows = e["rows"].toArray();
                 QJsonArray row = rows[0].toArray();
                 // The count always differs from the old one by exactly one and does not drop
                 // below zero: 0 becomes 1, 7 becomes 6. The row, the rows and the entry are all
                 // copies, hence the writing back at each level.
                 row[2] = row[2].toInt() == 0 ? 1 : row[2].toInt() - 1;
                 rows[0] = row;
                 e["rows"] = rows;
             });
         }},
        {"the attempts of a stage set to one",
         [](QJsonObject& s) {
             // Only the stage's tally is touched. The journal still holds the separate checks of
             // stage 0 that the edits above work on, so the two no longer agree.
             QJsonArray stages = s["stages"].toArray();
             QJsonObject st = stages[0].toObject();
             st["attemptsUsed"] = 1;
             stages[0] = st;
             s["stages"] = stages;
         }},
        {"a stage's journal emptied and the stage left passed",
         [](QJsonObject& s) {
             // Drops what was recorded for stage 2 except its moves. An entry with no stage reads
             // as -1 here and is kept. The stages array is left alone, so it still describes the
             // stage as the honest work left it.
             QJsonArray kept;
             for (const QJsonValue& e : s["journal"].toArray())
                 if (e["stage"].toInt(-1) != 2 || e["kind"] == "move") kept.append(e);
             s["journal"] = kept;
         }},
        {"a check said to be asked again",
         [](QJsonObject& s) {
             // The inclusion question's right check, within an attempt of its own.
             int last = -1;
             // EntryOf gives the first match, but the last check of stage 2 is wanted, so the loop
             // runs to the end and lets later matches overwrite earlier ones.
             const QJsonArray j = s["journal"].toArray();
             for (int i = 0; i < j.size(); ++i)
                 if (j[i]["kind"] == "check" && j[i]["stage"].toInt() == 2) last = i;
             // A failing ASSERT returns from this lambda only. The session would then go on to the
             // check unedited, and the expectation in the loop below would fail as well.
             ASSERT_GE(last, 0);
             // Flips the flag whichever way it stood; a missing one reads as false and becomes
             // true.
             EditEntry(s, last, [](QJsonObject& e) { e["again"] = !e["again"].toBool(); });
         }},
        {"a run's counts bound to the next row",
         [](QJsonObject& s) {
             // The counts stay as they were and only the row number in front of them moves up by
             // one, so 2 becomes 3.
             EditEntry(s, EntryOf(s, "run", 1), [](QJsonObject& e) {
                 QJsonArray rows = e["rows"].toArray();
                 QJsonArray row = rows[0].toArray();
                 row[0] = row[0].toInt() + 1;
                 rows[0] = row;
                 e["rows"] = rows;
             });
         }},
        {"the rules lowered to the first",
         [](QJsonObject& s) {
             // First of three edits of the rules: here the session and its journal both say 1, in
             // the next neither says anything, and in the third the session alone says 1.
             s["rules"] = 1;
             EditEntry(s, 0, [](QJsonObject& e) { e["rules"] = 1; });
         }},
        {"the rules taken out",
         [](QJsonObject& s) {
             s.remove("rules");
             EditEntry(s, 0, [](QJsonObject& e) { e.remove("rules"); });
         }},
        {"the rules lowered beside the journal only", [](QJsonObject& s) { s["rules"] = 1; }},
        {"a classmate's record given this student's name",
         [&](QJsonObject& s) {
             // Takes the classmate's whole session, verified above, and replaces only the student,
             // in the session and in entry 0. All the rest is consistent work, but done on the
             // classmate's assignment.
             s = classmate;
             s["student"] = honest["student"];
             EditEntry(s, 0, [&](QJsonObject& e) { e["student"] = honest["student"]; });
         }},
    };
    for (const auto& e : edits) {
        // Every edit starts from a fresh copy, so edits do not add up and each must be caught by
        // itself. Writing to the copy leaves the honest session unchanged.
        QJsonObject s = honest;
        e.edit(s);
        const TWorkCheck c = Check(s);
        EXPECT_EQ(c.status, TWorkCheck::Status::NotVerified) << e.what;
        // A refusal without a reason would leave the teacher nothing to go by, so the text is
        // required along with the status.
        EXPECT_FALSE(c.reason.isEmpty()) << e.what;
    }
}

TEST_F(Verify, TheReportCarriesItsRecordAndTheCommandLineChecksIt) {
    const QJsonObject honest = HonestWork("Сидорова А. Б., 102");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    // Writes the work that HonestWork has just left open in MainForm, so it has to come before
    // another student's work is started below.
    ASSERT_TRUE(MainForm->SaveReport(pdf));
    const TWorkCheck fromPdf = CheckWorkFile(pdf);
    EXPECT_EQ(fromPdf.status, TWorkCheck::Status::Verified) << qPrintable(fromPdf.reason);
    // The student was given as one string, "Сидорова А. Б., 102"; the record holds it split at the
    // comma into name and group.
    EXPECT_EQ(QString::fromStdString(fromPdf.saved.Work.Student.Name), "Сидорова А. Б.");
    EXPECT_EQ(QString::fromStdString(fromPdf.saved.Work.Student.Group), "102");

    // A session file with an edit, and a file that is neither.
    QJsonObject edited = honest;
    edited["seed"] = edited["seed"].toDouble() + 1;
    const QString bad = dir.filePath("edited.json");
    ASSERT_TRUE(WriteSessionFile(bad, edited));
    const QString junk = dir.filePath("junk.txt");
    {
        // The inner block closes the file, which flushes it to disk before the program is started
        // on it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a work");
    }

    // Pages that are not the record's: another student's pages around this
    // record, and this work's pages with a passed answer written otherwise.
    const QJsonObject other = HonestWork("Орлов О. О., 102");
    const QString othersPages = dir.filePath("others-pages.pdf");
    {
        ReportContent c = CollectReport(MainForm->Work, MainForm->Frames);
        c.record = QJsonDocument(honest).toJson(QJsonDocument::Compact);
        ASSERT_TRUE(WriteReportPdf(c, othersPages));
    }
    // Brings the first student's work back into MainForm. Both the edited pages and the program's
    // own pages below are collected from it.
    ASSERT_TRUE(MainForm->RestoreSession(honest));
    const QString editedPages = dir.filePath("edited-pages.pdf");
    {
        ReportContent c = CollectReport(MainForm->Work, MainForm->Frames);
        // QString::replace does nothing when the pattern is not found, and the pages would then
        // stay genuine. This check and the one after the replacement make sure the answer really
        // was rewritten.
        ASSERT_TRUE(c.stages[0].html.contains("Ответ: <code>")) << qPrintable(c.stages[0].html);
        c.stages[0].html.replace(QRegularExpression("Ответ: <code>[^<]*</code>"),
                                 "Ответ: <code>7/8</code>");
        ASSERT_TRUE(c.stages[0].html.contains("7/8"));
        c.record = QJsonDocument(honest).toJson(QJsonDocument::Compact);
        ASSERT_TRUE(WriteReportPdf(c, editedPages));
    }
    // The same record in its own pages, written again now: verified.
    const QString ownPages = dir.filePath("own-pages.pdf");
    ASSERT_TRUE(MainForm->SaveReport(ownPages));
    // The two works must differ in their seeds, or the other student's pages would be a weaker
    // test.
    ASSERT_NE(other["seed"], honest["seed"]);

    // Found relative to the test's own executable, so the directory the tests are started from
    // does not matter.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab");
    // The lines are prefixes of what is printed, one for each line of standard output and in the
    // order of the files. The exit code is 0 when every work is verified, 3 when one is not, even
    // beside verified ones, and 1 when a file is no work at all; that file adds no line to
    // standard output.
    const struct {
        QStringList files;
        int exitCode;
        QStringList lines;
    } runs[] = {
        {{pdf}, 0, {pdf + ": проверено — Сидорова А. Б., 102, вариант "}},
        {{othersPages, editedPages, ownPages},
         3,
         {othersPages + ": не проверено: страницы отчёта не те, что в записи",
          editedPages + ": не проверено: страницы отчёта не те, что в записи",
          ownPages + ": проверено — Сидорова А. Б., 102"}},
        {{pdf, bad}, 3, {pdf + ": проверено", bad + ": не проверено: "}},
        {{pdf, junk}, 1, {pdf + ": проверено"}},
    };
    for (const auto& r : runs) {
        QProcess p;
        // The language is fixed because the expected lines are in Russian.
        p.start(program, QStringList{"--lang", "ru", "--verify"} + r.files);
        // Waits up to a minute; false means the program did not start or did not finish in time.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), r.exitCode) << qPrintable(r.files.join(' '));
        const QStringList out =
            QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The number of lines must match before the loop uses one index for both lists. Skipping
        // empty parts has already removed the piece after the last newline.
        ASSERT_EQ(out.size(), r.lines.size()) << qPrintable(out.join('\n'));
        for (int i = 0; i < out.size(); ++i)
            EXPECT_TRUE(out[i].startsWith(r.lines[i])) << qPrintable(out[i]);
    }
    // A report in Russian checked by a teacher working in English.
    QProcess p;
    // Only the wording of the result may follow --lang. If the comparison of pages followed it
    // too, this report would be refused.
    p.start(program, {"--lang", "en", "--verify", ownPages});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardOutput())
                    .startsWith(ownPages + ": verified — Сидорова А. Б., 102, variant "));
}

TEST_F(Verify, HandingInWritesTheReportUnderTheStudentsNameIntoTheFolderChosenAndRemembered) {
    // The two spaces after the surname are deliberate: the file name expected below shows no trace
    // of them.
    HonestWork("Кузнецова  Мария Петровна, ПМ-21");
    QTemporaryDir dir;
    const QString folder = dir.filePath("класс");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString offered;
    const auto handIn = [&](bool choose) {
        // The name and group first, to be corrected: the group is.
        AnswerNextModal([&, choose](QWidget* student) {
            EXPECT_EQ(student->objectName(), "StudentDlg");
            auto* group = Find<QLineEdit>(student, "StudentGroup");
            // The first hand-in offers the group as it was entered, the second the one already
            // corrected.
            EXPECT_TRUE(group->text() == "ПМ-21" || group->text() == "ПМ-22");
            group->setText("ПМ-22");
            AnswerNextModal([&, choose](QWidget* d) {
                auto* files = qobject_cast<QFileDialog*>(d);
                ASSERT_NE(files, nullptr) << qPrintable(d->objectName());
                EXPECT_EQ(files->objectName(), "HandInFolderDialog");
                // Read before the folder is changed, so it holds what the dialog offered by
                // itself.
                offered = files->directory().absolutePath();
                if (choose) files->setDirectory(folder);
                // The box that says where the work went follows.
                AnswerNextModal([](QWidget* box) {
                    EXPECT_EQ(box->objectName(), "HandInBox");
                    static_cast<QDialog*>(box)->accept();
                });
                // QFileDialog declares accept() protected while QDialog has it public. The call
                // through the base is virtual and still runs the file dialog's own version.
                static_cast<QDialog*>(files)->accept();
            });
            Find<QPushButton>(student, "OKBtn")->click();
        });
        MainForm->WorkHandIn->trigger();
        // Each later answer is registered only by the one before it, so none left over means that
        // all three dialogs appeared.
        EXPECT_EQ(PendingModalAnswers(), 0);
    };
    handIn(true);
    // The name is built from the surname, the initials, the corrected group and the variant,
    // joined by dashes.
    const QString pdf = QDir(folder).filePath("Кузнецова-МП-ПМ-22-вариант-" +
                                              QString::number(MainForm->Work.Variant) + ".pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(QDir(folder).entryList().join(' '));
    EXPECT_EQ(CheckWorkFile(pdf).status, TWorkCheck::Status::Verified);
    // The next hand-in offers the same folder.
    handIn(false);
    EXPECT_EQ(offered, QDir(folder).absolutePath());
    EXPECT_EQ(MainForm->Work.Journal.back().Kind, TEntryKind::ReportWritten);
    // The correction is journaled once, and the work still verifies.
    int changes = 0;
    // The comparison adds 1 for a change and 0 otherwise. The second hand-in sets the same group
    // again, which must not add another entry.
    for (const TJournalEntry& e : MainForm->Work.Journal)
        changes += e.Kind == TEntryKind::StudentChanged;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(MainForm->Work.Student.Group, "ПМ-22");
}

namespace {

// A student who starts from a class list's code, typed into the selection
// dialog with the name, and works through honestly.
QJsonObject WorkFromCode(const QString& student, const QString& code) {
    // Unlike HonestWork, nothing here sets the variant or the seed; both have to come out of the
    // code.
    BeginFromCode(student, code);
    return HonestWorkFromHere();
}

}  // namespace

TEST_F(Verify, AClassListsCodeGivesItsVariantAndSeedOnlyWithItsNameAndIsChecked) {
    const std::vector<TAssigned> list =
        AssignClass({{"Иванов И. И.", "101"}, {"Петров П. П.", "101"}}, "2026-12-01");
    const QString ivanovCode = QString::fromStdString(list[0].Code);

    // With another name the code opens nothing: OK stays off, the dialog says why.
    bool refused = false;
    // Registered before WorkNew is triggered, since the trigger returns only after the dialog is
    // closed; by then refused has been filled in. Rejecting the dialog starts no work.
    AnswerNextModal([&](QWidget* d) {
        Find<QLineEdit>(d, "StudentEdit")->setText("Петров П. П., 101");
        Find<QLineEdit>(d, "CodeEdit")->setText(ivanovCode);
        refused = !Find<QPushButton>(d, "OKBtn")->isEnabled() &&
                  Find<QLabel>(d, "AssignedLabel")->text() == "Код не подходит к этому имени";
        static_cast<QDialog*>(d)->reject();
    });
    MainForm->WorkNew->trigger();
    EXPECT_TRUE(refused);

    // With its name, the variant and the seed of the list; typed in small
    // letters and without its dashes as well.
    QString lower = ivanovCode.toLower();
    lower.remove('-');
    // The name too is typed differently from the list, in small letters and with no space between
    // the initials, and the code must still open.
    const QJsonObject ivanov = WorkFromCode("иванов и.и., 101", lower);
    EXPECT_EQ(ivanov["variant"].toInt(), list[0].Variant);
    EXPECT_EQ(std::uint32_t(ivanov["seed"].toDouble()), list[0].Seed);
    EXPECT_EQ(ivanov["student"]["assignment"], "code");
    // The work keeps the name as it was typed, not as the list spells it.
    EXPECT_EQ(ivanov["student"]["name"], "иванов и.и.");
    EXPECT_EQ(Check(ivanov).status, TWorkCheck::Status::Verified)
        << qPrintable(Check(ivanov).reason);

    // A classmate's work given this student's name and code is not his.
    const QJsonObject petrov =
        WorkFromCode("Петров П. П., 101", QString::fromStdString(list[1].Code));
    ASSERT_EQ(Check(petrov).status, TWorkCheck::Status::Verified);
    QJsonObject forged = petrov;
    // The student is swapped in the session and in entry 0 alike, so the two agree. What gives the
    // forgery away has to be the rest of the record, made from another code.
    forged["student"] = ivanov["student"];
    EditEntry(forged, 0, [&](QJsonObject& e) { e["student"] = ivanov["student"]; });
    EXPECT_EQ(Check(forged).status, TWorkCheck::Status::NotVerified);

    // Against the class list: a student of the list with the list's variant
    // is verified; an honest work by someone not on the list is not.
    QTemporaryDir dir;
    TCsvTable listed;
    listed.Header = {"name", "group", "variant", "seed", "code"};
    // Only the first student is listed. The second one's work, just verified without a list, must
    // be refused once --class is given. The list's spelling of the name differs from the one in
    // the work and must still match.
    listed.Rows.push_back({"Иванов И. И.", "101", QString::number(list[0].Variant),
                           QString::number(list[0].Seed), ivanovCode});
    const QString csv = dir.filePath("class.csv");
    ASSERT_TRUE(WriteCsvFile(csv, listed));
    const QString ivanovFile = dir.filePath("ivanov.json");
    const QString petrovFile = dir.filePath("petrov.json");
    ASSERT_TRUE(WriteSessionFile(ivanovFile, ivanov));
    ASSERT_TRUE(WriteSessionFile(petrovFile, petrov));
    QProcess p;
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab"),
            {"--lang", "ru", "--verify", "--class", csv, ivanovFile, petrovFile});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 3);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    // The newline after the number closes it, so an expected variant 1 is not satisfied by a
    // printed 12.
    EXPECT_TRUE(out.contains(ivanovFile + ": проверено — иванов и.и., 101, вариант " +
                             QString::number(list[0].Variant) + "\n"))
        << qPrintable(out);
    EXPECT_TRUE(out.contains(petrovFile + ": не проверено: студента нет в списке группы"))
        << qPrintable(out);
}

TEST(AssignCommand, AClassOfThirtyGetsEachTableFiveTimesNeighboursApartAndCodesThatReadBack) {
    QTemporaryDir dir;
    const QString list = dir.filePath("class.csv");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString text = QStringLiteral("name,group,email\n");
        // The groups repeat as 100, 101, 102: student 4 gets 4 % 3 = 1 and so group 101.
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("\"Студент%1 А. Б.\",10%2,x@y\n").arg(i).arg(i % 3);
        f.write(text.toUtf8());
    }
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab");
    QByteArray first;
    // The first run's bytes are kept and the second run's compared with them, so any difference in
    // variants, seeds, codes or layout fails.
    for (int run = 0; run < 2; ++run) {
        const QString out = dir.filePath(QStringLiteral("out%1.csv").arg(run));
        QProcess p;
        p.start(program, {"--assign", list, "--date", "2026-12-01", "--csv", out, "--pdf",
                          dir.filePath("slips.pdf")});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (run == 0) first = bytes;
        // The same list and date give the same variants and codes.
        EXPECT_EQ(bytes, first);
    }
    const std::optional<TCsvTable> t = ParseCsv(QString::fromUtf8(first));
    ASSERT_TRUE(t.has_value());
    // The list's own columns go out as they came in, before those assigned.
    EXPECT_EQ(t->Header, (QStringList{"name", "group", "email", "variant", "seed", "code", "rules",
                                      "student"}));
    ASSERT_EQ(t->Rows.size(), 30u);
    int perTable[6] = {};
    // No table has the number -1, so the first row passes the comparison with its neighbour.
    int lastTable = -1;
    for (const QStringList& r : t->Rows) {
        EXPECT_EQ(r[2], "x@y");
        EXPECT_EQ(r[6], QString::number(kRules));
        // The last column joins the name and the group with a comma and a space. It is the string
        // handed to OpenCode below, so the code must open for exactly this text.
        EXPECT_EQ(r[7], r[0] + ", " + r[1]);
        const int variant = r[3].toInt();
        // Integer division numbers the tables from 0: variants 1 to 3 give 0, variants 16 to 18
        // give 5.
        const int table = (variant - 1) / 3;
        ++perTable[table];
        EXPECT_NE(table, lastTable) << qPrintable(r[0]);
        lastTable = table;
        const auto code = OpenCode(r[5].toStdString(), r[7].toStdString());
        ASSERT_TRUE(code.has_value()) << qPrintable(r[5]);
        EXPECT_EQ(code->Variant, variant);
        EXPECT_EQ(code->Seed, r[4].toUInt());
    }
    // Thirty students over six tables make five each.
    for (int n : perTable) EXPECT_EQ(n, 5);
    EXPECT_TRUE(QFile::exists(dir.filePath("slips.pdf")));
}
