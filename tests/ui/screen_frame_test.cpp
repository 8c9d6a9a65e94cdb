#include "ui/screen_frame.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"
#include "support/key_strokes.h"
#include "ui/controls.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"
#include "ui/window_placement.h"

namespace qv::ui {
namespace {

// A 1024 x 768 screen with a button and a text box at the top and another
// pair at the bottom right, out of sight on a small display.
class TallScreen : public Screen {
public:
    TallScreen()
    {
        setWindowTitle(QStringLiteral("Bet Sheet"));
        top = makeButton(this, "cmdtop", "Top", QRect(10, 10, 80, 30));
        topCell = makeTextCell(this, "txttop", "", QRect(100, 10, 80, 20));
        bottomCell = makeTextCell(this, "txtbottom", "", QRect(820, 730, 80, 20));
        bottom = makeButton(this, "cmdbottom", "Bottom", QRect(920, 720, 80, 30));
    }
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        if (refuseClose) event->ignore();
        else Screen::closeEvent(event);
    }

    QPushButton* top;
    TextCell* topCell;
    TextCell* bottomCell;
    QPushButton* bottom;
    int closes = 0;
    bool refuseClose = false;
};

class OtherScreen : public Screen {};

class SmallWindow : public Screen {
public:
    SmallWindow() : Screen(QSize(400, 300)) {}
};

// A window that is modal while it is open, and as tall as a screen.
class TallWindow : public TallScreen {
public:
    TallWindow() { setWindowModality(Qt::ApplicationModal); }
};

void deletePosted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int framesAlive()
{
    int frames = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ScreenFrame*>(w)) ++frames;
    return frames;
}

QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

class ScreenFrameTest : public ::testing::Test {
protected:
    // The test displays (test_main.cpp): the 1024 x 768 one the screens are
    // laid out for, and an 800 x 600 one to its right, too small for them.
    static constexpr QRect Exact{0, 0, 1024, 768};
    static constexpr QRect Small{1024, 0, 800, 600};

    void SetUp() override { platform::setScreenAreaForTests(Small); }
    void TearDown() override
    {
        ScreenManager::unloadAll();
        ScreenManager::setShowHook({});
        deletePosted();
        platform::setScreenAreaForTests(QRect());
        platform::setDisplayGeometryForTests(QRect());
        EXPECT_EQ(framesAlive(), 0);
    }
};

// A screen stands in a frame. Where the whole display holds it, the frame
// is full screen (no title bar) and shows all of the screen, at its own
// size, with no scroll bar; where it does not, the frame is maximized and
// scrolls the screen. A task bar that takes part of the display does not
// keep a screen from the full screen.
TEST_F(ScreenFrameTest, AScreenIsFullScreenWhereTheDisplayHoldsItElseItScrolls)
{
    struct Case {
        const char* name;
        QRect display;
        QRect area;
        bool fullScreen;
    };
    const std::vector<Case> cases = {
        {"a display of the screen's own size", Exact, Exact, true},
        {"the same display with a task bar", Exact, QRect(0, 0, 1024, 728), true},
        {"a display too small", Small, Small, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setDisplayGeometryForTests(c.display);
        platform::setScreenAreaForTests(c.area);
        QList<Screen*> shown;
        ScreenManager::setShowHook([&](Screen* s) { shown.append(s); });

        TallScreen* screen = ScreenManager::show<TallScreen>();
        QCoreApplication::processEvents();

        EXPECT_EQ(ScreenManager::current(), screen);
        EXPECT_EQ(shown, QList<Screen*>{screen});
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->size(), QSize(1024, 768));
        EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("cmdbottom")), screen->bottom);
        EXPECT_EQ(screen->windowTitle(), "Bet Sheet");
        EXPECT_FALSE(screen->isWindow());
        ScreenFrame* frame = ScreenFrame::of(screen);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->windowTitle(), "Bet Sheet");
        EXPECT_EQ(frame->scrollArea()->widget(), screen);
        EXPECT_EQ(frame->windowState().testFlag(Qt::WindowFullScreen), c.fullScreen);
        EXPECT_EQ(frame->windowState().testFlag(Qt::WindowMaximized), !c.fullScreen);
        EXPECT_TRUE(c.display.contains(frame->frameGeometry())) << "within the display";
        const bool scrolls = frame->scrollArea()->horizontalScrollBar()->maximum() > 0 ||
                             frame->scrollArea()->verticalScrollBar()->maximum() > 0;
        EXPECT_EQ(scrolls, !c.fullScreen);
        if (c.fullScreen) {
            EXPECT_EQ(frame->geometry(), c.display);
            EXPECT_EQ(shownRect(screen), globalRect(screen)) << "all of the screen in sight";
            EXPECT_EQ(buttonRects(screen).size(), 2);
        } else {
            EXPECT_TRUE(c.area.contains(shownRect(screen)));
            EXPECT_NE(shownRect(screen), globalRect(screen));
        }
        ScreenManager::unloadAll();
        ScreenManager::setShowHook({});
        deletePosted();
    }
}

// A window over a screen is its own window where its frame (client size
// and a usual title bar and borders, 16 x 40 more) fits the display area;
// where it does not fit by either side it is shown whole, at its own size,
// in a maximized frame that scrolls it.
TEST_F(ScreenFrameTest, AWindowIsFramedOnlyWhenItDoesNotFitTheDisplay)
{
    struct Case {
        const char* name;
        QRect area;
        bool framed;
    };
    const std::vector<Case> cases = {
        {"a large display", QRect(0, 0, 1920, 1080), false},
        {"exactly the framed size", QRect(0, 0, 1040, 808), false},
        {"one pixel too short", QRect(0, 0, 1040, 807), true},
        {"too narrow, tall enough", QRect(0, 0, 1030, 1024), true},
        {"a small display", Small, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setScreenAreaForTests(c.area);
        platform::setDisplayGeometryForTests(Exact);
        ScreenManager::show<OtherScreen>();
        TallWindow* window = ScreenManager::openWindow<TallWindow>();

        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(1024, 768));
        ScreenFrame* frame = ScreenFrame::of(window);
        EXPECT_EQ(frame != nullptr, c.framed);
        EXPECT_EQ(window->isWindow(), !c.framed);
        if (frame) {
            EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMaximized));
            EXPECT_FALSE(frame->windowState().testFlag(Qt::WindowFullScreen));
            EXPECT_EQ(frame->scrollArea()->widget(), window);
        } else {
            EXPECT_EQ(shownRect(window), window->geometry());
        }
        ScreenManager::unloadAll();
        deletePosted();
    }
}

// Windows are framed by the same rule; a small one stays its own window
// over a framed screen, and a modal one makes its frame modal.
TEST_F(ScreenFrameTest, WindowsAreFramedByTheSameRuleAndKeepTheirModality)
{
    ScreenManager::show<TallScreen>();
    SmallWindow* small = ScreenManager::openWindow<SmallWindow>();
    TallWindow* tall = ScreenManager::openWindow<TallWindow>();

    EXPECT_EQ(ScreenFrame::of(small), nullptr);
    EXPECT_TRUE(small->isWindow());
    ScreenFrame* frame = ScreenFrame::of(tall);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(frame->isModal());
    EXPECT_EQ(ScreenManager::windows(), (QList<Screen*>{small, tall}));

    // Brought forward, the window is found as it is, in the same frame,
    // which becomes the active window.
    small->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(ScreenManager::showWindow<TallWindow>(), tall);
    EXPECT_EQ(ScreenFrame::of(tall), frame);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), frame);
}

TEST_F(ScreenFrameTest, TheFrameTitleAndIconFollowTheScreen)
{
    TallScreen* screen = ScreenManager::show<TallScreen>();
    ScreenFrame* frame = ScreenFrame::of(screen);
    ASSERT_NE(frame, nullptr);

    // A handler changes the title later.
    screen->setWindowTitle(QStringLiteral("Bet Sheet using local files"));
    EXPECT_EQ(screen->windowTitle(), "Bet Sheet using local files");
    EXPECT_EQ(frame->windowTitle(), "Bet Sheet using local files");

    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon(red);
    screen->setWindowIcon(icon);
    EXPECT_EQ(frame->windowIcon().cacheKey(), icon.cacheKey());

    // A window given its icon before it is shown brings it into its frame.
    class IconWindow : public TallScreen {
    public:
        IconWindow()
        {
            QPixmap blue(16, 16);
            blue.fill(Qt::blue);
            setWindowIcon(QIcon(blue));
        }
    };
    IconWindow* window = ScreenManager::openWindow<IconWindow>();
    ASSERT_NE(ScreenFrame::of(window), nullptr);
    EXPECT_EQ(ScreenFrame::of(window)->windowIcon().cacheKey(), window->windowIcon().cacheKey());
    EXPECT_EQ(ScreenFrame::of(window)->windowTitle(), "Bet Sheet");
}

// Closing the frame from its title bar (or Alt+F4) closes the screen as
// closing it as its own window would: its closeEvent runs and may refuse. A
// window closes. The current screen closes the program the way its EXIT
// does, once the event loop runs again: every screen leaves as it does on
// the way out and everything is unloaded.
TEST_F(ScreenFrameTest, ClosingTheFrameClosesTheScreen)
{
    struct Case {
        const char* name;
        bool window;
        bool refuse;
    };
    const std::vector<Case> cases = {
        {"a screen that refuses", false, true},
        {"a screen that closes", false, false},
        {"a window that refuses", true, true},
        {"a window that closes", true, false},
    };
    int exits = 0;
    ScreenManager::setExitHandler([&] { ++exits; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exits = 0;
        ScreenManager::show<OtherScreen>();
        TallScreen* shown = c.window ? ScreenManager::openWindow<TallScreen>() : ScreenManager::show<TallScreen>();
        QPointer<TallScreen> screen(shown);
        QPointer<ScreenFrame> frame(ScreenFrame::of(shown));
        ASSERT_FALSE(frame.isNull());
        screen->refuseClose = c.refuse;

        EXPECT_EQ(frame->close(), c.window && !c.refuse);
        QCoreApplication::processEvents();
        deletePosted();

        if (c.refuse) {
            ASSERT_FALSE(screen.isNull());
            ASSERT_FALSE(frame.isNull());
            EXPECT_EQ(screen->closes, 1);
            EXPECT_TRUE(screen->isVisible());
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(exits, 0);
        } else if (c.window) {
            // A window is deleted on close, and its frame with it.
            EXPECT_TRUE(screen.isNull());
            EXPECT_TRUE(frame.isNull());
            EXPECT_TRUE(ScreenManager::windows().isEmpty());
            EXPECT_EQ(exits, 0);
        } else {
            // The program closes: the screen and its frame are unloaded.
            EXPECT_EQ(exits, 1);
            EXPECT_TRUE(screen.isNull());
            EXPECT_TRUE(frame.isNull());
            EXPECT_EQ(ScreenManager::current(), nullptr);
        }
        ScreenManager::unloadAll();
        deletePosted();
    }
    ScreenManager::setExitHandler({});
}

// Whatever hides, closes or deletes the screen does the same to its frame,
// and the frame is gone as soon as the screen is.
TEST_F(ScreenFrameTest, TheFrameGoesWithItsScreen)
{
    TallScreen* first = ScreenManager::show<TallScreen>();
    QPointer<TallScreen> screen(first);
    QPointer<ScreenFrame> frame(ScreenFrame::of(first));
    ASSERT_FALSE(frame.isNull());

    // Hidden and brought back: the same frame shows again.
    first->hide();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(ScreenManager::showLoaded<TallScreen>(), first);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(ScreenFrame::of(first), frame);

    // Moving on retires the screen: hidden at once, deleted by the event loop.
    ScreenManager::show<OtherScreen>();
    ASSERT_FALSE(frame.isNull());
    EXPECT_FALSE(frame->isVisible());
    deletePosted();
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(frame.isNull());

    // A window closed by the program.
    QPointer<TallScreen> window(ScreenManager::openWindow<TallScreen>());
    QPointer<ScreenFrame> windowFrame(ScreenFrame::of(window));
    ASSERT_FALSE(windowFrame.isNull());
    ScreenManager::closeWindow(window);
    EXPECT_FALSE(windowFrame->isVisible());
    deletePosted();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(windowFrame.isNull());

    // A window closed by its own close(), deleted on close.
    window = ScreenManager::openWindow<TallScreen>();
    windowFrame = ScreenFrame::of(window);
    EXPECT_TRUE(window->close());
    deletePosted();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(windowFrame.isNull());

    // Unloaded outside a handler: deleted at once.
    screen = ScreenManager::show<TallScreen>();
    frame = ScreenFrame::of(screen);
    ScreenManager::unloadAll();
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(framesAlive(), 0);

    // Deleted by anyone else: the frame follows after the event loop.
    screen = ScreenManager::show<TallScreen>();
    frame = ScreenFrame::of(screen);
    delete screen.data();
    deletePosted();
    EXPECT_TRUE(frame.isNull());
}

// Windows open over the part of a framed screen on display, in global
// coordinates, and keep clear of the buttons in sight only.
TEST_F(ScreenFrameTest, WindowsArePlacedOverWhatTheFrameShows)
{
    TallScreen* screen = ScreenManager::show<TallScreen>();
    ScreenFrame* frame = ScreenFrame::of(screen);
    ASSERT_NE(frame, nullptr);
    const QRect view = globalRect(frame->scrollArea()->viewport());
    EXPECT_EQ(shownRect(screen), view);
    EXPECT_TRUE(frame->geometry().contains(view));

    SmallWindow* window = ScreenManager::openWindow<SmallWindow>();
    EXPECT_EQ(window->geometry().center(), view.center());

    // The buttons where the display shows them; the bottom one is out of sight.
    EXPECT_EQ(buttonRects(screen), QList<QRect>{globalRect(screen->top)});
    EXPECT_TRUE(view.contains(globalRect(screen->top)));

    // Scrolled to the bottom right, the bottom button is in sight and the top one is not.
    frame->scrollArea()->verticalScrollBar()->setValue(frame->scrollArea()->verticalScrollBar()->maximum());
    frame->scrollArea()->horizontalScrollBar()->setValue(frame->scrollArea()->horizontalScrollBar()->maximum());
    EXPECT_EQ(buttonRects(screen), QList<QRect>{globalRect(screen->bottom)});
    EXPECT_EQ(shownRect(screen), view);

    // A window placed clear of the buttons lies in the display and covers
    // none of those in sight.
    const QRect placed = clientGeometryClearOf(window, screen, QSize(760, 600), QSize(360, 240));
    window->setGeometry(placed);
    EXPECT_TRUE(liesClearOf(window, screen));
    EXPECT_FALSE(placed.intersects(globalRect(screen->bottom)));
}

// Keys and focus work inside the frame: Tab goes round the screen's own
// controls, and a control that takes the focus out of sight is scrolled
// into view.
TEST_F(ScreenFrameTest, TheFocusedControlIsScrolledIntoView)
{
    TallScreen* screen = ScreenManager::show<TallScreen>();
    ScreenFrame* frame = ScreenFrame::of(screen);
    ASSERT_NE(frame, nullptr);
    frame->activateWindow();
    screen->topCell->setFocus();
    // Maximized by the platform as the events run: the display decides how
    // much of the screen is in sight.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), screen->topCell);
    QScrollBar* across = frame->scrollArea()->horizontalScrollBar();
    QScrollBar* down = frame->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(shownRect(screen).contains(globalRect(screen->topCell)));
    ASSERT_FALSE(shownRect(screen).contains(globalRect(screen->bottomCell)));

    screen->bottomCell->setFocus();
    EXPECT_GT(across->value() + down->value(), 0);
    EXPECT_TRUE(shownRect(screen).contains(globalRect(screen->bottomCell)));
    EXPECT_EQ(screen->size(), QSize(1024, 768));

    screen->topCell->setFocus();
    EXPECT_TRUE(shownRect(screen).contains(globalRect(screen->topCell)));

    // Tab from the top text box: the screen's next controls, never the
    // frame's scroll area or scroll bars, and each one scrolled into sight.
    QList<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        qv::test::sendKey(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(screen->isAncestorOf(now)) << now->objectName().toStdString();
        EXPECT_TRUE(shownRect(screen).contains(globalRect(now))) << now->objectName().toStdString();
        visited.append(now);
    }
    EXPECT_TRUE(visited.contains(screen->bottomCell));
    EXPECT_EQ(visited.last(), screen->topCell) << "round the screen's four controls";

    // Keys the screen takes no notice of reach the frame, which closes nothing.
    for (const int key : {Qt::Key_Escape, Qt::Key_PageDown, Qt::Key_F4, Qt::Key_Return}) {
        qv::test::sendKey(screen->top, key);
    }
    EXPECT_EQ(screen->closes, 0);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(ScreenManager::current(), screen);
    EXPECT_TRUE(screen->isAncestorOf(QApplication::focusWidget()));
}

// A mouse click lands on the control under the pointer even where that
// control is only partly in sight: the press gives it the focus, and the
// frame scrolls nothing away from under the pointer before the release.
TEST_F(ScreenFrameTest, AClickOnAPartlyVisibleControlClicksIt)
{
    TallScreen* screen = ScreenManager::show<TallScreen>();
    ScreenFrame* frame = ScreenFrame::of(screen);
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    QScrollBar* across = frame->scrollArea()->horizontalScrollBar();
    QScrollBar* down = frame->scrollArea()->verticalScrollBar();
    // The top button only partly in sight: its lowest rows at the top edge,
    // as a button is after the screen was scrolled down.
    constexpr int Scrolled = 30;
    screen->bottomCell->setFocus();
    across->setValue(0);
    down->setValue(Scrolled);
    const QRect shown = shownRect(screen);
    const QRect button = globalRect(screen->top);
    ASSERT_TRUE(shown.intersects(button));
    ASSERT_FALSE(shown.contains(button));
    ASSERT_EQ(QApplication::activeWindow(), frame);
    ASSERT_EQ(QApplication::focusWidget(), screen->bottomCell);

    int clicks = 0;
    QObject::connect(screen->top, &QPushButton::clicked, [&] { ++clicks; });
    const QPoint global = (shown & button).center();
    const QPoint inWindow = frame->windowHandle()->mapFromGlobal(global);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, inWindow, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame->windowHandle(), &event);
    }

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->top);
    EXPECT_EQ(down->value(), Scrolled) << "nothing scrolled under the pointer";

    // The keyboard's focus still brings a control into sight.
    screen->bottomCell->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(shownRect(screen).contains(globalRect(screen->bottomCell)));
}

// The frame's scroll area as an assistive technology walks it: every child
// it counts is there, an index past its count gives none, also when the
// frame has just hidden and the count a client read a moment before no
// longer holds.
TEST_F(ScreenFrameTest, AnAssistiveClientAskingPastTheFramesChildrenGetsNone)
{
    TallScreen* screen = ScreenManager::show<TallScreen>();
    ScreenFrame* frame = ScreenFrame::of(screen);
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(frame->scrollArea());
    ASSERT_NE(area, nullptr);
    const int counted = area->childCount();
    ASSERT_GT(counted, 0);
    for (int i = 0; i < counted; ++i) EXPECT_NE(area->child(i), nullptr) << i;
    EXPECT_EQ(area->child(counted), nullptr);
    EXPECT_EQ(area->child(counted + 100), nullptr);

    // Moving on hides the frame and its scroll bars.
    ScreenManager::show<OtherScreen>();
    for (int i = 0; i <= counted + 100; ++i) {
        QAccessibleInterface* child = area->child(i);
        if (i >= area->childCount()) {
            EXPECT_EQ(child, nullptr) << i;
        }
        if (child) {
            EXPECT_TRUE(child->isValid()) << i;
        }
    }
}

// Each screen and window shown is made the active window, so that the keys
// go to it also where no window manager activates new windows.
TEST_F(ScreenFrameTest, WhatIsShownBecomesTheActiveWindow)
{
    platform::setScreenAreaForTests(Exact);
    TallScreen* screen = ScreenManager::show<TallScreen>();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), screen->window());

    SmallWindow* window = ScreenManager::openWindow<SmallWindow>();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window->window());

    // Brought back by the program after the window: the screen's frame.
    EXPECT_EQ(ScreenManager::showLoaded<TallScreen>(), screen);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), screen->window());

    OtherScreen* next = ScreenManager::show<OtherScreen>();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), next->window());
}

// A window opened over a full-screen screen belongs to it: the window
// manager keeps it above the screen, also while the screen has the focus.
// So does a window framed on a small display, and one brought back.
TEST_F(ScreenFrameTest, AWindowBelongsToTheScreenItOpensOver)
{
    platform::setScreenAreaForTests(Exact);
    TallScreen* screen = ScreenManager::show<TallScreen>();
    QWindow* screenWindow = screen->window()->windowHandle();
    ASSERT_NE(screenWindow, nullptr);
    EXPECT_EQ(screenWindow->transientParent(), nullptr);

    SmallWindow* small = ScreenManager::openWindow<SmallWindow>();
    ASSERT_NE(small->windowHandle(), nullptr);
    EXPECT_EQ(small->windowHandle()->transientParent(), screenWindow);
    EXPECT_EQ(small->windowType(), Qt::Dialog);
    EXPECT_TRUE(small->testAttribute(Qt::WA_DeleteOnClose));

    platform::setScreenAreaForTests(Small);
    TallWindow* tall = ScreenManager::openWindow<TallWindow>();
    ASSERT_NE(ScreenFrame::of(tall), nullptr);
    EXPECT_EQ(tall->window()->windowHandle()->transientParent(), screenWindow);
    EXPECT_EQ(tall->window()->windowType(), Qt::Dialog);
    EXPECT_EQ(tall->window()->windowModality(), Qt::ApplicationModal);

    small->hide();
    EXPECT_EQ(ScreenManager::showWindow<SmallWindow>(), small);
    EXPECT_EQ(small->windowHandle()->transientParent(), screenWindow);
}

// The rule itself, at its edges.
TEST(FitsOnDisplay, TheWholeFrameMustFitByBothSides)
{
    const QMargins frame(8, 32, 8, 8);
    EXPECT_TRUE(fitsOnDisplay(QSize(1024, 768), frame, QRect(0, 0, 1040, 808)));
    EXPECT_TRUE(fitsOnDisplay(QSize(1024, 768), frame, QRect(-1920, 100, 1920, 1080)));
    EXPECT_FALSE(fitsOnDisplay(QSize(1024, 768), frame, QRect(0, 0, 1039, 808)));
    EXPECT_FALSE(fitsOnDisplay(QSize(1024, 768), frame, QRect(0, 0, 1040, 807)));
    EXPECT_FALSE(fitsOnDisplay(QSize(1024, 768), QMargins(), QRect(0, 0, 1023, 768)));
    EXPECT_TRUE(fitsOnDisplay(QSize(1024, 768), QMargins(), QRect(0, 0, 1024, 768)));
}

}  // namespace
}  // namespace qv::ui
