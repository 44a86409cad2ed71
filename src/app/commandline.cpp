/*
 * Turns the program's arguments into checked options, and later applies to the main window those
 * that concern it. ParseCommandLine settles the language, lets Qt split the arguments, answers
 * help and version, and then fills the options step by step; many checks read fields filled by
 * earlier steps, so the order of the steps is part of the logic. The first check that fails ends
 * the parse through Failure, with a message and the usage exit code. ApplyCommandLine relies on
 * those checks and takes one route: a file to open, a code, a student, or a plain seed and
 * variant.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "app/gradecommand.h"
#include "app/variantcommands.h"
#include "model/assign.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/openwork.h"
#include "shell/probdlg.h"
#include "shell/seed.h"

namespace {

// The value given to --lang (the last, as the parser reads it), found before
// the parser is built: the parser's own texts are then already in that language.
QString RequestedLanguage(const QStringList& arguments) {
    QString found;
    // Starts at 1 because the first argument is the program's own name. Each find overwrites the
    // one before, so "--lang ru --lang=en" gives "en".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // After "--" everything is a file name, even a text that looks like --lang.
        if (a == QLatin1String("--")) break;
        if (a == QLatin1String("--lang") || a == QLatin1String("-lang")) {
            // The value is consumed together with its option, so it is not examined as an option
            // itself. A --lang at the very end changes nothing here; the parser reports its
            // missing value.
            if (i + 1 < arguments.size()) found = arguments[++i];
            continue;
        }
        // Both spellings are needed because the parser is set to read single-dash words as long
        // options. The two prefixes cannot match the same argument.
        for (const char* prefix : {"--lang=", "-lang="})
            if (a.startsWith(QLatin1String(prefix))) found = a.mid(qsizetype(qstrlen(prefix)));
    }
    return found;
}

// Accepts 1 to 20 digits, so signs, letters and an empty value are refused before any conversion.
// Twenty digits is the length of the largest 64-bit number; a value that long may still overflow,
// which callers must check.
bool AllDigits(const QString& s) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    return digits.match(s).hasMatch();
}

// Every refusal goes through here: Run is off, the exit code is that of wrong usage, and the text
// is one line with the reason followed by a pointer to --help. The message is translated by the
// caller, so the language has to be settled first.
ParsedCommandLine Failure(const QString& message) {
    ParsedCommandLine r;
    r.Run = false;
    r.ExitCode = kUsageError;
    r.Errors = QStringLiteral("problab: %1\n").arg(message) +
               QCoreApplication::translate("CommandLine", "Список параметров: problab --help") +
               QChar('\n');
    return r;
}

// The program's options, as the help lists them.
struct TOptions {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption variant;
    QCommandLineOption seed;
    QCommandLineOption lang;
    QCommandLineOption student;
    QCommandLineOption date;
    QCommandLineOption report;
    QCommandLineOption session;
    QCommandLineOption verify;
    QCommandLineOption key;
    QCommandLineOption code;
    QCommandLineOption assign;
    QCommandLineOption grade;
    QCommandLineOption classList;
    QCommandLineOption csv;
    QCommandLineOption pdf;
    QCommandLineOption points;
    QCommandLineOption reports;
    QCommandLineOption variantFile;
    QCommandLineOption exportVariant;
    QCommandLineOption checkVariant;
    QCommandLineOption json;
    QCommandLineOption variants;
    QCommandLineOption vary;
    TOptions();
};

// The texts are translated once, as the object is built, so it must be built after the translators
// are installed. An option with a value name as its last argument takes a value; the ones without
// it are plain switches, and the files of --verify and --grade therefore arrive as positional
// arguments. A new option needs a member, an initialiser here and a place in the list that
// ParseCommandLine hands to the parser.
TOptions::TOptions()
    : help(QStringList{"h", "help"},
           QCoreApplication::translate("CommandLine", "Показать эту справку и выйти.")),
      version(QStringList{"v", "version"},
              QCoreApplication::translate("CommandLine", "Показать версию программы и выйти.")),
      variant(QStringLiteral("variant"),
              QCoreApplication::translate("CommandLine", "Начать работу с варианта N (от 1 до %1).")
                  .arg(VariantCount()),
              QStringLiteral("N")),
      seed(QStringLiteral("seed"),
           QCoreApplication::translate(
               "CommandLine",
               "Начальное значение генератора случайных чисел (от 0 до 4294967295); "
               "с тем же значением и вариантом задания повторяются."),
           QStringLiteral("S")),
      lang(QStringLiteral("lang"),
           QCoreApplication::translate(
               "CommandLine",
               "Язык интерфейса: ru или en (иначе язык системы, русский, если он не английский)."),
           QStringLiteral("ru|en")),
      student(QStringLiteral("student"),
              QCoreApplication::translate(
                  "CommandLine",
                  "Назначить вариант и начальное значение генератора по имени студента и дате."),
              QCoreApplication::translate("CommandLine", "ИМЯ")),
      date(QStringLiteral("date"),
           QCoreApplication::translate("CommandLine",
                                       "Дата назначения варианта по --student (по умолчанию "
                                       "сегодняшняя)."),
           QCoreApplication::translate("CommandLine", "ГГГГ-ММ-ДД")),
      report(
          QStringLiteral("report"),
          QCoreApplication::translate("CommandLine", "Записать отчёт о работе в файл PDF и выйти."),
          QCoreApplication::translate("CommandLine", "ФАЙЛ.pdf")),
      session(QStringLiteral("session"),
              QCoreApplication::translate("CommandLine", "Файл сохранённой работы для --report."),
              QCoreApplication::translate("CommandLine", "ФАЙЛ")),
      verify(
          QStringLiteral("verify"),
          QCoreApplication::translate(
              "CommandLine",
              "Проверить сданные работы (отчёты PDF или файлы сохранённой работы), заданные после "
              "параметров: каждая повторяется от начального состояния генератора. Код завершения: "
              "0 — все проверены, 3 — какая-то нет, 1 — файл не читается.")),
      key(QStringLiteral("key"),
          QCoreApplication::translate(
              "CommandLine",
              "Вывести ответы: вероятности событий, включения, несовместные "
              "и независимые пары каждого варианта (или варианта --variant; с --student и "
              "--code — ответы этого студента).")),
      code(QStringLiteral("code"),
           QCoreApplication::translate("CommandLine",
                                       "Код задания из списка группы: вместе с --student назначает "
                                       "вариант и начальное значение генератора."),
           QStringLiteral("XXXX-XXXX-XXXX")),
      assign(
          QStringLiteral("assign"),
          QCoreApplication::translate(
              "CommandLine",
              "Назначить варианты по списку группы (CSV в UTF-8 или cp1251, через запятую, точку с "
              "запятой или табуляцию, с колонками name, ФИО или Фамилия и group или Группа) и "
              "записать их с кодами и колонками списка в --csv (и листки для студентов в --pdf)."),
          QCoreApplication::translate("CommandLine", "СПИСОК.csv")),
      grade(QStringLiteral("grade"),
            QCoreApplication::translate("CommandLine",
                                        "Оценить сданные работы (файлы и папки после параметров): "
                                        "таблица в --csv, лист группы "
                                        "в --pdf, список группы в --class.")),
      classList(QStringLiteral("class"),
                QCoreApplication::translate(
                    "CommandLine",
                    "Список группы для --grade и --verify, как его пишет --assign (или список "
                    "учителя)."),
                QCoreApplication::translate("CommandLine", "СПИСОК.csv")),
      csv(QStringLiteral("csv"),
          QCoreApplication::translate("CommandLine", "Таблица, которую пишут --assign и --grade."),
          QCoreApplication::translate("CommandLine", "ФАЙЛ.csv")),
      pdf(QStringLiteral("pdf"),
          QCoreApplication::translate("CommandLine",
                                      "Листки для студентов (--assign) или лист группы (--grade)."),
          QCoreApplication::translate("CommandLine", "ФАЙЛ.pdf")),
      points(QStringLiteral("points"),
             QCoreApplication::translate(
                 "CommandLine",
                 "Баллы --grade за задание, выполненное с первой, второй, … попытки (последнее "
                 "число — за любую следующую); по умолчанию 25,20,15,10."),
             QStringLiteral("25,20,15,10")),
      reports(QStringLiteral("reports"),
              QCoreApplication::translate(
                  "CommandLine",
                  "Папка, в которую --grade пишет отчёт каждой проверенной работы заново по её "
                  "записи."),
              QCoreApplication::translate("CommandLine", "ПАПКА")),
      variantFile(
          QStringLiteral("variant-file"),
          QCoreApplication::translate("CommandLine", "Начать работу с варианта из файла учителя."),
          QCoreApplication::translate("CommandLine", "ФАЙЛ")),
      exportVariant(
          QStringLiteral("export-variant"),
          QCoreApplication::translate(
              "CommandLine", "Вывести файл встроенного варианта N, чтобы начать с него свой."),
          QStringLiteral("N")),
      checkVariant(QStringLiteral("check-variant"),
                   QCoreApplication::translate(
                       "CommandLine",
                       "Проверить файл варианта и вывести то, что из него выводится: "
                       "вероятности, включения, несовместные и независимые пары "
                       "(код 2 и ошибки с номерами строк, если файл не читается)."),
                   QCoreApplication::translate("CommandLine", "ФАЙЛ")),
      json(QStringLiteral("json"),
           QCoreApplication::translate("CommandLine", "Для --check-variant: вывод в JSON.")),
      variants(QStringLiteral("variants"),
               QCoreApplication::translate(
                   "CommandLine",
                   "Для --assign: раздать варианты из этих файлов (builtin — и встроенные)."),
               QCoreApplication::translate("CommandLine", "ФАЙЛ…")),
      vary(QStringLiteral("vary"),
           QCoreApplication::translate(
               "CommandLine",
               "Для --assign: у каждого студента свои числа варианта (его параметры) и свой "
               "порядок букв событий; код несёт, что выпало.")) {}

// The variant files: a teacher's variant to start on, a built-in to write
// out, a file to check, the files --assign hands out.
std::optional<ParsedCommandLine> ReadVariantOptions(const QCommandLineParser& parser,
                                                    const TOptions& t, CommandLine& o) {
    // Runs after --variant has been read, because --variant-file is refused beside it.
    if (parser.isSet(t.exportVariant)) {
        const QString v = parser.value(t.exportVariant);
        // Anything but one to four digits becomes 0, which the range check below refuses. Leading
        // zeros are allowed within that length: "0007" is 7.
        const int n = AllDigits(v) && v.size() <= 4 ? v.toInt() : 0;
        if (n < 1 || n > VariantCount())
            return Failure(
                QCoreApplication::translate(
                    "CommandLine", "--export-variant: «%1» — не номер варианта (от 1 до %2)")
                    .arg(v)
                    .arg(VariantCount()));
        o.ExportVariant = n;
    }
    if (parser.isSet(t.checkVariant)) o.CheckVariant = parser.value(t.checkVariant);
    o.Json = parser.isSet(t.json);
    // An empty file name counts as no --check-variant, so --json is refused with it too.
    if (o.Json && o.CheckVariant.isEmpty())
        return Failure(QCoreApplication::translate(
            "CommandLine", "--json задаётся только вместе с --check-variant"));
    if (parser.isSet(t.variantFile)) {
        if (o.Variant)
            return Failure(QCoreApplication::translate(
                "CommandLine", "--variant-file и --variant вместе не задаются"));
        o.VariantFile = parser.value(t.variantFile);
        QString errors;
        // The file is read during parsing, so that the check of --code can compare the code with
        // it and ApplyCommandLine can start on it without reading it again.
        o.VariantFromFile = ReadVariantFile(o.VariantFile, &errors);
        if (!o.VariantFromFile) {
            ParsedCommandLine r = Failure(
                QCoreApplication::translate("CommandLine", "--variant-file: файл не читается"));
            // The reader's own errors come first, then the usual usage message.
            r.Errors = errors + QChar('\n') + r.Errors;
            return r;
        }
    }
    if (parser.isSet(t.variants)) {
        if (!parser.isSet(t.assign))
            return Failure(QCoreApplication::translate(
                "CommandLine", "--variants задаётся только вместе с --assign"));
        // The option takes one value only: "--variants a.txt b.txt" gives a.txt as the value and
        // b.txt as a positional argument. Both are joined here, and values() also gathers the
        // files of a repeated --variants.
        o.AssignVariants = parser.values(t.variants) + parser.positionalArguments();
    }
    return std::nullopt;
}

// The teacher's commands: the check, the key, the class list, the grading.
// A failure for a command line that cannot be used; nothing when it can.
std::optional<ParsedCommandLine> ReadTeacherOptions(const QCommandLineParser& parser,
                                                    const TOptions& t, CommandLine& o) {
    // Needs the variant, seed, student and report already in `o`, since the commands are refused
    // by looking at those fields. It must also stay ahead of --assign, --grade, --class and --key,
    // which test Verify.
    if (parser.isSet(t.verify)) {
        o.Verify = true;
        o.VerifyFiles = parser.positionalArguments();
        if (o.VerifyFiles.isEmpty())
            return Failure(
                QCoreApplication::translate("CommandLine", "--verify: нужны файлы работ"));
        // Variant and Seed are optionals, so "--seed 0" counts as given and is refused as well.
        if (o.Variant || o.Seed || !o.Student.isEmpty() || !o.ReportFile.isEmpty())
            return Failure(QCoreApplication::translate(
                "CommandLine", "--verify задаётся без других параметров, кроме --class и --lang"));
    }
    if (parser.isSet(t.code)) {
        o.Code = parser.value(t.code).trimmed();
        if (o.Student.isEmpty())
            return Failure(QCoreApplication::translate(
                "CommandLine", "--code задаётся только вместе с --student"));
        // The option itself is asked, not o.Date, which holds today's date even when no --date was
        // given.
        if (parser.isSet(t.date))
            return Failure(QCoreApplication::translate(
                "CommandLine", "--code назначает вариант сам; --date с ним не задаётся"));
        // The bare name is only for the message; the code is opened with the whole text of
        // --student, group included.
        const std::string name = SplitNameAndGroup(o.Student.toStdString()).Name;
        const auto content = OpenCode(o.Code.toStdString(), o.Student.toStdString());
        if (!content)
            return Failure(QCoreApplication::translate("CommandLine",
                                                       "--code: код «%1» не подходит к имени «%2»")
                               .arg(o.Code, QString::fromStdString(name)));
        // A code of a teacher's variant goes with that variant's file.
        if (o.VariantFromFile && content->Variant != std::max(1, o.VariantFromFile->Number))
            return Failure(QCoreApplication::translate(
                               "CommandLine", "--code: код выдан на вариант %1, а не на файл %2")
                               .arg(content->Variant)
                               .arg(o.VariantFile));
        // Built-in variants are numbered from 1 to VariantCount(), so a higher number belongs to a
        // teacher's file, and the command line has to bring that file along.
        if (!o.VariantFromFile && content->Variant > VariantCount())
            return Failure(QCoreApplication::translate(
                               "CommandLine",
                               "--code: код выдан на вариант %1 из файла учителя: нужен и "
                               "--variant-file")
                               .arg(content->Variant));
        // The draw is tried here and its result dropped: a code whose numbers give no tasks is
        // refused with a message now, and ApplyCommandLine can start the same draw without testing
        // it. For a built-in variant the file passed is null.
        if (content->Varied && !VariedExperiment(*content, o.VariantFromFile))
            return Failure(
                QCoreApplication::translate(
                    "CommandLine", "--code: числа варианта %1, которые даёт код, не задают заданий")
                    .arg(content->Variant));
    }
    // Kept in a variable because the checks of --grade, --csv, --pdf and --vary below depend on it
    // too.
    const bool assigning = parser.isSet(t.assign);
    if (assigning) {
        o.AssignList = parser.value(t.assign);
        if (o.Variant || o.Seed || !o.Student.isEmpty() || !o.ReportFile.isEmpty() || o.Verify)
            return Failure(QCoreApplication::translate(
                "CommandLine", "--assign задаётся только с --date, --csv, --pdf и --lang"));
    }
    if (parser.isSet(t.grade)) {
        o.Grade = true;
        o.GradeInputs = parser.positionalArguments();
        if (o.GradeInputs.isEmpty())
            return Failure(
                QCoreApplication::translate("CommandLine", "--grade: нужны файлы или папки работ"));
        // By now Verify and `assigning` are both known, so any two of the three commands together
        // are refused, whichever came first on the command line.
        if (o.Variant || o.Seed || !o.Student.isEmpty() || !o.ReportFile.isEmpty() || o.Verify ||
            assigning)
            return Failure(QCoreApplication::translate(
                "CommandLine",
                "--grade задаётся только с --class, --csv, --pdf, --points, --reports и --lang"));
    }
    if (parser.isSet(t.points) || parser.isSet(t.reports)) {
        if (!o.Grade)
            return Failure(QCoreApplication::translate(
                "CommandLine", "--points и --reports задаются только вместе с --grade"));
        // The points are read only when the option is given; otherwise o.Points keeps its default.
        if (parser.isSet(t.points) && !ReadPoints(parser.value(t.points), o.Points))
            return Failure(QCoreApplication::translate(
                               "CommandLine",
                               "--points: «%1» — не баллы вида 25,20,15,10 (целые от 0 до 1000)")
                               .arg(parser.value(t.points)));
        // The value of an option that was not given is empty, so "--points" alone leaves the
        // reports folder empty.
        o.ReportsDir = parser.value(t.reports);
    }
    if (parser.isSet(t.classList)) {
        o.ClassList = parser.value(t.classList);
        // Can be tested only after the blocks of --verify and --grade have set their flags.
        if (!o.Grade && !o.Verify)
            return Failure(QCoreApplication::translate(
                "CommandLine", "--class задаётся только вместе с --grade или --verify"));
    }
    if (parser.isSet(t.csv)) o.CsvOut = parser.value(t.csv);
    if (parser.isSet(t.pdf)) o.PdfOut = parser.value(t.pdf);
    // The table is required for both commands and the PDF is not. An empty --csv value counts as
    // missing.
    if ((assigning || o.Grade) && o.CsvOut.isEmpty())
        return Failure(QCoreApplication::translate(
            "CommandLine", "--assign и --grade пишут таблицу: нужен --csv ФАЙЛ.csv"));
    // The reverse case: an output file without a command that writes it is refused rather than
    // ignored.
    if (!assigning && !o.Grade && (!o.CsvOut.isEmpty() || !o.PdfOut.isEmpty()))
        return Failure(QCoreApplication::translate(
            "CommandLine", "--csv и --pdf задаются только с --assign или --grade"));
    if (parser.isSet(t.vary)) {
        if (!assigning)
            return Failure(QCoreApplication::translate("CommandLine",
                                                       "--vary задаётся только вместе с --assign"));
        o.Vary = true;
    }
    // Three forms pass: --key alone, with --variant, or with --student and --code together. A
    // student without a code is refused, and so is --variant beside a code, since the code already
    // names its variant.
    if (parser.isSet(t.key)) {
        o.Key = true;
        // A student's own key: the code names the variant.
        if (o.Seed || (!o.Student.isEmpty() && o.Code.isEmpty()) || !o.ReportFile.isEmpty() ||
            o.Verify || (!o.Code.isEmpty() && o.Variant))
            return Failure(QCoreApplication::translate(
                "CommandLine",
                "--key задаётся только с --variant и --lang или с --student и --code"));
    }
    // Nothing returned means that the caller goes on with the options filled so far.
    return std::nullopt;
}

}  // namespace

// The date comes from the caller, so the result does not depend on the clock here. Only one
// mistake is reported per run, the first one met in the order of the steps and not in the order of
// the arguments.
ParsedCommandLine ParseCommandLine(const QStringList& arguments, const QString& today) {
    // Must come before the parser and TOptions are built, because their texts and every Failure
    // message take the language in force at that moment. Whether the language is a supported one
    // is checked only after the parse.
    const QString requested = RequestedLanguage(arguments);
    // Before the program has its application object there is nothing to install a translator
    // on: the language is decided all the same, and the texts stay in Russian.
    if (QCoreApplication::instance() != nullptr) {
        InstallTranslators(StartupLanguage(requested));
    } else {
        SetUiLanguage(StartupLanguage(requested));
    }

    QCommandLineParser parser;
    // Qt's own options (-platform, -style, ...) are single-dash words; they
    // are read as such, and -h and -v still mean help and version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const TOptions t;
    // An option left out of this list stays unknown to the parser and makes parse() fail, even if
    // TOptions has it.
    for (const QCommandLineOption* o :
         {&t.help,    &t.version,  &t.variant,     &t.seed,          &t.lang,
          &t.student, &t.date,     &t.report,      &t.session,       &t.verify,
          &t.key,     &t.code,     &t.assign,      &t.grade,         &t.classList,
          &t.csv,     &t.pdf,      &t.variantFile, &t.exportVariant, &t.checkVariant,
          &t.json,    &t.variants, &t.points,      &t.reports,       &t.vary})
        parser.addOption(*o);
    parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "ФАЙЛ…"),
        QCoreApplication::translate(
            "CommandLine",
            "Сохранённая работа (файл сессии, копия или отчёт PDF), которая откроется в окне; "
            "работы для --verify и --grade."));
    // Hidden from the help and answered exactly as --help is.
    QCommandLineOption helpAll(QStringLiteral("help-all"));
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(helpAll);
    // Qt's options, which QApplication takes out of the arguments later.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
                             "geometry", "style", "stylesheet", "qmljsdebugger"}) {
        // These take a value, and the parser has to know it: otherwise "-style fusion" would leave
        // "fusion" behind as the name of a saved work to open.
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    // These are switches and are registered without a value name; with one, the parser would
    // swallow the argument after them.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    // parse() is used because process() would print the error and end the program by itself, while
    // here the caller receives the text and the exit code.
    if (!parser.parse(arguments)) return Failure(parser.errorText());

    ParsedCommandLine r;
    // Comes before the checks of values, so "--help --variant 999" still prints the help. An
    // unknown option has already failed above.
    if (parser.isSet(t.help) || parser.isSet(helpAll)) {
        // The description goes in by hand: Qt wraps a description of its own
        // by bytes, which cuts Russian lines in half.
        const QString text = parser.helpText();
        // The first blank line ends the usage part. The description is put in there, and the rest,
        // appended from `usageEnd`, brings its own blank line along.
        const qsizetype usageEnd = text.indexOf(QStringLiteral("\n\n"));
        r.Run = false;
        r.Output =
            text.left(usageEnd) + QStringLiteral("\n\n") +
            QCoreApplication::translate(
                "CommandLine",
                "Лабораторная работа по теории вероятностей: %1 вариантов, четыре задания.\n"
                "Без параметров вариант выбирается в окне выбора варианта.")
                .arg(VariantCount()) +
            text.mid(usageEnd) + QChar('\n') +
            QCoreApplication::translate(
                "CommandLine", "Код завершения: 0 — работа завершена, 2 — неверные параметры.") +
            QChar('\n');
        return r;
    }
    if (parser.isSet(t.version)) {
        r.Run = false;
        r.Output =
            QStringLiteral("problab %1\n").arg(ProgramVersion()) +
            QCoreApplication::translate(
                "CommandLine", "Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней.") +
            QChar('\n');
        return r;
    }
    // A reference into the result: the steps below fill `r` through it, and a Failure returned on
    // the way replaces the whole result.
    CommandLine& o = r.Options;
    const QStringList files = parser.positionalArguments();
    // --variants takes several files: the ones after its first come as
    // arguments of their own.
    const bool assignFiles = parser.isSet(t.assign) && parser.isSet(t.variants);
    // Positional arguments mean different things: works for --verify and --grade, variant files
    // for --assign with --variants, and otherwise a single saved work for the window.
    if (!parser.isSet(t.verify) && !parser.isSet(t.grade) && !assignFiles && !files.isEmpty()) {
        // One saved work opens in the window; the commands without a window
        // and a variant asked for take none.
        if (files.size() > 1)
            return Failure(QCoreApplication::translate("CommandLine", "лишний аргумент «%1»")
                               .arg(files.at(1)));
        // --lang is missing from this list because it may go with a file. --json, --variants and
        // --vary are missing too, but their own checks refuse them, since each needs a command
        // that is not allowed here.
        for (const QCommandLineOption* other :
             {&t.variant, &t.seed, &t.student, &t.code, &t.report, &t.session, &t.key, &t.assign,
              &t.classList, &t.csv, &t.pdf, &t.date, &t.variantFile, &t.exportVariant,
              &t.checkVariant, &t.points, &t.reports})
            if (parser.isSet(*other))
                return Failure(QCoreApplication::translate(
                                   "CommandLine",
                                   "ФАЙЛ работы открывается в окне программы: --%1 с ним не "
                                   "задаётся")
                                   .arg(other->names().constLast()));
        const QFileInfo file(files.first());
        if (!file.exists())
            return Failure(
                QCoreApplication::translate("CommandLine", "файла «%1» нет").arg(files.first()));
        // Stored as an absolute path, so that a later change of the working directory does not
        // make it point elsewhere.
        o.OpenFile = file.absoluteFilePath();
    }

    // An empty text means that no language was asked for and passes.
    if (!requested.isEmpty() && !IsUiLanguage(requested))
        return Failure(QCoreApplication::translate(
                           "CommandLine", "--lang: язык «%1» не поддерживается (ru или en)")
                           .arg(requested));
    // Takes the language actually in force, which is set even when --lang was not given.
    o.Language = UiLanguage();

    if (parser.isSet(t.variant)) {
        const QString v = parser.value(t.variant);
        // No more digits than the largest number has: "005" is no number.
        const int n =
            AllDigits(v) && v.size() <= QString::number(VariantCount()).size() ? v.toInt() : 0;
        // Zero stands for every text that is no number, so one range check covers both cases. The
        // number stays 1-based in the options.
        if (n < 1 || n > VariantCount())
            return Failure(QCoreApplication::translate(
                               "CommandLine", "--variant: «%1» — не номер варианта (от 1 до %2)")
                               .arg(v)
                               .arg(VariantCount()));
        o.Variant = n;
    }
    // Stands after --variant, which it checks against, and before the teacher's options, which
    // compare a code with the file read here.
    if (auto failure = ReadVariantOptions(parser, t, o)) return *failure;
    if (parser.isSet(t.seed)) {
        const QString s = parser.value(t.seed);
        bool ok = AllDigits(s);
        // Twenty digits can exceed 64 bits, in which case the conversion clears `ok`. The check
        // below then narrows to 32 bits: 4294967295 passes and 4294967296 is refused, so the cast
        // loses nothing.
        const qulonglong value = ok ? s.toULongLong(&ok) : 0;
        if (!ok || value > 0xFFFFFFFFull)
            return Failure(QCoreApplication::translate(
                               "CommandLine", "--seed: «%1» — не целое число от 0 до 4294967295")
                               .arg(s));
        o.Seed = static_cast<std::uint32_t>(value);
    }
    if (parser.isSet(t.student)) {
        o.Student = parser.value(t.student);
        // The normalised form is only tested for being empty; the option keeps the name as typed.
        if (NormaliseStudentName(o.Student.toStdString()).empty())
            return Failure(
                QCoreApplication::translate("CommandLine", "--student: нужно имя студента"));
        // Possible only because --variant and --seed were read before this block.
        if (o.Variant || o.Seed)
            return Failure(
                QCoreApplication::translate("CommandLine",
                                            "--student назначает вариант и начальное значение сам; "
                                            "--variant и --seed с ним не задаются"));
    }
    // Filled in even when no student is named, so later code that asks whether a date was given
    // has to ask the parser.
    o.Date = today;
    if (parser.isSet(t.date)) {
        const QString d = parser.value(t.date);
        static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        // Both tests are needed: the pattern fixes the form with all its digits, and QDate refuses
        // days that do not exist, such as 2023-02-30.
        if (!iso.match(d).hasMatch() || !QDate::fromString(d, Qt::ISODate).isValid())
            return Failure(
                QCoreApplication::translate("CommandLine", "--date: «%1» — не дата вида ГГГГ-ММ-ДД")
                    .arg(d));
        // --assign also takes a date, for the codes it gives out, so it is let through without a
        // student.
        if (o.Student.isEmpty() && !parser.isSet(t.assign))
            return Failure(QCoreApplication::translate(
                "CommandLine", "--date задаётся только вместе с --student"));
        o.Date = d;
    }
    if (parser.isSet(t.report)) {
        o.ReportFile = parser.value(t.report);
        if (o.ReportFile.isEmpty())
            return Failure(QCoreApplication::translate("CommandLine", "--report: нужно имя файла"));
    }
    // Has to follow the variant, file, seed, student, date and report, because its checks of
    // allowed combinations read them all.
    if (auto failure = ReadTeacherOptions(parser, t, o)) return *failure;
    if (parser.isSet(t.session)) {
        o.SessionFile = parser.value(t.session);
        // A saved work is named by --session only to be reported on; to open one in the window,
        // its file is given without an option.
        if (o.ReportFile.isEmpty())
            return Failure(QCoreApplication::translate(
                "CommandLine", "--session задаётся только вместе с --report"));
    }
    return r;
}

// Expects options that passed ParseCommandLine and a main window that already exists. The routes
// exclude one another: the first that applies returns, and in each the seed is set before a
// variant is started.
void ApplyCommandLine(const CommandLine& o) {
    if (!o.OpenFile.isEmpty()) {
        // Checked and replayed as "Открыть работу…" does, asking before it
        // replaces the work in progress; refused with a message otherwise.
        OpenWorkFile(MainForm, o.OpenFile);
        return;
    }
    if (!o.Code.isEmpty()) {
        // The options keep the code as text, so it is opened again with the same code and name as
        // in the parser's check. Should it not open, nothing is changed.
        const auto c = OpenCode(o.Code.toStdString(), o.Student.toStdString());
        if (!c) return;
        // The date is left empty because the code itself carries the variant and the seed, and
        // --date is not accepted beside it.
        SetSessionStudent(o.Student.simplified(), QString());
        SetSessionCode(o.Code.toUpper());
        SetSessionSeed(c->Seed);
        // The order matters: a varied code is drawn first, from the file when there is one; then
        // comes the file as it stands, and last the built-in. Variants count from 1 in codes and
        // from 0 in StartVariant, so a code for variant 7 starts number 6.
        if (c->Varied)
            MainForm->StartExperiment(VariedExperiment(*c, o.VariantFromFile));
        else if (o.VariantFromFile)
            MainForm->StartExperiment(o.VariantFromFile);
        else
            MainForm->StartVariant(c->Variant - 1);
        return;
    }
    if (!o.Student.isEmpty()) {
        const auto a = AssignVariant(o.Student.toStdString(), o.Date.toStdString());
        if (!a) return;
        // The dialog and the session are given the same name and date as the assignment was made
        // from, so all three agree.
        ProblemsDlg->SetStudent(o.Student, o.Date);
        SetSessionStudent(o.Student, o.Date);
        SetSessionSeed(a->Seed);
        // The same step from 1-based to 0-based as for a code.
        MainForm->StartVariant(a->Variant - 1);
        return;
    }
    // The seed first, so that the first task of the variant is drawn from it.
    if (o.Seed) SetSessionSeed(*o.Seed);
    // Asked before --variant, though the parser lets only one of the two through.
    if (o.VariantFromFile) {
        MainForm->StartExperiment(o.VariantFromFile);
        return;
    }
    // With neither a file nor a variant nothing is started: a seed given alone is only stored in
    // the session.
    if (o.Variant) MainForm->StartVariant(*o.Variant - 1);
}
