// main() of the plain-logic test programs: a core application only, so that
// these programs link no widget library.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/testing/file_faults.h"

int main(int argc, char** argv)
{
    qv::platform::linkFileFaultWrappers();  // every test program fails file steps at the system calls
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
