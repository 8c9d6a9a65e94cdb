// main() of the widget test programs: an offscreen application, so that
// widget tests run without a display and no test ever waits for a person.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/screen_registry.h"
#include "platform/testing/file_faults.h"

int main(int argc, char** argv)
{
    qv::platform::linkFileFaultWrappers();  // every test program fails file steps at the system calls
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::registerAllScreens();  // screens lead to other subsystems' screens by id
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
