#include "shell/progresstree.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QResizeEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "model/labshape.h"
#include "platform/layoutmetrics.h"
#include "shell/stagelist.h"

namespace {

constexpr int kTreeMinimumWidth = 150;
constexpr int kTreeIndent = 19;
// Notes longer than this are cut in the tree; the item keeps the whole text.
constexpr int kLongestShownNote = 200;
// A node shows at most this many notes; older ones are folded away under it.
constexpr int kShownNotes = 200;
// Marks the node that holds a stage's older notes.
constexpr int kFoldRole = Qt::UserRole + 1;
// How many times in a row the note was made (a wrong answer given again).
constexpr int kRepeatRole = Qt::UserRole + 2;
constexpr QChar kNoBreak(0x00A0);

bool OneCharToken(const QString& text, qsizetype from, qsizetype to) {
    return to - from == 1 && text.at(from).isLetterOrNumber();
}

// The note as the tree shows it: an outcome is never broken over two rows.
// In a list of outcomes ("{К К В, К В К}", "{(1, 2), (2, 1)}") the only
// breaks are after the commas between outcomes; elsewhere an outcome
// written as letters apart ("исход К К В") stays whole.
QString KeepOutcomesWhole(const QString& text) {
    QString shown = text;
    int braces = 0;
    int parens = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (c == QChar('{')) ++braces;
        if (c == QChar('}') && braces > 0) --braces;
        if (c == QChar('(')) ++parens;
        if (c == QChar(')') && parens > 0) --parens;
        if (c != QChar(' ') || braces == 0) continue;
        if (parens > 0 || i == 0 || shown.at(i - 1) != QChar(',')) shown[i] = kNoBreak;
    }
    // Single letters or digits with one space between them: one outcome.
    qsizetype start = 0;
    while (start < shown.size()) {
        qsizetype end = start;
        while (end < shown.size() && shown.at(end) != QChar(' ')) ++end;
        const qsizetype next = end + 1;
        qsizetype nextEnd = next;
        while (nextEnd < shown.size() && shown.at(nextEnd) != QChar(' ')) ++nextEnd;
        if (end < shown.size() && OneCharToken(shown, start, end) &&
            OneCharToken(shown, next, nextEnd))
            shown[end] = kNoBreak;
        start = next;
    }
    return shown;
}

QString RepeatedText(const QString& shown, int times) {
    if (times < 2) return shown;
    return QCoreApplication::translate("TMainForm", "%1 (×%2)").arg(shown).arg(times);
}

// The node texts are the main window's: they keep its translation context.
// Gives each node of the progress tree the height of its text wrapped to the
// tree's width, so that long node texts and verdicts are read whole. A
// height is worked out once per text and width: the tree asks again for
// every line in view whenever it lays itself out.
class WrappingDelegate : public QStyledItemDelegate {
  public:
    explicit WrappingDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int depth = 1;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
        const int margin =
            2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + kControlSpacing;
        const int width =
            std::max(40, tree_->viewport()->width() - depth * tree_->indentation() - margin);
        const QString text = index.data(Qt::DisplayRole).toString();
        const Key key{index.internalPointer(), width};
        const auto known = heights_.constFind(key);
        if (known != heights_.constEnd() && known->text == text) return QSize(width, known->height);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QRect r =
            QFontMetrics(o.font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        // The cache holds the lines of a few widths; a new width starts it afresh.
        if (heights_.size() > 4 * kShownNotes * 8) heights_.clear();
        heights_.insert(key, {text, r.height() + 2});
        return QSize(width, r.height() + 2);
    }

  private:
    struct Key {
        const void* item;
        int width;
        bool operator==(const Key& o) const { return item == o.item && width == o.width; }
    };
    struct Known {
        QString text;
        int height;
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.item, k.width); }
    QTreeView* tree_;
    mutable QHash<Key, Known> heights_;
};

// The tree keeps the row heights it measured until it lays itself out
// again: a new width (the window or the splitter moved) wraps the texts anew.
class RelayoutOnWidth : public QObject {
  public:
    explicit RelayoutOnWidth(QTreeView* tree) : QObject(tree), tree_(tree) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size().width() != resize->oldSize().width()) tree_->doItemsLayout();
        }
        return false;
    }

  private:
    QTreeView* tree_;
};

}  // namespace

TProgressTree::TProgressTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("ProgressView");
    setHeaderHidden(true);
    setAccessibleName(QCoreApplication::translate("TMainForm", "Ход работы"));
    setIndentation(kTreeIndent);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMinimumWidth(kTreeMinimumWidth);
    // Node texts and verdicts are longer than the tree is wide: wrap them
    // rather than cut them.
    setWordWrap(true);
    setUniformRowHeights(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new WrappingDelegate(this));
    viewport()->installEventFilter(new RelayoutOnWidth(this));
    connect(this, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* item) {
        if (item) item->setExpanded(true);
    });
}

void TProgressTree::BuildStageNodes() {
    clear();
    // A node per task, and under it a node per stage of the task, in the
    // lab's order.
    for (int t = 0; t < kTaskCount; ++t) {
        auto* task = new QTreeWidgetItem(this, QStringList(TaskNodeText(t)));
        for (int s = FirstStageOf(t); s < kStageCount && TaskOf(s) == t; ++s)
            new QTreeWidgetItem(task, QStringList(StageNodeText(s)));
    }
}

QTreeWidgetItem* TProgressTree::NodeOfStage(int stage) const {
    if (!IsStage(stage)) return nullptr;
    QTreeWidgetItem* task = topLevelItem(TaskOf(stage));
    return task ? task->child(stage - FirstStageOf(TaskOf(stage))) : nullptr;
}

QTreeWidgetItem* TProgressTree::SelectStageNode(int stage) {
    QTreeWidgetItem* task = topLevelItem(0);
    if (!task) return nullptr;
    task->setExpanded(true);
    QTreeWidgetItem* node = NodeOfStage(stage);
    if (!node) return nullptr;
    node->setExpanded(true);
    setCurrentItem(node);
    return node;
}

void TProgressTree::AddNote(QTreeWidgetItem* node, const QString& text) {
    QTreeWidgetItem* parent = node ? node : invisibleRootItem();
    // A note of several lines is a row per line; a line with nothing to read
    // would only be an empty row.
    for (const QString& line : text.split(QChar('\n'))) {
        if (line.trimmed().isEmpty()) continue;
        QTreeWidgetItem* last =
            parent->childCount() > 0 ? parent->child(parent->childCount() - 1) : nullptr;
        if (last && !last->data(0, kFoldRole).toBool() &&
            last->data(0, Qt::UserRole).toString() == line) {
            // The same line again (the same wrong answer given again): one
            // row that counts them, not a column of equal rows.
            const int times = TimesMade(last) + 1;
            last->setData(0, kRepeatRole, times);
            const QString shown = RepeatedText(last->toolTip(0), times);
            last->setText(0, KeepOutcomesWhole(shown));
            ScrollToNewest(last);
            continue;
        }
        QString shown = line;
        if (shown.size() > kLongestShownNote) shown = shown.left(kLongestShownNote) + QChar(0x2026);
        auto* item = new QTreeWidgetItem(QStringList(KeepOutcomesWhole(shown)));
        item->setData(0, Qt::UserRole, line);
        item->setToolTip(0, shown);
        parent->addChild(item);
        if (node) node->setExpanded(true);
        FoldOldNotes(parent);
        ScrollToNewest(item);
    }
}

QStringList TProgressTree::NotesOfStage(int stage) const {
    QStringList lines;
    if (QTreeWidgetItem* node = NodeOfStage(stage))
        for (int i = 0; i < node->childCount(); ++i) {
            const QTreeWidgetItem* child = node->child(i);
            const QVariant whole = child->data(0, Qt::UserRole);
            const QString line = whole.isValid() ? whole.toString() : child->text(0);
            for (int n = TimesMade(child); n > 0; --n) lines << line;
        }
    return lines;
}

void TProgressTree::ScrollToNewest(QTreeWidgetItem* item) {
    scrollToItem(item);
    // The rows take their wrapped heights only as the tree lays itself out,
    // and a stage selected after the verdict scrolls to its own node: the
    // newest line is scrolled to again once all that has settled.
    newest_ = indexFromItem(item);
    if (scrollPending_) return;
    scrollPending_ = true;
    QTimer::singleShot(0, this, [this] {
        scrollPending_ = false;
        if (newest_.isValid()) scrollTo(newest_, QAbstractItemView::PositionAtBottom);
    });
}

int TProgressTree::TimesMade(const QTreeWidgetItem* note) {
    return std::max(1, note->data(0, kRepeatRole).toInt());
}

void TProgressTree::FoldOldNotes(QTreeWidgetItem* parent) {
    QTreeWidgetItem* fold = parent->childCount() > 0 ? parent->child(0) : nullptr;
    const bool folded = fold && fold->data(0, kFoldRole).toBool();
    if (parent->childCount() - (folded ? 1 : 0) <= kShownNotes) return;
    if (!folded) {
        fold = new QTreeWidgetItem;
        fold->setData(0, kFoldRole, true);
        parent->insertChild(0, fold);
    }
    // Inserting into a folded node leaves the lines in view as they are.
    fold->addChild(parent->takeChild(1));
    fold->setText(
        0,
        QCoreApplication::translate("TMainForm", "Предыдущие записи: %1").arg(fold->childCount()));
}
