/*
 * Builds the race grid on a screen and serves its boxes: the title labels, a locked number and
 * name box per post, the money cells and the totals row. Cells past the 21 horse numbers run
 * column by column, so a cell's index is FirstWinCell + column × PostCount + row; buildRaceGrid
 * splits an index back by division and remainder, and gridRows collects a post's row by stepping
 * PostCount. That one row list drives both the Tab order and the arrow-key links, so layout and
 * keyboard walk share one order.
 */
#include "shared_screens/race_grid.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QStyle>

#include "ui/accessibility.h"
#include "ui/controls.h"

namespace qv {

namespace {

constexpr int TitleTop = 40;
constexpr int FirstRowTop = 64;
constexpr int RowStep = 24;  // 360 twips
constexpr int RowHeight = 22;
constexpr int NumberLeft = 8;
constexpr int NumberWidth = 36;
constexpr int NameLeft = 46;
constexpr int NameWidth = 170;
constexpr int MoneyLeft = 218;  // $WIN, then $PLACE, $SHOW, $TOTAL and ODDS
constexpr int MoneyStep = 60;
constexpr int MoneyWidth = 58;
// Below the last row plus a gap: with 21 posts, 64 + 21 × 24 + 8 = 576.
constexpr int TotalsTop = FirstRowTop + PostCount * RowStep + 8;

const QString NumberTitle = QStringLiteral("NUM");
const QString NameTitle = QStringLiteral("HORSE");
const QString TotalsTitle = QStringLiteral("TOTALS");
const QString MoneyTitles[] = {QStringLiteral("$WIN"), QStringLiteral("$PLACE"), QStringLiteral("$SHOW"),
                               QStringLiteral("$TOTAL"), QStringLiteral("ODDS")};

QString postName(int post)
{
    return QStringLiteral("post ") + QString::number(post);
}

// The grid's rows of boxes, the number and name columns first; the totals
// row has none there.
QList<QList<QWidget*>> gridRows(const RaceGrid& g)
{
    QList<QList<QWidget*>> rows;
    for (int i = 0; i < PostCount; ++i) {
        QList<QWidget*> row{g.txtnumber[i], g.txthorse[i]};
        // From this post's win cell, each step of PostCount moves one column right: win, place,
        // show, row total, then odds.
        for (int index = sheet::FirstWinCell + i; index < sheet::CellCount; index += PostCount)
            row << g.txtnumber[index];
        rows << row;
    }
    // Nulls stand where the number and name would be, so the four totals line up under the columns
    // they sum; there is no odds total.
    rows << QList<QWidget*>{nullptr, nullptr, g.txtwintot, g.txtplacetot, g.txtshowtot, g.txttotaltot};
    return rows;
}

// The widest amount a display-only grid shows in its money cells and totals.
const QString WidestAmount = QStringLiteral("$99,999.99");

// The largest size of the boxes' font, at most its own, at which `widest`
// fits the room a box leaves for its text.
void fitText(const QList<ui::TextCell*>& boxes, const QString& widest)
{
    for (ui::TextCell* box : boxes) {
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const QMargins m = box->textMargins();
        // Room left for text: e.g. a 58-wide box with a frame of 2 and no margins gives 58 − 4 − 0
        // − 4 = 50 pixels.
        const int room = box->width() - 2 * frame - m.left() - m.right() - 4;
        QFont f = box->font();
        while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(widest) > room) f.setPointSize(f.pointSize() - 1);
        box->setFont(f);
    }
}

QRect gridRect(int left, int width, int row)
{
    // Row 0 sits at y 64; row 3 at 64 + 3 × 24 = 136.
    return QRect(left, FirstRowTop + row * RowStep, width, RowHeight);
}

int moneyLeft(int column)
{
    return MoneyLeft + column * MoneyStep;
}

}  // namespace

ui::TextCell* RaceGrid::columnTotal(int kind) const
{
    if (kind == BetKind::Win) return txtwintot;
    if (kind == BetKind::Place) return txtplacetot;
    // Any kind other than win or place gets the show total.
    return txtshowtot;
}

void RaceGrid::showHorse(int post, const QString& number, const QString& name, std::optional<std::uint32_t> colour)
{
    // Posts are numbered from 1, boxes from 0.
    txtnumber[post - 1]->setCellText(number);
    ui::TextCell* box = txthorse[post - 1];
    box->setCellText(name);
    if (!colour) {
        // A default palette clears any colour an earlier call filled in.
        box->setPalette(QPalette());
        return;
    }
    ui::fillBox(box, QColor::fromRgb(*colour));
}

void RaceGrid::emptyMoney()
{
    // Stops before the odds cells, so horse numbers and odds keep their text.
    for (int index = sheet::FirstWinCell; index < sheet::FirstOddsCell; ++index) txtnumber[index]->setCellText(QString());
    for (ui::TextCell* t : {txtwintot, txtplacetot, txtshowtot, txttotaltot}) t->setCellText(QString());
}

QList<QWidget*> RaceGrid::tabOrder() const
{
    QList<QWidget*> order;
    for (const QList<QWidget*>& row : gridRows(*this))
        for (QWidget* w : row)
            if (w) order << w;
    return order;
}

RaceGrid buildRaceGrid(QWidget* parent, const char* oddsTitleName, GridTyping typing)
{
    RaceGrid g;
    ui::makeLabel(parent, QStringLiteral("lblnum"), NumberTitle, QRect(NumberLeft, TitleTop, NumberWidth, 20),
                  QStringLiteral("Number that the horse is wearing"));
    ui::makeLabel(parent, QStringLiteral("lblhorse"), NameTitle, QRect(NameLeft, TitleTop, NameWidth, 20),
                  QStringLiteral("Name of the horse"));
    const QString titleNames[] = {QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label4"),
                                  QStringLiteral("Label5"), QString::fromLatin1(oddsTitleName)};
    for (int c = 0; c < 5; ++c) {
        ui::makeLabel(parent, titleNames[c], MoneyTitles[c], QRect(moneyLeft(c), TitleTop, MoneyWidth, 20),
                      c == 4 ? QStringLiteral("Odds of this horse coming in first based on total win bets vs all bets")
                             : QString());
    }

    for (int i = 0; i < PostCount; ++i) {
        g.txtnumber[i] =
            ui::makeTextCell(parent, ui::controlName("txtnumber", i), QString(), gridRect(NumberLeft, NumberWidth, i));
        g.txtnumber[i]->setLocked(true);
        g.txthorse[i] =
            ui::makeTextCell(parent, ui::controlName("txthorse", i), QString(), gridRect(NameLeft, NameWidth, i));
        g.txthorse[i]->setLocked(true);
        ui::nameCell(g.txtnumber[i], NumberTitle, postName(i + 1));
        ui::nameCell(g.txthorse[i], NameTitle, postName(i + 1));
    }
    for (int index = sheet::FirstWinCell; index < sheet::CellCount; ++index) {
        // E.g. index 65: 44 past the first win cell gives column 44 / 21 = 2 ($SHOW) and row 44 %
        // 21 = 2 (post 3).
        const int column = (index - sheet::FirstWinCell) / PostCount;
        const int row = (index - sheet::FirstWinCell) % PostCount;
        ui::TextCell* cell = ui::makeTextCell(parent, ui::controlName("txtnumber", index), QString(),
                                              gridRect(moneyLeft(column), MoneyWidth, row));
        const bool rowTotal = index >= sheet::FirstRowTotal && index < sheet::FirstOddsCell;
        // Row totals are locked on every grid; win, place, show and odds take typing only when the
        // grid takes amounts.
        cell->setLocked(typing == GridTyping::None || rowTotal);
        ui::nameCell(cell, MoneyTitles[column], postName(row + 1));
        g.txtnumber[index] = cell;
    }

    ui::makeLabel(parent, QStringLiteral("Label8"), TotalsTitle, QRect(NameLeft, TotalsTop, NameWidth, 24));
    // Pointers to the four fields let one loop create, lock and name them.
    ui::TextCell** totals[] = {&g.txtwintot, &g.txtplacetot, &g.txtshowtot, &g.txttotaltot};
    const char* totalNames[] = {"txtwintot", "txtplacetot", "txtshowtot", "txttotaltot"};
    for (int c = 0; c < 4; ++c) {
        *totals[c] = ui::makeTextCell(parent, QString::fromLatin1(totalNames[c]), QString(),
                                      QRect(moneyLeft(c), TotalsTop, MoneyWidth, 24));
        (*totals[c])->setLocked(true);
        ui::nameCell(*totals[c], MoneyTitles[c], TotalsTitle);
    }
    // The four totals stand out from the grid in one serif face.
    QFont totalFont(QStringLiteral("Times New Roman"));
    totalFont.setStyleHint(QFont::Serif);
    totalFont.setBold(true);
    // The serif face is set before fitText runs, so a display-only grid shrinks the totals from
    // this font instead of having its fitted size overwritten.
    for (ui::TextCell* t : {g.txtwintot, g.txtplacetot, g.txtshowtot, g.txttotaltot}) t->setFont(totalFont);
    if (typing == GridTyping::None) {
        // Amounts shown as currency: a smaller size where the columns are
        // too narrow for the large ones.
        QList<ui::TextCell*> money{g.txtwintot, g.txtplacetot, g.txtshowtot, g.txttotaltot};
        for (int index = sheet::FirstWinCell; index < sheet::FirstOddsCell; ++index) money << g.txtnumber[index];
        fitText(money, WidestAmount);
    }
    if (typing == GridTyping::Amounts) {
        // The grid the cashier clicks bets into is one Tab stop, at a win,
        // place or show cell ($WIN of post 1 at first); the arrows read the
        // other cells.
        QList<QWidget*> stops;
        for (int post = 1; post <= PostCount; ++post)
            for (int index = sheet::FirstWinCell + post - 1; index < sheet::FirstRowTotal; index += PostCount)
                stops << g.txtnumber[index];
        ui::linkGridAsOneStop(gridRows(g), stops);
    } else {
        // A display-only grid links the same rows, each box its own Tab stop.
        ui::linkGridRows(gridRows(g));
    }
    return g;
}

}  // namespace qv
