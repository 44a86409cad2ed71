#pragma once
// Tab moves through a frame or a dialog the way its texts are read: row by
// row from the top, left to right within a row.

#include <QList>

class QWidget;

// The focusable controls under `root` in reading order. A row is formed by
// the topmost control left and the controls whose tops lie above its middle;
// a container (a group of radio buttons) and a bevel drawn around controls
// are read whole at their place, their contents in reading order again.
QList<QWidget*> ReadingOrder(QWidget* root);

// Chains the tab order of the controls under `root` in reading order. Called
// once a frame or a dialog has all its controls in place.
void SetReadingTabOrder(QWidget* root);
