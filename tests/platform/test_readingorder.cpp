// The reading order of controls placed by hand, created in an order unlike
// the one they are read in.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "platform/readingorder.h"
#include "support/guitest.h"

namespace {

struct Place {
    const char* name;
    int left, top, width, height;
};

// Creates line edits at the given places, in the given order, under `root`.
void Put(QWidget* root, std::initializer_list<Place> places) {
    for (const Place& p : places) {
        auto* e = new QLineEdit(root);
        e->setObjectName(p.name);
        e->setGeometry(p.left, p.top, p.width, p.height);
    }
}

std::string Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (QWidget* w : widgets) names << w->objectName();
    return names.join(' ').toStdString();
}

}  // namespace

TEST(ReadingOrder, RowsFromTheTopThenLeftToRight) {
    const struct {
        const char* what;
        std::initializer_list<Place> places;
        const char* order;
    } cases[] = {
        // A control a few pixels lower still stands on the row it begins.
        {"one row, uneven tops",
         {{"c", 200, 3, 50, 20}, {"a", 0, 0, 50, 20}, {"b", 100, 2, 50, 25}},
         "a b c"},
        // Below the middle of the row's first control a new row starts.
        {"two rows",
         {{"d", 100, 30, 50, 20}, {"b", 100, 0, 50, 20}, {"c", 0, 30, 50, 20}, {"a", 0, 0, 50, 20}},
         "a b c d"},
        // A tall control on the left is read before the column beside it.
        {"tall left column",
         {{"c", 100, 60, 50, 20}, {"b", 100, 30, 50, 20}, {"a", 0, 20, 80, 200}},
         "a b c"},
    };
    for (const auto& c : cases) {
        QWidget root;
        Put(&root, c.places);
        EXPECT_EQ(Names(ReadingOrder(&root)), c.order) << c.what;
    }
}

TEST(ReadingOrder, ABevelAndAGroupAreReadWholeAtTheirPlace) {
    QWidget root;
    // Buttons right of a bevel, created first; the fields inside the bevel
    // are its siblings, as the probability dialog draws them.
    Put(&root, {{"ok", 300, 8, 75, 25}, {"cancel", 300, 38, 75, 25}});
    auto* bevel = new QFrame(&root);
    bevel->setFrameShape(QFrame::Box);
    bevel->setGeometry(8, 8, 281, 129);
    Put(&root, {{"second", 150, 64, 120, 21}, {"first", 150, 24, 120, 21}});
    new QLabel("label", &root);  // no focus: not in the order
    // A group of two radio buttons under the bevel, its buttons in reverse.
    auto* group = new QGroupBox(&root);
    group->setGeometry(8, 150, 281, 32);
    auto* right = new QRadioButton("right", group);
    right->setObjectName("right");
    right->setGeometry(150, 4, 100, 20);
    auto* left = new QRadioButton("left", group);
    left->setObjectName("left");
    left->setGeometry(4, 4, 100, 20);
    EXPECT_EQ(Names(ReadingOrder(&root)), "first second ok cancel left right");

    SetReadingTabOrder(&root);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &root; }));
    QWidget* first = root.findChild<QWidget*>("first");
    first->setFocus(Qt::TabFocusReason);
    QStringList walk{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walk.join(' ').toStdString(), "first second ok cancel left");
}
