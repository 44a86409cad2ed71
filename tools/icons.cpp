// Writes the desktop icons of the program and of its saved works, at every
// size the icon theme is given, into the folder tree of an icon theme:
//   problab-icons DIR  ->  DIR/NxN/apps/org.problab.ProbLab.png
//                          DIR/NxN/mimetypes/application-x-problab-work.png
// packaging/icons/ holds what it wrote; a test holds the two the same.
#include "platform/icons.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: problab-icons DIR\n", stderr);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : kDesktopIconSizes) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const struct {
            DesktopPicture picture;
            const char* kind;
            const char* name;
        } icons[] = {{DesktopPicture::Program, "apps", "org.problab.ProbLab.png"},
                     {DesktopPicture::Work, "mimetypes", "application-x-problab-work.png"}};
        for (const auto& icon : icons) {
            const QString dir = root.filePath(folder + QChar('/') + QLatin1String(icon.kind));
            if (!QDir().mkpath(dir)) return 1;
            const QString file = QDir(dir).filePath(QLatin1String(icon.name));
            if (!DrawDesktopIcon(icon.picture, size).save(file, "PNG")) {
                std::fprintf(stderr, "problab-icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
