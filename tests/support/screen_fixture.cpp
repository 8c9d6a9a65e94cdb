#include "support/screen_fixture.h"

#include <QCoreApplication>
#include <QEvent>

#include "common/file_error.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "ui/guard.h"

namespace qv::test {

void ScreenFixture::SetUp()
{
    DriveFixture::SetUp();
    dialogs_ = std::make_unique<platform::ScriptedDialogs>();
    printer_ = std::make_unique<platform::RecordingPrinter>();
    platform::Printer::reset();
    platform::setScreenWidthForTests(1024);
    ui::setErrorReporter([](const RuntimeError& e) { FileErrorReport(e); });
    ui::ScreenManager::setExitHandler([this] { ++exits_; });
}

void ScreenFixture::TearDown()
{
    ui::ScreenManager::unloadAll();
    processDeferredDeletes();
    ui::ScreenManager::setExitHandler({});
    ui::setErrorReporter({});
    platform::setScreenWidthForTests(0);
    dialogs_->verifyDone();
    dialogs_.reset();
    platform::Printer::reset();
    printer_.reset();
    DriveFixture::TearDown();
}

void ScreenFixture::processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qv::test
