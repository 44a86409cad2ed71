/*
 * A recursive walk turns a widget tree into one flat list of controls, which is then chained pair
 * by pair into the tab order. Each level gives a control, or the already ordered contents of a
 * container, a rectangle in its parent's coordinates, lets bevels claim the rectangles inside
 * them, and sorts the rest into rows. Only geometry decides the order, so the widgets must have
 * their final places before the walk.
 */
#include "platform/readingorder.h"

#include <QFrame>
#include <QGroupBox>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Sorted as one unit: its controls stay adjacent and keep their order.
struct Item {
    QRect rect;
    QList<QWidget*> controls;
};

bool TakesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) || w->focusProxy();
}

// A frame or group box drawn around controls that are not its children, as
// the bevel of the probability dialog is: its contents are read together.
bool Encloses(const QWidget* w) {
    if (TakesTab(w) || !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
        return false;
    if (qobject_cast<const QGroupBox*>(w)) return true;
    auto* f = qobject_cast<const QFrame*>(w);
    // Labels and scroll areas derive from QFrame too, so the exact class is compared.
    return f && f->metaObject() == &QFrame::staticMetaObject && f->frameShape() != QFrame::NoFrame;
}

QList<QWidget*> Arrange(std::vector<Item> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.rect.top() < b.rect.top(); });
    QList<QWidget*> order;
    std::size_t first = 0;
    while (first < items.size()) {
        const QRect& anchor = items[first].rect;
        // With top 10 and height 20 the middle is 20: a control at top 19 joins this row, one at
        // 20 starts the next.
        const int middle = anchor.top() + anchor.height() / 2;
        std::size_t end = first + 1;
        while (end < items.size() && items[end].rect.top() < middle) ++end;
        std::stable_sort(
            items.begin() + first, items.begin() + end,
            [](const Item& a, const Item& b) { return a.rect.left() < b.rect.left(); });
        for (std::size_t i = first; i < end; ++i) order += items[i].controls;
        first = end;
    }
    return order;
}

QList<QWidget*> OrderOf(QWidget* container) {
    std::vector<Item> loose;
    std::vector<QWidget*> bevels;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child window keeps a tab chain of its own.
        if (w->isWindow()) continue;
        if (TakesTab(w)) {
            loose.push_back({w->geometry(), {w}});
        } else if (Encloses(w)) {
            bevels.push_back(w);
        } else {
            QList<QWidget*> inner = OrderOf(w);
            if (!inner.isEmpty()) loose.push_back({w->geometry(), inner});
        }
    }
    // Each bevel gathers the items that lie wholly inside it.
    std::vector<Item> items;
    std::vector<std::vector<Item>> gathered(bevels.size());
    for (Item& item : loose) {
        // Where bevels overlap, the first in child order takes the item.
        auto inside = std::find_if(bevels.begin(), bevels.end(), [&](const QWidget* b) {
            return b->geometry().contains(item.rect);
        });
        if (inside == bevels.end())
            items.push_back(std::move(item));
        else
            gathered[inside - bevels.begin()].push_back(std::move(item));
    }
    for (std::size_t b = 0; b < bevels.size(); ++b)
        if (!gathered[b].empty()) items.push_back({bevels[b]->geometry(), Arrange(gathered[b])});
    return Arrange(std::move(items));
}

}  // namespace

QList<QWidget*> ReadingOrder(QWidget* root) {
    return OrderOf(root);
}

void SetReadingTabOrder(QWidget* root) {
    const QList<QWidget*> order = ReadingOrder(root);
    // Going forward matters: each call places the second widget right after the first.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
