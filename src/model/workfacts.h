#pragma once
// What the teacher's table says of a work beyond its verdict, read from the
// journal alone: the time spent on each task, whether its pace is one a
// student could keep, the answers that tell a copy from an own work, and the
// name it was begun under.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/labwork.h"

// The time spent on each task, from the journal's own moments: the time
// from one entry to the next belongs to the stage the work was on between
// them (a move ends its stage's time). Nothing after the last entry counts,
// and a moment earlier than the one before it adds nothing.
std::array<std::int64_t, kTaskCount> JournalTaskMs(const TLabWork& w);
std::int64_t JournalTotalMs(const TLabWork& w);

// The pace rule: no student reads a task, works it out and types it in
// faster than kReadingMsPerStatement for each statement the task shows (one
// for a probability, six for a relation stage), counted from the moment the
// task was posed to the check that passed it. A journal whose moments go
// back is not kept by the program either, nor one that ends after the file
// was written (`savedAt`, ISO 8601 in UTC, when known: the journal's clock
// runs only while the work is open, so its last moment is never later than
// the save after the start). What breaks the rule, in words (a
// text of the "Pace" context); empty when the pace is one a student keeps.
// A hint for the teacher to look at the work, never a verdict on it.
inline constexpr std::int64_t kReadingMsPerStatement = 4000;
std::string PaceWarning(const TLabWork& w, const std::string& savedAt = {});

// The work as its answers: the variant and seed, every task posed, every
// answer typed and ticked with its verdict, every run with its counts, in
// order; without the times, the moves, the notes, the reports and who did
// it. Two works with one fingerprint are one work handed in twice. Empty
// when nothing was answered (a work only begun is nobody's copy).
std::string AnswersFingerprint(const TLabWork& w);

// The name the work was begun under, when it is not the student's it is
// handed in as (the variant chosen under one name, the name changed after);
// empty otherwise.
std::string BegunUnderOtherName(const TLabWork& w);

// Seconds since 1970 of an ISO 8601 time in UTC ("2026-12-22T10:48:42Z", a
// fraction of a second and an offset read too); nothing when it is not one.
std::optional<std::int64_t> UtcSeconds(const std::string& iso);
