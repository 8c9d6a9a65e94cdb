/*
 * Builds the bet sheet's test world on ScreenFixture and drives the sheet as a cashier would.
 * SetUp fixes race 3 with its limits and pool colours, then writes the settings, race 3's field
 * and the roster pair, so the sheet's load finds every file it reads. TearDown closes the bet
 * journals before the screens and drives go. The helpers reach controls by object name through
 * control<T>, which fails the test on a missing name, and mostly send real mouse and key events so
 * the screen's own handlers run.
 */
#include "support/sheet_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/pool_colours.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/printer.h"
#include "shared_screens/bettor_finder.h"
#include "support/key_strokes.h"
#include "support/values.h"
#include "ui/screen_manager.h"

namespace qv::test {

const QString SheetFixture::BetsPath = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString SheetFixture::BackupPath = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");
const QString SheetFixture::HorsesPath = QStringLiteral("C:\\Quintavel\\Horses Race3");
const QString SheetFixture::BettorsPath = QStringLiteral("C:\\Quintavel\\Bettors");

void SheetFixture::SetUp()
{
    ScreenFixture::SetUp();
    ProgramState& s = state();
    // Visited before the files are written, so the current race is 3 and the horses path written
    // is race 3's.
    visitRace(3);
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    s.MaxBets = FieldValue::number(50);
    s.MaxBettors = FieldValue::number(20);
    s.sizeCapacityTables();
    FillPoolColours(state());
    // The horses file of empty posts is written only when race 3 has none, and writeField below
    // overwrites it with the default field either way.
    writeBetSheetFiles();
    writeField(3, defaultField());
    writeRoster({{1, QStringLiteral("AnyBettor")}, {2, QStringLiteral("SMITH")}, {3, QStringLiteral("JONES")},
                 {4, QStringLiteral("BROWN")}});
}

void SheetFixture::TearDown()
{
    // Journals are closed while the drives still exist, so no journal file stays open past the
    // test.
    closeBetJournals();
    ScreenFixture::TearDown();
}

std::vector<HorseRecord> SheetFixture::defaultField()
{
    std::vector<HorseRecord> field;
    // Record post - 1 holds post k; from post 20 on, the number and name are blank, so those posts
    // show as empty.
    for (int post = 1; post <= PostCount; ++post) {
        const bool empty = post >= 20;
        field.push_back(HorseRecord{FieldValue::text(QString::number(post)), FieldValue::text(QStringLiteral("0")),
                                    FieldValue::text(empty ? QString() : QString::number(post)),
                                    FieldValue::text(empty ? QString() : QStringLiteral("HORSE ") + QString::number(post))});
    }
    // Index 2 is post 3.
    field[2].name = FieldValue::text(QStringLiteral("NORTHERN STAR"));
    return field;
}

void SheetFixture::writeField(int race, const std::vector<HorseRecord>& records)
{
    QByteArray bytes;
    for (const HorseRecord& r : records) bytes += horseRecordLine(r, HorseWriter::Screen);
    writeFile(raceFilePath(state(), names::Horses, race), bytes);
}

void SheetFixture::writeRoster(const std::vector<std::pair<int, QString>>& bettors)
{
    QByteArray bytes;
    // Each line is number,"name" ended by CR LF, for example 2,"SMITH", encoded as Latin-1.
    for (const auto& [number, name] : bettors) bytes += QStringLiteral("%1,\"%2\"\r\n").arg(number).arg(name).toLatin1();
    writeFile(BettorsPath, bytes);
    // The backup gets the same bytes, so the roster pair agrees.
    writeFile(QStringLiteral("C:\\Quintavel\\Bettorsbackup"), bytes);
}

QByteArray SheetFixture::betsBytes(const std::vector<BetRecord>& records)
{
    QByteArray bytes;
    for (const BetRecord& r : records) bytes += betRecordLine(r);
    return bytes;
}

void SheetFixture::writeBoth(const QByteArray& bytes)
{
    writeFile(BetsPath, bytes);
    writeFile(BackupPath, bytes);
}

void SheetFixture::expectBoth(const QByteArray& bytes)
{
    // EXPECT rather than ASSERT, so a mismatch in both files is reported, not only the first.
    EXPECT_EQ(readFile(BetsPath), bytes);
    EXPECT_EQ(readFile(BackupPath), bytes);
}

frmsheetb* SheetFixture::showSheet()
{
    return ui::ScreenManager::show<frmsheetb>();
}

ui::TextCell* SheetFixture::cell(int index)
{
    return control<ui::TextCell>(ui::controlName("txtnumber", index));
}

ui::TextCell* SheetFixture::nameBox(int post)
{
    // Posts count from 1 and names from 0, so post 3 is txthorse_2.
    return control<ui::TextCell>(ui::controlName("txthorse", post - 1));
}

void SheetFixture::press(const QString& name)
{
    QWidget* w = control<QWidget>(name);
    // control has already failed the test.
    if (!w) return;
    // A button is clicked so its clicked signal fires; any other widget, such as a text box used
    // as a cell, gets a left press and release at (2, 2) inside it.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->click();
        return;
    }
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    // The release holds no buttons, as a real release does.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

void SheetFixture::pressCell(int index)
{
    press(ui::controlName("txtnumber", index));
}

void SheetFixture::typeInto(const QString& name, const QString& keys)
{
    if (QWidget* box = control<QWidget>(name)) sendText(box, keys);
}

void SheetFixture::typeName(const QString& keys)
{
    typeInto(QStringLiteral("txtname"), keys);
}

void SheetFixture::doubleClickName()
{
    QWidget* box = control<QWidget>(QStringLiteral("txtname"));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dbl);
}

QStringList SheetFixture::listed()
{
    QStringList texts;
    auto* list = control<QListWidget>(QStringLiteral("lstentries"));
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

QString SheetFixture::typedPrefix()
{
    ui::Screen* screen = ui::ScreenManager::current();
    // Searches the current screen only, even when lookIn has set another screen.
    const BettorFinder* finder = screen ? screen->findChild<BettorFinder*>() : nullptr;
    if (!finder) {
        ADD_FAILURE() << "no bettor finder on the current screen";
        return QString();
    }
    return finder->finderState().TypedPrefix;
}

std::vector<int> SheetFixture::listedNumbers()
{
    std::vector<int> numbers;
    auto* list = control<QListWidget>(QStringLiteral("lstentries"));
    // The bettor number comes from each item's Qt::UserRole data; an item without any gives 0.
    for (int i = 0; i < list->count(); ++i) numbers.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return numbers;
}

QStringList SheetFixture::priorLines()
{
    QStringList texts;
    auto* list = control<QListWidget>(QStringLiteral("lstpriorbets"));
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

void SheetFixture::pick(const QString& name)
{
    auto* list = control<QListWidget>(QStringLiteral("lstentries"));
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    // ASSERT in a void helper only returns from pick; the calling test carries on unless it checks
    // for a fatal failure.
    ASSERT_FALSE(found.isEmpty()) << "no bettor " << name.toStdString() << " in the list";
    list->setCurrentItem(found.first());
    // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to run the
    // screen's click handler.
    emit list->itemClicked(found.first());
}

void SheetFixture::selectPrior(const std::vector<int>& rows)
{
    auto* list = control<QListWidget>(QStringLiteral("lstpriorbets"));
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
}

QStringList SheetFixture::rowTexts(int post)
{
    // Win, place, show and total cells are 21 indices apart from offset 20; post 3 reads
    // txtnumber_23, 44, 65 and 86.
    return {cell(20 + post)->text(), cell(41 + post)->text(), cell(62 + post)->text(), cell(83 + post)->text()};
}

QStringList SheetFixture::totals()
{
    // Read through text, so a missing total box fails the test and reads as empty.
    return {text(QStringLiteral("txtwintot")), text(QStringLiteral("txtplacetot")), text(QStringLiteral("txtshowtot")),
            text(QStringLiteral("txttotaltot"))};
}

}  // namespace qv::test
