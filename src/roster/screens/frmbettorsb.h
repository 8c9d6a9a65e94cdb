#pragma once
// The bettor roster screen: the bettors that every race of the event shares.
// Names are added one at a time, the whole roster can be cleared, and both
// roster files are rewritten from the roster when the operator leaves for
// the main menu or the bet sheet.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <vector>

#include "common/records.h"

#include "ui/placeholder.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmbettorsb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::Bettors;

    frmbettorsb();

    void Form_Load() override;
    // The program closes: the roster is saved as leaving saves it.
    void Form_QueryUnload() override;

    void txtbettorname_KeyPress(int KeyAscii);
    void cbobettornames_KeyPress(int KeyAscii);
    void cmddelete_Click();
    void cmdclearbettors_Click();
    void cmdreturn_Click();
    void cmdbetsheet_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the roster into the table and the name list; on a failure the
    // screen takes no changes (see readOnly_).
    bool loadRoster();
    void setReadOnly();
    // Raises NextBettor past every bettor number in use, searching the bet
    // files once per load; false after a failed search, which is reported
    // and blocks adding for the rest of the visit.
    bool searchNumbersInUse();
    // Saves the roster pair unless the roster was not read completely;
    // false after a failed write, which is reported. On a shared data
    // folder the save merges with what other computers saved meanwhile.
    bool saveRoster();

    ui::TextCell* txtbanner = nullptr;
    QLabel* Label4 = nullptr;
    ui::TextCell* txtbettorname = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblenter = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* cbobettornames = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblcombo = nullptr;
    QPushButton* cmddelete = nullptr;
    QPushButton* cmdclearbettors = nullptr;
    QPushButton* cmdreturn = nullptr;
    QPushButton* cmdbetsheet = nullptr;

    // The roster file could not be read completely, or its backup holds
    // more bettors than it does: the table holds only part of the roster,
    // so nothing may be added, deleted or cleared and leaving must not
    // write the part over the whole.
    bool readOnly_ = false;
    // The bet files could not be searched for bettor numbers in use, so no
    // safe number is known for a new bettor.
    bool addsBlocked_ = false;
    // NextBettor is above every number in the bet files since the last load.
    bool numbersSearched_ = false;
    // The roster as the last load read it: on a shared folder, what this
    // computer added or deleted since then is what its save changes.
    std::vector<BettorRecord> loadedRoster_;
};

}  // namespace qv
