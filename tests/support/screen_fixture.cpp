/*
 * Sets up the widget tests on top of DriveFixture and finds controls on the screen being tested.
 * SetUp installs scripted dialogs, a recording printer, a fixed 1024 x 768 screen, the program's
 * file error report and an exit handler that only counts. TearDown undoes these, closing screens
 * and running their deferred deletes before the dialog script is checked and the drives go.
 */
#include "support/screen_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QEvent>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "ui/error_report.h"
#include "setup/screens/frminitb.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv::test {

void ScreenFixture::SetUp()
{
    DriveFixture::SetUp();
    dialogs_ = std::make_unique<platform::ScriptedDialogs>();
    printer_ = std::make_unique<platform::RecordingPrinter>();
    platform::Printer::reset();
    platform::setScreenWidthForTests(1024);
    platform::setScreenAreaForTests(QRect(0, 0, 1024, 768));
    ui::setErrorReporter([](const RuntimeError& e) { FileErrorReport(e); });
    ui::ScreenManager::setExitHandler([this] { ++exits_; });
}

void ScreenFixture::TearDown()
{
    // Cleared first so that nothing still points at a screen that is about to be unloaded.
    lookIn_ = nullptr;
    ui::ScreenManager::unloadAll();
    // Unloaded screens are only queued for deletion; without this flush they would outlive the
    // dialogs and drives torn down below.
    processDeferredDeletes();
    ui::ScreenManager::setExitHandler({});
    ui::setErrorReporter({});
    platform::setScreenWidthForTests(0);
    platform::setScreenAreaForTests(QRect());
    // Runs after the screens are gone, so any box they show while closing is still checked against
    // the script.
    dialogs_->verifyDone();
    dialogs_.reset();
    platform::Printer::reset();
    printer_.reset();
    DriveFixture::TearDown();
}

std::optional<QString> ScreenFixture::captionOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* t = qobject_cast<const QLineEdit*>(w)) return t->text();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return std::nullopt;
}

QString ScreenFixture::text(const QString& name)
{
    // A missing control gives nullptr, which captionOf turns into no caption, so the test gets two
    // failures and an empty string.
    const std::optional<QString> caption = captionOf(control<QWidget>(name));
    if (!caption) ADD_FAILURE() << "no text on " << name.toStdString();
    return caption.value_or(QString());
}

void ScreenFixture::writeBetSheetFiles()
{
    rewriteInitFile(state(), state().DataPath, InitReserved::Constants);
    // An empty CurrentRace means no race is chosen, and race 1 is used then.
    const int race = state().CurrentRace.isEmpty() ? 1 : state().currentRace();
    const QString horses = raceFilePath(state(), names::Horses, race);
    // An existing horses file is left alone, so a field written earlier survives.
    if (!fileExists(horses)) WriteHorsesFile(horses, emptyField(), HorseWriter::Setup);
}

void ScreenFixture::expectPrinterQuestion()
{
    dialogs().expectMessage(QStringLiteral("Printer Attached?"),
                            QStringLiteral("Is a printer attached to this computer? 'No' disables all printing."),
                            platform::MsgButtons::YesNo, platform::MsgAnswer::Yes);
}

frminitb* ScreenFixture::showSetup()
{
    expectPrinterQuestion();
    frminitb* setup = ui::ScreenManager::show<frminitb>();
    // Fails the test unless the printer question was actually asked during the load.
    dialogs().verifyDone();
    return setup;
}

void ScreenFixture::processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qv::test
