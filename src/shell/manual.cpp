#include "shell/manual.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/documentview.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"

namespace {

// The window's size at first, as much of it as the screen holds: wide
// enough for a picture of the main window at its own size, since a picture
// of a window made smaller is hard to read.
constexpr QSize kManualSize(860, 700);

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

    // A document with a caret: a screen reader reads the guide line by line
    // and word by word.
    ManualText = new TDocumentView(this);
    ManualText->setObjectName("ManualText");
    ManualText->setAccessibleName(tr("Руководство"));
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
    ManualText->installEventFilter(this);
}

void TManualWindow::Load(const QString& language) {
    const QUrl source = ManualSource(language);
    // Opened again, the guide stays where the student left it.
    if (ManualText->source() == source) return;
    ManualText->setSource(source, QTextDocument::MarkdownResource);
}

void TManualWindow::Prepare(const QUrl& shown) {
    QTextDocument* doc = ManualText->document();
    pictures_.clear();
    std::vector<std::pair<QTextCursor, QTextCharFormat>> anchors;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && !block.text().isEmpty()) {
            QTextCursor cursor(doc);
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setAnchor(true);
            f.setAnchorNames({HeadingAnchor(block.text())});
            anchors.emplace_back(cursor, f);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            const QVariant picture = doc->resource(QTextDocument::ImageResource, name);
            QSize own;
            if (picture.canConvert<QImage>()) own = picture.value<QImage>().size();
            if (own.isEmpty() && picture.canConvert<QPixmap>())
                own = picture.value<QPixmap>().size();
            if (!own.isEmpty()) pictures_.push_back({fragment.position(), fragment.length(), own});
        }
    }
    for (auto& [cursor, format] : anchors) cursor.mergeCharFormat(format);
    FitPictures();
    // A link of the contents loads the page again, before its headings are
    // anchors: it is followed once they are.
    if (shown.hasFragment()) ManualText->scrollToAnchor(shown.fragment());
}

int TManualWindow::PageWidth() const {
    // The guide is always longer than its window: the page is the browser's
    // inside less its scroll bar, whether or not the bar is already shown,
    // so that fitting the pictures cannot make the bar come and go.
    const int scrollBar = ManualText->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                           ManualText->verticalScrollBar());
    return std::max(1, ManualText->contentsRect().width() - scrollBar -
                           2 * int(std::ceil(ManualText->document()->documentMargin())) - 2);
}

void TManualWindow::FitPictures() {
    if (fitting_) return;
    fitting_ = true;
    QTextDocument* doc = ManualText->document();
    {
        // A picture wider than the page is made as small as it needs,
        // never larger than its own size.
        const int room = PageWidth();
        for (const PictureSpan& p : pictures_) {
            const QSize shown =
                p.own.width() > room
                    ? QSize(room, std::max(1, p.own.height() * room / p.own.width()))
                    : p.own;
            QTextCursor cursor(doc);
            cursor.setPosition(p.position);
            cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
            QTextImageFormat image = cursor.charFormat().toImageFormat();
            if (QSize(int(image.width()), int(image.height())) == shown) continue;
            image.setWidth(shown.width());
            image.setHeight(shown.height());
            cursor.setCharFormat(image);
        }
    }
    fitting_ = false;
}

bool TManualWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ManualText && event->type() == QEvent::Resize) FitPictures();
    return QDialog::eventFilter(watched, event);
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
