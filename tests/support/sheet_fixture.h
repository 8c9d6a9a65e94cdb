#pragma once
// Fixture of the bet sheet's widget tests: race 3 visited with receipts on,
// room for 50 bets and 20 bettors, pool colours filled, and the files the
// sheet reads: the settings file, race 3's field (post k "HORSE k" with
// number "k", NORTHERN STAR on post 3, posts 20 and 21 empty) and a roster
// of AnyBettor and three bettors. Helpers click and type as a cashier does.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "betting/screens/frmsheetb.h"
#include "common/records.h"
#include "support/screen_fixture.h"
#include "ui/text_cell.h"

namespace qv::test {

class SheetFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QString BetsPath;     // "C:\Quintavel\Bets Race3"
    static const QString BackupPath;   // "C:\Quintavel\Betsbackup Race3"
    static const QString HorsesPath;   // "C:\Quintavel\Horses Race3"
    static const QString BettorsPath;  // "C:\Quintavel\Bettors"

    // The field written at SetUp, record k = post k.
    static std::vector<HorseRecord> defaultField();
    // Writes a race's horses file, one record per element (fewer than 21
    // makes a short file).
    static void writeField(int race, const std::vector<HorseRecord>& records);
    // Writes the roster pair: AnyBettor as number 1 is not added for you.
    static void writeRoster(const std::vector<std::pair<int, QString>>& bettors);
    // The bytes of a bets file holding these records, and the pair.
    static QByteArray betsBytes(const std::vector<BetRecord>& records);
    static void writeBoth(const QByteArray& bytes);
    static void expectBoth(const QByteArray& bytes);

    frmsheetb* showSheet();

    // txtnumber_<index>, txthorse_<post - 1>.
    ui::TextCell* cell(int index);
    ui::TextCell* nameBox(int post);
    // A left mouse press on a text box used as a cell or button, or a click
    // on a button, by object name.
    void press(const QString& name);
    void pressCell(int index);
    // Key presses in a text box, one character each ("\r" is Enter, "\b"
    // Backspace, "\x7f" Delete); typeName types in the name box.
    void typeInto(const QString& name, const QString& keys);
    void typeName(const QString& keys);
    void doubleClickName();
    // The bettor list and the prior-bets list, item texts in order, and the
    // item data of the bettor list.
    QStringList listed();
    // The current screen's bettor finder's text as typed (TypedPrefix).
    QString typedPrefix();
    std::vector<int> listedNumbers();
    QStringList priorLines();
    // Clicks the bettor list's item with this text; fails when none.
    void pick(const QString& name);
    // Selects the prior-bets lines at these rows (0-based) and nothing else.
    void selectPrior(const std::vector<int>& rows);
    // The amounts of one row: win, place, show and row total texts.
    QStringList rowTexts(int post);
    // txtwintot, txtplacetot, txtshowtot and txttotaltot.
    QStringList totals();
};

}  // namespace qv::test
