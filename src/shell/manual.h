#pragma once
// The student's guide, on F1: what each task asks, how answers are typed,
// the calculator, going on with a saved work, handing it in, the keyboard.
// Its text is docs/manual/<language>.md with the pictures of docs/, built
// into the program; the same files are read on the project's pages.

#include <QDialog>
#include <QSize>
#include <QString>
#include <QUrl>
#include <vector>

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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Each heading an anchor of its own, and the pictures fitted.
    void Prepare(const QUrl& shown);
    // Each picture at its own size, or as wide as the page where the page
    // is narrower.
    void FitPictures();
    int PageWidth() const;
    bool fitting_ = false;

    struct PictureSpan {
        int position;
        int length;
        QSize own;
    };
    std::vector<PictureSpan> pictures_;
};

// The guide in the language on screen, in the one window of `owner` (made at
// the first call), brought to the front.
TManualWindow* ShowManual(QWidget* owner);

// The action "Руководство" (F1) of `owner`; it shows the guide.
QAction* MakeManualAction(QWidget* owner);
