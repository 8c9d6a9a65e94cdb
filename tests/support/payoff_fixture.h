#pragma once
// Fixture of the payoff screens' widget tests: race 3 visited with receipts
// on, room for 50 bets and 20 bettors, the five rounding steps with cents
// chosen, and the files the payoff screen reads:
//
//   field   post k "HORSE k" with number "k" and pool "0"; posts 5 and 8 one
//           coupled entry (pool "2", numbers "5" and "5A"); post 20 empty,
//           post 21 the race-card import's empty slot ("zzz")
//   roster  1 AnyBettor, 2 SMITH, 3 JONES, 4 BROWN, 5 GREEN, 6 WHITE
//   bets    pools of 100 win, 60 place and 30 show: on the first horse
//           (post 1) 40 win, 20 place, 10 show; on the second (post 2)
//           15 place, 5 show; on the third (post 3) 5 show; the rest on
//           post 4 (WHITE, who loses)
//
// With the finish 1, 2, 3 and no house that race pays the rates 2.5, 1.625,
// 1.3333, 1.8333, 1.6667 and 1.6667 ($5.00, $3.25, $2.67, $3.67, $3.33,
// $3.33), and its winners are GREEN 8.33, JONES 16.25, BROWN 35.83, SMITH
// 50.00 and AnyBettor 79.58, 190.00 in all.
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

#include "common/records.h"
#include "payoffs/screens/frmanyb.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "payoffs/screens/frmprintb.h"
#include "support/screen_fixture.h"

namespace qv::test {

class PayoffFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QString HorsesPath;   // "C:\Quintavel\Horses Race3"
    static const QString BetsPath;     // "C:\Quintavel\Bets Race3"
    static const QString BettorsPath;  // "C:\Quintavel\Bettors"

    static std::vector<HorseRecord> defaultField();
    static std::vector<BetRecord> defaultBets();
    // A race with win bets only: 1000 win money, 100 on post 1 (SMITH), 50
    // on post 2 (JONES), 40 on post 3 (BROWN) and 810 on post 4 (WHITE).
    static std::vector<BetRecord> winOnlyBets();
    // The winners-list lines of the default race (finish 1, 2, 3, no house,
    // cents), the blank line and the total line included.
    static QStringList defaultWinnerLines();

    // Race 3's files: the field (fewer than 21 records make a short file),
    // the roster pair and the bets file with its backup.
    static void writeField(const std::vector<HorseRecord>& records);
    static void writeRoster(const std::vector<std::pair<int, QString>>& bettors);
    static void writeBets(const std::vector<BetRecord>& records);

    frmpaywinnersb* showPayoffs();
    // Clicks a race button of the payoff screen.
    void clickRace(int race = 3);
    // Clicks a button of the current screen, which must be showing.
    void click(const QString& name);
    // Types a whole text into a box of the current screen.
    void setBox(const QString& name, const QString& text);
    // Selects line `row` (0-based) of the payoff list, and nothing else.
    void selectLine(int row);
    // Selects the payoff list's line with exactly this text; fails when none.
    void selectLine(const QString& text);
    // Marks the finish: selects each post's line and clicks ENTER WINNER,
    // ENTER PLACE and ENTER SHOW (a post of 0 is skipped).
    void enterFinish(int win, int place, int show);
    // Race 3 clicked, the finish 1, 2, 3 entered and CALCULATE PAYOFF
    // clicked (the calculation must show no box).
    void calculateDefaultRace();
    // Selects the winner's line and clicks PAY WINNER.
    void pay(const QString& line);

    QStringList listLines();
    // The control is not hidden on its screen.
    bool shown(const QString& name);
    // The six payoff boxes, in the order of the rates.
    QStringList payoffBoxTexts();
    static std::array<float, 6> stateRates();

    // The only open window of this kind, or nullptr; fails when several are
    // open.
    template <class W>
    static W* openWindowOf();
    template <class T>
    static T* windowControl(QWidget* window, const QString& name);
    // The text of a text box or button of a window.
    static QString windowText(QWidget* window, const QString& name);

    // A printed line built from items at 1-based columns.
    static QString printed(const std::vector<std::pair<int, QString>>& items);
};

template <class W>
W* PayoffFixture::openWindowOf()
{
    W* found = nullptr;
    int open = 0;
    for (ui::Screen* w : ui::ScreenManager::windows()) {
        if (auto* x = dynamic_cast<W*>(w)) {
            found = x;
            ++open;
        }
    }
    EXPECT_LE(open, 1) << "several windows of one kind are open";
    return found;
}

template <class T>
T* PayoffFixture::windowControl(QWidget* window, const QString& name)
{
    if (!window) {
        ADD_FAILURE() << "no window";
        return nullptr;
    }
    T* c = window->findChild<T*>(name);
    if (!c) ADD_FAILURE() << "no control named " << name.toStdString();
    return c;
}

}  // namespace qv::test
