// The busy signs on an offscreen display, the time played by the test: the
// wait cursor after a tenth of a second, the box naming a long step after a
// second (no Cancel), both gone when the work ends or a box asks the
// cashier something, and the screen painting while they stand.
#include "platform/gui/real_busy.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/lock_file.h"
#include "platform/testing/scripted_dialogs.h"

namespace {

using qv::platform::BusyWork;
using qv::platform::RealBusy;
using qv::platform::busyTick;

class RealBusyTest : public ::testing::Test {
protected:
    void SetUp() override { qv::platform::setBusyBackend(&busy_); }
    void TearDown() override
    {
        qv::platform::setBusyBackend(nullptr);
        // No sign may outlive its work.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    // Moves the played clock on and ticks.
    void after(qint64 ms)
    {
        now_ += ms;
        busyTick();
    }

    static bool waitCursor()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
    // The step's box when it is shown.
    QProgressDialog* shownBox() const
    {
        QProgressDialog* box = busy_.stepBox();
        return box && box->isVisible() ? box : nullptr;
    }
    static QString labelOf(const QProgressDialog* box)
    {
        const auto* label = box->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    qint64 now_ = 5000;
    RealBusy busy_{[this] { return now_; }};
};

// Each sign shows from its own moment of the work on, counted from the
// start of the outermost scope; an unnamed scope never shows the box.
TEST_F(RealBusyTest, CursorAfterATenthAndTheStepBoxAfterASecond)
{
    struct Case {
        const char* name;
        bool named;
        qint64 ms;
        bool cursor;
        bool box;
    };
    const Case cases[] = {
        {"unnamed, at once", false, 0, false, false},
        {"unnamed, just short of a tenth", false, 99, false, false},
        {"unnamed, a tenth", false, 100, true, false},
        {"unnamed, a minute", false, 60000, true, false},
        {"named, just short of a tenth", true, 99, false, false},
        {"named, a tenth", true, 100, true, false},
        {"named, just short of a second", true, 999, true, false},
        {"named, a second", true, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const BusyWork work = c.named ? BusyWork(QStringLiteral("Clearing all bet files...")) : BusyWork();
            after(c.ms);
            EXPECT_EQ(waitCursor(), c.cursor);
            EXPECT_EQ(busy_.cursorShown(), c.cursor);
            QProgressDialog* box = shownBox();
            ASSERT_EQ(box != nullptr, c.box);
            if (box) {
                EXPECT_EQ(labelOf(box), QStringLiteral("Clearing all bet files..."));
                EXPECT_EQ(box->windowTitle(), qv::platform::programTitle());
                EXPECT_TRUE(box->findChildren<QAbstractButton*>().isEmpty()) << "a Cancel button";
                EXPECT_EQ(box->windowModality(), Qt::WindowModal);
                const auto* bar = box->findChild<QProgressBar*>();
                ASSERT_NE(bar, nullptr);
                EXPECT_EQ(bar->minimum(), 0);
                EXPECT_EQ(bar->maximum(), 0);
            }
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(busy_.cursorShown());
        EXPECT_EQ(busy_.stepBox(), nullptr);
    }
}

// A tick past its moment shows the sign once: the cursor is set once
// however many ticks follow, and restored once.
TEST_F(RealBusyTest, TheCursorIsSetOnceAndRestoredOnce)
{
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);  // somebody else's
    {
        const BusyWork work;
        for (int i = 0; i < 10; ++i) after(50);
        EXPECT_TRUE(waitCursor());
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QGuiApplication::restoreOverrideCursor();
}

// The outermost scope decides the timing, the innermost named one the
// text; leaving the named step takes its box down, the cursor staying for
// the rest of the work.
TEST_F(RealBusyTest, NestedStepsTimedFromTheOutermostScope)
{
    const auto handler = std::make_unique<BusyWork>();
    after(600);
    EXPECT_TRUE(waitCursor());
    {
        const BusyWork merge(QStringLiteral("Merging the other computer's bettors and bets..."));
        after(399);
        EXPECT_EQ(shownBox(), nullptr);
        after(1);
        ASSERT_NE(shownBox(), nullptr);
        EXPECT_EQ(labelOf(shownBox()), QStringLiteral("Merging the other computer's bettors and bets..."));
        {
            const BusyWork copy(QStringLiteral("Copying the bets to the drive..."));
            after(10);
            ASSERT_NE(shownBox(), nullptr);
            EXPECT_EQ(labelOf(shownBox()), QStringLiteral("Copying the bets to the drive..."));
        }
        EXPECT_EQ(labelOf(shownBox()), QStringLiteral("Merging the other computer's bettors and bets..."));
    }
    after(5000);
    EXPECT_EQ(busy_.stepBox(), nullptr);
    EXPECT_TRUE(waitCursor());
}

// A question asked in the middle of a step stands alone: no box of the
// step and no wait cursor while it is up. The work is timed afresh after
// the answer.
TEST_F(RealBusyTest, AQuestionMidStepTakesTheSignsDown)
{
    qv::platform::ScriptedDialogs dialogs;
    bool signsWhileAsked = true;
    dialogs.watch([&](const QString&) {
        signsWhileAsked = QGuiApplication::overrideCursor() != nullptr || busy_.stepBox() != nullptr;
        // The time the cashier takes to answer.
        now_ += 30000;
        busyTick();
        signsWhileAsked = signsWhileAsked || QGuiApplication::overrideCursor() != nullptr || busy_.stepBox() != nullptr;
    });
    dialogs.expectMessage(qv::platform::programTitle(), QStringLiteral("Are there two bettors named SMITH"),
                          qv::platform::MsgButtons::YesNo, qv::platform::MsgAnswer::Yes);
    {
        const BusyWork step(QStringLiteral("Merging the other computer's bettors and bets..."));
        after(1500);
        ASSERT_NE(shownBox(), nullptr);
        ASSERT_TRUE(waitCursor());

        qv::platform::msgBox(QStringLiteral("Are there two bettors named SMITH"), qv::platform::MsgButtons::YesNo);
        EXPECT_FALSE(signsWhileAsked);

        after(0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        after(100);
        EXPECT_TRUE(waitCursor());
        EXPECT_EQ(shownBox(), nullptr);
        after(900);
        EXPECT_NE(shownBox(), nullptr);
    }
    dialogs.verifyDone();
}

// While a sign stands the screen paints from the ticks, at most every
// 50 ms; before any sign shows, ticks never run the event loop.
TEST_F(RealBusyTest, TheScreenPaintsFromTicksAtMostEveryFiftyMs)
{
    struct Counter : QObject {
        int delivered = 0;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User) return QObject::event(e);
            ++delivered;
            return true;
        }
    } counter;
    const auto post = [&counter] { QCoreApplication::postEvent(&counter, new QEvent(QEvent::User)); };
    {
        const BusyWork work;
        post();
        after(99);
        EXPECT_EQ(counter.delivered, 0);
        after(1);  // the cursor shows, and the screen paints at once
        EXPECT_EQ(counter.delivered, 1);
        post();
        after(49);
        EXPECT_EQ(counter.delivered, 1);
        after(1);
        EXPECT_EQ(counter.delivered, 2);
    }
    post();
    now_ += 1000;
    busyTick();
    EXPECT_EQ(counter.delivered, 2);
    QCoreApplication::sendPostedEvents(&counter, QEvent::User);
}

// A wait for another computer's lock within a handler's work shows the
// wait cursor a tenth of a second into the wait.
TEST_F(RealBusyTest, ALockWaitShowsTheCursor)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("C/Q")));
    qv::platform::Drives::setRoot(root.path());
    QFile other(root.path() + QStringLiteral("/C/Q/Qlock"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    ASSERT_EQ(other.write("OTHER"), 5);
    other.close();

    qint64 startedAt = now_;
    qint64 cursorAtMs = -1;
    qv::platform::LockFile::Steps steps;
    steps.paused = [&](std::chrono::milliseconds pause) {
        if (cursorAtMs < 0 && QGuiApplication::overrideCursor()) cursorAtMs = now_ - startedAt;
        now_ += pause.count();
    };
    qv::platform::LockFile::setSteps(steps);
    {
        const BusyWork handler;
        EXPECT_FALSE(qv::platform::LockFile::acquire(QStringLiteral("C:\\Q\\Qlock"), 5000, 120000));
    }
    qv::platform::LockFile::setSteps({});
    qv::platform::Drives::setRoot(QString());

    EXPECT_GE(cursorAtMs, 100);
    EXPECT_LE(cursorAtMs, 120);
}

}  // namespace
