// The chart as a picture: saved as PNG or SVG, copied, or drawn into a band
// of the report's page, with the title the picture carries.
#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QImage>
#include <QImageWriter>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/designfont.h"
#include "platform/layoutmetrics.h"
#include "platform/linechart.h"
#include "platform/wholefile.h"

namespace {

// Saved and copied pictures have at least twice the pixels shown on screen.
constexpr qreal kExportScale = 2;
// A chart drawn into another shape than its own (a page's band) is laid out
// at least this wide, so that its labels keep their room.
constexpr qreal kLeastPageChartWidth = 560;

QString AskWithFileDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("TLineChart", "Сохранить график"), suggested,
        QCoreApplication::translate("TLineChart", "Рисунок PNG (*.png);;Рисунок SVG (*.svg)"));
}

SaveFileChooser& Chooser() {
    static SaveFileChooser chooser;
    return chooser;
}

QString AskWhereToSave(QWidget* parent, const QString& suggested) {
    return Chooser() ? Chooser()(parent, suggested) : AskWithFileDialog(parent, suggested);
}

}  // namespace

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
    SaveFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

void TLineChart::SetExportTitle(const QString& title) {
    exportTitle_ = title;
}

void TLineChart::SetExportName(const QString& name) {
    exportName_ = name;
}

QSize TLineChart::ExportSize() const {
    // A chart never laid out on screen (a view not yet chosen) is drawn at a
    // size a page can take.
    const QSize shown = size();
    if (shown.width() < 200 || shown.height() < 150) return QSize(560, 360);
    return shown;
}

int TLineChart::ExportTitleHeight(int width) const {
    if (exportTitle_.isEmpty()) return 0;
    QFont f = chart()->titleFont();
    f.setBold(true);
    const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, width - 2 * kFramePadding, 10000),
                                                 Qt::TextWordWrap, exportTitle_);
    return r.height() + 2 * kControlSpacing;
}

void TLineChart::DrawExportTitle(QPainter& painter, const QRectF& band) const {
    if (exportTitle_.isEmpty()) return;
    QFont f = chart()->titleFont();
    f.setBold(true);
    painter.save();
    painter.setFont(f);
    painter.setPen(TextColor());
    painter.drawText(band.adjusted(kFramePadding, kControlSpacing, -kFramePadding, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, exportTitle_);
    painter.restore();
}

void TLineChart::RenderOnPage(QPainter& painter, const QRectF& target) {
    if (target.width() <= 0 || target.height() <= 0) return;
    // A page shows the chart without the table beside it: axes the window
    // leaves unnamed are named there.
    const QString bottom = categoryAxis_->titleText(), left = leftTitle_;
    if (bottom.isEmpty()) categoryAxis_->setTitleText(pageBottomTitle_);
    if (left.isEmpty()) leftTitle_ = pageLeftTitle_;
    // Its texts in the page's family at the window's sizes, whatever font
    // the desktop gives the window.
    QChart* c = chart();
    struct Font {
        std::function<QFont()> get;
        std::function<void(const QFont&)> set;
    };
    const Font fonts[] = {
        {[c] { return c->titleFont(); }, [c](const QFont& f) { c->setTitleFont(f); }},
        {[c] { return c->legend()->font(); }, [c](const QFont& f) { c->legend()->setFont(f); }},
        {[this] { return categoryAxis_->labelsFont(); },
         [this](const QFont& f) { categoryAxis_->setLabelsFont(f); }},
        {[this] { return categoryAxis_->titleFont(); },
         [this](const QFont& f) { categoryAxis_->setTitleFont(f); }},
        {[this] { return valueAxis_->labelsFont(); },
         [this](const QFont& f) { valueAxis_->setLabelsFont(f); }},
        {[this] { return valueAxis_->titleFont(); },
         [this](const QFont& f) { valueAxis_->setTitleFont(f); }},
    };
    std::vector<QFont> windowFonts;
    for (const Font& f : fonts) {
        windowFonts.push_back(f.get());
        f.set(PageFont(windowFonts.back()));
    }
    RenderAt(painter, target,
             QSizeF(kLeastPageChartWidth,
                    std::round(kLeastPageChartWidth * target.height() / target.width())));
    for (std::size_t i = 0; i < windowFonts.size(); ++i) fonts[i].set(windowFonts[i]);
    categoryAxis_->setTitleText(bottom);
    leftTitle_ = left;
    UpdateAxes();
    chart()->layout()->activate();
}

void TLineChart::SetPageAxisTitles(const QString& bottom, const QString& left) {
    pageBottomTitle_ = bottom;
    pageLeftTitle_ = left;
}

void TLineChart::Render(QPainter& painter, const QRectF& target) {
    // Laid out in the target's shape, so that the chart fills it: a band of a
    // page is wider than the chart in the window.
    QSizeF layoutSize = ExportSize();
    if (target.width() > 0 && target.height() > 0 &&
        std::abs(target.height() / target.width() - layoutSize.height() / layoutSize.width()) >
            0.01) {
        const qreal w = std::max<qreal>(layoutSize.width(), kLeastPageChartWidth);
        layoutSize = QSizeF(w, std::round(w * target.height() / target.width()));
    }
    RenderAt(painter, target, layoutSize);
}

void TLineChart::RenderAt(QPainter& painter, const QRectF& target, const QSizeF& layoutSize) {
    const QSizeF old = chart()->size();
    const bool relaid = old != layoutSize;
    if (relaid) {
        chart()->resize(layoutSize);
        chart()->layout()->activate();
    }
    // The axes take their room from the plot area and change it in turn: a
    // second pass lays them out in the area the first one left, as a chart
    // shown in a window has had by the time it is drawn.
    for (int pass = 0; pass < 2; ++pass) {
        UpdateAxes();
        chart()->layout()->activate();
    }
    RefreshReferences();
    scene()->render(&painter, target, QRectF(chart()->scenePos(), layoutSize), Qt::KeepAspectRatio);
    if (relaid) {
        chart()->resize(old);
        chart()->layout()->activate();
        UpdateAxes();
        RefreshReferences();
    }
}

QImage TLineChart::ExportImage() {
    const QSize logical = ExportSize();
    const int title = ExportTitleHeight(logical.width());
    const qreal scale = std::max(kExportScale, devicePixelRatioF());
    QImage image(QSize(logical.width(), logical.height() + title) * scale,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Background());
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawExportTitle(p, QRectF(0, 0, logical.width(), title));
        Render(p, QRectF(0, title, logical.width(), logical.height()));
    }
    if (!exportTitle_.isEmpty()) image.setText(QStringLiteral("Title"), exportTitle_);
    return image;
}

QString TLineChart::WritePicture(const QString& path) {
    // The picture is made in memory and written under the rule of every
    // file the program writes: a regular file or none, never a link or a
    // device at the name, and a full disk said as such.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        const QSize logical = ExportSize();
        const int title = ExportTitleHeight(logical.width());
        const QSize whole(logical.width(), logical.height() + title);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(whole);
        svg.setViewBox(QRect(QPoint(0, 0), whole));
        // The generator writes these as they are, markup and all.
        svg.setTitle((exportTitle_.isEmpty() ? Title() : exportTitle_).toHtmlEscaped());
        svg.setDescription(Title().toHtmlEscaped());
        QPainter p;
        if (!p.begin(&svg)) return tr("запись рисунка SVG не удалась");
        p.fillRect(QRect(QPoint(0, 0), whole), Background());
        DrawExportTitle(p, QRectF(0, 0, logical.width(), title));
        Render(p, QRectF(0, title, logical.width(), logical.height()));
        p.end();
    } else {
        QImageWriter writer(&buffer, "png");
        if (!exportTitle_.isEmpty()) writer.setText(QStringLiteral("Title"), exportTitle_);
        if (!writer.write(ExportImage())) return writer.errorString();
    }
    QString error;
    if (!WriteWholeFile(path, bytes, &error)) return error;
    return {};
}

void TLineChart::SaveChartAs() {
    try {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QString suggested =
            (exportName_.isEmpty() ? tr("график") : exportName_) + QStringLiteral(".png");
        if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
            suggested = QDir(pictures).filePath(suggested);
        QString path;
        for (;;) {
            path = AskWhereToSave(this, suggested);
            if (path.isEmpty()) return;
            if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ||
                path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
                break;
            path += QStringLiteral(".png");
            // The dialog confirmed replacing the name as typed, not this one:
            // a picture of that name is offered again rather than overwritten.
            if (!QFileInfo::exists(path)) break;
            suggested = path;
        }
        const QString error = WritePicture(path);
        if (!error.isEmpty())
            HandleException(tr("Не удалось сохранить график в файл %1: %2")
                                .arg(QDir::toNativeSeparators(path), error));
    } catch (...) {
        HandleCurrentException();
    }
}

void TLineChart::CopyChartToClipboard() {
    QApplication::clipboard()->setImage(ExportImage());
}
