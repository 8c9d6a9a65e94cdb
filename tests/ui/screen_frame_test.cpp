#include "ui/screen_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
    // A display too small for a whole screen, and one that takes it.
    static constexpr QRect Small{0, 0, 1024, 768};
    static constexpr QRect Large{0, 0, 1920, 1080};

    void SetUp() override { platform::setScreenAreaForTests(Small); }
    void TearDown() override
    {
        ScreenManager::unloadAll();
        ScreenManager::setShowHook({});
        deletePosted();
        platform::setScreenAreaForTests(QRect());
        EXPECT_EQ(framesAlive(), 0);
    }
};

// A screen whose frame (client size and a usual title bar and borders,
// 16 x 40 more) fits the display is its own window; one that does not fit
// by either side is shown whole, at its own size, in a maximized frame
// that scrolls it.
TEST_F(ScreenFrameTest, AScreenIsFramedOnlyWhenItDoesNotFitTheDisplay)
{
    struct Case {
        const char* name;
        QRect area;
        bool framed;
        bool scrollsAcross;
        bool scrollsDown;
    };
    const std::vector<Case> cases = {
        {"a large display", Large, false, false, false},
        {"exactly the framed size", QRect(0, 0, 1040, 808), false, false, false},
        // The scroll bar down the side takes room across as well.
        {"one pixel too short", QRect(0, 0, 1040, 807), true, true, true},
        {"too short, wide enough", QRect(0, 0, 1280, 768), true, false, true},
        {"too narrow, tall enough", QRect(0, 0, 1030, 1024), true, true, false},
        {"a display of the screen's own size", Small, true, true, true},
        {"a display beside the primary one", QRect(1920, 0, 800, 600), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setScreenAreaForTests(c.area);
        QList<Screen*> shown;
        ScreenManager::setShowHook([&](Screen* s) { shown.append(s); });

        TallScreen* screen = ScreenManager::show<TallScreen>();

        EXPECT_EQ(ScreenManager::current(), screen);
        EXPECT_EQ(shown, QList<Screen*>{screen});
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->size(), QSize(1024, 768));
        EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("cmdbottom")), screen->bottom);
        EXPECT_EQ(screen->windowTitle(), "Bet Sheet");
        ScreenFrame* frame = ScreenFrame::of(screen);
        EXPECT_EQ(frame != nullptr, c.framed);
        EXPECT_EQ(screen->isWindow(), !c.framed);
        if (frame) {
            EXPECT_TRUE(frame->isVisible());
            EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMaximized));
            EXPECT_TRUE(c.area.contains(frame->frameGeometry())) << "within the display";
            EXPECT_EQ(frame->windowTitle(), "Bet Sheet");
            EXPECT_EQ(frame->scrollArea()->widget(), screen);
            EXPECT_EQ(frame->scrollArea()->horizontalScrollBar()->maximum() > 0, c.scrollsAcross);
            EXPECT_EQ(frame->scrollArea()->verticalScrollBar()->maximum() > 0, c.scrollsDown);
            EXPECT_TRUE(c.area.contains(shownRect(screen)));
        } else {
            EXPECT_EQ(shownRect(screen), screen->geometry());
        }
        ScreenManager::unloadAll();
        ScreenManager::setShowHook({});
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

// Closing the frame from its title bar closes the screen as closing it as
// its own window would: its closeEvent runs and may refuse.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenManager::show<OtherScreen>();
        TallScreen* shown = c.window ? ScreenManager::openWindow<TallScreen>() : ScreenManager::show<TallScreen>();
        QPointer<TallScreen> screen(shown);
        QPointer<ScreenFrame> frame(ScreenFrame::of(shown));
        ASSERT_FALSE(frame.isNull());
        screen->refuseClose = c.refuse;

        EXPECT_EQ(frame->close(), !c.refuse);
        deletePosted();

        if (c.refuse) {
            ASSERT_FALSE(screen.isNull());
            ASSERT_FALSE(frame.isNull());
            EXPECT_EQ(screen->closes, 1);
            EXPECT_TRUE(screen->isVisible());
            EXPECT_TRUE(frame->isVisible());
        } else if (c.window) {
            // A window is deleted on close, and its frame with it.
            EXPECT_TRUE(screen.isNull());
            EXPECT_TRUE(frame.isNull());
            EXPECT_TRUE(ScreenManager::windows().isEmpty());
        } else {
            // A screen is hidden, as its own window would be, and stays current.
            ASSERT_FALSE(screen.isNull());
            ASSERT_FALSE(frame.isNull());
            EXPECT_EQ(screen->closes, 1);
            EXPECT_FALSE(screen->isVisible());
            EXPECT_FALSE(frame->isVisible());
            EXPECT_EQ(ScreenManager::current(), screen);
        }
        ScreenManager::unloadAll();
        deletePosted();
    }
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
