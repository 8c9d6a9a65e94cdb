#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/screen_registry.h"
#include "platform/errors.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_frame.h"
#include "ui/screen_manager.h"
#include "support/key_strokes.h"

using namespace qv::ui;

namespace {

struct Log {
    int loadsA = 0;
    int loadsB = 0;
    bool visibleDuringLoad = true;
};
Log logged;

class ScreenB;

class ScreenA : public Screen {
public:
    ScreenA()
    {
        cmdnext = makeButton(this, "cmdnext", "Next", QRect(10, 10, 80, 30));
        cmdquit = makeButton(this, "cmdquit", "Quit", QRect(100, 10, 80, 30));
        auto* cell = makeTextCell(this, "x", "", QRect(10, 50, 40, 20));
        name(cell, "txtnumber", 21);
        onClick(cmdnext, this, &ScreenA::cmdnext_Click);
        onClick(cmdquit, this, &ScreenA::cmdquit_Click);
    }
    void Form_Load() override
    {
        ++logged.loadsA;
        logged.visibleDuringLoad = isVisible();
    }
    void cmdnext_Click();
    void cmdquit_Click() { ScreenManager::unloadAll(); }

    QPushButton* cmdnext;
    QPushButton* cmdquit;
};

class ScreenB : public Screen {
public:
    void Form_Load() override { ++logged.loadsB; }
};

void ScreenA::cmdnext_Click()
{
    ScreenManager::show<ScreenB>();
    // Still usable after moving on: the screen is only deleted later.
    cmdnext->setText("Gone");
}

// A screen that decides in its load to go somewhere else.
class Redirecting : public Screen {
public:
    void Form_Load() override { ScreenManager::show<ScreenB>(); }
};

class FailingLoad : public Screen {
public:
    void Form_Load() override { throw qv::RuntimeError(qv::err::FileNotFound); }
};

class SmallWindow : public Screen {
public:
    SmallWindow() : Screen(QSize(400, 300))
    {
        auto* cmdclose = makeButton(this, "cmdclose", "Close", QRect(10, 10, 80, 30));
        onClick(cmdclose, this, &SmallWindow::cmdclose_Click);
    }
    void cmdclose_Click() { ScreenManager::closeWindow(this); }
};

void deletePosted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override { logged = Log{}; }
    void TearDown() override
    {
        ScreenManager::unloadAll();
        ScreenManager::setShowHook({});
        setErrorReporter({});
    }
};

TEST_F(ScreenManagerTest, ShowLoadsThenShowsTheScreen)
{
    QList<Screen*> shown;
    ScreenManager::setShowHook([&](Screen* s) { shown.append(s); });

    ScreenA* a = ScreenManager::show<ScreenA>();

    EXPECT_EQ(logged.loadsA, 1);
    EXPECT_FALSE(logged.visibleDuringLoad);
    EXPECT_EQ(ScreenManager::current(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->size(), QSize(1024, 768));
    EXPECT_EQ(shown, QList<Screen*>{a});
    EXPECT_EQ(a->findChild<QPushButton*>("cmdnext"), a->cmdnext);
    EXPECT_NE(a->findChild<TextCell*>("txtnumber_21"), nullptr);
}

TEST_F(ScreenManagerTest, NavigatingFromAHandlerUnloadsTheScreenLater)
{
    ScreenA* a = ScreenManager::show<ScreenA>();
    QPointer<ScreenA> first(a);

    a->cmdnext->click();

    Screen* b = ScreenManager::current();
    ASSERT_NE(dynamic_cast<ScreenB*>(b), nullptr);
    EXPECT_TRUE(b->isVisible());
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->cmdnext->text(), "Gone");
    deletePosted();
    EXPECT_TRUE(first.isNull());

    // Every visit builds a new screen and loads it again.
    QPointer<Screen> firstB(b);
    ScreenManager::show<ScreenA>()->cmdnext->click();
    deletePosted();
    EXPECT_TRUE(firstB.isNull());
    EXPECT_EQ(logged.loadsA, 2);
    EXPECT_EQ(logged.loadsB, 2);
    EXPECT_NE(dynamic_cast<ScreenB*>(ScreenManager::current()), nullptr);
}

TEST_F(ScreenManagerTest, LoadThatMovesOnIsNotShown)
{
    QList<Screen*> shown;
    ScreenManager::setShowHook([&](Screen* s) { shown.append(s); });

    QPointer<Redirecting> r(ScreenManager::show<Redirecting>());

    ASSERT_NE(dynamic_cast<ScreenB*>(ScreenManager::current()), nullptr);
    EXPECT_EQ(shown, QList<Screen*>{ScreenManager::current()});
    ASSERT_FALSE(r.isNull());
    EXPECT_FALSE(r->isVisible());
    deletePosted();
    EXPECT_TRUE(r.isNull());
}

TEST_F(ScreenManagerTest, FailingLoadLeavesNoScreenAndPassesTheErrorOn)
{
    QPointer<ScreenA> a(ScreenManager::show<ScreenA>());

    try {
        ScreenManager::show<FailingLoad>();
        FAIL() << "no error";
    } catch (const qv::RuntimeError& e) {
        EXPECT_EQ(e.number(), qv::err::FileNotFound);
    }

    EXPECT_EQ(ScreenManager::current(), nullptr);
    ASSERT_FALSE(a.isNull());
    EXPECT_FALSE(a->isVisible());
    deletePosted();
    EXPECT_TRUE(a.isNull());
}

TEST_F(ScreenManagerTest, WindowsOpenOverAScreenThatStays)
{
    QList<Screen*> shown;
    ScreenManager::setShowHook([&](Screen* s) { shown.append(s); });
    ScreenA* a = ScreenManager::show<ScreenA>();

    SmallWindow* w1 = ScreenManager::openWindow<SmallWindow>();
    SmallWindow* w2 = ScreenManager::openWindow<SmallWindow>();

    EXPECT_EQ(ScreenManager::current(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(logged.loadsA, 1);
    for (SmallWindow* w : {w1, w2}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->parentWidget(), nullptr);
        EXPECT_EQ(w->size(), QSize(400, 300));
        // Over the part of the screen on display, which scrolls in a frame
        // on the test's 1024 x 768 display.
        EXPECT_EQ(w->geometry().center(), shownRect(a).center());
    }
    EXPECT_EQ(ScreenManager::windows(), (QList<Screen*>{w1, w2}));
    EXPECT_EQ(shown, (QList<Screen*>{a, w1, w2}));

    // A window closes itself from its own handler.
    QPointer<SmallWindow> closed(w1);
    w1->findChild<QPushButton*>("cmdclose")->click();
    ASSERT_FALSE(closed.isNull());
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(ScreenManager::windows(), QList<Screen*>{w2});
    deletePosted();
    EXPECT_TRUE(closed.isNull());

    // Closing what is not an open window changes nothing.
    ScreenManager::closeWindow(a);
    ScreenManager::closeWindow(nullptr);
    EXPECT_EQ(ScreenManager::current(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(ScreenManager::windows(), QList<Screen*>{w2});
}

TEST_F(ScreenManagerTest, ShowLoadedBringsTheCurrentScreenBackWithoutItsLoad)
{
    ScreenA* a = ScreenManager::show<ScreenA>();
    a->cmdnext->setText("Kept");
    SmallWindow* w = ScreenManager::openWindow<SmallWindow>();
    ScreenManager::closeWindow(w);

    EXPECT_EQ(ScreenManager::showLoaded<ScreenA>(), a);
    EXPECT_EQ(logged.loadsA, 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->cmdnext->text(), "Kept");

    // Another screen current: a fresh load, as show() does.
    ScreenB* b = ScreenManager::showLoaded<ScreenB>();
    EXPECT_EQ(ScreenManager::current(), b);
    EXPECT_EQ(logged.loadsB, 1);
}

TEST_F(ScreenManagerTest, LoadHiddenRunsTheLoadOnceAndNeverShows)
{
    ScreenB* current = ScreenManager::show<ScreenB>();
    ScreenA* a = ScreenManager::loadHidden<ScreenA>();
    EXPECT_EQ(logged.loadsA, 1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(ScreenManager::current(), current);
    EXPECT_TRUE(current->isVisible());

    // A second call finds it loaded.
    EXPECT_EQ(ScreenManager::loadHidden<ScreenA>(), a);
    EXPECT_EQ(logged.loadsA, 1);
    EXPECT_FALSE(a->isVisible());

    // Closed, the next call loads a new one.
    ScreenManager::closeWindow(a);
    ScreenA* again = ScreenManager::loadHidden<ScreenA>();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(logged.loadsA, 2);
}

TEST_F(ScreenManagerTest, UnloadAllOutsideAHandlerDeletesAtOnce)
{
    ScreenA* a = ScreenManager::show<ScreenA>();
    QPointer<Screen> window(ScreenManager::openWindow<SmallWindow>());
    QPointer<Screen> unloaded(a);
    a->cmdnext->click();  // a waits for deletion
    QPointer<Screen> b(ScreenManager::current());

    ScreenManager::unloadAll();

    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(unloaded.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(ScreenManager::current(), nullptr);
    EXPECT_TRUE(ScreenManager::windows().isEmpty());
}

TEST_F(ScreenManagerTest, UnloadAllFromAHandlerDeletesLater)
{
    ScreenA* a = ScreenManager::show<ScreenA>();
    QPointer<Screen> window(ScreenManager::openWindow<SmallWindow>());
    QPointer<ScreenA> screen(a);

    a->cmdquit->click();

    EXPECT_EQ(ScreenManager::current(), nullptr);
    EXPECT_TRUE(ScreenManager::windows().isEmpty());
    ASSERT_FALSE(screen.isNull());
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(window->isVisible());
    deletePosted();
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(window.isNull());
}

// ------------------------------------------------------------ closing the program

// A screen whose leaving on the way out is written down, under its object
// name, in `left`, and then does what the test gives it.
class Leaving : public Screen {
public:
    explicit Leaving(QSize size = DefaultSize) : Screen(size) {}
    void Form_QueryUnload() override
    {
        left.append(objectName());
        if (then) then();
    }
    static QStringList left;
    std::function<void()> then;
};
QStringList Leaving::left;

class LeavingWindow : public Leaving {
public:
    LeavingWindow() : Leaving(QSize(400, 300)) {}
};

class ClosingTest : public ScreenManagerTest {
protected:
    void SetUp() override
    {
        ScreenManagerTest::SetUp();
        Leaving::left.clear();
        setErrorReporter([this](const qv::RuntimeError& e) { reported.append(e.number()); });
        ScreenManager::setExitHandler([this] {
            ++exits;
            // Everything is unloaded before the event loop is left.
            unloadedFirst = ScreenManager::current() == nullptr && ScreenManager::windows().isEmpty();
        });
    }
    void TearDown() override
    {
        ScreenManager::setExitHandler({});
        ScreenManagerTest::TearDown();
    }

    template <class T>
    T* named(T* s, const char* name)
    {
        s->setObjectName(QString::fromLatin1(name));
        return s;
    }

    int exits = 0;
    bool unloadedFirst = false;
    QList<int> reported;
};

// The windows over the screen leave first, the newest first, then the
// screen; a leaving that fails is reported and the others still leave;
// then everything is unloaded and the event loop is left, once, also when
// a leaving asks for the closing again (as a box it shows lets a request
// in).
TEST_F(ClosingTest, EveryWindowNewestFirstAndThenTheScreenLeaveBeforeTheProgramCloses)
{
    QPointer<Leaving> screen(named(ScreenManager::show<Leaving>(), "screen"));
    QPointer<Leaving> older(named(ScreenManager::openWindow<LeavingWindow>(), "older window"));
    QPointer<Leaving> newer(named(ScreenManager::openWindow<LeavingWindow>(), "newer window"));
    newer->then = [] { throw qv::RuntimeError(qv::err::PathFileAccessError); };
    older->then = [] { ScreenManager::exitProgram(); };

    ScreenManager::exitProgram();

    EXPECT_EQ(Leaving::left, (QStringList{"newer window", "older window", "screen"}));
    EXPECT_EQ(reported, QList<int>{qv::err::PathFileAccessError});
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(unloadedFirst);
    // Outside a handler the screens go at once.
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(older.isNull());
    EXPECT_TRUE(newer.isNull());

    SCOPED_TRACE("the next closing runs again");
    Leaving::left.clear();
    named(ScreenManager::show<Leaving>(), "next screen");
    ScreenManager::exitProgram();
    EXPECT_EQ(Leaving::left, QStringList{"next screen"});
    EXPECT_EQ(exits, 2);
}

// Asked to end from outside the screens (a signal), the program closes at
// once when no handler runs, and otherwise only once the outermost handler
// has ended: a handler is never cut in two.
TEST_F(ClosingTest, AskedToEndWhileAHandlerRunsItClosesOnceTheOutermostHandlerHasEnded)
{
    {
        SCOPED_TRACE("no handler running");
        named(ScreenManager::show<Leaving>(), "idle");
        ScreenManager::exitWhenNoHandler();
        EXPECT_EQ(Leaving::left, QStringList{"idle"});
        EXPECT_EQ(exits, 1);
    }
    {
        SCOPED_TRACE("inside a handler inside a handler");
        Leaving::left.clear();
        named(ScreenManager::show<Leaving>(), "busy");
        QStringList seen;
        guarded([&] {
            guarded([&] {
                ScreenManager::exitWhenNoHandler();
                seen << QStringLiteral("asked: %1 left, %2 exits").arg(Leaving::left.size()).arg(exits);
            });
            seen << QStringLiteral("inner handler ended: %1 left, %2 exits").arg(Leaving::left.size()).arg(exits);
        });
        seen << QStringLiteral("outer handler ended: %1 left, %2 exits").arg(Leaving::left.size()).arg(exits);
        EXPECT_EQ(seen, (QStringList{"asked: 0 left, 1 exits", "inner handler ended: 0 left, 1 exits",
                                     "outer handler ended: 1 left, 2 exits"}));
        EXPECT_EQ(Leaving::left, QStringList{"busy"});
        EXPECT_EQ(ScreenManager::current(), nullptr);
    }
}

// Screens reached by id. IdScreen and IdWindow declare their ids; ScreenA
// is registered under Setup by a factory.
class IdScreen : public Screen {
public:
    static constexpr ScreenId Id = ScreenId::Menu;
    void Form_Load() override { ++logged.loadsB; }
};

class IdWindow : public Screen {
public:
    static constexpr ScreenId Id = ScreenId::Help;
    IdWindow() : Screen(QSize(300, 200)) {}
    void Form_Load() override { ++logged.loadsA; }
};

class ScreenIdTest : public ScreenManagerTest {
protected:
    void SetUp() override
    {
        ScreenManagerTest::SetUp();
        ScreenManager::registerScreen(ScreenId::Setup, [] { return new ScreenA(); });
        ScreenManager::registerScreen<IdScreen>();
        ScreenManager::registerScreen<IdWindow>();
    }
    void TearDown() override
    {
        ScreenManagerTest::TearDown();
        // Back to the program's screens and commands, as the test main left them.
        qv::registerAllScreens();
    }
};

TEST_F(ScreenIdTest, ShowByIdBuildsTheRegisteredScreenUnderThatId)
{
    QList<Screen*> shown;
    ScreenManager::setShowHook([&](Screen* s) { shown.append(s); });

    Screen* a = ScreenManager::show(ScreenId::Setup);

    ASSERT_NE(dynamic_cast<ScreenA*>(a), nullptr);
    EXPECT_EQ(a->id(), ScreenId::Setup);
    EXPECT_EQ(logged.loadsA, 1);
    EXPECT_FALSE(logged.visibleDuringLoad);
    EXPECT_EQ(ScreenManager::current(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(ScreenManager::isCurrent(ScreenId::Setup));
    EXPECT_FALSE(ScreenManager::isCurrent(ScreenId::Menu));

    // Moving on unloads it as show<T>() does.
    QPointer<Screen> first(a);
    Screen* b = ScreenManager::show(ScreenId::Menu);
    EXPECT_NE(dynamic_cast<IdScreen*>(b), nullptr);
    EXPECT_TRUE(ScreenManager::isCurrent(ScreenId::Menu));
    EXPECT_EQ(shown, (QList<Screen*>{a, b}));
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());

    // A screen built by class gets the id its class declares; one whose
    // class declares none has no id.
    EXPECT_EQ(ScreenManager::show<IdScreen>()->id(), ScreenId::Menu);
    EXPECT_FALSE(ScreenManager::show<ScreenB>()->id().has_value());
    EXPECT_FALSE(ScreenManager::isCurrent(ScreenId::Menu));
}

TEST_F(ScreenIdTest, IdCallsFindWhatIsLoadedWhicheverWayItWasBuilt)
{
    Screen* a = ScreenManager::show(ScreenId::Setup);

    // showWindow: the window opened by class is brought forward, not loaded again.
    IdWindow* w = ScreenManager::openWindow<IdWindow>();
    EXPECT_EQ(ScreenManager::showWindow(ScreenId::Help), w);
    EXPECT_EQ(logged.loadsA, 2);  // the screen's load and the window's
    EXPECT_EQ(ScreenManager::loaded(ScreenId::Help), w);
    EXPECT_EQ(ScreenManager::loaded(ScreenId::Setup), a);
    EXPECT_EQ(ScreenManager::loaded(ScreenId::Menu), nullptr);

    // openWindow opens another all the same.
    Screen* second = ScreenManager::openWindow(ScreenId::Help);
    EXPECT_NE(second, w);
    EXPECT_EQ(ScreenManager::windows(), (QList<Screen*>{w, second}));

    // loadHidden: the open one is returned as it is.
    EXPECT_EQ(ScreenManager::loadHidden(ScreenId::Help), w);
    EXPECT_EQ(logged.loadsA, 3);

    // showLoaded: the current screen comes back without its load; another
    // id loads afresh.
    EXPECT_EQ(ScreenManager::showLoaded(ScreenId::Setup), a);
    EXPECT_EQ(logged.loadsA, 3);
    Screen* menu = ScreenManager::showLoaded(ScreenId::Menu);
    EXPECT_EQ(ScreenManager::current(), menu);
    EXPECT_EQ(logged.loadsB, 1);

    // Closed, the window is loaded anew and hidden.
    ScreenManager::closeWindow(w);
    ScreenManager::closeWindow(second);
    Screen* hidden = ScreenManager::loadHidden(ScreenId::Help);
    EXPECT_EQ(logged.loadsA, 4);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(ScreenManager::current(), menu);
}

TEST_F(ScreenIdTest, AnIdWithNoScreenFailsLoudlyBeforeAnythingIsUnloaded)
{
    Screen* a = ScreenManager::show(ScreenId::Setup);
    ScreenManager::registerScreen(ScreenId::Menu, {});
    EXPECT_FALSE(ScreenManager::isRegistered(ScreenId::Menu));
    EXPECT_TRUE(ScreenManager::isRegistered(ScreenId::Setup));

    EXPECT_THROW(ScreenManager::show(ScreenId::Menu), std::logic_error);
    EXPECT_THROW(ScreenManager::openWindow(ScreenId::Menu), std::logic_error);
    EXPECT_THROW(ScreenManager::showWindow(ScreenId::Menu), std::logic_error);
    EXPECT_THROW(ScreenManager::showLoaded(ScreenId::Menu), std::logic_error);
    EXPECT_THROW(ScreenManager::loadHidden(ScreenId::Menu), std::logic_error);

    EXPECT_EQ(ScreenManager::current(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(ScreenManager::windows().isEmpty());

    // A factory that builds nothing is as wrong.
    ScreenManager::registerScreen(ScreenId::Menu, [] { return static_cast<Screen*>(nullptr); });
    EXPECT_THROW(ScreenManager::openWindow(ScreenId::Menu), std::logic_error);
    EXPECT_TRUE(ScreenManager::windows().isEmpty());
}

TEST_F(ScreenIdTest, CommandsRunByIdAndAnIdWithNoCommandFailsLoudly)
{
    int runs = 0;
    registerCommand(CommandId::ShowHelpText, [&] {
        ++runs;
        return false;
    });
    EXPECT_FALSE(runCommand(CommandId::ShowHelpText));
    registerCommand(CommandId::ShowHelpText, [&] {
        ++runs;
        return true;
    });
    EXPECT_TRUE(runCommand(CommandId::ShowHelpText));
    EXPECT_EQ(runs, 2);

    registerCommand(CommandId::ShowHelpText, {});
    EXPECT_THROW(runCommand(CommandId::ShowHelpText), std::logic_error);
    EXPECT_EQ(runs, 2);
}

}  // namespace

// ------------------------------------------------------------ windows and their screen

namespace {

// A window whose closes are written down, under its object name, in
// `closes`; it stays open when its screen is left for the menu when
// `staysOverMenu`.
class RecordingWindow : public Screen {
public:
    RecordingWindow() : Screen(QSize(300, 200))
    {
        ok = makeButton(this, "cmdok", "OK", QRect(10, 10, 80, 30));
    }
    bool staysOpenOver(std::optional<ScreenId> next) const override
    {
        return staysOverMenu && next == ScreenId::Menu;
    }
    void closeEvent(QCloseEvent* event) override
    {
        closes.append(objectName());
        Screen::closeEvent(event);
    }
    static QStringList closes;
    bool staysOverMenu = false;
    QPushButton* ok;
};
QStringList RecordingWindow::closes;

class HiddenRecordingWindow : public RecordingWindow {};

RecordingWindow* openRecording(const char* name, bool staysOverMenu = false)
{
    RecordingWindow* w = ScreenManager::openWindow<RecordingWindow>();
    w->setObjectName(QString::fromLatin1(name));
    w->staysOverMenu = staysOverMenu;
    return w;
}

}  // namespace

class WindowsOfAScreenTest : public ScreenIdTest {
protected:
    void SetUp() override
    {
        ScreenIdTest::SetUp();
        RecordingWindow::closes.clear();
    }
};

// Leaving a screen closes the windows over it as their close boxes do, the
// newest first; a window that stays open over the next screen belongs to
// that one from then on, and closes when it is left for a screen it does
// not stay over. A window loaded without being shown is no window of the
// screen and stays loaded.
TEST_F(WindowsOfAScreenTest, LeavingAScreenClosesItsWindowsOrKeepsThemAboveTheNext)
{
    ScreenManager::show(ScreenId::Setup);
    QPointer<RecordingWindow> older(openRecording("older"));
    QPointer<RecordingWindow> staying(openRecording("staying", true));
    QPointer<RecordingWindow> newer(openRecording("newer"));
    QPointer<Screen> hidden(ScreenManager::loadHidden<HiddenRecordingWindow>());

    Screen* menu = ScreenManager::show(ScreenId::Menu);

    EXPECT_EQ(RecordingWindow::closes, (QStringList{"newer", "older"}));
    for (const QPointer<RecordingWindow>& gone : {older, newer}) {
        ASSERT_FALSE(gone.isNull());
        EXPECT_FALSE(gone->isVisible());
    }
    EXPECT_EQ(ScreenManager::windows(), (QList<Screen*>{staying, hidden}));
    ASSERT_FALSE(staying.isNull());
    EXPECT_TRUE(staying->isVisible());
    ASSERT_NE(staying->windowHandle(), nullptr);
    EXPECT_EQ(staying->windowHandle()->transientParent(), menu->window()->windowHandle());
    deletePosted();
    EXPECT_TRUE(older.isNull());
    EXPECT_TRUE(newer.isNull());

    // On to a screen it does not stay over: it closes too.
    ScreenManager::show(ScreenId::Setup);
    EXPECT_EQ(RecordingWindow::closes, (QStringList{"newer", "older", "staying"}));
    EXPECT_EQ(ScreenManager::windows(), QList<Screen*>{hidden});
    EXPECT_FALSE(hidden->isVisible());
}

// Escape that no control took closes a window as its close box does, from
// any of its controls; with Shift, Ctrl or Alt it does not, and on the
// current screen it closes nothing.
TEST_F(WindowsOfAScreenTest, EscapeClosesAWindowAsItsCloseBoxDoes)
{
    Screen* screen = ScreenManager::show(ScreenId::Setup);
    QPointer<RecordingWindow> window(openRecording("window"));

    for (const Qt::KeyboardModifiers held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        qv::test::sendKey(window->ok, Qt::Key_Escape, held);
    EXPECT_TRUE(RecordingWindow::closes.isEmpty());
    EXPECT_TRUE(window->isVisible());

    qv::test::sendKey(screen->findChild<QPushButton*>("cmdnext"), Qt::Key_Escape);
    EXPECT_TRUE(RecordingWindow::closes.isEmpty());
    EXPECT_EQ(ScreenManager::current(), screen);
    EXPECT_TRUE(screen->isVisible());

    qv::test::sendKey(window->ok, Qt::Key_Escape);
    EXPECT_EQ(RecordingWindow::closes, QStringList{"window"});
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    deletePosted();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ScreenManager::current(), screen);
    EXPECT_TRUE(ScreenManager::windows().isEmpty());
}
