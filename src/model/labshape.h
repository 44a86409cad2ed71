#pragma once

#include <cstddef>
// The shape of the lab work, written once: its stages in order, what kind
// each one is and which task it belongs to. Four tasks of two stages each:
// a stage that judges an answer, then a stage that shows simulated
// frequencies. Everything that asks "does this stage judge?" or "which task
// is this?" asks this table.

#include <array>
#include <cstdint>

enum class StageKind : std::uint8_t {
    Probability,         // the probability of an event, typed
    Frequency,           // an event's frequency against the number of trials
    Inclusion,           // which events imply which
    InclusionRun,        // the frequencies of an inclusion pair
    Incompatibility,     // which events are incompatible
    IncompatibilityRun,  // the frequencies of an incompatible pair and their sum
    Independence,        // which events are independent, with P(XY)
    IndependenceRun,     // plain and conditional frequencies of a pair
};

struct StageShape {
    StageKind Kind;
    // The stage judges an answer (and counts attempts); otherwise it shows
    // a run and is passed by going on.
    bool Judges;
    int Task;  // 0..3
};

inline constexpr int kStageCount = 8;
inline constexpr int kTaskCount = 4;
// The stage index of a work whose last stage has been passed.
inline constexpr int kWorkFinished = kStageCount;
// Wrong answers to one task before it is renewed.
inline constexpr int kAttemptsPerTask = 3;

inline constexpr std::array<StageShape, kStageCount> kLabStages{{
    {StageKind::Probability, true, 0},
    {StageKind::Frequency, false, 0},
    {StageKind::Inclusion, true, 1},
    {StageKind::InclusionRun, false, 1},
    {StageKind::Incompatibility, true, 2},
    {StageKind::IncompatibilityRun, false, 2},
    {StageKind::Independence, true, 3},
    {StageKind::IndependenceRun, false, 3},
}};

constexpr bool IsStage(int stage) {
    return stage >= 0 && stage < kStageCount;
}
constexpr StageKind KindOf(int stage) {
    return kLabStages[std::size_t(stage)].Kind;
}
// False for anything that is not a stage (the finished work among them).
constexpr bool Judges(int stage) {
    return IsStage(stage) && kLabStages[std::size_t(stage)].Judges;
}
constexpr int TaskOf(int stage) {
    return kLabStages[std::size_t(stage)].Task;
}
// The stage whose passing completes its task: the last of the task's stages.
constexpr bool ClosesTask(int stage) {
    return IsStage(stage) && (stage + 1 == kStageCount || TaskOf(stage + 1) != TaskOf(stage));
}
// The first stage of a task.
constexpr int FirstStageOf(int task) {
    for (int s = 0; s < kStageCount; ++s)
        if (TaskOf(s) == task) return s;
    return kStageCount;
}
// The judging stage of a task.
constexpr int JudgingStageOf(int task) {
    for (int s = 0; s < kStageCount; ++s)
        if (TaskOf(s) == task && Judges(s)) return s;
    return kStageCount;
}
// The stage of a kind.
constexpr int StageOf(StageKind kind) {
    for (int s = 0; s < kStageCount; ++s)
        if (KindOf(s) == kind) return s;
    return kStageCount;
}
// The relation stages: six statements about pairs of events, ticked.
constexpr bool IsRelation(StageKind k) {
    return k == StageKind::Inclusion || k == StageKind::Incompatibility ||
           k == StageKind::Independence;
}

// A relation task holds six statements about pairs of the six events A..F,
// written "XY|" each.
inline constexpr int kEvents = 6;
inline constexpr int kStatements = 6;
inline constexpr std::size_t kStatementsText = 3 * kStatements;
