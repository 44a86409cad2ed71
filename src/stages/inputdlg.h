#pragma once
// The small modal dialog in which the student types the probabilities of up
// to three events. The calling stage writes the events and their expected
// values into Request and turns the modal result into its verdict.

#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The value of an expression as typed: the evaluator's exact result as a
// double (an empty text is 0; a malformed one still has a value, after the
// evaluator has posted its message).
double TypedValue(const QString& text);

// Makes the decimal value of the edit's text its hint, so that resting the
// pointer on the field shows what the typed expression is worth.
void ShowValueAsHint(QLineEdit* edit);

// |a - b| within tol. A value that is not a number is never within any
// tolerance, so an expression with a zero denominator cannot pass for right.
bool WithinTolerance(double a, double b, double tol);

class TInputDialog : public QDialog {
    Q_OBJECT
  public:
    // Modal results.
    enum { AllRight = 1, Cancelled = 2, SomeWrong = 4 };

    explicit TInputDialog(QWidget* owner = nullptr);

    // Up to three records "label;value|", the value written by FloatToStr.
    QString Request;
    // The expected probabilities of rows 1..3, read from Request.
    std::array<double, 3> Expected{};

    // Shows the rows that Request asks for, with their labels and values.
    void FormActivate();
    // Judges the visible rows and closes the dialog with 1 or 4.
    void OKBtnClick();
    void Edit1Change(QLineEdit* sender);

    // Cancel, Esc and the close box all end here.
    void reject() override;

    QFrame* Bevel1;
    std::array<QLabel*, 4> Labels{};  // Label1..Label4; Label4 stays empty
    std::array<QLineEdit*, 3> Edits{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  protected:
    void showEvent(QShowEvent* event) override;
};
