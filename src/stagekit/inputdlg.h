#pragma once
// The small dialog in which the student types the probabilities of up to
// three events. The calling stage writes the events and their expected
// values into Request and turns the result into its verdict. It is modal to
// the main window only: the calculator stays at hand beside it.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TExprField;

// |a - b| within tol. A value that is not a number is never within any
// tolerance, so an expression with a zero denominator cannot pass for right.
bool WithinTolerance(double a, double b, double tol);

class TInputDialog : public QDialog {
    Q_OBJECT
  public:
    // Results.
    enum { AllRight = 1, Cancelled = 2, SomeWrong = 4 };

    explicit TInputDialog(QWidget* owner = nullptr);

    // Up to three records "label;value|", the value written by FloatToStr.
    QString Request;
    // The expected probabilities of rows 1..3, read from Request.
    std::array<double, 3> Expected{};
    // The events of rows 1..3 as Request names them ("B", "B+D").
    std::array<QString, 3> Events{};
    // The row (0..2) the last OK found wrong; -1 when none was.
    int WrongRow = -1;
    // Who judges the rows once each was read whole: given their texts, the
    // row found wrong, or -1. A stage hands them to the record's rules;
    // without a judge the rows are held against Expected.
    std::function<int(const QStringList& texts)> Judge;
    // An empty row is no answer: OK keeps the dialog open and says so under
    // the row, judging nothing (the first rules read it as 0).
    bool RefuseBlank = false;
    // A judge's answer for a row only near its value: kNear + the row. The
    // dialog stays open, nothing judged, the message under that row.
    static constexpr int kNear = 100;
    // What the judge has to say under the row it found wrong or near; the
    // dialog's own words when empty.
    QString RowMessage;

    // Shows the rows that Request asks for, with their labels and values.
    void FormActivate();
    // Judges the visible rows once each was read whole and closes the
    // dialog with 1 or 4; a row that cannot be read keeps it open, with the
    // message at that row, and nothing is judged.
    void OKBtnClick();
    // The verdict on the row found wrong, naming its event and its text.
    QString WrongRowVerdict() const;

    // Cancel, Esc and the close box all end here.
    void reject() override;

    QFrame* Bevel1;
    std::array<QLabel*, 4> Labels{};  // Label1..Label4; Label4 stays empty
    std::array<TExprField*, 3> Fields{};
    std::array<QLineEdit*, 3> Edits{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // The tool windows of the main window (the calculator) hang on this
    // dialog while it is open: window modality blocks every window that hangs
    // on the main window, and the student needs the calculator here.
    void LiftToolWindows();
    void LowerToolWindows();
    QList<QPointer<QWidget>> Lifted;
};
