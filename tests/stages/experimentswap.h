#pragma once
// Lets the stages read a changed copy of a variant's table for the rest of a
// scope, to reach the edges of the comparisons that no catalogue table
// reaches.

#include <cmath>
#include <cstdint>

#include "model/experiment.h"
#include "shell/forms.h"
#include "shell/mainform.h"

class ExperimentSwap {
  public:
    // The stages show the copy and the work's rules judge by it.
    explicit ExperimentSwap(const TExperiment& e) : e_(e) {
        if (MainForm) {
            savedTable_ = MainForm->Work.Table;
            MainForm->Work.Table = &e_;
        }
    }
    ~ExperimentSwap() {
        if (MainForm) MainForm->Work.Table = savedTable_;
    }
    ExperimentSwap(const ExperimentSwap&) = delete;
    ExperimentSwap& operator=(const ExperimentSwap&) = delete;

    TExperiment& Get() { return e_; }
    // Sets the cell of two events (or of one, on the diagonal) both ways:
    // the double, and the exact fraction the rules judge by (the decimal
    // written, or one unit in 2^60 for a value too small for that).
    void Set(char x, char y, double p) {
        ProbAt(e_.Prob, x - 'A', y - 'A') = p;
        ProbAt(e_.Prob, y - 'A', x - 'A') = p;
        const TExact exact = ExactOf(p);
        e_.Exact[std::size_t(6 * (x - 'A') + (y - 'A'))] = exact;
        e_.Exact[std::size_t(6 * (y - 'A') + (x - 'A'))] = exact;
    }
    static TExact ExactOf(double p) {
        if (p == 0) return {0, 1};
        std::uint64_t den = 1;
        for (int m = 0; m <= 18; ++m, den *= 10) {
            const double n = std::round(p * double(den));
            if (n >= 1 && std::fabs(n / double(den) - p) <= 1e-15 * p)
                return Reduced(std::uint64_t(n), den);
        }
        return {1, std::uint64_t{1} << 60};
    }

  private:
    const TExperiment* savedTable_ = nullptr;
    TExperiment e_;
};
