#pragma once
// The common contract of the eight stages. A stage is a view of its part of
// the work's record: it shows the task the record holds, hands what the
// student typed, ticked or ran to the record's rules, and shows the verdict
// they return. The main window moves from stage to stage only through these
// operations.

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "model/labwork.h"

class QLabel;
class QPainter;
class QRectF;
class TOutcomesView;

class TDialogFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TDialogFrame(QWidget* parent = nullptr);
    // The view of the stage of this kind.
    TDialogFrame(StageKind kind, QWidget* parent);

    // Makes this frame the view of stage `stage` of `work`. A frame bound to
    // no work keeps a record of its own (a stage on its own in a test).
    void Bind(TLabWork* work, int stage);
    TLabWork& Work() const;
    // The experiment of the work's variant, from the record; null until a
    // variant is chosen.
    const TExperiment* Experiment() const;
    int StageNumber() const { return stage_; }
    StageKind Kind() const { return KindOf(stage_); }
    // This stage's part of the record.
    TStageRecord& Record() const;
    int Attempts() const { return Record().Attempts; }
    bool Passed() const { return Record().Passed; }
    bool Posed() const { return Record().Posed; }
    std::uint32_t AttemptsUsed() const { return Record().AttemptsUsed; }

    // Makes this stage the current one: shows it and, unless it has been
    // passed, poses its task. A judging stage poses one only once after the
    // variant was chosen: its task stays with its attempts when the student
    // steps away with Prev or Next and comes back, so that leaving cannot
    // buy fresh ones. An observation stage runs on every entry.
    virtual void Activate();
    // Hands the answer now entered to the record's rules; true when it was
    // right. A check that judged nothing (an answer that could not be read)
    // leaves the attempts as they were. The base has nothing to judge.
    virtual bool CheckAnswer();
    // An observation stage's run; the base does nothing.
    virtual void Setup();
    // Shows the task the record holds and clears the answers given to
    // another one: after a task is posed or renewed.
    virtual void ShowTask();

    // What Next runs on the current frame: true when the stage is passed (an
    // observation stage passes by going on). After the third wrong answer the
    // record renews the task, and the frame shows the new one.
    bool TryFinish();
    // Clears what the frame shows of an earlier work (a variant was chosen).
    virtual void ResetStage();

    // What the frame shows beyond the record, for the saved session: the
    // answers typed and the boxes ticked but not yet checked, the event and
    // the sizes of a run and the runs drawn.
    virtual QJsonObject SaveState() const;
    // Puts back what SaveState gave, once the record is in place, without
    // drawing from the generator. False (and nothing trusted) when a value is
    // impossible: a text too long, a tick that is no tick, a run of no event.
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

    // The verdict of this stage's last check in words, where the student
    // looks after pressing «Проверить»: a judging stage puts the label under
    // its buttons. Hidden while there is nothing to say; a new work clears it.
    QLabel* VerdictLabel() const { return verdict_; }
    void ShowVerdict(const QString& text);
    QString VerdictText() const;

    // Opens the window of the experiment's outcomes, `event` marked (one
    // window per stage, brought up again when open).
    void ShowOutcomes(char event);
    TOutcomesView* OutcomesWindow() const;

  signals:
    // Something the saved session holds has changed: a task posed, a text
    // typed, a box ticked, a run done.
    void StateChanged();
    // The student asked for the answer to be checked (a check button, Enter
    // in an answer field): the main window runs its Next action.
    void CheckRequested();

  protected:
    // A passed judging stage shows the answer that passed it as the journal
    // holds it and takes no more input, so that what is on screen, in the
    // saved session and in the report is what was judged. `passed` false:
    // the stage takes input again (a new task, another work). `check` is the
    // check that passed it, null for a work whose journal does not hold it.
    // The base shows nothing.
    virtual void ShowJudged(bool passed, const TJournalEntry* check);
    // Calls ShowJudged with what the record says of this stage now.
    void ShowWhetherPassed();
    // The check that passed this stage (its last right one), or null.
    const TJournalEntry* PassingCheck() const;

    // Runs `draw` on the program's generator: the rules draw from a state
    // they are given, and the program's generator goes on from where they
    // leave it.
    template <class Draw>
    auto WithGenerator(Draw draw) {
        struct Lease {
            std::uint32_t state;
            ~Lease() { HandBack(state); }
        } lease{TakeGenerator()};
        return draw(lease.state);
    }

    // Gives the frame its drawn size, or more where its controls, widened
    // for this font, reach further (or its layout asks for more).
    void GrowToHold(int width, int height);

  private:
    static std::uint32_t TakeGenerator();
    static void HandBack(std::uint32_t state);

    TLabWork* work_ = nullptr;
    int stage_ = 0;
    QLabel* verdict_ = nullptr;
    QPointer<TOutcomesView> outcomes_;
    // The record of a frame bound to no work: variant 1, the frame's stage.
    mutable TLabWork own_;
};
