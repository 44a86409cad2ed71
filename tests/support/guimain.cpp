// main() of the GUI test programs: the program's own application class on
// the offscreen platform, with the exception box replaced by a recorder.
#include <gtest/gtest.h>

#include <QFont>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/application.h"
#include "support/guitest.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    // A desktop with a larger system font (the screen-fit tests run with one).
    if (const double points = qEnvironmentVariable("PROBLAB_TEST_FONT_POINTS").toDouble();
        points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    // The windows keep their places in settings: the tests keep theirs in a
    // folder of their own, never in the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    SetExceptionHandler([](const QString& message) { RecordedExceptions().push_back(message); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
