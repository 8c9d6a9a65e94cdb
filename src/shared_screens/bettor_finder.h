#pragma once
// The bettor finder of the bet sheets and the exotic bet screen: the name box
// txtname under "ENTER BETTOR NAME", the bettor list lstentries under it and
// the reset button cmdreset. A character typed in the box goes to the end of
// the text, which is shown in capitals, and the sorted roster is listed from
// the first name at or after the text (the list stays as it was when no name
// qualifies); a click on a line, or Enter on the current line, picks its
// bettor; F5 in the box does what a double-click on it does; Tab and
// Shift+Tab leave the box. The finder's TypedPrefix keeps the text as typed.
// The box is titled by its label and the list is announced as "Bettors".
//
// The bet sheets' finder and the exotic screen's differ in a few ways, each
// an option below: where the names come from, Backspace, keys that type a
// control character, a search that fails, and what reset and a double-click
// on the box leave in it.
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <vector>

#include "betting/bettor_sort.h"
#include "ui/text_cell.h"

namespace qv {

struct BettorFinderOptions {
    // The label's top left corner, the width of the label, box and list, the
    // height of the list; the reset button's width, caption and tooltip.
    int left = 0;
    int top = 0;
    int width = 0;
    int listHeight = 0;
    int resetWidth = 0;
    QString resetCaption;
    QString resetTooltip;

    enum class Roster {
        // BettorTable, sorted again (SortBettorsByName) at each search.
        Table,
        // The roster as keepRosterAsRead() last took it from BettorTable:
        // other screens may fill the table while the finder's screen stays
        // loaded.
        AsRead,
    };
    Roster roster = Roster::Table;

    enum class Backspace {
        // Edits the box; the list waits for the next character.
        Edits,
        // The same, but counted first in BackspaceCount, which each typed
        // character leaves at 1: at the count of 2 TypedPrefix becomes the
        // text less its last character.
        Counted,
    };
    Backspace backspace = Backspace::Edits;

    // Keys that type a character other than a printable one or the
    // backspace character (Enter, Escape and the like). Tab and Shift+Tab
    // type nothing here: they move the focus, as from every other control.
    enum class ControlKeys {
        // Add it to the text like any other character.
        Typed,
        // Are left to the box, like keys that type nothing.
        LeftToTheBox,
    };
    ControlKeys controlKeys = ControlKeys::Typed;

    // A search after a key, a reset or a double-click that cannot sort the
    // roster (a bettor number that is not a number, for one): reported
    // through the handler's guard, or passed over. Either way the list stays
    // as it was.
    enum class SearchFailure { Reported, PassedOver };
    SearchFailure searchFailure = SearchFailure::Reported;

    enum class Reset {
        // Reset empties the box and TypedPrefix and lists the roster from its
        // first name; a double-click searches from "ZZZ".
        Empties,
        // A box holding the mark "zzz" starts again from "a" at the next key
        // (Backspace too). Reset and a double-click put the mark there and
        // type the end of text at once: the box shows "A", TypedPrefix holds
        // "a" and the end of text, and the list starts at "A".
        StartsAtA,
    };
    Reset reset = Reset::Empties;
};

// What the finder keeps between keys. Each screen builds its finder afresh
// on every visit, and these start over with it.
struct FinderState {
    QString TypedPrefix;  // the text as typed, before it is shown in capitals
    double BackspaceCount = 0;
};

class BettorFinder : public QObject {
    Q_OBJECT

public:
    // Builds the label, box, list and button on `parent`, in that order.
    BettorFinder(QWidget* parent, const BettorFinderOptions& options);

    void txtname_KeyPress(QChar KeyAscii);
    void txtname_DblClick();
    void cmdreset_Click();

    // Lists the roster from the first name at or after `text`; false, with
    // the list left as it was, when no name qualifies. A roster that cannot
    // be read is thrown.
    bool listFrom(const QString& text);
    // Roster::AsRead: takes the roster of BettorTable, in name order, for the
    // searches to come. Does nothing for Roster::Table.
    void keepRosterAsRead();

    // A line of the list clicked: its bettor becomes the picked bettor
    // (SelectedBettorName, SelectedBettorNumber, PriorBetTotal 0), the box
    // shows the name and the list starts at it. Returns listFrom's answer
    // and throws what it throws; `item` is gone after the call.
    bool pick(const QListWidgetItem& item);

    ui::TextCell* nameBox() const { return txtname; }
    QListWidget* bettorList() const { return lstentries; }
    QPushButton* resetButton() const { return cmdreset; }
    const FinderState& finderState() const { return finder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lists from the text in the box, then puts the caret behind it.
    void search();

    const BettorFinderOptions options_;
    FinderState finder_;
    // The roster as read, in name order (Roster::AsRead only).
    std::vector<BettorEntry> roster_;

    ui::TextCell* txtname = nullptr;
    QListWidget* lstentries = nullptr;
    QPushButton* cmdreset = nullptr;
};

}  // namespace qv
