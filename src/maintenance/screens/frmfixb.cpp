#include "maintenance/screens/frmfixb.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/field_value.h"
#include "common/numbers.h"
#include "common/receipt_switch.h"
#include "common/state.h"
#include "maintenance/bets_list.h"
#include "maintenance/bettors_list.h"
#include "maintenance/horses_list.h"
#include "maintenance/multibets_list.h"
#include "maintenance/screens/viewer_model.h"
#include "maintenance/viewer_grid.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/banner_box.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/race_buttons.h"
#include "ui/screen_manager.h"
#include "ui/title_row_table.h"

namespace qv {

namespace {

const QString Caption = QStringLiteral("File Viewer");
const QString PrintTitle = QStringLiteral("Print Current List");
constexpr int TwipsPerPixel = 15;
constexpr int LoadColumns = 7;

// The width of texts in one font, fast enough for every cell of a display
// of many thousand records: the advances of the characters are looked up
// once and added up, and the sum is rounded up. Kerning is left out; the
// plain letters, digits and signs of these texts are at most narrowed by it.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) { latin_.fill(-1.0); }

    int width(const QString& text)
    {
        qreal sum = 0;
        const QChar* ch = text.constData();
        for (const QChar* end = ch + text.size(); ch != end; ++ch) sum += advance(*ch);
        return static_cast<int>(std::ceil(sum));
    }

    // The width of a row label, from its digits: no text is made.
    int labelWidth(int label, Precision p)
    {
        // Up to seven digits a label reads the same at either precision.
        if (label >= 0 && label <= 9999999) {
            char digits[7];
            int count = 0;
            do {
                digits[count++] = static_cast<char>('0' + label % 10);
                label /= 10;
            } while (label > 0);
            // Added up from the first digit, as the text's width is.
            qreal sum = 0;
            while (count > 0) sum += advance(QLatin1Char(digits[--count]));
            return static_cast<int>(std::ceil(sum));
        }
        char digits[PlainWholeNumberChars];
        const char* const end = plainWholeNumberChars(label, p, digits);
        if (!end) return width(rowLabel(label, p));
        qreal sum = 0;
        for (const char* c = digits; c != end; ++c) sum += advance(QLatin1Char(*c));
        return static_cast<int>(std::ceil(sum));
    }

private:
    qreal advance(QChar ch)
    {
        if (ch.unicode() >= latin_.size()) return metrics_.horizontalAdvance(ch);
        qreal& known = latin_[ch.unicode()];
        if (known < 0) known = metrics_.horizontalAdvance(ch);
        return known;
    }

    QFontMetricsF metrics_;
    std::array<qreal, 256> latin_{};
};

}  // namespace

frmfixb::frmfixb()
{
    setWindowTitle(Caption);

    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QStringLiteral("Fairbrook Oval"),
                                 QRect(8, 6, 600, 28), QStringLiteral("Race name - can be changed on setup screen"));
    ui::styleBannerBox(txtbanner, 12);
    ui::nameFor(txtbanner, QStringLiteral("Race name"));

    lblbets = ui::makeLabel(this, QStringLiteral("lblbets"), QString(), QRect(8, 40, 600, 22));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    lblbets->setFont(courier);

    // The title row (the model's row 0) stays at the top while the rows
    // scroll.
    grdfix = new ui::TitleRowTable(this);
    grdfix->setObjectName(QStringLiteral("grdfix"));
    grdfix->setGeometry(8, 66, 760, 694);
    grdfix->setModel(&model_);
    grdfix->verticalHeader()->hide();
    grdfix->verticalHeader()->setDefaultSectionSize(20);
    grdfix->setSortingEnabled(false);
    grdfix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdfix->setSelectionMode(QAbstractItemView::SingleSelection);
    grdfix->setWordWrap(false);
    // The arrow keys move the current cell and Tab leaves the grid; Space
    // and Enter do what a click on the current cell does.
    grdfix->setTabKeyNavigation(false);
    ui::onKeys(grdfix, {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter},
               [this] { grdfix_Click(grdfix->currentIndex()); });
    ui::nameFor(grdfix, QStringLiteral("Current list"));

    // The commands on the right.
    constexpr int X = 776;
    constexpr int W = 240;
    int y = 6;
    const auto command = [&](const char* name, const QString& text, const QString& tip) {
        QPushButton* b = ui::makeButton(this, QString::fromLatin1(name), text, QRect(X, y, W, 30), tip);
        y += 34;
        return b;
    };
    QPushButton* cmdbets = command("cmdbets", QStringLiteral("Display Bet File"),
                                   QStringLiteral("Display the bet file for the selected round and flight"));
    QPushButton* cmdbackup = command(
        "cmdbackup", QStringLiteral("Display Backup Bet File"),
        QStringLiteral("Displays backup file for selected race-replace primary bet file with backup file to make changes "
                       "to backup"));
    QPushButton* cmdupdate = command("cmdupdate", QStringLiteral("Remove Selected Bet"),
                                     QStringLiteral("Rewrite Bets and Betsbackup files without this bet"));
    QPushButton* cmdmulti = command("cmdmulti", QStringLiteral("Display Multi Bets File"),
                                    QStringLiteral("Displays Multibets file for selected race"));
    QPushButton* cmdremmulti = command("cmdremmulti", QStringLiteral("Remove Selected MultiBet"),
                                       QStringLiteral("Rewrite Multibets and Multibetsbackup files without this bet"));
    QPushButton* cmdbettor = command("cmdbettor", QStringLiteral("Display Bettor File"), QStringLiteral("Displays Bettor file"));
    QPushButton* cmdbettorb =
        command("cmdbettorb", QStringLiteral("Display Backup Bettor file"),
                QStringLiteral("Displays Backup Bettor File - can only update the primary Bettor file"));
    QPushButton* cmdrbettor =
        command("cmdrbettor", QStringLiteral("Remove Selected Bettor"),
                QStringLiteral("Remove the selected bettor record and rewrite the primary and backup Bettor files"));
    QPushButton* cmdhorses = command("cmdhorses", QStringLiteral("Display Horses File"), QStringLiteral("Displays Horse file"));
    QPushButton* cmdplayerb =
        command("cmdplayerb", QStringLiteral("Display Backup Horse File"), QStringLiteral("Displays backup horse file"));
    QPushButton* cmdprint = command("cmdprint", QStringLiteral("Print Current List"), QStringLiteral("Print the current list"));
    QPushButton* cmdreturn = command("cmdreturn", QStringLiteral("Return"), QStringLiteral("Return to main menu"));

    // The race options.
    auto* fraflight = new QGroupBox(QStringLiteral("Select Flight"), this);
    fraflight->setObjectName(QStringLiteral("fraflight"));
    fraflight->setToolTip(QStringLiteral("Specify which flight to use to retrieve bet file"));
    fraflight->setGeometry(X, y, W, 170);
    auto* Frame1 = new QGroupBox(QStringLiteral("Race"), fraflight);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setToolTip(QStringLiteral("Must select a race to display a bet file"));
    Frame1->setGeometry(6, 20, W - 12, 144);
    for (int race = 1; race <= 12; ++race) {
        auto* b = new QRadioButton(QStringLiteral("Race ") + QString::number(race), Frame1);
        b->setObjectName(ui::controlName("optflight", race));
        b->setGeometry(8 + ((race - 1) / 6) * 110, 20 + ((race - 1) % 6) * 20, 100, 20);
        if (race == 1) b->setToolTip(QStringLiteral("Must select a race to diplay a bet file"));
        optflight[static_cast<size_t>(race)] = b;
        connect(b, &QRadioButton::clicked, this, [this, race] { ui::guarded([&] { optflight_Click(race); }); });
    }
    ui::selectRacesWithArrows(Frame1->findChildren<QRadioButton*>());
    y += 176;

    // Sorting.
    cmdsorta = ui::makeButton(this, QStringLiteral("cmdsorta"), QStringLiteral("Click column heading to sort"),
                              QRect(X, y, W, 30),
                              QStringLiteral("Click on a column heading in the displayed list to sort"));
    frasort = new QGroupBox(QStringLiteral("Select Sort Parameters"), this);
    frasort->setObjectName(QStringLiteral("frasort"));
    frasort->setGeometry(X, y, W, 110);
    const auto sortBox = [&](const char* check, const char* label, const QString& text, int row, int col) {
        auto* c = new QCheckBox(frasort);
        c->setObjectName(QString::fromLatin1(check));
        c->setGeometry(8 + col * 116, 24 + row * 40, 20, 24);
        ui::TextCell* t = ui::makeTextCell(frasort, QString::fromLatin1(label), text,
                                           QRect(28 + col * 116, 24 + row * 40, 86, 24));
        t->setLocked(true);
        // The box is the check box's caption, which the box is too narrow
        // to show: the check box is announced by it, and the box itself
        // takes no focus, as a label takes none.
        t->setFocusPolicy(Qt::NoFocus);
        ui::nameFor(c, text);
        return std::pair{c, t};
    };
    chkasc = sortBox("chkasc", "txtasc", QStringLiteral("Ascending"), 0, 0).first;
    chkdes = sortBox("chkdes", "txtdes", QStringLiteral("Descending"), 0, 1).first;
    chkalp = sortBox("chkalp", "txtalp", QStringLiteral("Alpha"), 1, 0).first;
    chknum = sortBox("chknum", "txtnum", QStringLiteral("Numeric"), 1, 1).first;
    frasort->findChild<ui::TextCell*>(QStringLiteral("txtasc"))
        ->setToolTip(QStringLiteral("Will sortthe selected column in ascending sequence"));
    frasort->hide();

    ui::onClick(cmdbets, this, &frmfixb::cmdbets_Click);
    ui::onClick(cmdbackup, this, &frmfixb::cmdbackup_Click);
    ui::onClick(cmdupdate, this, &frmfixb::cmdupdate_Click);
    ui::onClick(cmdmulti, this, &frmfixb::cmdmulti_Click);
    ui::onClick(cmdremmulti, this, &frmfixb::cmdremmulti_Click);
    ui::onClick(cmdbettor, this, &frmfixb::cmdbettor_Click);
    ui::onClick(cmdbettorb, this, &frmfixb::cmdbettorb_Click);
    ui::onClick(cmdrbettor, this, &frmfixb::cmdrbettor_Click);
    ui::onClick(cmdhorses, this, &frmfixb::cmdhorses_Click);
    ui::onClick(cmdplayerb, this, &frmfixb::cmdplayerb_Click);
    ui::onClick(cmdprint, this, &frmfixb::cmdprint_Click);
    ui::onClick(cmdreturn, this, &frmfixb::cmdreturn_Click);
    ui::onSignal(grdfix, &QTableView::clicked, this, &frmfixb::grdfix_Click);
    // A sort box acts on every change of its state: a click, Space, or an
    // assistive technology's toggle (which changes the state without a
    // click). The handlers act only on a box being checked, so the boxes
    // the handlers uncheck do nothing.
    ui::onSignal(chkasc, &QCheckBox::toggled, this, &frmfixb::chkasc_Click);
    ui::onSignal(chkdes, &QCheckBox::toggled, this, &frmfixb::chkdes_Click);
    ui::onSignal(chkalp, &QCheckBox::toggled, this, &frmfixb::chkalp_Click);
    ui::onSignal(chknum, &QCheckBox::toggled, this, &frmfixb::chknum_Click);
}

void frmfixb::Form_Load()
{
    model_.setEmpty(LoadColumns);
    txtbanner->setCellText(state().Banner.toText());
    lblbets->setText(QString());
    // The roster names the bettors of the bets lists; the viewer's own
    // bettor list reads it the same way.
    const ViewerList roster = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
    if (roster.status.isFailed()) FileErrorReport(roster.status.failure());
}

// The grid.

void frmfixb::fitColumns(const ViewerList& list)
{
    // The width a display gives a column is its least: the column widens to
    // its title (in the title row's bold) and to the widest of its texts.
    // The grid cuts a text its cell is narrower than the grid's own size
    // hint for it: the text at its exact, fractional width rounded up, a
    // margin each side; the cell is the column less the grid line. The
    // titles and each column's widest text are measured that way (a width
    // in whole pixels would round "Rec Nbr" down, and the grid cut it).
    const int gridLine = grdfix->showGrid() ? 1 : 0;
    const int margins = 2 * (grdfix->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdfix) + 1);
    const auto cellWidth = [&](int row, int column) {
        return grdfix->sizeHintForIndex(model_.index(row, column)).width();
    };
    // The widest text of each column, in one pass over the rows, all their
    // cells at once, from the widths of their characters. That sum leaves
    // out kerning, which only narrows these texts, so with the margins it
    // also holds any text of the column that kerning makes the widest. The
    // rows refer to the list's texts: each text is measured once, however
    // many rows show it.
    TextWidths cells(grdfix->font());
    const ViewerTexts& texts = model_.texts();
    std::vector<int> textWidth(texts.size(), -1);
    const int columns = list.columns();
    std::vector<int> widest(static_cast<size_t>(columns), 0);
    std::vector<int> widestRow(static_cast<size_t>(columns), 0);
    const std::vector<ViewerRow>& rows = model_.rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const ViewerRow& row = rows[r];
        const int cellCount = std::min(columns, row.count);
        for (int c = 0; c < cellCount; ++c) {
            const uint32_t cell = row.cells[static_cast<size_t>(c)];
            int w = 0;
            if (ViewerTexts::isLabel(cell)) {
                w = cells.labelWidth(static_cast<int>(ViewerTexts::labelOf(cell)), texts.labels());
            } else {
                int& known = textWidth[cell];
                if (known < 0) known = cells.width(texts.at(cell));
                w = known;
            }
            if (w > widest[static_cast<size_t>(c)]) {
                widest[static_cast<size_t>(c)] = w;
                widestRow[static_cast<size_t>(c)] = static_cast<int>(r) + 1;
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        const int least = list.widths[static_cast<size_t>(c)] / TwipsPerPixel;
        // A column the display gives no width stays out of sight, as before.
        if (least == 0) {
            grdfix->setColumnWidth(c, 0);
            continue;
        }
        int needed = cellWidth(0, c);
        if (const int row = widestRow[static_cast<size_t>(c)]; row > 0)
            needed = std::max({needed, cellWidth(row, c), widest[static_cast<size_t>(c)] + margins});
        grdfix->setColumnWidth(c, std::max(least, needed + gridLine));
    }
}

void frmfixb::fillGrid(const ViewerList& list)
{
    model_.setList(list);
    fitColumns(list);
    // The last row filled is the current one, as after the grid was filled.
    setCurrentRow(model_.rowCount() - 1);
}

void frmfixb::showList(ViewerList list)
{
    shown_ = std::move(list);
    fillGrid(shown_);
    showListEnd();
}

void frmfixb::showListEnd()
{
    txtbanner->setCellText(shown_.banner);
    if (shown_.caption) lblbets->setText(*shown_.caption);
    if (shown_.status.isFailed() && !shown_.quiet) FileErrorReport(shown_.status.failure());
}

void frmfixb::showRemoval(ViewerRemoval removal)
{
    if (removal.outcome == ViewerRemoval::Outcome::Refused) {
        platform::msgBox(removal.message);
        return;
    }
    // Done: the file listed again; failed: the title row and the report.
    // A file that holds what the grid showed less the removed row keeps the
    // grid: that row goes, the rows below are relabelled.
    if (removal.lessRow && model_.inListOrder()) {
        shown_ = std::move(removal.list);
        model_.takeListLessRow(shown_, *removal.lessRow);
        fitColumns(shown_);
        // The last row is the current one, as after the grid was filled.
        setCurrentRow(model_.rowCount() - 1);
        showListEnd();
    } else {
        showList(std::move(removal.list));
    }
    showRemovalWarning(removal);
}

void frmfixb::showRemovalWarning(const ViewerRemoval& removal)
{
    if (removal.warning) FileErrorReport(*removal.warning);
}

QList<QStringList> frmfixb::gridTexts() const
{
    QList<QStringList> texts;
    for (int r = 0; r < model_.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model_.columnCount(); ++c) row << model_.text(r, c);
        texts << row;
    }
    return texts;
}

void frmfixb::setCurrentRow(int row)
{
    grdfix->setCurrentIndex(model_.index(std::max(row, 0), 0));
}

int frmfixb::currentRow() const
{
    const QModelIndex i = grdfix->currentIndex();
    return i.isValid() ? i.row() : 0;
}

int frmfixb::currentRecord() const
{
    const int row = currentRow();
    if (row < 1 || row >= model_.rowCount()) return 0;
    return model_.rows()[static_cast<size_t>(row - 1)].record;
}

void frmfixb::optflight_Click(int Index)
{
    state().CurrentRace = FieldValue::number(Index);
}

// Sorting.

void frmfixb::grdfix_Click(const QModelIndex& index)
{
    cmdsorta->hide();
    SortDirection = QStringLiteral(" ");
    currentColumn_ = index.isValid() ? index.column() : 0;
    lastSelectedColumn_ = std::max(model_.columnCount() - 1, 0);
    frasort->show();
}

void frmfixb::chkasc_Click()
{
    if (!chkasc->isChecked()) return;
    SortDirection = QStringLiteral("A");
    chkdes->setChecked(false);
}

void frmfixb::chkdes_Click()
{
    if (!chkdes->isChecked()) return;
    SortDirection = QStringLiteral("D");
    chkasc->setChecked(false);
}

void frmfixb::chkalp_Click()
{
    if (!chkalp->isChecked()) return;
    sortGrid(false);
}

void frmfixb::chknum_Click()
{
    if (!chknum->isChecked()) return;
    sortGrid(true);
}

void frmfixb::sortGrid(bool numeric)
{
    if (const std::optional<GridSort> code = gridSortFor(SortDirection, numeric)) {
        // Whole grid rows move, each with the record it shows.
        model_.sortRows(currentColumn_, lastSelectedColumn_, *code);
    }
    endSortChoice();
}

void frmfixb::endSortChoice()
{
    cmdsorta->show();
    frasort->hide();
    for (QCheckBox* c : {chkasc, chkdes, chknum, chkalp}) c->setChecked(false);
}

// Printing and leaving.

void frmfixb::cmdprint_Click()
{
    const QList<QStringList> texts = gridTexts();
    if (texts.isEmpty()) return;
    std::vector<QStringList> rows(texts.begin() + 1, texts.end());
    try {
        printViewerRows(texts.front(), rows, receiptsOn(state().PrintReceipts));
    } catch (const RuntimeError& e) {
        showFailure(PrintTitle, e);
    }
}

void frmfixb::cmdreturn_Click()
{
    ui::ScreenManager::show(ui::ScreenId::Menu);
}

// Displays and removals.

void frmfixb::cmdbets_Click()
{
    showList(DisplayBetFile(state(), state(), state(), ViewerFile::Bets));
}

void frmfixb::cmdbackup_Click()
{
    showList(DisplayBetFile(state(), state(), state(), ViewerFile::BetsBackup));
}

void frmfixb::cmdupdate_Click()
{
    if (currentRow() < 1) {
        // With the title row current there is nothing to remove.
        lblbets->setText(bets_list::afterRemovalCaption(state().currentRace()));
        return;
    }
    showRemoval(RemoveSelectedBet(state(), state(), state(), shown_, currentRecord()));
}

void frmfixb::cmdmulti_Click()
{
    showList(DisplayMultibetFile(state(), state(), state()));
}

void frmfixb::cmdremmulti_Click()
{
    showRemoval(RemoveSelectedMultibet(state(), state(), state(), shown_, currentRecord()));
}

void frmfixb::cmdbettor_Click()
{
    showList(DisplayBettorFile(state(), state(), ViewerFile::Bettors));
}

void frmfixb::cmdbettorb_Click()
{
    showList(DisplayBettorFile(state(), state(), ViewerFile::BettorsBackup));
}

void frmfixb::cmdrbettor_Click()
{
    lblbets->setText(QString());
    const int row = currentRow();
    const int record = currentRecord();
    const ViewerRemoval removal = RemoveSelectedBettor(state(), state(), shown_, record);
    if (removal.outcome == ViewerRemoval::Outcome::Refused) {
        platform::msgBox(removal.message);
        return;
    }
    if (removal.outcome == ViewerRemoval::Outcome::Failed) {
        if (removal.list.status.isFailed()) FileErrorReport(removal.list.status.failure());
        return;
    }
    // The grid is not rebuilt: the row goes and the rows below move up with
    // the labels they show; each still knows its record's new position.
    model_.removeRecordRow(row, record);
    shown_ = removal.list;
    txtbanner->setCellText(removal.list.banner);
    showRemovalWarning(removal);
    if (removal.list.status.isFailed()) FileErrorReport(removal.list.status.failure());
}

void frmfixb::cmdhorses_Click()
{
    showList(DisplayHorsesFile(state(), state(), ViewerFile::Horses));
}

void frmfixb::cmdplayerb_Click()
{
    showList(DisplayHorsesFile(state(), state(), ViewerFile::HorsesBackup));
}

}  // namespace qv
