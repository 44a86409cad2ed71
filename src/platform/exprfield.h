#pragma once
// An answer field that reads the student's expression as it is typed: the
// value stands beside it (and as its hint), a text that cannot be read whole
// is marked at the field with the evaluator's message under it. Nothing of
// this goes anywhere else: the progress tree holds only what a check judged.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "ratcalc/rational.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The edit, its value and its message are children of `parent` side by side
// with the other controls there, so that the label before the edit names it
// for a screen reader as it named the plain edit.
class TExprField : public QObject {
    Q_OBJECT
  public:
    // `name` is the edit's objectName ("Edit1"); the value label and the
    // message are named after it ("Edit1Value", "Edit1Message").
    TExprField(const QString& name, QWidget* parent);

    // Puts the edit at (row, column), its value right of it and the message
    // under both.
    void AddTo(QGridLayout* grid, int row, int column);

    QLineEdit* Edit() const { return Edit_; }
    QLabel* ValueLabel() const { return Value_; }
    QLabel* Message() const { return Message_; }

    // Shows or hides the edit and its value (a row the dialog does not ask).
    void SetShown(bool shown);

    QString Text() const;
    void SetText(const QString& text);
    void Clear();

    // The hint shown while the field is empty (before anything is typed, or
    // once it is cleared).
    void SetDesignHint(const QString& hint);

    // The evaluation of the text now in the field.
    const Rational& Value() const { return Result_; }
    double ValueAsDouble() const;
    const std::vector<std::string>& Notes() const { return Notes_; }
    // Nothing but blanks.
    bool IsBlank() const;

    // Before a check: true when the text was read whole and can be judged;
    // otherwise the field shows the message with an example of what it
    // reads, takes the focus and the answer is not judged.
    bool ReadyToJudge();
    // Before a check where an empty field is no answer at all: false, with
    // «не проверено: поле пусто» under the field and the focus in it, when
    // nothing but blanks was typed. Nothing is judged, so it costs nothing.
    bool Filled();
    // Marks the field as judged wrong, with `text` under it, until the
    // student changes it.
    void MarkWrong(const QString& text);
    // Whether the field is marked (a text it cannot read, or a wrong value).
    bool IsMarked() const;

    // What a text that cannot be read should look like, as the field says it.
    static QString Example();

  signals:
    // The text was changed (by the student or by the stage).
    void Edited();
    // Enter was pressed in the field.
    void EnterPressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Evaluate();
    void Recolour();
    void SetMark(const QString& message);

    QLineEdit* Edit_;
    QLabel* Value_;
    QLabel* Message_;
    QString DesignHint_;
    Rational Result_;
    std::vector<std::string> Notes_;
};
