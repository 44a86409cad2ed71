#include "app/reportcommand.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/outputs.h"
#include "model/experiment.h"
#include "platform/language.h"
#include "shell/pdflibrary.h"
#include "shell/report.h"
#include "shell/session.h"
#include "shell/stagelist.h"
#include "shell/workfile.h"
#include "stagekit/dlgframe.h"

namespace {

// Returns the exit status, so a caller can print and leave in one statement.
int Fail(const QString& message) {
    std::fprintf(stderr, "problab: %s\n", message.toLocal8Bit().constData());
    return 1;
}

}  // namespace

namespace {

// What the pages of a report hold as text, page after page, without the
// footer of each page (its last line: the program, the student and the page
// number); nothing when they cannot be read, the PDF module included.
std::optional<QString> PagesText(const QString& pdf) {
    const TPdfLibrary* pdfLibrary = PdfLibrary();
    QString text;
    if (!pdfLibrary || !pdfLibrary->PagesText(pdf, text)) return std::nullopt;
    return text;
}

QString Squashed(const QString& text) {
    // The separators of numbers are the locale's, which need not be the
    // teacher's: left out with the white space on both sides.
    static const QRegularExpression ignored(
        QStringLiteral("[\\s\\x{200B}\\x{00AD}\\x{FFFC}\\p{Co}.,]"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString s = text.normalized(QString::NormalizationForm_KC);
    s.remove(ignored);
    return s;
}

// The report of a work, written to `pdf`; false with an empty `error` when a
// stage's view cannot be put back, with the reason when the file cannot be
// written.
bool WriteReport(TSavedWork work, const QJsonObject& session, const QString& pdf, QString* error) {
    // The record is printed as it is; the stages' views of it draw their
    // own parts of the report (the tables typed and run, the charts) and
    // are never shown.
    TLabWork& w = work.Work;
    QWidget holder;
    const std::array<TDialogFrame*, kStageCount> views = MakeStageViews(&holder);
    for (int s = 0; s < kStageCount; ++s) {
        TDialogFrame* view = views[std::size_t(s)];
        view->Bind(&w, s);
        if (!view->RestoreState(work.Views[std::size_t(s)])) {
            if (error) error->clear();
            return false;
        }
    }
    ReportContent content = CollectReport(w, views);
    content.record = QJsonDocument(session).toJson(QJsonDocument::Compact);
    const bool written = WriteReportPdf(content, pdf, error);
    return written;
}

}  // namespace

bool WriteReportOfWork(const TSavedWork& saved, const QString& pdf, QString* error) {
    QString why;
    if (WriteReport(saved, SavedWorkToJson(saved), pdf, &why)) return true;
    if (error)
        *error = why.isEmpty()
                     ? QCoreApplication::translate(
                           "ReportText", "в записи работы состояние этапа, которого не бывает")
                     : why;
    return false;
}

QString ReportPagesProblem(const QString& pdf, const TSavedWork& saved) {
    // The pages are this program's report of the record only for a work
    // begun under the rules of now: a work begun under earlier rules was
    // reported by an earlier program, in its own words (the texts of the
    // variants and the verdicts have been reworded since), and its record
    // alone is what is verified of it.
    if (saved.Work.Rules < kRules) return {};
    const std::optional<QString> pages = PagesText(pdf);
    if (!pages) return QCoreApplication::translate("ReportText", "страницы отчёта не читаются");
    const QString shown = Squashed(*pages);
    const QString language = UiLanguage();
    bool same = false, restoredAny = false;
    // The report is in the language its student worked in.
    for (const QString& in : {language, language == QStringLiteral("en") ? QStringLiteral("ru")
                                                                         : QStringLiteral("en")}) {
        if (in != UiLanguage()) {
            InstallTranslators(in);
            UseLanguageNumbers();
        }
        TSavedWork work = saved;
        TLabWork& w = work.Work;
        QStringList blocks;
        {
            QWidget holder;
            const std::array<TDialogFrame*, kStageCount> views = MakeStageViews(&holder);
            bool restored = true;
            for (int s = 0; s < kStageCount && restored; ++s) {
                views[std::size_t(s)]->Bind(&w, s);
                restored = views[std::size_t(s)]->RestoreState(work.Views[std::size_t(s)]);
            }
            if (restored) blocks = ReportTextBlocks(CollectReport(w, views));
            restoredAny = restoredAny || restored;
        }
        same =
            !blocks.isEmpty() && std::all_of(blocks.begin(), blocks.end(), [&](const QString& b) {
                const QString squashed = Squashed(b);
                return squashed.isEmpty() || shown.contains(squashed);
            });
        if (same) break;
    }
    if (UiLanguage() != language) {
        InstallTranslators(language);
        UseLanguageNumbers();
    }
    if (same) return {};
    if (!restoredAny)
        return QCoreApplication::translate("ReportText",
                                           "в записи работы состояние этапа, которого не бывает");
    return QCoreApplication::translate("ReportText", "страницы отчёта не те, что в записи");
}

int RunReportCommand(const QString& pdf, const QString& session) {
    if (pdf.isEmpty())
        return Fail(
            QCoreApplication::translate("ReportText", "не указан файл отчёта (--report ФАЙЛ.pdf)"));
    const QString path = session.isEmpty() ? SessionFilePath() : session;
    // The report goes to a new file or replaces a regular one, never a
    // device, and never the saved work it reports.
    if (const QString problem = OutputProblem(pdf, {path}); !problem.isEmpty())
        return Fail(QCoreApplication::translate("ReportText",
                                                "отчёт нельзя записать в %1: это не новый "
                                                "файл отчёта (%2)")
                        .arg(pdf, problem));
    SessionFile file = ReadSessionFile(path);
    if (file.status == SessionFile::Status::Missing)
        return Fail(QCoreApplication::translate("ReportText", "нет файла сохранённой работы: %1")
                        .arg(path));
    if (file.status == SessionFile::Status::Untrusted)
        return Fail(QCoreApplication::translate("ReportText",
                                                "файл сохранённой работы %1 нельзя прочитать: %2")
                        .arg(path, file.problem));

    QString error;
    if (!WriteReport(file.work, file.session, pdf, &error))
        return Fail(
            error.isEmpty()
                ? QCoreApplication::translate("ReportText",
                                              "файл сохранённой работы %1 нельзя прочитать: в нём "
                                              "состояние этапа, которого не бывает")
                      .arg(path)
                : QCoreApplication::translate("ReportText", "не удалось записать отчёт %1: %2")
                      .arg(pdf, error));
    return 0;
}
