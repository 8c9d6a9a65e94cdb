// How long the clicks a cashier waits on most take on a real display: from
// the click to the last paint it causes, the program's own build on Xvfb
// with openbox and the accessibility bus on, in the event of the default
// size and in one of ten times that size (the benchmarks' events, written
// by the same code). Each figure goes to the log with the build type and
// the program's peak resident size; nothing is asserted of a time, only
// that each click did its work.
//
// The measure, all on the X server's clock and seen from outside the
// program (the program is not told it is timed):
// - the display is let go quiet first (no paint for SettleMs);
// - the click's time is the server's time read just before the press (a
//   property change of the test's own window, whose notice carries it; the
//   press follows it within a millisecond);
// - every drawing into the screen is reported with its time by the DAMAGE
//   extension on the root window (PaintClock);
// - the click is over once its work shows through the accessibility bus
//   (the screen active, the rows listed) and no paint has come for SettleMs
//   after both that and the last paint; the last paint's time, less the
//   click's, is the figure.
// Whatever paints counts: a caret blinking in a box that has the focus
// would (no screen timed here shows one; QV_PAINT_TRACE=1 prints each
// paint with its time).
//
// The figures that count come from a Release build on a quiet machine:
// tools/click_timing.sh builds one and runs these tests alone (ctest label
// "timing"); in the ordinary run they time whatever build is at hand,
// among the other tests.
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "display/paint_clock.h"
#include "display/quintavel_test.h"
#include "event_files.h"

namespace qv::display {
namespace {

// How long the display must stay unpainted before a click and after its
// last paint.
constexpr long SettleMs = 300;

// QV_PAINT_TRACE=1 prints every paint the timing sees.
void tracePaint(const std::string& when, long ms, const Paint& p)
{
    static const bool on = std::getenv("QV_PAINT_TRACE") != nullptr;
    if (on) std::cout << "[ paint ] " << when << " " << ms << " ms " << p.area.describe() << std::endl;
}

const std::string ListingTitle = "Bettor/Bets List";

Node controlIn(const Node& window, AtspiRole role, const std::string& name)
{
    for (const Visited& v : walk(window, [](const Node& n) { return !holdsItems(n.role()); }))
        if (v.node.role() == role && v.node.name() == name) return v.node;
    return {};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The peak resident size of a process (VmHWM), in megabytes; -1 when it
// cannot be read.
double peakResidentMegabytes(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

class ClickTiming : public QuintavelTest {
protected:
    void SetUp() override
    {
        startSession({1024, 768, true});
        if (IsSkipped() || HasFatalFailure()) return;
        clock_ = std::make_unique<PaintClock>(session().display());
    }

    void TearDown() override
    {
        clock_.reset();
        QuintavelTest::TearDown();
    }

    // Clicks the control and gives the milliseconds from the click to the
    // last paint it causes; `what` names the work that `done` sees done.
    double timeClick(const Node& control, const std::string& what, const std::function<bool()>& done)
    {
        const Rect shown = control.extents().intersected(screen());
        if (shown.empty()) fail("cannot click " + control.describe() + ": no part of it is on the display");
        waitQuiet("before the click for " + what);
        const unsigned long clicked = clock_->now();
        clickAt(shown.centreX(), shown.centreY());
        long lastPaint = -1;
        std::optional<long> doneAt;
        waitUntil(
            what + " after the click, and the display quiet after it",
            [&] {
                if (!doneAt && done()) doneAt = serverMsBetween(clicked, clock_->now());
                const long now = serverMsBetween(clicked, clock_->now());
                for (const Paint& p : clock_->takePaints()) {
                    const long at = serverMsBetween(clicked, p.time);
                    tracePaint("after the click", at, p);
                    if (at >= 0) lastPaint = std::max(lastPaint, at);
                }
                return doneAt && lastPaint >= 0 && now - std::max(lastPaint, *doneAt) >= SettleMs;
            },
            3 * WaitMs);
        return static_cast<double>(lastPaint);
    }

    // Waits until nothing has been painted for SettleMs.
    void waitQuiet(const std::string& when)
    {
        clock_->takePaints();
        unsigned long quietSince = clock_->now();
        waitUntil("the display to be quiet " + when, [&] {
            const unsigned long now = clock_->now();
            for (const Paint& p : clock_->takePaints()) {
                tracePaint("before the click", serverMsBetween(now, p.time), p);
                if (serverMsBetween(quietSince, p.time) > 0) quietSince = p.time;
            }
            return serverMsBetween(quietSince, now) >= SettleMs;
        });
    }

    // Repeats a timed click `repeats` times (`run` is told the repeat's
    // number and gives its milliseconds) and prints the median.
    void measure(const std::string& click, int repeats, const std::function<double(int)>& run)
    {
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r) times.push_back(run(r));
        std::ostringstream line;
        line << std::fixed << std::setprecision(0) << "[ click timing ] " << sizeName_ << " | " << click << " | "
             << median(times) << " ms, the median of " << times.size() << " (";
        for (size_t i = 0; i < times.size(); ++i) line << (i ? " " : "") << times[i];
        line << ")";
        std::cout << line.str() << std::endl;
        step(click);
    }

    Node button(const Node& window, const std::string& caption)
    {
        return waitFor<Node>("the button '" + caption + "' in '" + window.name() + "'", [&]() -> std::optional<Node> {
            Node b = controlIn(window, ATSPI_ROLE_PUSH_BUTTON, caption);
            return b ? std::optional<Node>(b) : std::nullopt;
        });
    }

    std::function<bool()> activeIs(const std::string& windowTitle)
    {
        return [this, windowTitle] {
            const Node w = findWindow(windowTitle);
            return w && w.has(ATSPI_STATE_ACTIVE);
        };
    }

    // Times each click in an event of this size, `repeats` times each.
    void timeTheClicks(bench::EventSize size, int repeats);

    std::unique_ptr<PaintClock> clock_;
    std::string sizeName_;
};

void ClickTiming::timeTheClicks(bench::EventSize size, int repeats)
{
    const bench::EventShape shape = bench::eventShape(size);
    sizeName_ = bench::sizeName(size);
    bench::writeEventFiles(QString::fromStdString(session().drivesFolder()), size);
    step("the event written");
    std::cout << "[ click timing ] " << sizeName_ << " | the program built " << QV_BUILD_TYPE << "; "
              << shape.betsPerRace << " bets and as many exotic bets in each race, " << shape.bettors
              << " bettors; from the click to its last paint" << std::endl;

    // Setup to the menu; back by the menu's Setup, whose load asks about
    // the printer again.
    Node setup = startAtSetup();
    Node menu;
    measure("GO TO MENU", repeats, [&](int r) {
        const double ms = timeClick(button(setup, "GO TO MENU"), "the menu active", activeIs(title::Menu));
        menu = activeWindow(title::Menu);
        if (r + 1 < repeats) {
            click(button(menu, "Setup"));
            answerBox("Printer Attached?", XK_n);
            setup = activeWindow(title::Setup);
        }
        return ms;
    });

    Node sheet;
    measure("menu to bet sheet", repeats, [&](int r) {
        const double ms = timeClick(button(menu, "Place a Bet"), "the bet sheet active", activeIs(title::BetSheet));
        sheet = activeWindow(title::BetSheet);
        if (r + 1 < repeats) {
            click(button(sheet, "Return"));
            menu = activeWindow(title::Menu);
        }
        return ms;
    });

    // The listing opens a window over the summary; the window manager's
    // close (Alt+F4) takes it away again.
    click(button(sheet, "Summary"));
    const Node summary = activeWindow(title::Summary);
    const auto listingShown = [&] {
        const Node w = findWindow(ListingTitle);
        if (!w || !w.has(ATSPI_STATE_ACTIVE)) return false;
        const Node list = controlIn(w, ATSPI_ROLE_LIST, "Listing");
        // Two bets to a line.
        return list && list.childCountNow() >= shape.betsPerRace / 2;
    };
    measure("all bets by bettor", repeats, [&](int) {
        const double ms = timeClick(button(summary, "DISPLAY/PRINT ALL BETS BY BETTOR"),
                                    "the listing of every bet", listingShown);
        key(XK_F4, Alt);
        waitUntil("the listing to close", [&] { return !findWindow(ListingTitle); });
        activeWindow(title::Summary);
        return ms;
    });
    click(button(summary, "RETURN TO BETS"));
    click(button(activeWindow(title::BetSheet), "Return"));
    menu = activeWindow(title::Menu);

    // Each display on a viewer just opened, with its grid empty.
    const struct {
        const char* click;
        const char* button;
    } displays[] = {{"file viewer backup bets display", "Display Backup Bet File"},
                    {"file viewer exotic display", "Display Multi Bets File"}};
    for (const auto& d : displays) {
        measure(d.click, repeats, [&](int) {
            click(button(menu, "Fix Files"));
            const Node viewer = activeWindow(title::Viewer);
            const Node grid = waitFor<Node>("the viewer's grid", [&]() -> std::optional<Node> {
                Node g = controlIn(viewer, ATSPI_ROLE_TABLE, "Current list");
                return g ? std::optional<Node>(g) : std::nullopt;
            });
            // A cell at least for each bet of the race.
            const double ms = timeClick(button(viewer, d.button), "the race's bets listed",
                                        [&] { return grid.childCountNow() >= shape.betsPerRace; });
            click(button(viewer, "Return"));
            menu = activeWindow(title::Menu);
            return ms;
        });
    }

    const double peak = peakResidentMegabytes(programPid());
    std::cout << std::fixed << std::setprecision(1) << "[ click timing ] " << sizeName_
              << " | peak resident size of the program (VmHWM) | " << peak << " MB" << std::endl;
    endProgram();
}

TEST_F(ClickTiming, DefaultEvent)
{
    timeTheClicks(bench::EventSize::Default, 5);
}

TEST_F(ClickTiming, TenTimesEvent)
{
    timeTheClicks(bench::EventSize::TenTimes, 3);
}

}  // namespace
}  // namespace qv::display
