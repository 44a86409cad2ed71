// The desktop icons: the PNGs the package installs are the ones the program
// draws, at their own size, and each small size is drawn for itself.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>

#include "platform/icons.h"

namespace {

// packaging/icons/ beside the fixtures folder's tree.
QString IconFile(int size, const char* kind, const char* name) {
    return QDir(QStringLiteral(PROBLAB_FIXTURES "/../../../packaging/icons"))
        .filePath(QStringLiteral("%1x%1/%2/%3").arg(size).arg(kind, name));
}

// The share of pixels of `a` and `b` whose colours differ by more than a
// rounding.
double DifferentShare(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) + std::abs(p.alpha() - q.alpha()) >
                24)
                ++different;
        }
    return double(different) / double(a.width() * a.height());
}

TEST(DesktopIcons, ThePackagedPngsAreTheDrawnOnesAtEverySize) {
    const struct {
        DesktopPicture picture;
        const char* kind;
        const char* name;
    } icons[] = {{DesktopPicture::Program, "apps", "org.problab.ProbLab.png"},
                 {DesktopPicture::Work, "mimetypes", "application-x-problab-work.png"}};
    for (const auto& icon : icons)
        for (int size : kDesktopIconSizes) {
            SCOPED_TRACE(std::string(icon.name) + " " + std::to_string(size));
            const QImage packaged(IconFile(size, icon.kind, icon.name));
            ASSERT_FALSE(packaged.isNull()) << IconFile(size, icon.kind, icon.name).toStdString();
            EXPECT_EQ(packaged.size(), QSize(size, size));
            const QImage drawn = DrawDesktopIcon(icon.picture, size);
            ASSERT_EQ(drawn.size(), QSize(size, size));
            EXPECT_LT(DifferentShare(packaged.convertToFormat(drawn.format()), drawn), 0.01)
                << "packaging/icons is out of date: run build/tools/problab-icons packaging/icons";
        }
}

// A small icon is no blurred copy of the large one: its strokes sit on whole
// pixels, so nearly all of its pixels are fully opaque or fully clear, and
// it differs from the large one scaled down.
TEST(DesktopIcons, SmallSizesAreDrawnOnWholePixels) {
    for (DesktopPicture picture : {DesktopPicture::Program, DesktopPicture::Work})
        for (int size : {16, 22, 24}) {
            SCOPED_TRACE(size);
            const QImage small = DrawDesktopIcon(picture, size);
            int partial = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const int a = small.pixelColor(x, y).alpha();
                    if (a != 0 && a != 255) ++partial;
                }
            EXPECT_EQ(partial, 0);
            const QImage scaled =
                DrawDesktopIcon(picture, 256)
                    .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_GT(DifferentShare(small, scaled.convertToFormat(small.format())), 0.05);
        }
}

}  // namespace
