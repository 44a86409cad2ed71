#pragma once
// The common contract of the eight stages. The main window moves from stage
// to stage only through these operations and reads Attempts for the status bar.

#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <cstdint>

class QPainter;
class QRectF;

class TDialogFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TDialogFrame(QWidget* parent = nullptr);

    // Makes this stage the current one: shows it and, unless it has been
    // passed, poses a task. A stage that keeps its task when left (every
    // judging stage) poses one only once after the variant was chosen: its
    // task stays with its attempts when the student steps away with Prev or
    // Next and comes back, so that leaving cannot buy fresh ones.
    virtual void Activate();
    // Judges the answer now entered; the base counts an attempt and accepts.
    virtual bool CheckAnswer();
    // Poses a new task from the current experiment; the base does nothing.
    virtual void Setup();

    // What Next runs on the current frame: true when the stage is passed.
    // After the third wrong answer the task is renewed with RenewTask. A
    // check that judged nothing (an answer that could not be read) leaves
    // the attempts as they were.
    bool TryFinish();
    // Forgets that the stage was passed and its task (a variant was chosen).
    void ResetStage();

    // The stage as it stands, for the saved session: the task posed, what
    // the student has typed, ticked and run. The base holds Attempts and
    // Passed; a stage adds its own fields and calls the base.
    virtual QJsonObject SaveState() const;
    // Puts back what SaveState gave, without posing a task or drawing from
    // the generator. False (and nothing trusted) when a value is impossible:
    // attempts outside 0..3, an event outside A..F, a malformed statement.
    virtual bool RestoreState(const QJsonObject& state);

    // What the lab report shows of this stage besides its verdict lines, as
    // rich text (the task posed, the answers typed, the tables of a run);
    // empty when there is nothing to show.
    virtual QString ReportHtml() const;
    // Draws the stage's chart into `target` for the report; false when the
    // stage has no chart or nothing has been run.
    virtual bool RenderChart(QPainter& painter, const QRectF& target) const;

    // Called before the main window leaves this stage, chooses a variant or
    // ends the work: a stage with a run going on lets the student wait for
    // it or stop it, and returns once it is over; false when the student
    // chose to stay. The base has no runs and returns true.
    virtual bool FinishRun();

    // Answers judged on the task now posed, 0..3.
    std::uint16_t Attempts = 0;
    bool Passed = false;
    // A task has been posed since the variant was chosen.
    bool Posed = false;
    // Answers judged on this stage since the variant was chosen, over every
    // task posed: what the summary and the report count.
    std::uint32_t AttemptsUsed = 0;

  signals:
    // Something the saved session holds has changed: a task posed, a text
    // typed, a box ticked, a run done.
    void StateChanged();
    // The student asked for the answer to be checked (a check button, Enter
    // in an answer field): the main window runs its Next action.
    void CheckRequested();

  protected:
    // Whether a task posed stays posed when the student leaves the stage
    // unpassed and comes back. The base does not keep it: an observation
    // stage runs again on every entry.
    virtual bool KeepsTaskWhenLeft() const { return false; }
    // Poses the next task after the third wrong answer; the base calls Setup.
    // A judging stage first tells the student what the right answer was.
    virtual void RenewTask();

    // Gives the frame its drawn size, or more where its controls, widened
    // for this font, reach further (or its layout asks for more).
    void GrowToHold(int width, int height);
};
