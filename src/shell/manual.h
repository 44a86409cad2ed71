#pragma once
// The student's guide, on F1: what each task asks, how answers are typed,
// the calculator, going on with a saved work, handing it in, the keyboard.
// Its text is docs/manual/<language>.md with the pictures of docs/, built
// into the program; the same files are read on the project's pages.

#include <QDialog>
#include <QString>
#include <QUrl>

class QAction;
class QDialogButtonBox;
class QTextBrowser;

// The guide's text in `language` ("ru" or "en"; Russian for any other).
QUrl ManualSource(const QString& language);

// GitHub's name of a heading's anchor, so that the links of the contents
// work both in the window and on the project's pages: small letters, a dash
// for each space, no punctuation ("Задание 1: вероятность" -> "задание-1-вероятность").
QString HeadingAnchor(const QString& heading);

class TManualWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TManualWindow(QWidget* parent = nullptr);

    // Shows the guide in `language`.
    void Load(const QString& language);

    QTextBrowser* ManualText;
    QDialogButtonBox* Buttons;

  private:
    // Each heading an anchor of its own; pictures no wider than the page.
    void Prepare();
};

// The guide in the language on screen, in the one window of `owner` (made at
// the first call), brought to the front.
TManualWindow* ShowManual(QWidget* owner);

// The action "Руководство" (F1) of `owner`; it shows the guide.
QAction* MakeManualAction(QWidget* owner);
