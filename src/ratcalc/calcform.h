#pragma once
// The calculator: an expression over exact fractions, a keypad, the decimal
// value, and the history of what was evaluated.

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
    explicit TForm3(QWidget* parent = nullptr);

    // Evaluates Edit1, shows the value in Edit2 and appends the expression
    // to the history.
    void Button1Click();
    // Keypad: appends the caption of the clicked button to Edit1.
    void Button12Click(QPushButton* sender);
    // Takes the selected history entry back into Edit1.
    void ListBox1DblClick();

    // The history, oldest first, for the saved session.
    QStringList HistoryLines() const;
    void SetHistoryLines(const QStringList& lines);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    // Button2 .. Button18 at indices 2 .. 18.
    std::array<QPushButton*, 19> Keys{};
    QGroupBox* GroupBox1;
    QListWidget* ListBox1;

  signals:
    // An expression was added to the history.
    void HistoryChanged();
};
