#include "stagekit/describe.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include "platform/announce.h"

void DescribeStage(QWidget* frame, const QString& instruction) {
    // The instruction in one line: its line breaks are the layout's.
    const QString said = instruction.simplified();
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (w->window() != frame->window() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        // A control named by the instruction itself (a field whose label it
        // is) would have it said twice.
        const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const bool named = iface && iface->text(QAccessible::Name).simplified() == said;
        QString description = named ? QString() : said;
        const QString hint = w->toolTip();
        if (!qobject_cast<QLineEdit*>(w) && !hint.isEmpty() && hint != said)
            description += (description.isEmpty() ? QString() : QStringLiteral("\n")) + hint;
        SetOwnDescription(w, description);
    }
}
