#include "shared_screens/race_grid.h"

#include <QColor>
#include <QFont>
#include <QPalette>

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
constexpr int TotalsTop = FirstRowTop + PostCount * RowStep + 8;

QRect gridRect(int left, int width, int row)
{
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
    return txtshowtot;
}

void RaceGrid::showHorse(int post, const QString& number, const QString& name, std::optional<std::uint32_t> colour)
{
    txtnumber[post - 1]->setCellText(number);
    ui::TextCell* box = txthorse[post - 1];
    box->setCellText(name);
    if (!colour) {
        box->setPalette(QPalette());
        return;
    }
    ui::fillBox(box, QColor::fromRgb(*colour));
}

void RaceGrid::emptyMoney()
{
    for (int index = sheet::FirstWinCell; index < sheet::FirstOddsCell; ++index) txtnumber[index]->setCellText(QString());
    for (ui::TextCell* t : {txtwintot, txtplacetot, txtshowtot, txttotaltot}) t->setCellText(QString());
}

RaceGrid buildRaceGrid(QWidget* parent, const char* oddsTitleName, GridTyping typing)
{
    RaceGrid g;
    ui::makeLabel(parent, QStringLiteral("lblnum"), QStringLiteral("NUM"), QRect(NumberLeft, TitleTop, NumberWidth, 20),
                  QStringLiteral("Number that the horse is wearing"));
    ui::makeLabel(parent, QStringLiteral("lblhorse"), QStringLiteral("HORSE"), QRect(NameLeft, TitleTop, NameWidth, 20),
                  QStringLiteral("Name of the horse"));
    const QString titleNames[] = {QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label4"),
                                  QStringLiteral("Label5"), QString::fromLatin1(oddsTitleName)};
    const QString titles[] = {QStringLiteral("$WIN"), QStringLiteral("$PLACE"), QStringLiteral("$SHOW"),
                              QStringLiteral("$TOTAL"), QStringLiteral("ODDS")};
    for (int c = 0; c < 5; ++c) {
        ui::makeLabel(parent, titleNames[c], titles[c], QRect(moneyLeft(c), TitleTop, MoneyWidth, 20),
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
    }
    for (int index = sheet::FirstWinCell; index < sheet::CellCount; ++index) {
        const int column = (index - sheet::FirstWinCell) / PostCount;
        const int row = (index - sheet::FirstWinCell) % PostCount;
        ui::TextCell* cell = ui::makeTextCell(parent, ui::controlName("txtnumber", index), QString(),
                                              gridRect(moneyLeft(column), MoneyWidth, row));
        const bool rowTotal = index >= sheet::FirstRowTotal && index < sheet::FirstOddsCell;
        cell->setLocked(typing == GridTyping::None || rowTotal);
        g.txtnumber[index] = cell;
    }

    ui::makeLabel(parent, QStringLiteral("Label8"), QStringLiteral("TOTALS"), QRect(NameLeft, TotalsTop, NameWidth, 24));
    ui::TextCell** totals[] = {&g.txtwintot, &g.txtplacetot, &g.txtshowtot, &g.txttotaltot};
    const char* totalNames[] = {"txtwintot", "txtplacetot", "txtshowtot", "txttotaltot"};
    for (int c = 0; c < 4; ++c) {
        *totals[c] = ui::makeTextCell(parent, QString::fromLatin1(totalNames[c]), QString(),
                                      QRect(moneyLeft(c), TotalsTop, MoneyWidth, 24));
        (*totals[c])->setLocked(true);
    }
    QFont totalFont(QStringLiteral("Times New Roman"));
    totalFont.setStyleHint(QFont::Serif);
    totalFont.setBold(true);
    g.txttotaltot->setFont(totalFont);
    return g;
}

}  // namespace qv
