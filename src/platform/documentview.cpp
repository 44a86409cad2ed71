#include "platform/documentview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// The view's text as a reader is given it: the document's positions, a
// paragraph's end as a line break, a picture as the object character.
QString Plain(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

class TDocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TDocumentAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        // The value of a text is the text itself, read through the text
        // interface; the name is the view's own.
        if (t == QAccessible::Value) return {};
        return QAccessibleWidget::text(t);
    }

    // The caret and the selection.
    int cursorPosition() const override { return View()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = View()->textCursor();
        c.setPosition(Clamp(position));
        View()->setTextCursor(c);
    }
    int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const QTextCursor c = View()->textCursor();
        if (index != 0 || !c.hasSelection()) return;
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor c = View()->textCursor();
        c.clearSelection();
        View()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        QTextCursor c = View()->textCursor();
        c.setPosition(Clamp(start));
        c.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        View()->setTextCursor(c);
    }

    // The text.
    int characterCount() const override {
        return std::max(0, View()->document()->characterCount() - 1);
    }
    QString text(int start, int end) const override {
        QTextCursor c(View()->document());
        c.setPosition(Clamp(start));
        c.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        return Plain(c.selectedText());
    }
    // A line is a line as it stands on screen, wrapped where the page
    // wraps it, so that a reader's "next line" is the one below the caret.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        Line(Clamp(offset), start, end);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        Line(Clamp(offset), start, end);
        if (*start == 0) {
            *end = 0;
            return {};
        }
        Line(*start - 1, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        Line(Clamp(offset), start, end);
        const int next = NextLineStart(*start, *end);
        if (next >= characterCount()) {
            *start = *end = characterCount();
            return {};
        }
        Line(next, start, end);
        return text(*start, *end);
    }

    // Where the text stands on screen.
    QRect characterRect(int offset) const override {
        QTextCursor c(View()->document());
        c.setPosition(Clamp(offset));
        QRect r = View()->cursorRect(c);
        r.setWidth(std::max(1, View()->fontMetrics().horizontalAdvance(
                                   text(offset, std::min(offset + 1, characterCount())))));
        return QRect(View()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = View()->viewport()->mapFromGlobal(point);
        if (!View()->viewport()->rect().contains(at)) return -1;
        return View()->cursorForPosition(at).position();
    }
    void scrollToSubstring(int start, int end) override {
        QTextCursor c(View()->document());
        c.setPosition(Clamp(end));
        View()->setTextCursor(c);
        View()->ensureCursorVisible();
        c.setPosition(Clamp(start));
        View()->setTextCursor(c);
        View()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override {
        // No attributes of its own: the whole text is one run.
        *start = 0;
        *end = characterCount();
        (void)offset;
        return {};
    }

  private:
    QTextBrowser* View() const { return static_cast<QTextBrowser*>(widget()); }
    int Clamp(int position) const { return std::clamp(position, 0, characterCount()); }

    // The line of the page that holds `offset`: its start and its end,
    // the end before the break that ends it.
    void Line(int offset, int* start, int* end) const {
        const QTextBlock block = View()->document()->findBlock(offset);
        *start = *end = offset;
        if (!block.isValid()) return;
        const QTextLayout* layout = block.layout();
        const int inBlock = offset - block.position();
        if (layout && layout->lineCount() > 0) {
            QTextLine line = layout->lineForTextPosition(std::min(inBlock, block.length() - 1));
            if (!line.isValid()) line = layout->lineAt(layout->lineCount() - 1);
            *start = block.position() + line.textStart();
            *end = std::min(block.position() + line.textStart() + line.textLength(),
                            block.position() + block.length() - 1);
        } else {
            // Not laid out yet: the paragraph is the line.
            *start = block.position();
            *end = block.position() + block.length() - 1;
        }
        *end = std::min(*end, characterCount());
    }
    // Where the line after [start, end) begins: past the paragraph's break
    // where the line ends its paragraph.
    int NextLineStart(int start, int end) const {
        const QTextBlock block = View()->document()->findBlock(start);
        if (block.isValid() && end >= block.position() + block.length() - 1)
            return block.position() + block.length();
        return std::max(end, start + 1);
    }
};

QAccessibleInterface* DocumentFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(TDocumentView::staticMetaObject.className()) && object->isWidgetType())
        return new TDocumentAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

TDocumentView::TDocumentView(QWidget* parent) : QTextBrowser(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(DocumentFactory);
        return true;
    }();
    (void)installed;
    // A caret in the text, moved by the arrows; links followed from the
    // keyboard as well.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
}
