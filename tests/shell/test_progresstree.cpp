// The progress tree as a student reads it after a work with mistakes: the
// history whole, no empty rows, no line said twice in a row, an outcome never
// broken over two rows, and the newest line in view.
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTextLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/language.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/progresstree.h"
#include "support/guitest.h"
#include "support/honestwork.h"

namespace {

using ProgressTree = FormsTest;

// The outcomes listed in braces anywhere in `lines`: "{К К В, К В К}" gives
// "К К В" and "К В К", "{(1, 2), (2, 1)}" gives "(1, 2)" and "(2, 1)".
QStringList OutcomesListed(const QStringList& lines) {
    QStringList outcomes;
    static const QRegularExpression braces(QStringLiteral("\\{([^{}]*)\\}"));
    for (const QString& line : lines)
        for (const QRegularExpressionMatch& m : braces.globalMatch(line)) {
            const QString list = m.captured(1);
            int depth = 0;
            QString one;
            for (QChar c : list) {
                if (c == QChar('(')) ++depth;
                if (c == QChar(')')) --depth;
                if (c == QChar(',') && depth == 0) {
                    outcomes << one.trimmed();
                    one.clear();
                    continue;
                }
                one += c;
            }
            outcomes << one.trimmed();
        }
    outcomes.removeAll(QString());
    outcomes.removeAll(QString(QChar(0x2026)));
    outcomes.removeDuplicates();
    return outcomes;
}

// The rows `item`'s text is wrapped into at the width the tree gives it.
QStringList WrappedRows(QTreeWidget* tree, QTreeWidgetItem* item) {
    const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int width = tree->visualItemRect(item).width() - margin;
    QTextLayout layout(item->text(0), tree->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList rows;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        rows << item->text(0).mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return rows;
}

// What the tree says is wrong with it as it stands: an empty row, a row
// equal to the one above it, an outcome broken over two rows.
QStringList Faults(QTreeWidget* tree, const QStringList& outcomes) {
    QStringList faults;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const QString text = item->text(0);
        if (text.trimmed().isEmpty()) faults << QStringLiteral("an empty row");
        QTreeWidgetItem* parent = item->parent();
        const int at = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
        QTreeWidgetItem* above =
            at > 0 ? (parent ? parent->child(at - 1) : tree->topLevelItem(at - 1)) : nullptr;
        if (above && above->text(0) == text) faults << "twice in a row: " + text;
        if (item->isHidden() || (parent && !parent->isExpanded())) continue;
        const QStringList rows = WrappedRows(tree, item);
        for (int r = 0; r + 1 < rows.size(); ++r) {
            // The rows joined at one break, with the outcome that spans it.
            const QString tail = rows[r].right(20);
            const QString head = rows[r + 1].left(20);
            const QString across = QString(tail + head).replace(QChar(0x00A0), QChar(' '));
            const int join = int(tail.size());
            for (const QString& o : outcomes)
                for (qsizetype i = across.indexOf(o); i >= 0; i = across.indexOf(o, i + 1))
                    if (i < join && i + o.size() > join)
                        faults << "outcome " + o + " broken in: " + text;
        }
    }
    return faults;
}

}  // namespace

TEST_F(ProgressTree, AfterAWorkWithMistakesTheTreeReadsWhole) {
    for (const char* language : {"ru", "en"}) {
        DestroyForms();
        InstallTranslators(QString::fromLatin1(language));
        QSettings().clear();
        CreateForms();
        // A sample space of coins, of letters with spaces between them, of
        // pairs of numbers.
        for (int n : {1, 16, 5}) {
            ChooseVariant(n);
            QTreeWidget* tree = MainForm->ProgressView;
            WalkErring([&](const std::string& step) {
                if (step.find("wrong") == std::string::npos) return;
                // The verdict just made is in view, scrolled to.
                QCoreApplication::processEvents();
                QTreeWidgetItem* node = StageNode(MainForm->Work.Stage);
                ASSERT_NE(node, nullptr);
                ASSERT_GT(node->childCount(), 0);
                QTreeWidgetItem* newest = node->child(node->childCount() - 1);
                const QRect seen = tree->visualItemRect(newest);
                EXPECT_TRUE(tree->viewport()->rect().contains(seen))
                    << language << " variant " << n << " " << step << ": "
                    << newest->text(0).toStdString();
            });
            ASSERT_TRUE(MainForm->Work.Finished());
            const QStringList notes = AllNotes();
            const QStringList outcomes = OutcomesListed(notes);
            EXPECT_FALSE(outcomes.isEmpty()) << "variant " << n;
            for (const QString& fault : Faults(tree, outcomes))
                ADD_FAILURE() << language << " variant " << n << ": " << fault.toStdString();
            // The three equal wrong answers of each judging stage: one row,
            // counted, and three lines of the history.
            const QStringList first = NotesOf(0);
            ASSERT_GE(first.size(), 3);
            EXPECT_EQ(first[0], first[2]) << "variant " << n;
            EXPECT_TRUE(StageNode(0)->child(0)->text(0).endsWith(QStringLiteral("(×3)")))
                << StageNode(0)->child(0)->text(0).toStdString();
        }
    }
    InstallTranslators("ru");
}

TEST_F(ProgressTree, NotesAreRowsOfTheirLinesWithoutEmptyOrRepeatedRows) {
    const struct {
        const char* name;
        QStringList added;
        // The rows shown under the node, and the history the node keeps.
        QStringList rows;
        QStringList history;
    } cases[] = {
        {"empty and blank notes", {"", " ", "a", "\n"}, {"a"}, {"a"}},
        {"a note of several lines", {"a\n\nb\n"}, {"a", "b"}, {"a", "b"}},
        {"the same line three times", {"a", "a", "a"}, {"a (×3)"}, {"a", "a", "a"}},
        {"the same line apart", {"a", "b", "a"}, {"a", "b", "a"}, {"a", "b", "a"}},
        {"a line made again inside a note", {"a", "a\nb"}, {"a (×2)", "b"}, {"a", "a", "b"}},
    };
    TProgressTree tree;
    for (const auto& c : cases) {
        tree.BuildStageNodes();
        QTreeWidgetItem* node = tree.NodeOfStage(2);
        for (const QString& note : c.added) tree.AddNote(node, note);
        QStringList rows;
        for (int i = 0; i < node->childCount(); ++i) rows << node->child(i)->text(0);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(tree.NotesOfStage(2), c.history) << c.name;
    }
}

TEST_F(ProgressTree, ALongListOfOutcomesBreaksOnlyBetweenOutcomes) {
    const QStringList lines = {
        "P(E) = 27/1000 + 45/1000 = 64/125: E = {К К К, К К В, К В К, К В В, В К К, В К В, "
        "В В К, В В В, К К С, К С К, С К К}",
        "P(A) = 1/6: A = {(1, 2), (2, 1), (3, 3), (4, 6), (6, 4), (5, 5), (1, 6), (6, 1)}",
        "C влечет A — неверно: исход К К В входит в C, но не в A; исход В К В входит в F",
    };
    TProgressTree tree;
    tree.resize(180, 600);
    tree.show();
    tree.BuildStageNodes();
    QTreeWidgetItem* node = tree.NodeOfStage(0);
    for (const QString& l : lines) tree.AddNote(node, l);
    QCoreApplication::processEvents();
    QStringList outcomes = OutcomesListed(lines);
    ASSERT_EQ(outcomes.size(), 11 + 8);
    EXPECT_EQ(Faults(&tree, outcomes), QStringList());
    // The rows are read as written, and the whole line is kept.
    for (int i = 0; i < node->childCount(); ++i) {
        EXPECT_GT(WrappedRows(&tree, node->child(i)).size(), 1) << i;
        EXPECT_EQ(node->child(i)->text(0).replace(QChar(0x00A0), QChar(' ')), lines[i]);
        EXPECT_EQ(node->child(i)->data(0, Qt::UserRole).toString(), lines[i]);
    }
}
