/*
 * Builds the payoff screens' test world and drives frmpaywinnersb by control name. SetUp runs
 * after ScreenFixture::SetUp: it visits race 3, sets the capacity fields and then sizes the
 * tables, fills pool colours and rounding steps, and writes the field, roster and bets files.
 * TearDown closes the bet journals before the base fixture tears down. The click and selection
 * helpers report through gtest, so a hidden button or a missing list line fails the test.
 */
#include "support/payoff_fixture.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QRadioButton>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/pool_colours.h"
#include "common/state.h"
#include "payoffs/payoff_run.h"
#include "support/values.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace qv::test {

const QString PayoffFixture::HorsesPath = QStringLiteral("C:\\Quintavel\\Horses Race3");
const QString PayoffFixture::BetsPath = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString PayoffFixture::BettorsPath = QStringLiteral("C:\\Quintavel\\Bettors");

void PayoffFixture::SetUp()
{
    ScreenFixture::SetUp();
    ProgramState& s = state();
    visitRace(3);
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    s.MaxBets = FieldValue::number(50);
    s.MaxBettors = FieldValue::number(20);
    // Sizing comes after MaxBets and MaxBettors are set just above.
    s.sizeCapacityTables();
    FillPoolColours(state());
    const char* steps[] = {"0.01", "0.10", "0.25", "0.50", "1.00"};
    // RoundSteps is 1-based and the array 0-based: index 1 gets "0.01" and index 5 gets "1.00".
    // RoundIndex 1 then picks cents.
    for (int i = 1; i <= 5; ++i) s.RoundSteps(i) = QString::fromLatin1(steps[i - 1]);
    s.RoundIndex = FieldValue::number(1);
    writeField(defaultField());
    writeRoster({{1, QStringLiteral("AnyBettor")},
                 {2, QStringLiteral("SMITH")},
                 {3, QStringLiteral("JONES")},
                 {4, QStringLiteral("BROWN")},
                 {5, QStringLiteral("GREEN")},
                 {6, QStringLiteral("WHITE")}});
    writeBets(defaultBets());
}

void PayoffFixture::TearDown()
{
    closeBetJournals();
    ScreenFixture::TearDown();
}

std::vector<HorseRecord> PayoffFixture::defaultField()
{
    const auto text = [](const QString& t) { return FieldValue::text(t); };
    std::vector<HorseRecord> field;
    // field[i] is post i + 1, so the changes below touch posts 5, 8, 20 and 21.
    for (int post = 1; post <= PostCount; ++post) {
        const QString k = QString::number(post);
        field.push_back(HorseRecord{text(k), text(QStringLiteral("0")), text(k), text(QStringLiteral("HORSE ") + k)});
    }
    // Posts 5 and 8 share pool "2" to form one coupled entry, and post 8 is numbered "5A".
    field[4].pool = text(QStringLiteral("2"));
    field[7].pool = text(QStringLiteral("2"));
    field[7].number = text(QStringLiteral("5A"));
    // Post 20 gets an empty number and name; post 21 gets an empty number and the name "zzz".
    field[19].number = text(QString());
    field[19].name = text(QString());
    field[20].number = text(QString());
    field[20].name = text(QStringLiteral("zzz"));
    return field;
}

std::vector<BetRecord> PayoffFixture::defaultBets()
{
    // The fields are bettor, post, pool (1 win, 2 place, 3 show) and amount. The win pool is 20 +
    // 20 + 60 = 100, place is 10 + 10 + 15 + 25 = 60, and show is 10 + 5 + 5 + 10 = 30.
    return {{1, 1, 1, 20}, {1, 1, 2, 10}, {1, 1, 3, 10}, {2, 1, 1, 20}, {3, 1, 2, 10}, {4, 2, 2, 15},
            {4, 2, 3, 5},  {5, 3, 3, 5},  {6, 4, 1, 60}, {6, 4, 2, 25}, {6, 4, 3, 10}};
}

std::vector<BetRecord> PayoffFixture::winOnlyBets()
{
    return {{2, 1, 1, 100}, {3, 2, 1, 50}, {4, 3, 1, 40}, {6, 4, 1, 810}};
}

QStringList PayoffFixture::defaultWinnerLines()
{
    // Names are left-justified in 20 columns and amounts are zero-padded (08.33). GREEN's 8.33 is
    // its 5 show on post 3 at 1.6667, and JONES's 16.25 is 10 place on post 1 at 1.625. The
    // total's amount starts at column 16.
    return {"GREEN               08.33", "JONES               16.25", "BROWN               35.83",
            "SMITH               50.00", "AnyBettor           79.58", " ",
            "TOTAL          190.00"};
}

void PayoffFixture::writeField(const std::vector<HorseRecord>& records)
{
    QByteArray bytes;
    for (const HorseRecord& r : records) bytes += horseRecordLine(r, HorseWriter::Screen);
    writeFile(HorsesPath, bytes);
}

void PayoffFixture::writeRoster(const std::vector<std::pair<int, QString>>& bettors)
{
    QByteArray bytes;
    // Each roster line is the number, a comma, the quoted name and CRLF, for example 2,"SMITH";
    // the roster and its backup get the same bytes.
    for (const auto& [number, name] : bettors) bytes += QStringLiteral("%1,\"%2\"\r\n").arg(number).arg(name).toLatin1();
    writeFile(BettorsPath, bytes);
    writeFile(QStringLiteral("C:\\Quintavel\\Bettorsbackup"), bytes);
}

void PayoffFixture::writeBets(const std::vector<BetRecord>& records)
{
    QByteArray bytes;
    for (const BetRecord& r : records) bytes += betRecordLine(r);
    writeFile(BetsPath, bytes);
    writeFile(QStringLiteral("C:\\Quintavel\\Betsbackup Race3"), bytes);
}

frmpaywinnersb* PayoffFixture::showPayoffs()
{
    return ui::ScreenManager::show<frmpaywinnersb>();
}

void PayoffFixture::clickRace(int race)
{
    auto* button = control<QRadioButton>(ui::controlName("optrace", race));
    // Returns without clicking when there is no such race button.
    if (button) button->click();
}

void PayoffFixture::click(const QString& name)
{
    auto* button = control<QAbstractButton>(name);
    if (!button) return;
    // An expectation rather than an assertion, so the click still happens and the test observes
    // what the screen does.
    EXPECT_FALSE(button->isHidden()) << name.toStdString() << " is clicked while hidden";
    button->click();
}

void PayoffFixture::setBox(const QString& name, const QString& text)
{
    if (auto* box = control<ui::TextCell>(name)) box->setText(text);
}

void PayoffFixture::selectLine(int row)
{
    auto* list = control<QListWidget>(QStringLiteral("lstwinners"));
    // ASSERT in a void helper returns only from this helper; the calling test carries on unless it
    // checks for a fatal failure.
    ASSERT_LT(row, list->count());
    list->setCurrentRow(row);
    ASSERT_TRUE(list->item(row)->isSelected());
}

void PayoffFixture::selectLine(const QString& text)
{
    // indexOf gives -1 when no line matches, and the assertion turns that into a failure naming
    // the text.
    const int row = listLines().indexOf(text);
    ASSERT_GE(row, 0) << "no line \"" << text.toStdString() << "\"";
    selectLine(row);
}

void PayoffFixture::enterFinish(int win, int place, int show)
{
    const std::pair<int, const char*> steps[] = {{win, "cmdwinner"}, {place, "cmdplace"}, {show, "cmdshow"}};
    for (const auto& [post, button] : steps) {
        if (post == 0) continue;
        selectLine(post - 1);
        click(QString::fromLatin1(button));
    }
}

void PayoffFixture::calculateDefaultRace()
{
    clickRace(3);
    enterFinish(1, 2, 3);
    click(QStringLiteral("cmdpayoff"));
}

void PayoffFixture::pay(const QString& line)
{
    selectLine(line);
    click(QStringLiteral("cmdpay"));
}

QStringList PayoffFixture::listLines()
{
    QStringList lines;
    auto* list = control<QListWidget>(QStringLiteral("lstwinners"));
    // Gives an empty list when the current screen has no winners list.
    if (!list) return lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

bool PayoffFixture::shown(const QString& name)
{
    QWidget* w = control<QWidget>(name);
    return w && !w->isHidden();
}

QStringList PayoffFixture::payoffBoxTexts()
{
    QStringList texts;
    for (const char* name : {"txtwinwin", "txtwinplace", "txtwinshow", "txtplaceplace", "txtplaceshow", "txtshowshow"})
        texts << text(QString::fromLatin1(name));
    return texts;
}

std::array<float, 6> PayoffFixture::stateRates()
{
    return state().Rates.values();
}

QString PayoffFixture::windowText(QWidget* window, const QString& name)
{
    QWidget* w = windowControl<QWidget>(window, name);
    // captionOf is called only when the control exists. A missing control or a missing caption
    // adds one failure and yields an empty string.
    const std::optional<QString> caption = w ? captionOf(w) : std::nullopt;
    if (!caption) ADD_FAILURE() << "no text on " << name.toStdString();
    return caption.value_or(QString());
}

QString PayoffFixture::printed(const std::vector<std::pair<int, QString>>& items)
{
    QString line;
    for (const auto& [column, text] : items) {
        // Pads to the 1-based column: {{1, "A"}, {5, "B"}} gives "A   B". An item whose column is
        // already passed is appended without padding.
        if (column - 1 > line.size()) line += QString(column - 1 - line.size(), QLatin1Char(' '));
        line += text;
    }
    return line;
}

}  // namespace qv::test
