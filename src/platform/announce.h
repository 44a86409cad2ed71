#pragma once
// What a screen reader says as it happens: a verdict, a run that ended, the
// calculator's value. Qt (6.4) has no announcement of its own; a screen
// reader reads the focused control's description when it changes, so the
// text becomes that description, before the control's own one.

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

// Says `text` once the event loop turns (after the focus has settled where
// the action that led to it put it), on the control that has the keyboard
// focus then; with none, on the control last focused in `near`'s window,
// else on `near` itself. Texts announced before the loop turns are said
// together, in order.
void Announce(const QString& text, QWidget* near = nullptr);
// A choice made in `box` from the keyboard (the arrows on the closed box) is
// said as it is made: a screen reader announces nothing of it otherwise.
void SayChoices(QComboBox* box);

// Says what Announce has still to say now, without waiting for the loop.
void FlushAnnouncements();

// The description `control` has of its own (what it is for), which an
// announcement on it precedes and which comes back alone when it gets the
// focus again.
void SetOwnDescription(QWidget* control, const QString& description);
QString OwnDescription(const QWidget* control);

// A text the student reads (the problem) as a Tab stop a screen reader reads
// whole, its lines selectable from the keyboard; `description` says what it is.
void MakeReadableText(QLabel* label, const QString& description);
