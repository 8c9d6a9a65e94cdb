#pragma once
// The listing window: the lines of a bettor listing in a fixed-pitch list,
// and their printout. It opens over the race summary, stays open when the
// summary is left, and the next listing refills it.
#include <QListWidget>
#include <QStringList>

#include "ui/screen.h"

namespace qv {

class frmlistb : public ui::Screen {
    Q_OBJECT

public:
    frmlistb();

    // Shows the lines in the open listing window, opening one when none is
    // open.
    static frmlistb* showListing(const QStringList& lines);

    void cmdprint_Click();

private:
    void setLines(const QStringList& lines);
    QStringList lines() const;

    QListWidget* List1 = nullptr;
};

}  // namespace qv
