#include "betting/screens/frmlistb.h"

#include <QFont>
#include <QPushButton>

#include "betting/bettor_listings.h"
#include "common/print_copies.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {
constexpr QSize WindowSize{760, 600};
}  // namespace

frmlistb::frmlistb() : ui::Screen(WindowSize)
{
    setWindowTitle(listing::Caption);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(10, 10, WindowSize.width() - 20, WindowSize.height() - 70);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(9);
    List1->setFont(courier);
    QPushButton* cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("PRINT"),
                                           QRect(WindowSize.width() / 2 - 60, WindowSize.height() - 50, 120, 40));
    ui::onClick(cmdprint, this, &frmlistb::cmdprint_Click);
}

frmlistb* frmlistb::showListing(const QStringList& lines)
{
    frmlistb* window = ui::ScreenManager::showWindow<frmlistb>();
    window->setLines(lines);
    return window;
}

void frmlistb::setLines(const QStringList& lines)
{
    List1->clear();
    List1->addItems(lines);
}

QStringList frmlistb::lines() const
{
    QStringList texts;
    for (int i = 0; i < List1->count(); ++i) texts << List1->item(i)->text();
    return texts;
}

void frmlistb::cmdprint_Click()
{
    const int copies = askCopies(listing::PrintTitle);
    if (copies == 0) return;
    const QStringList printed = lines();
    printCopies(listing::PrintTitle, copies, [&] { printListing(printed); });
}

}  // namespace qv
