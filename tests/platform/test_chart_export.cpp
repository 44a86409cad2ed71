// Saving a chart as a picture from its context menu.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <memory>

#include "platform/application.h"
#include "platform/linechart.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stages/graphfreqdlg.h"
#include "stages/indepsimdlg.h"
#include "support/guitest.h"

namespace {

// The chart's remembered choices go to a folder of this test program's own.
const bool kSettingsIsolated = [] {
    // Static, so that the folder lasts until the program ends; a plain local would be deleted on
    // return and the settings would point at nothing. Both formats are redirected because a
    // QSettings object may use either. The constant's value is of no use in itself: setting it
    // makes this code run before the tests build a chart.
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    return true;
}();

const QColor kCurve(0, 128, 0);
// The texts in menu order. The empty one is the separator, which is an action without text.
const QStringList kMenuItems = {
    QStringLiteral("Сохранить график…"),
    QStringLiteral("Копировать график"),
    QString(),
    QStringLiteral("Масштаб по данным"),
    QStringLiteral("Приближать редкие события"),
    QStringLiteral("Логарифмическая шкала объемов"),
    QStringLiteral("Линии вероятностей"),
    QStringLiteral("Полосы ±2 стандартные ошибки"),
};

// The five points are labelled 10 to 50 and drawn in kCurve, the colour later looked for in the
// pictures.
std::unique_ptr<TLineChart> ShownChart() {
    auto c = std::make_unique<TLineChart>();
    c->resize(281, 242);
    c->SetTitle(QStringLiteral("Зависимость частоты от числа экспериментов"));
    TChartSeries* s = c->AddSeries();
    s->SetColor(kCurve);
    const double values[5] = {0.2, 0.6, 0.4, 0.5, 0.45};
    for (int i = 0; i < 5; ++i) s->AddPoint(values[i], QString::number(10 * (i + 1)), kCurve);
    c->show();
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    return c;
}

// Answers the file dialog with the given paths in turn (empty: cancel) and
// remembers what each call offered.
struct Answers {
    // The chooser keeps a pointer to this object, so the object must not be copied or moved and
    // must outlive the saving it answers. Once the paths run out each further call is a cancel, so
    // an unexpected repeated question ends instead of looping.
    explicit Answers(QStringList given) : paths(std::move(given)) {
        SetSaveFileChooser([this](QWidget*, const QString& suggested) {
            offered << suggested;
            return this->paths.isEmpty() ? QString() : this->paths.takeFirst();
        });
    }
    // Takes the chooser away, or the next save would call into a destroyed object.
    ~Answers() { SetSaveFileChooser({}); }
    QStringList paths;
    QStringList offered;
};

// The match is exact. Pixels blended at the edge of a line do not count, so some pixel must have
// the full colour.
bool HasPixelOf(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) return true;
    return false;
}

}  // namespace

TEST(ChartExport, TheContextMenuSavesTheChartAsShownIntoAPngFile) {
    RecordedExceptions().clear();
    QTemporaryDir dir;
    auto chart = ShownChart();
    Answers answers({dir.filePath("частоты")});  // typed without the extension

    // Open the menu as a right click on the plot does, and choose its item
    // with the keys.
    QStringList items;
    // Queued before the event is sent, because the open menu holds sendEvent until it closes. The
    // timer fires inside the menu's own event loop, when the popup exists.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        // Leaves only the lambda. The test itself goes on and fails on the empty list of items.
        ASSERT_NE(popup, nullptr);
        for (QAction* a : popup->actions()) items << a->text();
        // Down selects the first item, the one that saves, and Return triggers it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    const QPoint at(100, 100);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, chart->viewport()->mapToGlobal(at));
    QApplication::sendEvent(chart->viewport(), &click);

    EXPECT_EQ(items, kMenuItems);
    ASSERT_EQ(answers.offered.size(), 1);
    // A chart that names nothing offers a plain name.
    EXPECT_TRUE(answers.offered[0].endsWith(QStringLiteral("график.png")));
    // The path was given without an extension, so this file exists only if .png was added to it.
    const QImage saved(dir.filePath("частоты.png"), "PNG");
    ASSERT_FALSE(saved.isNull());
    // Twice the pixels shown, or more, for a page or a slide.
    const QSize shown = chart->size() * chart->devicePixelRatio();
    EXPECT_GE(saved.width(), 2 * shown.width());
    EXPECT_GE(saved.height(), 2 * shown.height());
    EXPECT_TRUE(HasPixelOf(saved, kCurve)) << "the green curve is in the picture";
    EXPECT_TRUE(RecordedExceptions().empty());
    // One file: no temporary one was left beside the picture.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(ChartExport, NothingIsWrittenWithoutTheStudentsChoice) {
    const struct {
        const char* what;
        QStringList answers;  // relative to the folder; "" cancels, "/" an unwritable path
        int asked;
        int reports;
    } cases[] = {
        {"cancelled", {""}, 1, 0},
        // "picture" would become the existing picture.png: asked again with
        // that name, and cancelled there.
        {"an existing picture is not replaced unasked", {"picture", ""}, 2, 0},
        {"a folder that does not exist", {"/missing/chart.png"}, 1, 1},
    };
    for (const auto& c : cases) {
        RecordedExceptions().clear();
        QTemporaryDir dir;
        {
            // The block closes the file, so its bytes are on disk before the chart looks at it.
            QFile existing(dir.filePath("picture.png"));
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write("kept");
        }
        QStringList paths;
        // The leading slash is just a mark and is cut off: "/missing/chart.png" becomes a path in
        // a folder "missing" of the temporary one, which is never created. An empty answer must
        // stay empty, or it would name the folder instead of cancelling.
        for (const QString& a : c.answers)
            paths << (a.isEmpty() ? QString() : dir.filePath(a.startsWith('/') ? a.mid(1) : a));
        auto chart = ShownChart();
        Answers answers(paths);
        chart->SaveChart->trigger();

        EXPECT_EQ(answers.offered.size(), c.asked) << c.what;
        if (c.asked == 2) {
            EXPECT_EQ(answers.offered[1], dir.filePath("picture.png")) << c.what;
        }
        // The list holds for all rows: no new file, partial or whole, appears next to the old
        // picture.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"picture.png"}) << c.what;
        QFile existing(dir.filePath("picture.png"));
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), QByteArray("kept")) << c.what;
        // A cancel is the student's choice and reports nothing; a failed write reports once. The
        // assertion also guards the index below.
        ASSERT_EQ(int(RecordedExceptions().size()), c.reports) << c.what;
        if (c.reports) {
            EXPECT_TRUE(RecordedExceptions()[0].startsWith(
                QStringLiteral("Не удалось сохранить график в файл")))
                << c.what;
        }
    }
}

using StageChartExport = FormsTest;

TEST_F(StageChartExport, TheKeyboardOpensTheMenuOnTheFocusedChart) {
    ChooseVariant(1);
    AdvanceStage();
    QCoreApplication::processEvents();
    MainForm->activateWindow();
    // A widget reports the focus only in the active window, so without this wait hasFocus below
    // could fail on a slow desktop.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }));
    auto* chart = Find<TLineChart>(MainForm->GraphFreqDialog1, "Chart1");
    chart->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(chart->hasFocus());
    QStringList items;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* a : popup->actions()) items << a->text();
            // Closing the popup lets sendEvent return. If no menu opened, the items stay empty and
            // the comparison fails.
            popup->close();
        }
    });
    // The menu key and Shift+F10 reach the focused control as a context menu
    // request from the keyboard (the desktop platforms turn the key into it).
    QContextMenuEvent key(QContextMenuEvent::Keyboard, chart->rect().center(),
                          chart->mapToGlobal(chart->rect().center()));
    // Sent to whatever has the focus and not to the chart by name, so the path from the focused
    // widget to the menu is tested as well.
    QApplication::sendEvent(QApplication::focusWidget(), &key);
    EXPECT_EQ(items, kMenuItems);
}

TEST_F(StageChartExport, BothStageChartsOfferTheItem) {
    for (QWidget* stage : {static_cast<QWidget*>(MainForm->GraphFreqDialog1),
                           static_cast<QWidget*>(MainForm->IndependenceSimDialog1)}) {
        auto* chart = Find<TLineChart>(stage, "Chart1");
        ASSERT_NE(chart, nullptr);
        QStringList items;
        for (QAction* a : chart->ChartMenu->actions()) items << a->text();
        EXPECT_EQ(items, kMenuItems);
        // The menu holds the very actions that other tests trigger directly, so triggering them
        // stands for choosing the item.
        EXPECT_EQ(chart->ChartMenu->actions()[0], chart->SaveChart);
        EXPECT_EQ(chart->ChartMenu->actions()[1], chart->CopyChart);
        for (QAction* a : {chart->ZoomToData, chart->RareZoom, chart->LogAxis,
                           chart->ShowProbability, chart->ShowBand})
            EXPECT_TRUE(a->isCheckable());
    }
}

TEST(ChartExport, SvgIsWellFormedAndCarriesTheTitle) {
    RecordedExceptions().clear();
    QTemporaryDir dir;
    auto chart = ShownChart();
    chart->resize(440, 300);  // room for the chart's own title, which is drawn whole
    // The ampersand must be escaped in the XML. Written raw, it would stop the reader with an
    // error; escaped, it comes back as the same title.
    const QString title = QStringLiteral("Вариант 3. Задание 1: частота события B & C");
    chart->SetExportTitle(title);
    Answers answers({dir.filePath("частоты.svg")});
    chart->SaveChart->trigger();
    ASSERT_TRUE(RecordedExceptions().empty());
    QFile file(dir.filePath("частоты.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString svgTitle;
    QStringList texts;
    bool rootIsSvg = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("svg")) rootIsSvg = true;
        if (xml.name() == QStringLiteral("title")) svgTitle = xml.readElementText();
        // A text element may hold nested elements, which the default mode of readElementText
        // treats as an error.
        if (xml.name() == QStringLiteral("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // atEnd is also true after an error, so the loop ends quietly on malformed XML and the error
    // has to be asked for.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(rootIsSvg);
    EXPECT_EQ(svgTitle, title);
    // The joined pieces are searched because a long title may be split over several text elements.
    EXPECT_TRUE(texts.join(' ').contains(title)) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.join(QChar(0x20)).contains(chart->Title()))
        << texts.join(QChar(0x7c)).toStdString();
}

TEST(ChartExport, PngCarriesTheTitleAndACopyGoesToTheClipboard) {
    QTemporaryDir dir;
    auto chart = ShownChart();
    chart->SetExportTitle(QStringLiteral("Вариант 1. Задание 4: C независимо от D"));
    // An empty result means success; otherwise it would hold the reason.
    EXPECT_TRUE(chart->WritePicture(dir.filePath("a.png")).isEmpty());
    const QImage saved(dir.filePath("a.png"), "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.text(QStringLiteral("Title")), chart->ExportTitle());
    // The title stands above the chart: the picture is taller than twice it.
    EXPECT_GT(saved.height(), 2 * chart->height());

    // Cleared first, so that the image read back can only come from this copy.
    QApplication::clipboard()->clear();
    chart->CopyChart->trigger();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copy has the size of the saved file, so it carries the title band as well.
    EXPECT_EQ(copied.size(), saved.size());
    EXPECT_TRUE(HasPixelOf(copied, kCurve));

    // An SVG that cannot be written is reported.
    RecordedExceptions().clear();
    Answers answers({dir.filePath("missing/chart.svg")});
    chart->SaveChart->trigger();
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_TRUE(
        RecordedExceptions()[0].startsWith(QStringLiteral("Не удалось сохранить график в файл")));
}

TEST_F(StageChartExport, TheStagesNameTheVariantTaskAndEvents) {
    ChooseVariant(1);
    AdvanceStage();
    auto* graph = Find<TLineChart>(MainForm->GraphFreqDialog1, "Chart1");
    Find<QComboBox>(MainForm->GraphFreqDialog1, "ComboBox1")->setCurrentIndex(1);
    Find<QPushButton>(MainForm->GraphFreqDialog1, "Button1")->click();
    // The dialog is cancelled: the test wants only the name it was offered and the title.
    Answers answers({QString()});
    graph->SaveChart->trigger();
    ASSERT_EQ(answers.offered.size(), 1);
    EXPECT_EQ(QFileInfo(answers.offered[0]).fileName(), QStringLiteral("вариант-1-задание-1.png"));
    EXPECT_EQ(graph->ExportTitle(),
              QStringLiteral("Вариант 1. Задание 1: частота события B и число опытов"));

    // One step has been taken already, and s = 2 to 7 makes six more, which leads to stage 7.
    for (int s = 2; s < 8; ++s) AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 7);
    auto* product = Find<TLineChart>(MainForm->IndependenceSimDialog1, "Chart1");
    // Takes over from the chooser of answers while that object is still alive, so the new offer is
    // recorded here.
    Answers more({QString()});
    product->SaveChart->trigger();
    ASSERT_EQ(more.offered.size(), 1);
    EXPECT_EQ(QFileInfo(more.offered[0]).fileName(), QStringLiteral("вариант-1-задание-4.png"));
    EXPECT_EQ(product->ExportTitle(), QStringLiteral("Вариант 1. Задание 4: C независимо от D; "
                                                     "частоты и условные частоты"));
    // The hidden chart (the table is shown) still renders whole.
    const QImage image = product->ExportImage();
    EXPECT_GE(image.width(), 2 * product->width());
    EXPECT_GE(image.height(), 2 * product->height());
}

TEST(ChartExport, APictureIsNeverWrittenOverWhatIsNoRegularFileAndAFullDiskIsSaid) {
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe.png"));
    // Opening a pipe for writing with no reader can block, so a chart that did not look at the
    // kind of file first could hang here.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const QString victim = dir.filePath("elsewhere.svg");
    // The link points to a file that does not exist. Writing through it would create that file,
    // which is checked at the end.
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                        QFile::encodeName(dir.filePath("link.svg")).constData()),
              0);
    // A file system of 64 KB of the test's own: a picture does not fit.
    const QString small = dir.filePath("small");
    ASSERT_TRUE(QDir().mkdir(small));
    // Mounting needs rights the test may not have, so a failure drops the full disk row instead of
    // failing the test.
    const bool mounted =
        ::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") == 0;
    // Declared after dir and therefore destroyed before it: the file system is unmounted before
    // the temporary folder is removed, also when an ASSERT leaves the test early.
    struct Unmount {
        QByteArray at;
        bool mounted;
        ~Unmount() {
            if (mounted) ::umount(at.constData());
        }
    } unmount{QFile::encodeName(small), mounted};
    struct Case {
        QString path;
        QString cause;
    };
    std::vector<Case> cases = {{dir.filePath("pipe.png"), "это канал, а не обычный файл"},
                               {dir.filePath("link.svg"), "это символическая ссылка"}};
    if (mounted) cases.push_back({QDir(small).filePath("chart.png"), "на диске нет места"});
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        RecordedExceptions().clear();
        auto chart = ShownChart();
        // Enlarged so that the picture outgrows the 64 KB of the small file system.
        chart->resize(1200, 900);
        Answers answers({c.path});
        chart->SaveChart->trigger();
        ASSERT_EQ(RecordedExceptions().size(), 1u);
        EXPECT_TRUE(RecordedExceptions()[0].startsWith("Не удалось сохранить график в файл"));
        // The cause stands at the end of the message, after the common opening, so each row is
        // told apart by its ending.
        EXPECT_TRUE(RecordedExceptions()[0].endsWith(c.cause))
            << qPrintable(RecordedExceptions()[0]);
    }
    struct stat st {};
    // lstat looks at the name itself. The pipe must still be a pipe, not replaced by a regular
    // file moved over it.
    ASSERT_EQ(::lstat(pipe.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(QFileInfo::exists(victim));
    if (mounted) {
        // Hidden files are listed too, so a partly written temporary file left on the full disk
        // would be seen. The file system is still mounted at this point.
        EXPECT_TRUE(QDir(small).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Placed last, so the pipe and the link have been checked before the test is marked as
    // skipped.
    if (!mounted)
        GTEST_SKIP() << "no file system can be mounted here: the full disk row was left out";
}
