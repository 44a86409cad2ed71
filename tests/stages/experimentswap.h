#pragma once
// Lets the stages read a changed copy of a variant's table for the rest of a
// scope, to reach the edges of the comparisons that no catalogue table
// reaches.

#include "model/experiment.h"
#include "shell/forms.h"
#include "shell/mainform.h"

class ExperimentSwap {
  public:
    // The stages show the copy and the work's rules judge by it.
    explicit ExperimentSwap(const TExperiment& e) : saved_(CurrentExperiment), e_(e) {
        CurrentExperiment = &e_;
        if (MainForm) {
            savedTable_ = MainForm->Work.Table;
            MainForm->Work.Table = &e_;
        }
    }
    ~ExperimentSwap() {
        CurrentExperiment = saved_;
        if (MainForm) MainForm->Work.Table = savedTable_;
    }
    ExperimentSwap(const ExperimentSwap&) = delete;
    ExperimentSwap& operator=(const ExperimentSwap&) = delete;

    TExperiment& Get() { return e_; }
    // Sets the cell of two events (or of one, on the diagonal) both ways.
    void Set(char x, char y, double p) {
        ProbAt(e_.Prob, x - 'A', y - 'A') = p;
        ProbAt(e_.Prob, y - 'A', x - 'A') = p;
    }

  private:
    const TExperiment* saved_;
    const TExperiment* savedTable_ = nullptr;
    TExperiment e_;
};
