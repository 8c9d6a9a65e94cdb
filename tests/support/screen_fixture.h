#pragma once
// Fixture of the widget tests: the drives of DriveFixture, scripted message
// and input boxes (every question a screen asks must be scripted), a
// recording printer, a 1024 x 768 screen, file errors reported with the
// program's own error report, and an exit that only counts. Screens left
// open are unloaded at the end of the test.
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"

namespace qv::ui {
class Screen;
}
namespace qv {
class frminitb;
}

namespace qv::test {

class ScreenFixture : public DriveFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::ScriptedDialogs& dialogs() { return *dialogs_; }
    platform::RecordingPrinter& printer() { return *printer_; }
    int exits() const { return exits_; }

    // The text a control shows: a button's or label's caption, a text box's
    // text, a group box's title; nothing for a control without one.
    static std::optional<QString> captionOf(const QWidget* w);
    // The text of the current screen's control with this name; fails the
    // test when the control shows none.
    QString text(const QString& name);

    // The files the bet sheet's load reads besides the roster: the settings
    // file as the program-wide state holds it and, when the current race
    // (race 1 when none is set) has none, a horses file of empty posts.
    static void writeBetSheetFiles();

    // The setup screen's load asks whether a printer is attached; the
    // answer scripted is Yes.
    void expectPrinterQuestion();
    // The setup screen shown, its printer question answered Yes. The
    // question comes with every load, so a second load needs it scripted
    // again.
    frminitb* showSetup();

    // Runs the deletions that the event loop would run (unloaded screens).
    static void processDeferredDeletes();

    // The control of the current screen with this object name; fails the
    // test when there is none.
    template <class T>
    T* control(const QString& name);
    // Looks for controls on this screen (a window, or a screen loaded
    // without being shown) instead of the current one; nullptr goes back to
    // the current screen.
    void lookIn(ui::Screen* screen) { lookIn_ = screen; }

private:
    ui::Screen* lookIn_ = nullptr;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
    std::unique_ptr<platform::RecordingPrinter> printer_;
    int exits_ = 0;
};

}  // namespace qv::test

#include "ui/screen_manager.h"

template <class T>
T* qv::test::ScreenFixture::control(const QString& name)
{
    ui::Screen* screen = lookIn_ ? lookIn_ : ui::ScreenManager::current();
    if (!screen) {
        ADD_FAILURE() << "no current screen";
        return nullptr;
    }
    T* c = screen->findChild<T*>(name);
    if (!c) ADD_FAILURE() << "no control named " << name.toStdString();
    return c;
}
