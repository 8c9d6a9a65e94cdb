#include "maintenance/bets_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "maintenance/viewer_list.h"
#include "support/bet_pair_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using Outcome = ViewerRemoval::Outcome;

const QStringList Titles = {"Rec Nbr", "Btr Nbr", "Bettor", "Horse Nbr", "Horse Name", "Position", "Amount Bet"};
const std::vector<int> Widths = {800, 800, 2000, 800, 3000, 1200, 1200};
const QStringList EmptyRow = {};

QStringList totalsRow(const QString& total)
{
    return {"", "", "", "", "", "Total Bets", total};
}

BettorRecord bettor(FieldValue number, const QString& name)
{
    return {number, FieldValue::text(name)};
}

// Post k runs "HORSE k" (post 3 NORTHERN STAR); the post items alternate
// between texts (odd posts) and numbers.
HorseRecords field()
{
    HorseRecords horses;
    for (int post = 1; post <= PostCount; ++post) {
        HorseRecord& h = horses[static_cast<size_t>(post - 1)];
        h.post = post % 2 ? FieldValue::text(QString::number(post)) : FieldValue::number(post);
        h.pool = FieldValue::number(0);
        h.number = FieldValue::text(QString::number(post));
        h.name = FieldValue::text("HORSE " + QString::number(post));
    }
    horses[2].name = FieldValue::text("NORTHERN STAR");
    horses[4].name = FieldValue::text("");
    horses[20].name = FieldValue::text("A NAME OF TWENTY-FIVE CHRS");
    return horses;
}

TEST(BetsList, EachRecordShowsItsValuesAndWhatIsWrongWithThem)
{
    const std::vector<BettorRecord> roster = {
        bettor(FieldValue::number(1), "AnyBettor"),
        bettor(FieldValue::number(2), "SMITH"),
        bettor(FieldValue::text("JONES"), "NOT A NUMBER"),
        bettor(FieldValue::number(2), "SMITH AGAIN"),
        bettor(FieldValue::text("7"), "  SEVEN WHOLE  "),
        bettor(FieldValue::number(0), "ZERO"),
    };
    struct Case {
        const char* name;
        BetRecord record;
        QStringList cells;  // columns 1..6
    };
    const std::vector<Case> cases = {
        {"all good, first roster entry wins", {2, 3, 1, 5}, {" 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"}},
        {"roster number held as text", {7, 2, 2, 2.5f}, {" 7", "  SEVEN WHOLE  ", " 2", "HORSE 2", " 2 Place", " 2.5"}},
        {"bettor not on the roster", {99, 4, 3, 1}, {" 99", " 99 Bad Bettor Number", " 4", "HORSE 4", " 3 Show ", " 1"}},
        {"bettor 0 even with a roster entry 0", {0, 1, 1, 1}, {" 0", " Bad Bettor Number", " 1", "HORSE 1", " 1 Win  ", " 1"}},
        {"negative bettor", {-4, 1, 1, 1}, {"-4", "-4 Bad Bettor Number", " 1", "HORSE 1", " 1 Win  ", " 1"}},
        {"post 0", {1, 0, 1, 1}, {" 1", "AnyBettor", " 0", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post 21, name cut to 20", {1, 21, 1, 1}, {" 1", "AnyBettor", " 21", "A NAME OF TWENTY-FIV", " 1 Win  ", " 1"}},
        {"post 22", {1, 22, 1, 1}, {" 1", "AnyBettor", " 22", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post between two", {1, 2.5f, 1, 1}, {" 1", "AnyBettor", " 2.5", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post with an empty name", {1, 5, 1, 1}, {" 1", "AnyBettor", " 5", "", " 1 Win  ", " 1"}},
        {"kind 7", {1, 1, 7, 1}, {" 1", "AnyBettor", " 1", "HORSE 1", " 7 Bad Bet Type - Not 1,2, or 3", " 1"}},
        {"kind 2.5", {1, 1, 2.5f, 1}, {" 1", "AnyBettor", " 1", "HORSE 1", " 2.5 Bad Bet Type - Not 1,2, or 3", " 1"}},
        {"kind 0", {1, 1, 0, 1}, {" 1", "AnyBettor", " 1", "HORSE 1", " 0 Bad Bet Type - Not 1,2, or 3", " 1"}},
        {"lowest amount", {1, 1, 1, 0.01f}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " 0.01"}},
        {"highest amount", {1, 1, 1, 1000}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " 1000"}},
        {"amount above", {1, 1, 1, 1000.5f}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
        {"amount below", {1, 1, 1, 0.009f}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
        {"amount 0", {1, 1, 1, 0}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
        {"negative amount", {1, 1, 1, -5}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
    };
    std::vector<BetRecord> records;
    for (const Case& c : cases) records.push_back(c.record);
    const ViewerList list = betsList(ViewerFile::Bets, 3, records, roster, field());

    EXPECT_EQ(list.file, ViewerFile::Bets);
    EXPECT_EQ(list.race, 3);
    EXPECT_EQ(list.titles, Titles);
    EXPECT_EQ(list.widths, Widths);
    ASSERT_EQ(list.rows.size(), cases.size() + 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ViewerRow& row = list.rows[i];
        EXPECT_EQ(row.record, static_cast<int>(i) + 1);
        EXPECT_EQ(row.cells, QStringList{QString::number(i + 1)} + cases[i].cells);
    }
    EXPECT_EQ(list.rows[cases.size()].cells, EmptyRow);
    EXPECT_EQ(list.rows[cases.size()].record, 0);
    EXPECT_EQ(list.rows.back().record, 0);
    EXPECT_EQ(list.rows.back().cells, totalsRow("2014.019")) << "bad amounts count in the total";
    EXPECT_EQ(list.bets.size(), records.size());
}

TEST(BetsList, TheTotalRowSumsTheAmountsAtTheRecordsPrecision)
{
    struct Case {
        const char* name;
        std::vector<float> amounts;
        QString total;
    };
    const std::vector<Case> cases = {
        {"no records", {}, "0"},
        {"quarters", {0.25f, 0.5f}, "0.75"},
        {"tenths that double precision would show long", {0.1f, 0.2f}, "0.3"},
        {"a sum past the range of a single", {3e38f, 3e38f}, "600000001099551" + QString(24, QChar('0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BetRecord> records;
        for (float a : c.amounts) records.push_back({2, 1, 1, a});
        const ViewerList list = betsList(ViewerFile::BetsBackup, 1, records, {}, field());
        ASSERT_EQ(list.rows.size(), c.amounts.size() + 2);
        EXPECT_EQ(list.rows[c.amounts.size()].cells, EmptyRow);
        EXPECT_EQ(list.rows.back().cells, totalsRow(c.total));
    }
}

}  // namespace
}  // namespace qv
