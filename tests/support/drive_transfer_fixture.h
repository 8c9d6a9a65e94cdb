#pragma once
// Fixture of the tests of the drive windows that carry files between the
// main computer and a satellite: race 1 visited with room for 100 bets and
// 20 bettors, a thumb drive E: beside the data drive, the one-line roster of
// AnyBettor on both, and one bet of race 2 on the drive.
#include <QString>

#include "support/screen_fixture.h"

namespace qv::ui {
class Screen;
}

namespace qv::test {

class DriveTransferFixture : public ScreenFixture {
public:  // case tables script boxes and files through the fixture
    void SetUp() override;

    // One bet of race 2 on the drive, every other race's bets file empty (a
    // save of bets replaces them).
    static void writeDriveBets();
    // An OK box with this text, titled with the program's title when no
    // title is given.
    void expectOk(const QString& text, const QString& title = {});
    static bool isOpen(ui::Screen* window);
};

}  // namespace qv::test
