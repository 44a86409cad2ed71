#include "shell/openwork.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "model/experiment.h"
#include "platform/wholefile.h"
#include "shell/mainform.h"
#include "shell/pdfrecord.h"
#include "shell/session.h"
#include "shell/sessionkeeper.h"
#include "shell/verify.h"
#include "shell/windowplace.h"
#include "stagekit/dlgframe.h"

namespace {

// The texts of this unit, for Qt's translation tools.
struct OpenWorkText {
    Q_DECLARE_TR_FUNCTIONS(OpenWorkText)
};

// Where the last copy was written, offered again for the next one.
QString LastCopyFolder;

// The session file's checks, for a record taken out of a report.
TWorkFromFile ReadRecord(const QByteArray& json) {
    TWorkFromFile w;
    if (json.size() > kLargestSessionFile) {
        w.problem = OpenWorkText::tr("запись работы слишком велика");
        return w;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        w.problem = OpenWorkText::tr("запись работы в отчёте повреждена");
        return w;
    }
    w.problem = SessionProblem(doc.object());
    if (w.problem.isEmpty() && SavedWorkFromJson(doc.object(), w.work, &w.problem)) w.ok = true;
    return w;
}

bool IsPdf(const QString& path) {
    // Looked at under the rule of every file read: a pipe is not opened.
    QByteArray head;
    return ReadFileHead(path, 5, head) == TFileRead::Read && head == "%PDF-";
}

// Asks before the work in progress gives way to the opened one; true when
// the student agrees (or nothing would be left undone).
bool ConfirmOpening(TMainForm* window, const TSavedWork& opened, bool kept) {
    if (!window->WorkInProgress()) return true;
    QMessageBox box(
        QMessageBox::Question, window->windowTitle(),
        TMainForm::TasksDoneText(window->Work.TasksDone()) + QStringLiteral(". ") +
            OpenWorkText::tr("Открыть работу над вариантом %1 из файла?").arg(opened.Work.Variant),
        QMessageBox::NoButton, window);
    box.setObjectName("ConfirmBox");
    box.setInformativeText(
        kept ? OpenWorkText::tr("Начатая работа над вариантом %1 будет сохранена отдельным "
                                "файлом в папке программы; её можно будет открыть снова.")
                   .arg(window->Work.Variant)
             : OpenWorkText::tr("Сделанное в варианте %1 будет потеряно.")
                   .arg(window->Work.Variant));
    QPushButton* agree = box.addButton(OpenWorkText::tr("Открыть работу"), QMessageBox::AcceptRole);
    agree->setObjectName("ConfirmYes");
    QPushButton* stay = box.addButton(OpenWorkText::tr("Отмена"), QMessageBox::RejectRole);
    stay->setObjectName("ConfirmNo");
    // Enter or Escape pressed by habit keeps the work.
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == agree;
}

void Refuse(const QString& path, const QString& problem) {
    ShowSessionMessage(OpenWorkText::tr("Работу из файла %1 открыть нельзя: %2.")
                           .arg(QDir::toNativeSeparators(path), problem));
}

class DropCatcher : public QObject {
  public:
    explicit DropCatcher(TMainForm* window) : QObject(window), window_(window) {}

  protected:
    // The drop is taken wherever it lands in the window, before a field
    // that takes text could paste the file's name.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_) return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedWorkFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            // Opened once the drop is over: the question and the messages
            // are modal, and the source of the drag waits for its answer.
            QPointer<TMainForm> window = window_;
            QTimer::singleShot(0, window_, [window, path] {
                if (window) OpenWorkFile(window, path);
            });
        }
        return true;
    }

  private:
    TMainForm* window_;
};

}  // namespace

TWorkFromFile ReadWorkFromFile(const QString& path) {
    TWorkFromFile w;
    const QFileInfo info(path);
    if (!info.exists()) {
        w.problem = OpenWorkText::tr("файла нет");
        return w;
    }
    if (IsPdf(path)) {
        QByteArray json;
        QString error;
        const TEmbeddedRecord found = ReadEmbeddedRecord(path, json, &error);
        switch (found) {
            case TEmbeddedRecord::Found:
                w = ReadRecord(json);
                break;
            case TEmbeddedRecord::Missing:
            case TEmbeddedRecord::TooLarge:
            case TEmbeddedRecord::Several:
            case TEmbeddedRecord::Encrypted:
            case TEmbeddedRecord::Foreign:
                w.problem = EmbeddedRecordProblem(found, error);
                return w;
            case TEmbeddedRecord::Unreadable:
                w.problem = OpenWorkText::tr("отчёт не читается (%1)").arg(error);
                return w;
        }
    } else {
        // The checks of the saved work at start: a regular file, no larger
        // than a session, its JSON, every field possible.
        const SessionFile file = ReadSessionFile(path);
        w.ok = file.status == SessionFile::Status::Valid;
        w.problem = file.problem;
        w.work = file.work;
    }
    if (!w.ok) return w;
    // A work journaled from its start is opened only when its journal gives
    // its record: an edited file would go on to a report that does not verify.
    if (w.work.Work.JournaledFromStart()) {
        const TWorkCheck check = CheckSavedWork(w.work);
        if (check.status != TWorkCheck::Status::Verified) {
            w.ok = false;
            w.problem =
                OpenWorkText::tr("запись работы не сходится с её журналом: %1").arg(check.reason);
        }
    }
    return w;
}

QString SessionFolder(const TMainForm* window) {
    const QString autosaved = window->Keeper()->Path();
    return QFileInfo(autosaved.isEmpty() ? SessionFilePath() : autosaved).absolutePath();
}

bool OpenWorkFile(TMainForm* window, const QString& path) {
    // A run going on is ended (or the student chose to wait for it).
    if (window->CurrentFrame && !window->CurrentFrame->FinishRun()) return false;
    const TWorkFromFile opened = ReadWorkFromFile(path);
    if (!opened.ok) {
        Refuse(path, opened.problem);
        return false;
    }
    TSessionKeeper* keeper = window->Keeper();
    const bool keeping = keeper->Autosaving() && window->Work.Chosen();
    if (!ConfirmOpening(window, opened.work, keeping)) return false;
    if (keeping) {
        // The work on screen, finished or not, stays in a file of its own
        // beside the session, as a work left at start does.
        window->SaveSession();
        if (KeepSessionFile(keeper->Path()).isEmpty()) {
            Refuse(path, OpenWorkText::tr("начатую работу не удалось сохранить отдельным файлом в "
                                          "%1, а без этого она была бы потеряна")
                             .arg(QDir::toNativeSeparators(SessionFolder(window))));
            return false;
        }
    }
    const TSavedWork before = window->SavedWork();
    const bool hadWork = window->Work.Chosen();
    if (!window->RestoreWork(opened.work)) {
        // A stage refused what the file says it shows: the work on screen
        // comes back as it was.
        if (hadWork) window->RestoreWork(before);
        Refuse(path, OpenWorkText::tr("в нём сохранено состояние этапа, которого не бывает"));
        return false;
    }
    window->SaveSession();
    AddRecentWork(path);
    return true;
}

QStringList RecentWorks() {
    UseProgramSettings();
    QStringList works;
    for (const QString& path : QSettings().value(settingskey::kRecentWorks).toStringList())
        if (QFileInfo(path).isFile() && !works.contains(path) && works.size() < kRecentWorkCount)
            works << path;
    return works;
}

void AddRecentWork(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList works = RecentWorks();
    works.removeAll(absolute);
    works.prepend(absolute);
    while (works.size() > kRecentWorkCount) works.removeLast();
    UseProgramSettings();
    QSettings().setValue(settingskey::kRecentWorks, works);
}

void ClearRecentWorks() {
    UseProgramSettings();
    QSettings().remove(settingskey::kRecentWorks);
}

void FillRecentWorksMenu(QMenu* menu, TMainForm* window) {
    menu->clear();
    const QStringList works = RecentWorks();
    int n = 0;
    for (const QString& path : works) {
        ++n;
        const QFileInfo info(path);
        // The name to choose by, its folder to tell two of a name apart; a
        // number for the keyboard.
        QAction* a = menu->addAction(
            QStringLiteral("&%1 %2 — %3")
                .arg(n)
                .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())));
        a->setObjectName(QStringLiteral("RecentWork%1").arg(n));
        a->setStatusTip(QDir::toNativeSeparators(path));
        a->setData(path);
        QPointer<TMainForm> to = window;
        QObject::connect(a, &QAction::triggered, window, [to, path] {
            // Opened once the menu has closed: the checks may ask or refuse.
            QTimer::singleShot(0, to, [to, path] {
                if (to) OpenWorkFile(to, path);
            });
        });
    }
    if (works.isEmpty()) {
        QAction* none = menu->addAction(OpenWorkText::tr("Нет недавних работ"));
        none->setObjectName("RecentWorksNone");
        none->setEnabled(false);
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(OpenWorkText::tr("Очистить список"));
    clear->setObjectName("RecentWorksClear");
    clear->setEnabled(!works.isEmpty());
    QObject::connect(clear, &QAction::triggered, menu, [menu, window] {
        ClearRecentWorks();
        FillRecentWorksMenu(menu, window);
    });
}

void OpenWorkExecute(TMainForm* window) {
    QFileDialog dialog(window, OpenWorkText::tr("Открыть работу"));
    dialog.setObjectName("OpenWorkDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({OpenWorkText::tr("Работа или отчёт (*.json *.pdf)"),
                           OpenWorkText::tr("Сохранённая работа (*.json)"),
                           OpenWorkText::tr("Отчёт (*.pdf)")});
    // The program's own folder lists the dated copies it keeps of works
    // left or replaced; the documents are where copies and reports go.
    const QString folder = SessionFolder(window);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QList<QUrl> places = dialog.sidebarUrls();
    for (const QString& place : {documents, folder})
        if (QDir(place).exists() && !places.contains(QUrl::fromLocalFile(place)))
            places << QUrl::fromLocalFile(place);
    dialog.setSidebarUrls(places);
    dialog.setDirectory(QDir(folder).exists() ? folder : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenWorkFile(window, dialog.selectedFiles().constFirst());
}

bool SaveWorkCopy(TMainForm* window, const QString& path, QString* error) {
    if (!WriteSessionFile(path, window->SessionState(), error)) return false;
    AddRecentWork(path);
    return true;
}

void SaveCopyExecute(TMainForm* window) {
    if (!window->Work.Chosen()) return;
    QFileDialog dialog(window, OpenWorkText::tr("Сохранить копию работы"));
    dialog.setObjectName("SaveCopyDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(OpenWorkText::tr("Сохранённая работа (*.json)"));
    dialog.setDefaultSuffix(QStringLiteral("json"));
    QString folder = LastCopyFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) folder = QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(OpenWorkText::tr("Работа, вариант %1.json").arg(window->Work.Variant));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    LastCopyFolder = QFileInfo(path).absolutePath();
    QString error;
    if (!SaveWorkCopy(window, path, &error))
        ShowSessionMessage(OpenWorkText::tr("Не удалось записать копию работы %1: %2.")
                               .arg(QDir::toNativeSeparators(path), error));
}

QString DroppedWorkFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("json") && suffix != QLatin1String("pdf")) return {};
    return path;
}

void AcceptDroppedWorks(TMainForm* window) {
    window->setAcceptDrops(true);
    qApp->installEventFilter(new DropCatcher(window));
}
