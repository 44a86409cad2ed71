#include "shell/reportfonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Where fonts-dejavu-core puts them, under each data folder of the system
// ($XDG_DATA_DIRS), and under /usr/share when that list lacks it.
constexpr const char* kFolder = "fonts/truetype/dejavu";

const char* const kSansFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                  "DejaVuSans-BoldOblique.ttf"};
const char* const kMonoFiles[] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                  "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"};

QStringList Folders() {
    QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QString::fromLatin1(kFolder),
                                  QStandardPaths::LocateDirectory);
    const QString system = QStringLiteral("/usr/share/") + QString::fromLatin1(kFolder);
    if (!folders.contains(system) && QFileInfo(system).isDir()) folders << system;
    return folders;
}

// Loads each file of a family from the first folder that has it; true when
// the regular face was loaded and is of that family.
bool LoadFamily(const QStringList& folders, const char* const (&files)[4], const QString& family) {
    bool regular = false;
    for (const char* name : files) {
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(name));
            if (!QFileInfo(path).isFile()) continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0) continue;
            if (name == files[0])
                regular = QFontDatabase::applicationFontFamilies(id).contains(family);
            break;
        }
    }
    return regular;
}

}  // namespace

bool LoadReportFonts() {
    static const bool loaded = [] {
        const QStringList folders = Folders();
        const bool sans = LoadFamily(folders, kSansFiles, kReportSans);
        const bool mono = LoadFamily(folders, kMonoFiles, kReportMono);
        return sans && mono;
    }();
    return loaded;
}

QString ReportStyleSheet() {
    return QStringLiteral(
               "body { font-family: '%1'; }\n"
               "code, pre, tt, kbd, samp { font-family: '%2'; }\n")
        .arg(kReportSans, kReportMono);
}
