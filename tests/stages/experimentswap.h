#pragma once
// Lets the stages read a changed copy of a variant's table for the rest of a
// scope, to reach the edges of the comparisons that no catalogue table
// reaches.

#include "model/experiment.h"

class ExperimentSwap {
  public:
    explicit ExperimentSwap(const TExperiment& e) : saved_(CurrentExperiment), e_(e) {
        CurrentExperiment = &e_;
    }
    ~ExperimentSwap() { CurrentExperiment = saved_; }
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
    TExperiment e_;
};
