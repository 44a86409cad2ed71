#include "stagekit/describe.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/announce.h"

void DescribeStage(QWidget* frame, const QString& instruction) {
    // The instruction in one line: its line breaks are the layout's.
    const QString said = instruction.simplified();
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (w->window() != frame->window() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        QString description = said;
        const QString hint = w->toolTip();
        if (!qobject_cast<QLineEdit*>(w) && !hint.isEmpty() && hint != said)
            description += QChar('\n') + hint;
        SetOwnDescription(w, description);
    }
}
