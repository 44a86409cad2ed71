// The student's guide on F1 through the real window: in the language on
// screen, its pictures there, its contents' links leading to its headings.
#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "model/random.h"
#include "platform/language.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/manual.h"
#include "support/guitest.h"

namespace {

// The windows under the translation of `language`, the guide shown by F1.
class Manual : public FormsTest {
  protected:
    // The windows are taken down before the language changes. Russian is put back because other
    // tests compare Russian texts without installing a language first.
    void TearDown() override {
        FormsTest::TearDown();
        InstallTranslators(QStringLiteral("ru"));
    }
    // Replaces the fixture's windows by new ones made under the given language: the translator is
    // installed between destroying and creating, as windows keep the language they were created
    // in. It may be called repeatedly in one test. The guide returned is a child of MainForm, so a
    // pointer from an earlier call must not be used after the next.
    TManualWindow* OpenIn(const QString& language) {
        DestroyForms();
        InstallTranslators(language);
        CreateForms();
        // The same seed for each set of windows, so that the random sequence starts alike in both
        // languages.
        SeedRandom(1);
        QCoreApplication::processEvents();
        MainForm->activateWindow();
        // A shortcut reaches only the active window, and activation can take the window system
        // some time, so F1 is not sent before it has happened.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }));
        QTest::keyClick(MainForm, Qt::Key_F1);
        // Null when F1 opened nothing. The function can only record that failure, so its callers
        // assert the pointer before using it.
        auto* window = MainForm->findChild<TManualWindow*>("ManualWindow");
        EXPECT_NE(window, nullptr);
        return window;
    }
};

// Headings of all levels in document order, the guide's title being the first. Ordinary paragraphs
// have heading level 0 and are passed over.
QStringList Headings(const QTextDocument* doc) {
    QStringList headings;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0) headings << b.text();
    return headings;
}

struct Picture {
    QString name;
    // The size the document lays the picture out at, taken from its image format.
    QSize shown;
    // The size of the image data itself; empty when the document could not supply the picture.
    QSize own;
};

// Images are fragments inside text blocks, so the search goes through the fragments of each block
// and keeps those with an image format, in document order.
std::vector<Picture> Pictures(QTextDocument* doc) {
    std::vector<Picture> pictures;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QTextImageFormat image = f.toImageFormat();
            // Asks the document for the data by the name written in the text. If nothing is found,
            // the value converts to a null image, whose size is empty, and the picture still gets
            // its entry.
            const QVariant data = doc->resource(QTextDocument::ImageResource, image.name());
            pictures.push_back({image.name(), QSize(int(image.width()), int(image.height())),
                                data.value<QImage>().size()});
        }
    return pictures;
}

// Targets of the links in document order. Anchors without a target are left out. Each fragment
// gives one entry, so a link whose text changes format midway would be listed twice.
QStringList Links(const QTextDocument* doc) {
    QStringList links;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && !f.anchorHref().isEmpty()) links << f.anchorHref();
        }
    return links;
}

}  // namespace

TEST_F(Manual, F1ShowsTheGuideInTheLanguageOnScreen) {
    const struct {
        const char* language;
        const char* title;
        const char* heading;
        // A line only the guide in that language holds.
        const char* line;
    } cases[] = {
        {"ru", "Руководство", "Руководство", "Сдача работы"},
        {"en", "Guide", "Guide", "Handing in"},
    };
    QStringList texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TManualWindow* window = OpenIn(QString::fromLatin1(c.language));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->ManualText->source(), ManualSource(QString::fromLatin1(c.language)));
        const QStringList headings = Headings(window->ManualText->document());
        // Asserted because first() must not be called on an empty list.
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_EQ(headings.first(), QString::fromUtf8(c.heading));
        const QString text = window->ManualText->toPlainText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.line)));
        texts << text;
        // Every key of the menus is in the guide.
        for (const char* keys : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "Ctrl+Q",
                                 "F1", "F2", "Alt+←", "Alt+→"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(keys))) << keys;
        // The window is left untranslated nowhere.
        if (QLatin1String(c.language) == QLatin1String("en")) {
            EXPECT_EQ(TextsWithCyrillic(window), QStringList());
        }
    }
    // Two guides, not one shown twice.
    EXPECT_NE(texts[0], texts[1]);
}

// A document a screen reader reads by line: a caret the arrows move, and its
// text, line by line, through the accessible interface a reader asks.
TEST_F(Manual, TheGuideIsADocumentWithACaretAReaderReadsByLine) {
    TManualWindow* window = OpenIn(QStringLiteral("ru"));
    ASSERT_NE(window, nullptr);
    QTextBrowser* text = window->ManualText;
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "Руководство");
    // A text a reader reads in place, not a label said in one breath.
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().multiLine);
    EXPECT_TRUE(a->state().focusable);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->characterCount(), text->document()->characterCount() - 1);
    EXPECT_GT(t->characterCount(), 500);
    int start = -1, end = -1;
    const QString first = t->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_FALSE(first.trimmed().isEmpty());
    EXPECT_TRUE(text->toPlainText().startsWith(first.trimmed())) << first.toStdString();
    // Line by line as the lines stand on screen: a paragraph the page wraps
    // is read as its lines, each the next one after the one before, none
    // of them past the width of the page.
    window->show();
    QCoreApplication::processEvents();
    QStringList lines;
    int wrapped = 0;
    for (int at = 0, n = 0; at < t->characterCount() && n < 60; ++n) {
        int s = -1, e = -1;
        const QString line = t->textAtOffset(at, QAccessible::LineBoundary, &s, &e);
        ASSERT_LE(s, at) << n;
        ASSERT_GE(e, s) << n;
        EXPECT_EQ(line, t->text(s, e)) << n;
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << line.toStdString();
        int ns = -1, ne = -1;
        const QString next = t->textAfterOffset(at, QAccessible::LineBoundary, &ns, &ne);
        ASSERT_GT(ns, s) << n;
        if (ns == e) ++wrapped;  // the next line goes on in the same paragraph
        int ps = -1, pe = -1;
        EXPECT_EQ(t->textBeforeOffset(ns, QAccessible::LineBoundary, &ps, &pe), line) << n;
        EXPECT_EQ(ps, s) << n;
        lines << line;
        at = ns;
    }
    EXPECT_GT(wrapped, 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end).isEmpty());
    // The caret is the view's own, both ways.
    t->setCursorPosition(40);
    EXPECT_EQ(text->textCursor().position(), 40);
    EXPECT_EQ(t->cursorPosition(), 40);
    // The arrows move the caret down the text.
    text->setFocus();
    text->moveCursor(QTextCursor::Start);
    const int before = text->textCursor().position();
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_GT(text->textCursor().position(), before);
}

TEST_F(Manual, EveryPictureIsThereAndFitsTheWindow) {
    std::vector<std::size_t> counts;
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        TManualWindow* window = OpenIn(QString::fromLatin1(language));
        ASSERT_NE(window, nullptr);
        const std::vector<Picture> pictures = Pictures(window->ManualText->document());
        // The selection, the four tasks, a renewal, the input dialog, the
        // calculator and the summary.
        EXPECT_EQ(pictures.size(), 9u);
        // Kept for the comparison after the loop: both languages must have the same number of
        // pictures.
        counts.push_back(pictures.size());
        const int page = window->ManualText->viewport()->width();
        // The margin lies on both sides of the page, so a picture has the viewport's width less
        // twice this.
        const int kDocumentMargin = int(window->ManualText->document()->documentMargin());
        for (const Picture& p : pictures) {
            SCOPED_TRACE(p.name.toStdString());
            EXPECT_FALSE(p.own.isEmpty()) << "not built into the program";
            // Its own size where the page holds it, else the page's width
            // with its proportions kept.
            EXPECT_LE(p.shown.width(), page);
            // With a page 700 wide and a margin of 4 the room is 692. A picture 600 wide must keep
            // its size; one 900 wide must be shown between 688 and 700 wide.
            if (p.own.width() <= page - 2 * kDocumentMargin) {
                EXPECT_EQ(p.shown, p.own);
            } else {
                EXPECT_GE(p.shown.width(), page - 2 * kDocumentMargin - 4);
                // Compares height to width, as the size on the page is in whole pixels: 900 by 600
                // shown as 690 by 460 gives 0.667 both times. The tolerance takes up the rounding.
                EXPECT_NEAR(double(p.shown.height()) / p.shown.width(),
                            double(p.own.height()) / p.own.width(), 0.01);
            }
            // The English guide shows the English windows.
            EXPECT_EQ(p.name.startsWith(QLatin1String("../en/")),
                      QLatin1String(language) == QLatin1String("en"));
        }
    }
    EXPECT_EQ(counts[0], counts[1]);
}

TEST_F(Manual, EveryLinkOfTheContentsLeadsToItsHeading) {
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        TManualWindow* window = OpenIn(QString::fromLatin1(language));
        ASSERT_NE(window, nullptr);
        QTextBrowser* text = window->ManualText;
        const QStringList headings = Headings(text->document());
        const QStringList links = Links(text->document());
        // A link for each section.
        EXPECT_EQ(links.size(), headings.size() - 1);
        QStringList anchors;
        // The anchors are computed from the headings by the program's own rule, so a heading
        // reworded without its link in the contents fails here.
        for (const QString& h : headings) anchors << HeadingAnchor(h);
        int last = -1;
        for (const QString& link : links) {
            SCOPED_TRACE(link.toStdString());
            ASSERT_TRUE(link.startsWith('#'));
            EXPECT_TRUE(anchors.contains(link.mid(1)));
            // Followed, it scrolls down the page, each further than the one
            // before until the page's end is reached.
            // As a click on it does: resolved against the page shown.
            text->setSource(text->source().resolved(QUrl(link)));
            // Lets pending layout and scrolling finish before the position is read.
            QCoreApplication::processEvents();
            const int at = text->verticalScrollBar()->value();
            // Near the end several sections can share the last position. With a maximum of 5000,
            // stops at 4200, 5000 and 5000 pass, the third being excused; 4200 twice in a row
            // fails.
            if (at < text->verticalScrollBar()->maximum() || last < at) {
                EXPECT_GT(at, last);
            }
            // Needed beside the check above: last starts at -1, so a first link that did not
            // scroll at all would pass there with 0.
            EXPECT_GT(at, 0);
            last = at;
            // Only the path is compared, because the source now carries the link's fragment. The
            // link must stay within the same page.
            EXPECT_EQ(text->source().path(), ManualSource(QString::fromLatin1(language)).path());
        }
    }
}

TEST_F(Manual, EveryMenuEntryItNamesIsInTheMenus) {
    const struct {
        const char* language;
        // «Работа → Новый вариант», "Work → New variant".
        const char* pattern;
        // The fewest matches accepted. Without it a pattern that found nothing would pass, as the
        // loop would check no entry.
        int least;
    } cases[] = {
        {"ru", "«([^«»→]+) → ([^«»]+)»", 6},
        {"en", "\"([^\"→]+) → ([^\"]+)\"", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TManualWindow* window = OpenIn(QString::fromLatin1(c.language));
        ASSERT_NE(window, nullptr);
        QMap<QString, QStringList> menus;
        // Collects the entries of each menu under the menu's title. The & that marks a mnemonic is
        // removed from both, since the guide writes the names without it.
        for (QAction* m : Find<QMenuBar>(MainForm, "MenuBar1")->actions()) {
            QStringList entries;
            for (QAction* a : m->menu()->actions())
                if (!a->isSeparator()) entries << QString(a->text()).remove('&');
            menus[QString(m->text()).remove('&')] = entries;
        }
        // Capture 1 is the menu and capture 2 the entry: "Work → New variant" gives Work and New
        // variant. The quotation marks are excluded from both, so a match cannot run on past the
        // end of a quoted phrase.
        const QRegularExpression path(QString::fromUtf8(c.pattern));
        int named = 0;
        for (auto it = path.globalMatch(window->ManualText->toPlainText()); it.hasNext(); ++named) {
            const QRegularExpressionMatch m = it.next();
            SCOPED_TRACE(m.captured(0).toStdString());
            // Asserted first, because operator[] would add an empty list for an unknown menu and
            // the failure would seem to be about the entry.
            ASSERT_TRUE(menus.contains(m.captured(1)));
            EXPECT_TRUE(menus[m.captured(1)].contains(m.captured(2)));
        }
        EXPECT_GE(named, c.least);
    }
}

// The cases fix the rule: outer spaces are trimmed, letters made small, inner spaces turned into
// hyphens and punctuation dropped without a trace, while digits and Cyrillic letters stay. So
// "Keys (F1, Ctrl+Q)" loses its brackets, comma and plus and becomes keys-f1-ctrlq. No window is
// needed for this, hence a plain TEST.
TEST(ManualAnchors, HeadingsAreNamedAsOnTheProjectsPages) {
    const struct {
        const char* heading;
        const char* anchor;
    } cases[] = {
        {"Getting started", "getting-started"},
        {"Saving and going on", "saving-and-going-on"},
        {"Задание 1: вероятность", "задание-1-вероятность"},
        {"Сохранение и продолжение", "сохранение-и-продолжение"},
        {"Keys (F1, Ctrl+Q)", "keys-f1-ctrlq"},
        {"  Калькулятор  ", "калькулятор"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeadingAnchor(QString::fromUtf8(c.heading)), QString::fromUtf8(c.anchor))
            << c.heading;
}
