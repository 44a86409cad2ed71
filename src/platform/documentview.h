#pragma once
// A read-only page of rich text (the student's guide) that a screen reader
// reads as a document: a text with a caret the arrows move, read line by
// line as the lines stand on screen, word by word and as a whole. The plain
// text browser is offered to readers as a static label, which a reader
// reads in one breath and gives no caret to.

#include <QTextBrowser>

class TDocumentView : public QTextBrowser {
    Q_OBJECT
  public:
    explicit TDocumentView(QWidget* parent = nullptr);
};
