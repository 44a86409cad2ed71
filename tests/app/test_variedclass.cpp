// A class with its own numbers each (--assign --vary): thirty students, each
// code read back to the student's drawn variant, which poses every task;
// students of one table never share their answers; a varied work goes
// through the real windows, verifies by replay and grades as the student's,
// and a work begun on another variant under a student's code is caught.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

#include "app/classcommands.h"
#include "app/commandline.h"
#include "app/csv.h"
#include "app/gradecommand.h"
#include "app/variantcommands.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
#include "model/variantdraw.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "shell/verify.h"
#include "shell/workfile.h"
#include "support/guitest.h"
#include "support/honestwork.h"
#include "support/programrun.h"

namespace {

const char* const kNames[] = {
    "Иванов Иван",        "Петров Пётр",        "Сидорова Анна",    "Кузнецов Олег",
    "Смирнова Ольга",     "Попов Илья",         "Васильев Вадим",   "Морозова Мария",
    "Новиков Никита",     "Фёдоров Фёдор",      "Волков Виктор",    "Алексеева Алла",
    "Лебедев Лев",        "Семёнова Софья",     "Егоров Егор",      "Павлов Павел",
    "Козлов Кирилл",      "Степанова Светлана", "Николаев Николай", "Орлова Ольга",
    "Андреев Андрей",     "Макаров Максим",     "Никитина Нина",    "Захаров Захар",
    "Зайцева Зоя",        "Соловьёв Семён",     "Борисов Борис",    "Яковлева Яна",
    "Григорьев Григорий", "Романова Раиса"};
const char kDate[] = "2027-01-05";

using programrun::PdfText;
using programrun::Program;
using programrun::RunProgram;
using programrun::TRun;

// Without white space: a line the layout wrapped reads as the line written.
QString Squashed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

TCsvTable ReadTable(const QString& path) {
    QString error;
    const std::optional<TCsvTable> t = ReadCsvFile(path, &error);
    EXPECT_TRUE(t.has_value()) << qPrintable(error);
    return t.value_or(TCsvTable{});
}

// Every answer the four tasks ask: the probabilities, the inclusions, the
// incompatible and the independent pairs.
std::string Answers(const TExperiment& e) {
    std::string s;
    for (char x = 'A'; x <= 'F'; ++x) s += ExactProb(e, x).Text() + ";";
    std::string inclusions = e.Inclusions;
    return s + "|" + inclusions + "|" + IncompatiblePairs(e) + "|" + IndependentPairs(e);
}

QJsonObject WorkFromCode(const QString& student, const QString& code) {
    BeginFromCode(student, code);
    THonestWalk how;
    how.RunFrequency = false;
    return HonestWorkFromHere(how);
}

using VariedClass = FormsTest;

}  // namespace

TEST_F(VariedClass, ThirtyStudentsGetTheirOwnNumbersAndEachWorkIsTheirs) {
    QTemporaryDir dir;
    const QString list = dir.filePath("class.csv");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("name,group,email\n");
        for (const char* n : kNames) f.write(QStringLiteral("%1,101,x@y.ru\n").arg(n).toUtf8());
    }
    const QString codes = dir.filePath("codes.csv");
    const TRun assign = RunProgram({"--assign", list, "--vary", "--date", kDate, "--csv", codes});
    ASSERT_EQ(assign.status, 0) << qPrintable(assign.err);
    const TCsvTable t = ReadTable(codes);
    ASSERT_EQ(t.Rows.size(), 30u);
    // Every column of a plain assignment is there, the drawn numbers beside.
    EXPECT_EQ(t.Header, (QStringList{"name", "group", "email", "variant", "seed", "code", "rules",
                                     "student", "parameters"}));
    const int code = t.Column("code"), student = t.Column("student"), variant = t.Column("variant"),
              seed = t.Column("seed"), parameters = t.Column("parameters");

    // The tables dealt as without --vary: the variants are the same.
    std::vector<TClassMember> members;
    for (const char* n : kNames) members.push_back({n, "101", {}});
    const std::vector<TAssigned> plain = AssignClass(members, kDate);

    std::vector<TExperimentPtr> drawn;
    for (std::size_t i = 0; i < 30; ++i) {
        const QStringList& r = t.Rows[i];
        SCOPED_TRACE(r[student].toStdString());
        EXPECT_EQ(r[variant].toInt(), plain[i].Variant);
        const auto c = OpenCode(r[code].toStdString(), r[student].toStdString());
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->Varied);
        EXPECT_EQ(c->Variant, r[variant].toInt());
        EXPECT_EQ(c->Seed, r[seed].toUInt());
        // A plain code of the same variant and seed is no varied one.
        const auto asPlain = OpenCode(
            MakeCode(
                c->Variant, c->Seed,
                CodeBinding(r[student].section(", ", 0, 0).toStdString(), "101", false, kRules)),
            r[student].toStdString());
        ASSERT_TRUE(asPlain);
        EXPECT_FALSE(asPlain->Varied);
        const auto plainOpened = OpenCode(plain[i].Code, r[student].toStdString());
        ASSERT_TRUE(plainOpened);
        EXPECT_FALSE(plainOpened->Varied);
        // The student's variant: drawn, plain, posing each of its tasks.
        const auto d = DrawVariant(BuiltinSource(c->Variant), c->Variant, c->Seed);
        ASSERT_TRUE(d);
        EXPECT_EQ(r[parameters].toStdString(), d->Parameters);
        EXPECT_FALSE(HasParameters(d->Definition));
        const TExperimentPtr e = VariedExperiment(*c);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Source, d->Definition);
        EXPECT_EQ(e->Number, c->Variant);
        TLabWork w;
        w.ChooseVariant(e, c->Seed, {});
        std::uint32_t random = c->Seed;
        for (int s = 0; s < kStageCount; ++s) {
            if (!Judges(s)) continue;
            w.Pose(s, random);
            EXPECT_TRUE(w.Stages[std::size_t(s)].Posed) << s;
        }
        drawn.push_back(e);
    }
    // Two students of one table never share their answers; nor does anyone
    // in the class here.
    std::set<std::string> keys;
    for (std::size_t i = 0; i < 30; ++i) {
        keys.insert(Answers(*drawn[i]));
        for (std::size_t j = i + 1; j < 30; ++j) {
            if (BuiltinVariant(drawn[i]->Number).Group == BuiltinVariant(drawn[j]->Number).Group) {
                EXPECT_NE(Answers(*drawn[i]), Answers(*drawn[j])) << i << " " << j;
            }
        }
    }
    EXPECT_EQ(keys.size(), 30u);

    // A student's own key, from the command line.
    const TRun key =
        RunProgram({"--key", "--student", t.Rows[0][student], "--code", t.Rows[0][code]});
    EXPECT_EQ(key.status, 0) << qPrintable(key.err);
    EXPECT_EQ(key.out, StudentKeyText(t.Rows[0][student], t.Rows[0][code]));
    EXPECT_TRUE(key.out.contains(AnswerKeyText(*drawn[0], drawn[0]->Number)))
        << qPrintable(key.out);
    EXPECT_TRUE(key.out.contains(t.Rows[0][parameters])) << qPrintable(key.out);
    const TRun wrong =
        RunProgram({"--key", "--student", t.Rows[1][student], "--code", t.Rows[0][code]});
    EXPECT_EQ(wrong.status, 2);

    // Two students worked through the windows, the texts their own.
    const QString works = dir.filePath("works");
    ASSERT_TRUE(QDir().mkpath(works));
    QStringList files;
    QJsonObject first;
    for (std::size_t i : {std::size_t(0), std::size_t(1)}) {
        const QJsonObject session = WorkFromCode(t.Rows[i][student], t.Rows[i][code]);
        ASSERT_TRUE(MainForm->Work.Finished());
        ASSERT_NE(ShownExperiment(), nullptr);
        EXPECT_EQ(ShownExperiment()->Source, drawn[i]->Source);
        EXPECT_TRUE(MainForm->MainText->text().contains(
            QString::fromStdString(drawn[i]->Text.substr(0, drawn[i]->Text.find('\n')))))
            << qPrintable(MainForm->MainText->text());
        files << QStringLiteral("%1/%2.json").arg(works).arg(i);
        ASSERT_TRUE(WriteSessionFile(files.back(), session));
        if (i == 0) {
            first = session;
            // Handed in as a report too: its record verifies by itself.
            const QString pdf = dir.filePath("report.pdf");
            ASSERT_TRUE(MainForm->SaveReport(pdf));
            const TRun report = RunProgram({"--verify", "--class", codes, pdf});
            EXPECT_EQ(report.status, 0) << qPrintable(report.out);
            EXPECT_TRUE(report.out.startsWith(pdf + ": проверено — ")) << qPrintable(report.out);
        }
    }
    const TRun verify = RunProgram(QStringList{"--verify", "--class", codes} + files);
    EXPECT_EQ(verify.status, 0) << qPrintable(verify.out);
    EXPECT_EQ(verify.out.count(": проверено — "), 2) << qPrintable(verify.out);
    const QString grades = dir.filePath("grades.csv");
    const QString sheet = dir.filePath("sheet.pdf");
    ASSERT_EQ(RunGradeCommand({works}, codes, grades, sheet), 0);
    const TCsvTable g = ReadTable(grades);
    int handedIn = 0;
    for (const QStringList& r : g.Rows) {
        if (r[g.Column("file")].isEmpty()) continue;
        ++handedIn;
        EXPECT_EQ(r[g.Column("verified")], "yes");
        EXPECT_EQ(r[g.Column("assigned")], "yes");
    }
    EXPECT_EQ(handedIn, 2);
    // The class sheet shows each of the two their own key: the numbers
    // drawn and every answer of their variant.
    const QString text = Squashed(PdfText(sheet));
    for (std::size_t i : {std::size_t(0), std::size_t(1)}) {
        EXPECT_TRUE(text.contains(Squashed(
            QStringLiteral("Ключ этого студента (свои числа: %1):").arg(t.Rows[i][parameters]))))
            << qPrintable(text);
        const QString own = AnswerKeyText(*drawn[i], drawn[i]->Number);
        EXPECT_TRUE(text.contains(Squashed(own.section(QChar('\n'), 1)))) << qPrintable(own);
    }

    // The work resumes from its record, on the student's own variant.
    DestroyForms();
    CreateForms();
    ASSERT_TRUE(MainForm->RestoreSession(first));
    ASSERT_NE(ShownExperiment(), nullptr);
    EXPECT_EQ(ShownExperiment()->Source, drawn[0]->Source);

    // The first student's code, and a work on the variant as the built-in
    // has it (what everybody else without --vary gets): honest in every
    // entry, but not the variant the code gives.
    const auto c = OpenCode(t.Rows[0][code].toStdString(), t.Rows[0][student].toStdString());
    ASSERT_TRUE(c);
    const TVariantLoad easier = LoadVariant(PlainDefinition(BuiltinSource(c->Variant)), "easier");
    ASSERT_TRUE(easier.Experiment);
    SetSessionStudent(t.Rows[0][student], QString());
    SetSessionCode(t.Rows[0][code]);
    SetSessionSeed(c->Seed);
    MainForm->StartExperiment(easier.Experiment);
    THonestWalk how;
    how.RunFrequency = false;
    const QJsonObject swapped = HonestWorkFromHere(how);
    TSavedWork saved;
    QString problem;
    ASSERT_TRUE(SavedWorkFromJson(swapped, saved, &problem)) << qPrintable(problem);
    const TWorkCheck check = CheckSavedWork(saved);
    EXPECT_EQ(check.status, TWorkCheck::Status::NotVerified);
    EXPECT_TRUE(check.reason.contains("вариант работы не тот, что даёт её код"))
        << qPrintable(check.reason);
    // --grade --class says so of the work handed in.
    const QString swappedDir = dir.filePath("swapped");
    ASSERT_TRUE(QDir().mkpath(swappedDir));
    ASSERT_TRUE(WriteSessionFile(swappedDir + "/0.json", swapped));
    const QString swappedGrades = dir.filePath("swapped.csv");
    EXPECT_EQ(RunGradeCommand({swappedDir}, codes, swappedGrades, QString()), 3);
    const TCsvTable sg = ReadTable(swappedGrades);
    bool named = false;
    for (const QStringList& r : sg.Rows)
        if (!r[sg.Column("file")].isEmpty()) {
            named = true;
            EXPECT_EQ(r[sg.Column("verified")], "вариант работы не тот, что даёт её код");
        }
    EXPECT_TRUE(named);
    // The honest one still is.
    ASSERT_TRUE(SavedWorkFromJson(first, saved, &problem)) << qPrintable(problem);
    EXPECT_EQ(CheckSavedWork(saved).status, TWorkCheck::Status::Verified);
}

TEST_F(VariedClass, TheSelectionDialogBeginsTheDrawnVariantOnlyWithItsCode) {
    std::vector<TClassMember> members{{"Орлов О. О.", "101", {}}, {"Попова П. П.", "101", {}}};
    std::vector<TAssigned> a = AssignClass(members, kDate);
    VaryAssignment(a, [](int v) { return BuiltinSource(v); });
    const QString who = QString::fromStdString(a[0].Name + ", " + a[0].Group);
    TProblemsDlg& d = *ProblemsDlg;
    Find<QLineEdit>(&d, "StudentEdit")->setText(who);
    Find<QLineEdit>(&d, "CodeEdit")->setText(QString::fromStdString(a[0].Code));
    ASSERT_TRUE(d.DrawnExperiment);
    EXPECT_EQ(d.SelectedExperiment, d.DrawnExperiment.get());
    EXPECT_FALSE(d.DrawnExperiment->Builtin);
    EXPECT_TRUE(Find<QLabel>(&d, "AssignedLabel")->text().contains("со своими числами"));
    EXPECT_TRUE(Find<QPushButton>(&d, "OKBtn")->isEnabled());
    // Another's name, or the code gone: the drawn variant is no longer chosen.
    Find<QLineEdit>(&d, "StudentEdit")->setText(QString::fromStdString(a[1].Name + ", 101"));
    EXPECT_NE(d.SelectedExperiment, d.DrawnExperiment.get());
    EXPECT_FALSE(Find<QPushButton>(&d, "OKBtn")->isEnabled());
    Find<QLineEdit>(&d, "StudentEdit")->setText(who);
    EXPECT_EQ(d.SelectedExperiment, d.DrawnExperiment.get());
    Find<QLineEdit>(&d, "CodeEdit")->clear();
    EXPECT_TRUE(d.SelectedExperiment == nullptr || d.SelectedExperiment->Builtin);

    // From the command line, the same variant, its texts the student's own.
    const ParsedCommandLine r = ParseCommandLine(
        {"problab", "--lang", "ru", "--student", who, "--code", QString::fromStdString(a[0].Code)},
        kDate);
    ASSERT_TRUE(r.Run) << qPrintable(r.Output);
    ApplyCommandLine(r.Options);
    const auto c = OpenCode(a[0].Code, who.toStdString());
    ASSERT_TRUE(c);
    const TExperimentPtr drawn = VariedExperiment(*c);
    ASSERT_TRUE(drawn);
    ASSERT_NE(ShownExperiment(), nullptr);
    EXPECT_EQ(ShownExperiment()->Source, drawn->Source);
    EXPECT_EQ(MainForm->Work.Seed, c->Seed);
    EXPECT_EQ(MainForm->Work.Student.Assignment, "code");
    for (const std::string& event : drawn->EventRu)
        EXPECT_TRUE(MainForm->MainText->text().contains(QString::fromStdString(event).simplified()))
            << event;
}

TEST_F(VariedClass, AFileWithParametersIsCheckedForEveryCombinationBeforeItIsHandedOut) {
    QTemporaryDir dir;
    const TRun exported = RunProgram({"--export-variant", "18"});
    ASSERT_EQ(exported.status, 0);
    EXPECT_TRUE(exported.out.contains("param a = 2..4 default 3\n"));
    const auto write = [&](const QString& name, const QString& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return dir.filePath(name);
    };
    const QString good =
        write("lights.variant", QString(exported.out).replace("number = 18", "number = 21"));
    const TRun check = RunProgram({"--check-variant", good});
    EXPECT_EQ(check.status, 0) << qPrintable(check.err);
    EXPECT_TRUE(check.out.contains("Параметры: проверены все сочетания (9)\n"))
        << qPrintable(check.out);
    // No yellow at all for c = 0: a symbol of no weight, which does not load.
    const QString bad = write("bad.variant", QString(exported.out)
                                                 .replace("number = 18", "number = 22")
                                                 .replace("param c = 1..3", "param c = 0..3"));
    const TRun refused = RunProgram({"--check-variant", bad});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains(bad + ": с числами a=2; c=0 вариант не читается:"))
        << qPrintable(refused.err);
    const QString list = write("class.csv", "name,group\nОрлов О. О.,101\nПопова П. П.,101\n");
    const TRun handOut = RunProgram(
        {"--assign", list, "--vary", "--variants", bad, "--csv", dir.filePath("codes.csv")});
    EXPECT_EQ(handOut.status, 2);
    EXPECT_TRUE(handOut.err.contains("с числами a=2; c=0 вариант не задаёт заданий"))
        << qPrintable(handOut.err);
    EXPECT_FALSE(QFile::exists(dir.filePath("codes.csv")));
    // The teacher's file with parameters handed out: each student drawn from
    // it, and the key and the start with the file.
    const QString codes = dir.filePath("codes2.csv");
    const TRun dealt = RunProgram({"--assign", list, "--vary", "--variants", good, "--csv", codes});
    ASSERT_EQ(dealt.status, 0) << qPrintable(dealt.err);
    const TCsvTable t = ReadTable(codes);
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[0][t.Column("variant_file")], "lights.variant");
    const QString student = t.Rows[0][t.Column("student")], code = t.Rows[0][t.Column("code")];
    const TRun key =
        RunProgram({"--key", "--variant-file", good, "--student", student, "--code", code});
    EXPECT_EQ(key.status, 0) << qPrintable(key.err);
    EXPECT_TRUE(key.out.contains(t.Rows[0][t.Column("parameters")])) << qPrintable(key.out);
    // Worked on the file's draw: verified against the list, with the file
    // beside it. A work on the file as it reads, under the same code, is
    // not the student's; nor can any be told without the file.
    QString errors;
    const TExperimentPtr file = ReadVariantFile(good, &errors);
    ASSERT_TRUE(file) << qPrintable(errors);
    const auto c = OpenCode(code.toStdString(), student.toStdString());
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->Varied);
    const QStringList works{dir.filePath("honest.json"), dir.filePath("swapped.json")};
    for (int k = 0; k < 2; ++k) {
        SetSessionStudent(student, QString());
        SetSessionCode(code);
        SetSessionSeed(c->Seed);
        MainForm->StartExperiment(k == 0 ? VariedExperiment(*c, file) : file);
        THonestWalk how;
        how.RunFrequency = false;
        ASSERT_TRUE(WriteSessionFile(works[k], HonestWorkFromHere(how)));
    }
    const TRun honest = RunProgram({"--verify", "--class", codes, works[0]});
    EXPECT_EQ(honest.status, 0) << qPrintable(honest.out);
    const TRun swapped = RunProgram({"--verify", "--class", codes, works[1]});
    EXPECT_EQ(swapped.status, 3) << qPrintable(swapped.out);
    EXPECT_TRUE(swapped.out.contains("вариант работы не тот, что даёт её код"))
        << qPrintable(swapped.out);
    ASSERT_TRUE(QFile::rename(good, dir.filePath("elsewhere.variant")));
    const TRun without = RunProgram({"--verify", "--class", codes, works[0]});
    EXPECT_EQ(without.status, 3) << qPrintable(without.out);
    EXPECT_TRUE(without.out.contains("файла варианта «lights.variant» нет рядом со списком группы"))
        << qPrintable(without.out);
    // Options that do not go together.
    for (const QStringList& args :
         {QStringList{"--vary", "--key"}, QStringList{"--key", "--student", student},
          QStringList{"--key", "--variant", "3", "--student", student, "--code", code}})
        EXPECT_EQ(RunProgram(args).status, 2) << qPrintable(args.join(' '));
}

namespace {

// Three wrong answers on the stage now open, through its widgets: the
// probability stage a value above 1, a relation stage every tick wrong.
void FailThriceHere() {
    TLabWork& w = MainForm->Work;
    const int s = w.Stage;
    QWidget* frame = MainForm->Frames[std::size_t(s)];
    for (int i = 0; i < 3; ++i) {
        const TTask& task = w.Stages[std::size_t(s)].Task;
        if (KindOf(s) == StageKind::Probability) {
            Find<QLineEdit>(frame, "Edit1")->setText("2");
        } else {
            for (int k = 0; k < 6; ++k)
                Find<QCheckBox>(frame, QStringLiteral("CheckBox%1").arg(k + 1).toLatin1())
                    ->setChecked(!Relation(KindOf(s), w.Experiment(),
                                           task.Statements[std::size_t(3 * k)],
                                           task.Statements[std::size_t(3 * k + 1)]));
        }
        PressNext();
    }
}

}  // namespace

TEST_F(VariedClass, ARenewalShowsNewNumbersAndTheWorkResumesAndVerifiesOnThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<TClassMember> members{{"Орлов О. О.", "101", {}}};
    std::vector<TAssigned> a = AssignClass(members, kDate);
    VaryAssignment(a, [](int v) { return BuiltinSource(v); });
    const QString who = QString::fromStdString(a[0].Name + ", " + a[0].Group);
    const auto c = OpenCode(a[0].Code, who.toStdString());
    ASSERT_TRUE(c && c->Varied);
    SetSessionStudent(who, QString());
    SetSessionCode(QString::fromStdString(a[0].Code));
    SetSessionSeed(c->Seed);
    MainForm->StartExperiment(VariedExperiment(*c));
    TLabWork& w = MainForm->Work;
    const std::string first = w.Experiment().Source;

    // Renewed on the probability stage, then on the inclusion stage: each
    // time the window shows the new numbers at once.
    int renewals = 0;
    for (int stage : {0, 2}) {
        THonestWalk how;
        how.RunFrequency = false;
        how.StopAt = stage;
        if (w.Stage != stage) HonestWorkFromHere(how);
        ASSERT_EQ(w.Stage, stage);
        const std::string before = w.Experiment().Source;
        const TExperimentPtr judged = w.ExperimentPtr();
        const TTask left = w.Stages[std::size_t(stage)].Task;
        FailThriceHere();
        ASSERT_EQ(w.Journal.back().Kind, TEntryKind::Renewal);
        ++renewals;
        const TJournalEntry& renewal = w.Journal.back();
        ASSERT_FALSE(renewal.Definition.empty());
        EXPECT_NE(renewal.Definition, before);
        ASSERT_EQ(w.Experiment().Source, renewal.Definition);
        const TExperiment& now = w.Experiment();
        // (Compared without white space: the text wraps its lines.)
        const QString text = Squashed(MainForm->MainText->text());
        for (const std::string& event : now.EventRu)
            EXPECT_TRUE(text.contains(Squashed(QString::fromStdString(event)))) << event;
        EXPECT_TRUE(text.contains(Squashed(QString::fromStdString(now.Text))))
            << qPrintable(text) << "\n"
            << now.Text;
        // The solution shown is of the task left, on the numbers it was
        // asked on.
        if (stage == 0) {
            const QString notes = NotesOf(0).join('\n');
            const QString solution = notes.mid(notes.lastIndexOf("Попытки кончились"));
            EXPECT_TRUE(solution.contains(QStringLiteral("P(%1)").arg(QChar(left.Event))) &&
                        solution.contains(QStringLiteral("= %1").arg(
                            QString::fromStdString(ExactProb(*judged, left.Event).Text()))))
                << qPrintable(solution);
        }
        // The tree says the new task is on new numbers.
        EXPECT_TRUE(NotesOf(stage).join('\n').contains("числа и буквы событий выбраны заново"))
            << qPrintable(NotesOf(stage).join('\n'));
    }
    EXPECT_NE(w.Experiment().Source, first);
    THonestWalk how;
    how.RunFrequency = false;
    const QJsonObject session = HonestWorkFromHere(how);
    ASSERT_TRUE(w.Finished());
    const std::string last = w.Experiment().Source;
    const QString file = dir.filePath("work.json");
    ASSERT_TRUE(WriteSessionFile(file, session));
    const QString pdf = dir.filePath("report.pdf");
    ASSERT_TRUE(MainForm->SaveReport(pdf));
    // Verified by replay, from the session file and from the report.
    for (const QString& handedIn : {file, pdf}) {
        const TRun verify = RunProgram({"--verify", handedIn});
        EXPECT_EQ(verify.status, 0) << qPrintable(verify.out + verify.err);
        EXPECT_TRUE(verify.out.startsWith(handedIn + ": проверено — ")) << qPrintable(verify.out);
    }
    // Resumed from its record, on the numbers of its last renewal.
    DestroyForms();
    CreateForms();
    ASSERT_TRUE(MainForm->RestoreSession(session));
    ASSERT_NE(ShownExperiment(), nullptr);
    EXPECT_EQ(ShownExperiment()->Source, last);

    // A renewal's numbers put in by hand, with their hash: caught.
    QJsonObject tampered = session;
    QJsonArray journal = tampered.value("journal").toArray();
    int changed = 0;
    for (qsizetype i = 0; i < journal.size() && !changed; ++i) {
        QJsonObject e = journal[i].toObject();
        if (e.value("kind").toString() != "renewal") continue;
        const auto other =
            DrawVariant(BuiltinSource(c->Variant), c->Variant,
                        std::uint32_t(e.value("task").toObject()["draw"].toDouble()) + 1);
        ASSERT_TRUE(other);
        e.insert("definition", QString::fromStdString(other->Definition));
        e.insert("definitionHash", QString::fromStdString(DefinitionHash(other->Definition)));
        journal[i] = e;
        ++changed;
    }
    ASSERT_EQ(changed, 1);
    tampered.insert("journal", journal);
    const QString bad = dir.filePath("tampered.json");
    ASSERT_TRUE(WriteSessionFile(bad, tampered));
    const TRun caught = RunProgram({"--verify", bad});
    EXPECT_EQ(caught.status, 3) << qPrintable(caught.out + caught.err);
    EXPECT_TRUE(caught.out.contains("новые числа задания не те, что дают правила"))
        << qPrintable(caught.out);
    EXPECT_EQ(renewals, 2);

    // A renewal's draw without its definition, or with one that does not
    // load, is not read at all.
    for (const QString& definition : {QString(), QStringLiteral("format = nothing")}) {
        QJsonObject broken = session;
        QJsonArray entries = broken.value("journal").toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QJsonObject e = entries[i].toObject();
            if (e.value("kind").toString() != "renewal") continue;
            if (definition.isEmpty())
                e.remove("definition");
            else
                e.insert("definition", definition);
            entries[i] = e;
        }
        broken.insert("journal", entries);
        TSavedWork read;
        QString problem;
        EXPECT_FALSE(SavedWorkFromJson(broken, read, &problem));
        EXPECT_TRUE(problem.contains("definition")) << qPrintable(problem);
    }
}
