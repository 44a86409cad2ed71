#pragma once
// What a screen reader says as an entry joins the work's journal: the verdict
// and what follows it (the stage passed, the attempts left, the task renewed),
// the end of a run with its last frequencies, the stage moved to.

#include <QString>

#include "model/labwork.h"

// Empty for an entry nothing is said of. `work` is the work with the entry
// applied.
QString EntryAnnouncement(const TLabWork& work, const TJournalEntry& entry);
