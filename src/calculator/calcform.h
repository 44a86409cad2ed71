#pragma once
// The calculator: an expression over exact fractions, a keypad, the exact value with its
// decimal, and the history of what was evaluated.

#include <QStringList>
#include <QWidget>
#include <array>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TForm3 : public QWidget {
    Q_OBJECT
  public:
    // A tool window of `parent` when one is given (it stays above it and goes with it), a
    // window of its own otherwise.
    explicit TForm3(QWidget* parent = nullptr);

    // Evaluates Edit1 and shows the value in Edit2 as a fraction and its decimal ("15/16 =
    // 0,9375", an integer as itself), or, when the text cannot be read whole, the evaluator's
    // message instead of any value; appends the expression to the history. Nothing reaches
    // the progress tree: the message is shown here.
    void Button1Click();
    // Keypad: appends the caption of the clicked button to Edit1.
    void Button12Click(QPushButton* sender);
    // "C": clears the expression and the value.
    void Button19Click();
    // "←": removes the last character of the expression.
    void Button20Click();
    // Takes the selected history entry back into Edit1.
    void ListBox1DblClick();

    // Wide, as drawn: the history right of the keypad, the value field wide
    // enough for any message. Tall: the history under the keypad and the
    // window as narrow as its keypad, so that it stands beside the work on a
    // screen with little room right of it; a message longer than the value
    // field is then shown whole, wrapped, under it (ResultMessage). The window
    // takes its least size for the arrangement.
    void SetTall(bool tall);
    bool Tall() const { return tall_; }

    // The history, oldest first, for the saved session.
    QStringList HistoryLines() const;
    void SetHistoryLines(const QStringList& lines);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    // Button2 .. Button18 (the keypad), Button19 ("C") and Button20 ("←") at their numbers.
    std::array<QPushButton*, 21> Keys{};
    QGroupBox* GroupBox1;
    QListWidget* ListBox1;
    QLabel* ResultMessage;

  signals:
    // The history got a line or was replaced.
    void HistoryChanged();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowResult(const QString& text, bool error);
    void ColourResult();
    // `result` empty: evaluated when the line is first read.
    void AddHistoryLine(const QString& expression, const QString& result);
    void ShowMessageWhole();

    QBoxLayout* root_ = nullptr;
    int messageWidth_ = 0;
    bool tall_ = false;
};
