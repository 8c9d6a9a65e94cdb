// The long steps a cashier waits for open their named step around the work
// and the work ticks inside it, so that the box naming the step can show
// and the screen can paint: the floppy import, a drive transfer, clearing
// all bet files and the bettor-name import, each run as its handler runs.
#include <QAbstractButton>
#include <QDir>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/busy.h"
#include "platform/testing/recording_busy.h"
#include "roster/bettor_import.h"
#include "roster/screens/frmimportb.h"
#include "setup/screens/setup_dialogs.h"
#include "support/recorded_boxes.h"
#include "support/screen_fixture.h"
#include "transfer/floppy_export.h"
#include "transfer/screens/transfer_handlers.h"
#include "ui/busy_steps.h"
#include "ui/guard.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

// Builds a path in the data folder in the program's own form, with a drive letter and backslashes,
// which is the form writeFile is given here.
QString dataFile(const QString& name) { return QStringLiteral("C:\\Quintavel\\") + name; }

// One line for each post from 1 to PostCount: the post, a 0, the post quoted and a quoted horse
// name made from race and post. For race 3, post 2 this gives 2,0,"2","Horse 3-2" followed by CR
// LF.
QByteArray field(int race)
{
    QByteArray bytes;
    for (int post = 1; post <= PostCount; ++post)
        bytes += QByteArray::number(post) + ",0,\"" + QByteArray::number(post) + "\",\"Horse " +
                 QByteArray::number(race) + '-' + QByteArray::number(post) + "\"\r\n";
    return bytes;
}

// The items of each line cycle with i: the first is 2 + i % 3, then 1 + i % 12, then 1 + i % 3,
// and the amount is always 2. For i = 4 the line is 3,5,2,2. Race k is given k lines, so every
// race has at least one bet.
QByteArray someBets(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(2 + i % 3) + ',' + QByteArray::number(1 + i % 12) + ',' +
                 QByteArray::number(1 + i % 3) + ",2\r\n";
    return bytes;
}

// Four-bettor roster, written as both the live and the backup bettor file. The floppy case adds a
// fifth bettor to it.
const QByteArray Roster = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n4,\"BROWN\"\r\n";

class BusyStepsTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(200);
        s.MaxBettors = FieldValue::number(50);
        // The capacities are set before sizeCapacityTables, so the tables it sizes hold 200 bets
        // and 50 bettors.
        s.sizeCapacityTables();
        // The import target is emptied here and again in TearDown, so imported rows never carry
        // over from one test to the next.
        ImportTarget(s).clear();
        // Creates folders A and E under root(), so the drive letters the cases use have a folder
        // behind them.
        for (const char* drive : {"A", "E"}) ASSERT_TRUE(QDir(root()).mkpath(QString::fromLatin1(drive)));
        writeFile(dataFile(names::Bettors), Roster);
        writeFile(dataFile(names::BettorsBackup), Roster);
        // Every race gets a field and bets, both live and backup, so each transfer and the
        // clearing find files in all twelve races.
        for (int race = 1; race <= RaceCount; ++race) {
            writeFile(dataFile(names::Horses + raceSuffix(race)), field(race));
            writeFile(dataFile(names::HorsesBackup + raceSuffix(race)), field(race));
            writeFile(dataFile(names::Bets + raceSuffix(race)), someBets(race));
            writeFile(dataFile(names::BetsBackup + raceSuffix(race)), someBets(race));
        }
    }
    void TearDown() override
    {
        ImportTarget(state()).clear();
        ScreenFixture::TearDown();
    }
};

TEST_F(BusyStepsTest, LongStepsOpenTheirNamedStepAndTickInIt)
{
    // arrange prepares the files, run drives the step through its handler, and steps lists the
    // names the "step " events must give, in order.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> run;
        QStringList steps;  // the named steps, in order
    };
    const std::vector<Case> cases = {
        {"floppy import",
         [] {
             writeFile(floppy::Drive + names::Bettors, Roster + "5,\"WHITE\"\r\n");
             for (int race = 1; race <= RaceCount; ++race) {
                 writeFile(floppy::Drive + names::Horses + raceSuffix(race), field(race));
                 writeFile(floppy::Drive + names::Bets + raceSuffix(race), someBets(2 * race));
             }
         },
         [] { ui::guarded([] { ImportFromFloppy(); }); },
         {busystep::ImportingHorses, busystep::MergingBettorsAndBets}},
        {"export disk", {}, [] { ui::guarded([] { ExportToFloppy(); }); },
         {busystep::WritingExportDisk}},
        {"bets to a drive", {}, [] { ui::guarded([] { saveBetsWork(QStringLiteral("E:")); }); },
         {busystep::CopyingBetsToDrive}},
        {"bettors and horses from a drive",
         [] {
             writeFile(QStringLiteral("E:\\") + names::Bettors, Roster);
             for (int race = 1; race <= RaceCount; ++race)
                 writeFile(QStringLiteral("E:\\") + names::Horses + raceSuffix(race), field(race));
         },
         [] { ui::guarded([] { loadBettorsHorsesWork(QStringLiteral("E:")); }); },
         {busystep::LoadingBettorsHorsesFromDrive}},
        {"all bet files cleared", {}, [] { ui::guarded([] { runClearAllBetFiles(); }); },
         {busystep::ClearingAllBetFiles}},
        {"bettor names imported",
         [] { writeFile(dataFile(QStringLiteral("names.csv")), "Name,adams,baker,clark\r\n"); },
         [this] {
             // Drives the bettor-name import screen the way a cashier would. It selects the first
             // output item, names the CSV file, fetches its records, selects all of them and
             // imports.
             ui::ScreenManager::show<frmimportb>();
             control<QListWidget>(QStringLiteral("lstoutfile"))->item(0)->setSelected(true);
             control<ui::TextCell>(QStringLiteral("txtdrivedir"))->setText(dataFile(QStringLiteral("names.csv")));
             control<QAbstractButton>(QStringLiteral("cmdget"))->click();
             control<QListWidget>(QStringLiteral("lstrecord"))->selectAll();
             control<QAbstractButton>(QStringLiteral("cmdimport"))->click();
         },
         {busystep::ImportingBettorNames}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // arrange runs before this case's recorders are made.
        if (c.arrange) c.arrange();
        // The recorders are made fresh for each case, so the events and boxes of one case never
        // reach the next.
        test::RecordedBoxes boxes;
        platform::RecordingBusy busy;
        c.run();

        // Any reported error fails the case, and the message lists every box that was shown.
        EXPECT_TRUE(boxes.reportedErrors().isEmpty()) << boxes.shown().join(u'\n').toStdString();
        QStringList opened;
        // Only events that start with "step " name an opened step. mid(5) drops that
        // five-character prefix, so "step X" becomes "X".
        for (const QString& event : busy.events())
            if (event.startsWith(QStringLiteral("step "))) opened.append(event.mid(5));
        EXPECT_EQ(opened, c.steps);
        // Each named step must have at least one tick recorded inside it.
        for (const QString& step : c.steps) EXPECT_GT(busy.ticksIn(step), 0) << step.toStdString();
        ASSERT_FALSE(busy.events().isEmpty());
        // The last event must be "end" and busyDepth must be back to 0, so every step that was
        // opened was also closed.
        EXPECT_EQ(busy.events().last(), QStringLiteral("end"));
        EXPECT_EQ(platform::busyDepth(), 0);
    }
}

}  // namespace
}  // namespace qv
