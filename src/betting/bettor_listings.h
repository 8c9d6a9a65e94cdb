#pragma once
// The race's win, place and show bets listed by bettor, in name order: every
// bet of every bettor, or each bettor's total. Every bettor of the roster is
// listed, also those without bets in the race; bets of a number that is not
// on the roster are left out.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "betting/bettor_sort.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace listing {
inline const QString Caption = QStringLiteral("Bettor/Bets List");
inline const QString PrintTitle = QStringLiteral("Print Bets by Bettor");
}  // namespace listing

struct ListingSource {
    QString banner;      // the summary's banner box
    QString raceSuffix;  // the summary's race box
    // The summary's horse number and name boxes, [0] = post 1.
    std::array<QString, PostCount> numbers;
    std::array<QString, PostCount> names;
    std::vector<BettorEntry> roster;  // roster rows in row order
    std::vector<BetRecord> bets;      // the race's bets in file order
};

// The lines of a listing. A line of bets is kept as what it is made of (the
// horse text of each post and each distinct amount text, held once for the
// whole listing, and the kind words) and made when it is read; every other
// line is a text of its own.
class ListingLines {
public:
    qsizetype size() const;
    // Line i, 0 to size() - 1.
    QString line(qsizetype i) const;
    QStringList toStringList() const;
    // The first of the lines of most characters; -1 when there is none.
    qsizetype longest() const { return longest_; }

private:
    friend ListingLines allBetsByBettor(const ListingSource& source);
    friend ListingLines bettorSummary(const ListingSource& source);

    // One bet of a line: its amount text, its post (0 outside the field)
    // and its kind word.
    struct Half {
        quint32 amount = 0;
        quint8 post = 0;
        quint8 kind = 0;
    };
    static constexpr quint32 BetsRow = 0xFFFFFFFF;
    struct Row {
        quint32 text;  // the index of the line's text, or BetsRow
        Half left, right;
        bool paired;  // the right half holds a bet
    };

    void addText(const QString& text);
    void addRow(const Row& row, qsizetype length);
    void writeHalf(QChar* half, const Half& bet) const;

    std::vector<Row> rows_;
    std::vector<QString> texts_;
    std::vector<QString> amounts_;
    std::array<QString, PostCount + 1> horses_;
    qsizetype longest_ = -1;
    qsizetype longestLength_ = -1;
};

// Title, " ", then per bettor: the name, the bets two to a line (each a
// 45-character half: number "!@@@@", name "!@" x 20, amount, " TO " and
// WIN, PLACE or SHOW), "TOTAL  " and the bettor's total, " "; then " " and
// "TOTAL BETS " with the race's total.
ListingLines allBetsByBettor(const ListingSource& source);

// Title, " ", the column titles, " ", one line per bettor (the first 20
// characters of the name, two blanks, the total), " " and "TOTAL BETS ".
ListingLines bettorSummary(const ListingSource& source);

// The roster (BettorTable rows 1 to MaxBettors) and the race's bets
// (BetTable rows 1 to MaxBets whose bettor is not 0) of the program-wide
// state, with the summary's boxes. A bettor number that is not a number is
// error 13.
ListingSource ListingSourceOfState(const EventSettings& event, const RosterState& roster, const RaceState& raceState,
                                   const QString& banner, const QString& raceSuffix,
                                   const std::array<QString, PostCount>& numbers,
                                   const std::array<QString, PostCount>& names);

// One copy of a listing on the printer: each line in "Courier New" 8; the
// job is not ended.
void printListing(const ListingLines& lines);

}  // namespace qv
