#pragma once
// What a screen reader says of a stage's controls besides their names: the
// stage's instruction, so that a student who reached a check box or a field
// with Tab hears what is asked of it.

#include <QString>

class QWidget;

// Gives every control under `frame` that takes the focus the instruction as
// its own description, followed by the control's hint where it has one of
// its own (a line edit's hint is its value and is left out).
void DescribeStage(QWidget* frame, const QString& instruction);
