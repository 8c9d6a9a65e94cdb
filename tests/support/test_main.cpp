// main() of the widget test programs: an offscreen application, so that
// widget tests run without a display and no test ever waits for a person.
#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "app/screen_registry.h"
#include "platform/testing/file_faults.h"

int main(int argc, char** argv)
{
    qv::platform::linkFileFaultWrappers();  // every test program fails file steps at the system calls
    // The offscreen displays, as a full-screen or maximized window finds
    // them: the 1024 x 768 display the screens are laid out for, and an
    // 800 x 600 one to its right.
    QTemporaryFile display(QDir::tempPath() + QStringLiteral("/qv-offscreen-XXXXXX.json"));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && display.open()) {
        display.write(R"({"screens": [)"
                      R"({"name": "display", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
                      R"({"name": "small", "x": 1024, "y": 0, "width": 800, "height": 600,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        display.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + display.fileName().toLocal8Bit());
    } else if (platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    qv::registerAllScreens();  // screens lead to other subsystems' screens by id
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
