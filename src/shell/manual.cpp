#include "shell/manual.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QVBoxLayout>
#include <vector>

#include "platform/language.h"
#include "platform/layoutmetrics.h"

namespace {

// The window's size at first, as much of it as the screen holds: wide
// enough for a picture of the main window at its own size, since a picture
// of a window made smaller can no longer be read.
constexpr QSize kManualSize(860, 700);
// A picture wider than this (none of the windows' is) is shown this wide.
constexpr int kWidestPicture = 800;

}  // namespace

QUrl ManualSource(const QString& language) {
    return QUrl(language == QLatin1String("en") ? QStringLiteral("qrc:/docs/manual/en.md")
                                                : QStringLiteral("qrc:/docs/manual/ru.md"));
}

QString HeadingAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.trimmed()) {
        if (c.isLetterOrNumber())
            anchor += c.toLower();
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
        else if (c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c;
    }
    return anchor;
}

TManualWindow::TManualWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("ManualWindow");
    setWindowTitle(tr("Руководство"));
    // A window beside the work, not a question: the work goes on while it is open.
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    ManualText = new QTextBrowser(this);
    ManualText->setObjectName("ManualText");
    ManualText->setAccessibleName(tr("Текст руководства"));
    ManualText->setOpenExternalLinks(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Buttons->setObjectName("Buttons");
    Buttons->button(QDialogButtonBox::Close)->setObjectName("CloseButton");
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    layout->setSpacing(kControlSpacing);
    layout->addWidget(ManualText, 1);
    layout->addWidget(Buttons);

    QSize size = kManualSize;
    if (QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(size);
    // Each page loaded is prepared before it is shown, whatever link led to it.
    connect(ManualText, &QTextBrowser::sourceChanged, this, &TManualWindow::Prepare);
}

void TManualWindow::Load(const QString& language) {
    const QUrl source = ManualSource(language);
    // Opened again, the guide stays where the student left it.
    if (ManualText->source() == source) return;
    ManualText->setSource(source, QTextDocument::MarkdownResource);
}

void TManualWindow::Prepare() {
    QTextDocument* doc = ManualText->document();
    struct Change {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && !block.text().isEmpty()) {
            QTextCharFormat f;
            f.setAnchor(true);
            f.setAnchorNames({HeadingAnchor(block.text())});
            changes.push_back({block.position(), block.length() - 1, f});
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant picture = doc->resource(QTextDocument::ImageResource, image.name());
            QSize natural;
            if (picture.canConvert<QImage>()) natural = picture.value<QImage>().size();
            if (natural.isEmpty() && picture.canConvert<QPixmap>())
                natural = picture.value<QPixmap>().size();
            if (natural.isEmpty()) continue;
            const QSize shown =
                natural.width() > kWidestPicture
                    ? QSize(kWidestPicture, natural.height() * kWidestPicture / natural.width())
                    : natural;
            image.setWidth(shown.width());
            image.setHeight(shown.height());
            changes.push_back({fragment.position(), fragment.length(), image});
        }
    }
    for (const Change& c : changes) {
        QTextCursor cursor(doc);
        cursor.setPosition(c.position);
        cursor.setPosition(c.position + c.length, QTextCursor::KeepAnchor);
        if (c.format.isImageFormat())
            cursor.setCharFormat(c.format);
        else
            cursor.mergeCharFormat(c.format);
    }
}

TManualWindow* ShowManual(QWidget* owner) {
    auto* window = owner->findChild<TManualWindow*>(QStringLiteral("ManualWindow"),
                                                    Qt::FindDirectChildrenOnly);
    if (!window) window = new TManualWindow(owner);
    window->Load(UiLanguage());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QAction* MakeManualAction(QWidget* owner) {
    auto* a = new QAction(TManualWindow::tr("Руководство"), owner);
    a->setObjectName("HelpManual");
    a->setShortcut(QKeySequence(Qt::Key_F1));
    // In the calculator and in the guide itself as well; not while a
    // question waits for its answer, which the guide's window could not be
    // used beside.
    a->setShortcutContext(Qt::ApplicationShortcut);
    a->setStatusTip(
        TManualWindow::tr("Как выполнять работу: задания, ввод ответов, калькулятор, "
                          "сохранение и сдача, клавиши"));
    owner->addAction(a);
    QObject::connect(a, &QAction::triggered, owner, [owner] { ShowManual(owner); });
    return a;
}
