// Two events side by side on one drive, each in its own folder with the
// settings, race and roster the test builds for it (the program-wide state
// plays no part): every file an event's step reads or writes is in its own
// folder, and the other event's files stay byte for byte as they were.
#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <vector>

#include "betting/place_bets.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state_groups.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

QByteArray betsBytes(const std::vector<BetRecord>& records)
{
    QByteArray bytes;
    for (const BetRecord& r : records) bytes += betRecordLine(r);
    return bytes;
}

// One event in its own folder (made its data directory once the drives are
// there), race 3 current, with room for 20 bets and 20 bettors, a horse on
// every post and bettor 12 picked.
struct Event {
    Event(const QString& path, const std::vector<BetRecord>& bets, const QByteArray& bettors)
        : directory(path), folder(path + u'\\'), betRecords(bets), rosterBytes(bettors)
    {
        settings.InitDrive = QStringLiteral("C:");
        settings.CurrentRace = FieldValue::number(3);
        settings.MaxBets = FieldValue::number(20);
        settings.MaxBettors = FieldValue::number(20);
        sizeBetTables(settings, race);
        roster.sizeBettorRows(20);
        for (int post = 1; post <= PostCount; ++post) {
            race.HorseTable(post, 1) = FieldValue::text(QString::number(post));
            race.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
            race.HorseTable(post, 3) = FieldValue::text(QString::number(post));
            race.HorseTable(post, 4) = FieldValue::text(QStringLiteral("HORSE ") + QString::number(post));
        }
        roster.SelectedBettorNumber = FieldValue::number(12);
        roster.SelectedBettorName = QStringLiteral("SMITH");
    }

    QString betsPath() const { return folder + QStringLiteral("Bets Race3"); }
    QString backupPath() const { return folder + QStringLiteral("Betsbackup Race3"); }

    QString directory;  // "C:\\EventA"
    QString folder;     // with its final backslash, as the test spells the paths
    std::vector<BetRecord> betRecords;
    QByteArray rosterBytes;
    EventSettings settings;
    RaceState race;
    RosterState roster;
};

class EventFoldersTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        for (Event* e : {&a, &b}) {
            makeFolder(e->directory);
            setDataPath(e->settings, e->directory);
            writeFile(e->betsPath(), betsBytes(e->betRecords));
            writeFile(e->backupPath(), betsBytes(e->betRecords));
            writeFile(e->folder + QStringLiteral("Bettors"), e->rosterBytes);
            writeFile(e->folder + QStringLiteral("Bettorsbackup"), e->rosterBytes);
        }
    }

    // Every file of a folder by name, with its bytes.
    static std::map<QString, QByteArray> filesIn(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        const QDir dir(hostPath(folder));
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) files[name] = readFile(folder + name);
        return files;
    }

    Event a{QStringLiteral("C:\\EventA"), {{5, 1, 1, 2}, {12, 2, 2, 4}}, "1,\"ADAMS\"\r\n12,\"SMITH\"\r\n"};
    Event b{QStringLiteral("C:\\EventB"), {{7, 4, 1, 10}}, "1,\"BAKER\"\r\n"};
};

TEST_F(EventFoldersTest, PlacingBetsWritesOnlyInTheFolderOfItsEvent)
{
    struct Case {
        const char* what;
        Event* placing;
        Event* other;
    };
    const Case cases[] = {{"A places, B looks on", &a, &b}, {"B places, A looks on", &b, &a}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray ownBefore = readFile(c.placing->betsPath());
        const std::map<QString, QByteArray> otherBefore = filesIn(c.other->folder);
        SheetAmounts cells;
        cells.win[3] = 5;

        const PlaceBetsResult result =
            PlaceSheetBets(c.placing->settings, c.placing->race, c.placing->roster, 5, cells, {});

        ASSERT_EQ(result.outcome, PlaceBetsResult::Outcome::Done) << qPrintable(placeFailureText(result));
        EXPECT_TRUE(result.failures.empty()) << qPrintable(placeFailureText(result));
        const QByteArray placed = betsBytes({{12, 3, 1, 5}});
        EXPECT_EQ(readFile(c.placing->betsPath()), ownBefore + placed);
        EXPECT_EQ(readFile(c.placing->backupPath()), ownBefore + placed);
        // The record numbers go on from the placing event's own file.
        ASSERT_EQ(result.placed.size(), 1u);
        EXPECT_EQ(result.placed[0].recordNumber, static_cast<int>(c.placing->betRecords.size()) + 1);
        EXPECT_EQ(c.placing->race.NextBet, static_cast<double>(c.placing->betRecords.size()) + 2);
        EXPECT_EQ(filesIn(c.other->folder), otherBefore);
    }
}

TEST_F(EventFoldersTest, EachEventReadsItsOwnBetsAndRoster)
{
    struct Case {
        const char* what;
        Event* event;
        double nextBet;
        double winMoneyOnPost4;
        double allMoney;
        QString firstBettor;
        double nextBettor;
    };
    const Case cases[] = {
        {"event A", &a, 3, 0, 6, "ADAMS", 13},
        {"event B", &b, 2, 10, 10, "BAKER", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event& e = *c.event;

        const LoadStatus bets = LoadRaceBets(e.settings, e.race);
        const LoadStatus roster = readRoster(e.settings, e.roster, MissingRoster::Fail);

        ASSERT_TRUE(bets.isComplete());
        EXPECT_EQ(e.race.NextBet, c.nextBet);
        EXPECT_EQ(e.race.PoolTable(4, 1).toNumber(), c.winMoneyOnPost4);
        EXPECT_EQ(e.race.PoolTable(PoolTotalsRow, 4).toNumber(), c.allMoney);
        ASSERT_TRUE(roster.isComplete());
        EXPECT_EQ(e.roster.BettorTable(1, 2).toText(), c.firstBettor);
        EXPECT_EQ(e.roster.NextBettor, c.nextBettor);
    }
}

}  // namespace
}  // namespace qv
