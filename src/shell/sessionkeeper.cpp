#include "shell/sessionkeeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "platform/designfont.h"
#include "shell/session.h"
#include "shell/sessionhost.h"
#include "shell/signalguard.h"

namespace {

// Changes come in bursts while the student types: they are written together,
// this long after the first of them, so an abrupt end loses at most the last
// quarter of a second. Verdicts, moves between stages and a variant chosen
// are written at once.
constexpr int kSaveDelayMs = 250;
// The time spent is written this often even when nothing else changes.
constexpr int kClockSaveMs = 30000;

}  // namespace

TSessionKeeper::TSessionKeeper(TSessionHost* host, QObject* parent) : QObject(parent), host_(host) {
    saveTimer_ = new QTimer(this);
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(kSaveDelayMs);
    connect(saveTimer_, &QTimer::timeout, this, [this] { Save(false); });
    clockSaveTimer_ = new QTimer(this);
    clockSaveTimer_->setInterval(kClockSaveMs);
    connect(clockSaveTimer_, &QTimer::timeout, this, [this] {
        if (host_->WorkInProgress()) Save(false);
    });
    writer_ = std::make_unique<TSessionWriter>([this](const TSessionWriter::Result& r) {
        // Told on the window's thread, in the order the writes were made.
        QMetaObject::invokeMethod(
            this, [this, r] { Written(r); }, Qt::QueuedConnection);
    });
}

TSessionKeeper::~TSessionKeeper() {
    // Before anything of the keeper goes: the writer's thread tells it of
    // the writes it makes.
    writer_.reset();
}

void TSessionKeeper::OpenSession(const QString& path) {
    // Nothing is written while the saved work is being looked at.
    path_.clear();
    const SessionFile file = ReadSessionFile(path);
    if (file.status == SessionFile::Status::Untrusted) {
        RejectSessionFile(path, file.problem);
    } else if (file.status == SessionFile::Status::Valid) {
        // A work not handed in is kept before anything replaces it; a
        // finished one is not offered, an unfinished one is.
        bool handedIn = false;
        for (const TJournalEntry& e : file.work.Work.Journal)
            handedIn = handedIn || e.Kind == TEntryKind::ReportWritten;
        const bool resumed = !file.work.Work.Finished() && OfferResume(file.session);
        // Ended during the offer: the file is left exactly as it was.
        if (TerminationRequested()) return;
        keepOld_ = !resumed && !handedIn;
        if (resumed && !host_->RestoreWork(file.work))
            RejectSessionFile(
                path, QCoreApplication::translate(
                          "TMainForm", "в нём сохранено состояние этапа, которого не бывает"));
    }
    // A finished work, or one the student chose not to go on with, stays in
    // the file until a new variant is chosen.
    const bool hooked = clockSaveTimer_->isActive();
    path_ = path;
    if (hooked) return;
    host_->WatchSessionChanges(this, [this] { ScheduleSave(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TSessionKeeper::SaveSession);
    clockSaveTimer_->start();
}

bool TSessionKeeper::OfferResume(const QJsonObject& session) {
    const int done = session.value(QStringLiteral("tasksDone")).toInt();
    QMessageBox box(
        QMessageBox::Question, host_->SessionWindow()->windowTitle(),
        QCoreApplication::translate("TMainForm", "Найдена незавершённая работа: вариант %1, %2.")
            .arg(session.value(QStringLiteral("variant")).toInt())
            .arg(host_->DoneText(done).toLower()),
        QMessageBox::NoButton, host_->SessionWindow());
    box.setObjectName("ResumeBox");
    const QDateTime saved =
        QDateTime::fromString(session.value(QStringLiteral("saved")).toString(), Qt::ISODate);
    if (saved.isValid())
        box.setInformativeText(
            QCoreApplication::translate("TMainForm", "Сохранена %1.")
                .arg(QLocale().toString(saved.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm"))));
    QPushButton* resume = box.addButton(
        QCoreApplication::translate("TMainForm", "Продолжить работу"), QMessageBox::AcceptRole);
    resume->setObjectName("ResumeButton");
    QPushButton* restart = box.addButton(QCoreApplication::translate("TMainForm", "Начать заново"),
                                         QMessageBox::RejectRole);
    restart->setObjectName("RestartButton");
    box.setDefaultButton(resume);
    // Starting afresh loses nothing yet: the saved work stays until a new
    // variant is chosen.
    box.setEscapeButton(restart);
    // A larger font widens the captions beyond the style's own margins.
    HoldButtonCaptions(&box);
    box.exec();
    return box.clickedButton() == resume;
}

void TSessionKeeper::RejectSessionFile(const QString& path, const QString& problem) {
    const QString moved = SetAsideSessionFile(path);
    QString text =
        QCoreApplication::translate("TMainForm", "Сохранённую работу продолжить нельзя: %1.")
            .arg(problem) +
        QChar('\n');
    if (moved.isEmpty())
        text +=
            QCoreApplication::translate(
                "TMainForm", "Файл %1 убрать не удалось; новая работа будет записана на его место.")
                .arg(QDir::toNativeSeparators(path));
    else
        text += QCoreApplication::translate("TMainForm", "Файл отложен как %1.")
                    .arg(QDir::toNativeSeparators(moved));
    text += QChar('\n') + QCoreApplication::translate("TMainForm", "Работа начинается заново.");
    ShowSessionMessage(text);
}

void TSessionKeeper::SaveSession() {
    Save(true);
}

void TSessionKeeper::Save(bool wait) {
    saveTimer_->stop();
    if (path_.isEmpty() || restoring_ || !host_->WorkChosen()) return;
    if (keepOld_) {
        // Starting afresh costs nothing: the work left stays in a file of
        // its own. No write of the new work is on its way yet.
        keepOld_ = false;
        writer_->Wait();
        KeepSessionFile(path_);
    }
    // The session is made here, where the work lives; its text and the disk
    // are the writer's.
    writer_->Write(path_, host_->SessionState());
    if (wait) Written(writer_->Wait());
}

void TSessionKeeper::Written(const TSessionWriter::Result& result) {
    // A write told of after a later one is old news.
    if (result.Write <= lastTold_) return;
    lastTold_ = result.Write;
    if (result.Ok) {
        saveFailureShown_ = false;
        ShowFailure(QString());
        return;
    }
    ShowFailure(result.Error.isEmpty() ? QCoreApplication::translate("TMainForm", "ошибка записи")
                                       : result.Error);
    // Said once, not at every keystroke, until a save works again.
    if (saveFailureShown_) return;
    saveFailureShown_ = true;
    ShowSessionMessage(QCoreApplication::translate(
                           "TMainForm",
                           "Не удалось сохранить ход работы в %1: %2. Работа продолжается, но при "
                           "сбое сделанное после этого будет потеряно.")
                           .arg(QDir::toNativeSeparators(path_), failure_));
}

void TSessionKeeper::ShowFailure(const QString& error) {
    failure_ = error;
    if (!failurePanel_ && error.isEmpty()) return;
    if (!failurePanel_) {
        // Beside the panels, not a message of the bar: a hint shown as the
        // pointer passes over an action would wipe a message away.
        failurePanel_ = new QLabel(host_->SessionStatusBar());
        failurePanel_->setObjectName("SaveFailurePanel");
        failurePanel_->setTextFormat(Qt::PlainText);
        failurePanel_->setForegroundRole(QPalette::BrightText);
        failurePanel_->setBackgroundRole(QPalette::Highlight);
        failurePanel_->setAutoFillBackground(true);
        failurePanel_->setContentsMargins(4, 0, 4, 0);
        host_->SessionStatusBar()->addPermanentWidget(failurePanel_);
    }
    failurePanel_->setText(QCoreApplication::translate("TMainForm", "Не сохраняется"));
    failurePanel_->setToolTip(
        QCoreApplication::translate("TMainForm", "Не удалось сохранить ход работы в %1: %2.")
            .arg(QDir::toNativeSeparators(path_), error));
    const bool shown = !error.isEmpty();
    if (shown == failurePanel_->isVisibleTo(host_->SessionStatusBar())) return;
    failurePanel_->setVisible(shown);
    // The panels keep the room their texts take: the window grows to hold
    // this one too, within its screen.
    QWidget* window = host_->SessionWindow();
    if (!shown || !window->isVisible()) return;
    host_->SessionStatusBar()->layout()->activate();
    const int needed = host_->SessionStatusBar()->minimumSizeHint().width();
    const QRect area = window->screen() ? window->screen()->availableGeometry() : QRect();
    if (needed > window->width() && !window->isMaximized())
        window->resize(area.isEmpty() ? needed : std::min(needed, area.width()), window->height());
}

bool TSessionKeeper::ConfirmExitUnsaved() {
    QMessageBox box(QMessageBox::Warning, host_->SessionWindow()->windowTitle(),
                    QCoreApplication::translate(
                        "TMainForm", "Ход работы записать не удалось (%1). Завершить работу?")
                        .arg(failure_),
                    QMessageBox::NoButton, host_->SessionWindow());
    box.setObjectName("ConfirmBox");
    box.setInformativeText(QCoreApplication::translate(
        "TMainForm", "Сохраните работу в другое место, чтобы сделанное не пропало."));
    QPushButton* elsewhere =
        box.addButton(QCoreApplication::translate("TMainForm", "Сохранить в другое место…"),
                      QMessageBox::AcceptRole);
    elsewhere->setObjectName("ConfirmSaveElsewhere");
    QPushButton* leave =
        box.addButton(QCoreApplication::translate("TMainForm", "Завершить без сохранения"),
                      QMessageBox::DestructiveRole);
    leave->setObjectName("ConfirmYes");
    QPushButton* stay =
        box.addButton(QCoreApplication::translate("TMainForm", "Отмена"), QMessageBox::RejectRole);
    stay->setObjectName("ConfirmNo");
    // Enter pressed by habit saves; Escape keeps the window open.
    box.setDefaultButton(elsewhere);
    box.setEscapeButton(stay);
    HoldButtonCaptions(&box);
    box.exec();
    if (box.clickedButton() == leave) return true;
    return box.clickedButton() == elsewhere && SaveElsewhere();
}

bool TSessionKeeper::SaveElsewhere() {
    QFileDialog dialog(host_->SessionWindow(),
                       QCoreApplication::translate("TMainForm", "Сохранить работу"));
    dialog.setObjectName("SaveElsewhereDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QCoreApplication::translate("TMainForm", "Сохранённая работа (*.json)"));
    dialog.setDefaultSuffix(QStringLiteral("json"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) folder = QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(
        QStringLiteral("problab-%1.json")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString target = dialog.selectedFiles().constFirst();
    // The data folder's own file is the one that cannot be written.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path_).absoluteFilePath()) {
        ShowSessionMessage(QCoreApplication::translate(
                               "TMainForm", "Выберите другое место: в %1 записать не удалось.")
                               .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    QString error;
    if (WriteSessionFile(target, host_->SessionState(), &error)) return true;
    ShowSessionMessage(
        QCoreApplication::translate("TMainForm", "Не удалось сохранить работу в %1: %2.")
            .arg(QDir::toNativeSeparators(target), error));
    return false;
}

void TSessionKeeper::ScheduleSave() {
    if (path_.isEmpty() || restoring_ || !host_->WorkChosen()) return;
    if (!saveTimer_->isActive()) saveTimer_->start();
}

void TSessionKeeper::CancelScheduledSave() {
    saveTimer_->stop();
}
