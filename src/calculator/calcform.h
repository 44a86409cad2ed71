#pragma once
// The calculator: an expression over exact fractions, a keypad, the exact value with its
// decimal, and the history of what was evaluated.

#include <QStringList>
#include <QWidget>
#include <array>

class QGroupBox;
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
};
