// On a desktop without a window manager nobody but the program gives its
// windows the keyboard focus: after every change of screen and every box,
// one of its windows must hold it, and a key typed then reaches the control
// that has the focus.
#include "display/quintavel_test.h"

namespace qv::display {
namespace {

class WithoutAWindowManager : public QuintavelTest {
protected:
    void SetUp() override
    {
        startSession({1024, 768, false});
        // The pointer away from every window, in the corner: the keys go
        // where the keyboard focus is, not to the window under the pointer.
        if (!IsSkipped()) x().moveTo(0, 0);
    }

    // A key that moves the focus reaches the screen: Tab moves it on.
    void expectTabMovesTheFocus()
    {
        const long before = bus().focusChanges();
        key(XK_Tab);
        waitUntil("Tab to move the focus", [&] { return bus().focusChanges() != before && focus(); }, 5000);
    }
};

TEST_F(WithoutAWindowManager, EveryScreenAndBoxHoldsTheKeyboardFocusAndTakesTheKeys)
{
    writeSmallEvent();
    startProgram();
    for (const auto& [box, answer] : {std::pair{"Init Drive", XK_Return}, {"Printer Attached?", XK_n}}) {
        window(box);
        expectKeyboardFocus(box);
        answerBox(box, answer);
    }
    window(title::Setup);
    expectKeyboardFocus(title::Setup);
    expectTabMovesTheFocus();
    step("start");

    pressButton("GO TO MENU");
    window(title::Menu);
    expectKeyboardFocus(title::Menu);
    expectTabMovesTheFocus();

    pressButton("Update Bettors");
    const Node roster = window(title::Bettors);
    expectKeyboardFocus(title::Bettors);
    const Node name = waitFocus("NEW BETTOR NAME");
    type("BAKER-TOM");
    waitUntil("the typed name in NEW BETTOR NAME", [&] { return name.text() == "BAKER-TOM"; }, 5000);
    key(XK_Return);
    window("Bettors");
    expectKeyboardFocus("Bettors");
    answerBox("Bettors", XK_Return, "BAKER-TOM added");
    expectKeyboardFocus(title::Bettors);
    type("C");
    waitUntil("a letter typed after the box in NEW BETTOR NAME", [&] { return name.text() == "C"; }, 5000);
    key(XK_BackSpace);
    pressButton("MAIN MENU");
    window(title::Menu);
    expectKeyboardFocus(title::Menu);
    expectTabMovesTheFocus();
    step("menu and roster");
    endProgram();
}

}  // namespace
}  // namespace qv::display
