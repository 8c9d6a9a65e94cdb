#include "ui/line_list.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace qv::ui {

namespace {

// What a line of plain characters can measure at most, without laying the
// line out: the advance of each character alone plus, for each pair of
// neighbours, what the pair laid out together adds to their two advances
// (kerning that widens). Kerning that narrows is left out, so the bound never
// falls short of the line. Plain characters are the printable ones of
// Latin-1 but the soft hyphen; a line holding any other is not bounded.
//
// The advances are kept as plain numbers, the metrics of the font handed in
// at each use: nothing of the font outlives the application.
class AdvanceBounds {
public:
    AdvanceBounds()
    {
        single_.fill(Unknown);
        pairs_.assign(PlainCount * PlainCount, Unknown);
    }

    // The bound of the line in the font of these metrics (always the font
    // the bounds are kept for), infinite when it is not all plain characters.
    qreal bound(const QString& line, const QFontMetricsF& metrics)
    {
        metrics_ = &metrics;
        qreal sum = 0;
        int before = -1;
        for (const QChar ch : line) {
            const int c = plainIndex(ch);
            if (c < 0) return std::numeric_limits<qreal>::infinity();
            sum += advance(c);
            if (before >= 0) sum += widening(before, c);
            before = c;
        }
        return sum;
    }

private:
    static constexpr char16_t FirstPlain = 0x20;
    static constexpr int PlainCount = 0x100 - FirstPlain;
    static constexpr qreal Unknown = -1;

    static int plainIndex(QChar ch)
    {
        const char16_t u = ch.unicode();
        if (u < FirstPlain || u > 0xFF || (u >= 0x7F && u < 0xA0) || u == 0xAD) return -1;
        return u - FirstPlain;
    }
    static QChar plainChar(int c) { return QChar(static_cast<char16_t>(c + FirstPlain)); }

    qreal advance(int c)
    {
        qreal& a = single_[static_cast<size_t>(c)];
        if (a == Unknown) a = metrics_->horizontalAdvance(QString(plainChar(c)));
        return a;
    }
    qreal widening(int first, int second)
    {
        qreal& w = pairs_[static_cast<size_t>(first * PlainCount + second)];
        if (w == Unknown) {
            const QChar pair[2] = {plainChar(first), plainChar(second)};
            w = std::max<qreal>(0, metrics_->horizontalAdvance(QString(pair, 2)) - advance(first) - advance(second));
        }
        return w;
    }

    const QFontMetricsF* metrics_ = nullptr;
    std::array<qreal, PlainCount> single_;
    std::vector<qreal> pairs_;
};

// The bounds of the fonts the lists were filled in, kept for the next fill:
// a list is filled again at every keystroke of a finder, in the same font.
AdvanceBounds& boundsOf(const QFont& font)
{
    static std::vector<std::pair<QString, std::unique_ptr<AdvanceBounds>>> known;
    // Every property that changes an advance is in the key.
    const QString key = font.toString() + QStringLiteral("|%1|%2|%3|%4|%5|%6")
                                              .arg(font.letterSpacing())
                                              .arg(int(font.letterSpacingType()))
                                              .arg(font.wordSpacing())
                                              .arg(int(font.capitalization()))
                                              .arg(int(font.hintingPreference()))
                                              .arg(font.kerning());
    for (auto& [k, bounds] : known)
        if (k == key) return *bounds;
    constexpr size_t KeptFonts = 8;
    if (known.size() == KeptFonts) known.erase(known.begin());
    known.emplace_back(key, std::make_unique<AdvanceBounds>());
    return *known.back().second;
}

}  // namespace

qsizetype widestLine(const QFont& font, const QStringList& lines)
{
    if (lines.isEmpty()) return -1;
    // Measuring a line costs far more than laying a row out: in a font of
    // fixed pitch the longest line is the widest.
    if (QFontInfo(font).fixedPitch()) {
        qsizetype widest = 0;
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines[i].size() > lines[widest].size()) widest = i;
        return widest;
    }
    // In a font of varying pitch a line is measured only when its bound
    // reaches the widest measured so far: the line of the highest bound
    // first, then every line whose bound reaches its width, highest bound
    // first, so a line left out is surely narrower than the widest (a width
    // is its advance rounded, hence the half pixel, and a pixel more against
    // rounding in the sums).
    AdvanceBounds& bounds = boundsOf(font);
    const QFontMetrics metrics(font);
    const QFontMetricsF advances(font);
    std::vector<qreal> bound(static_cast<size_t>(lines.size()));
    qsizetype highest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bound[static_cast<size_t>(i)] = bounds.bound(lines[i], advances);
        if (bound[static_cast<size_t>(i)] > bound[static_cast<size_t>(highest)]) highest = i;
    }
    constexpr qreal Slack = 1.5;
    qsizetype widest = highest;
    int widestAdvance = metrics.horizontalAdvance(lines[highest]);
    std::vector<qsizetype> candidates;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i != highest && bound[static_cast<size_t>(i)] + Slack >= widestAdvance) candidates.push_back(i);
    std::stable_sort(candidates.begin(), candidates.end(), [&](qsizetype a, qsizetype b) {
        return bound[static_cast<size_t>(a)] > bound[static_cast<size_t>(b)];
    });
    for (const qsizetype i : candidates) {
        if (bound[static_cast<size_t>(i)] + Slack < widestAdvance) break;
        const int advance = metrics.horizontalAdvance(lines[i]);
        if (advance > widestAdvance || (advance == widestAdvance && i < widest)) {
            widestAdvance = advance;
            widest = i;
        }
    }
    return widest;
}

namespace {

// The cell of row `row` as the list lays it out, with its margins and the
// height of a line of the list's font.
QSize cellOf(const QListView* list, int row)
{
    return list->sizeHintForIndex(list->model()->index(row, 0));
}

// The cells of the list made to hold rows `first` on as well: a list that
// was empty takes the cell of its widest row, one laid out in cells widens
// them to it. A list of rows put there otherwise is left to lay each row out.
void fitCells(QListView* list, int first, const QStringList& lines)
{
    const QSize current = list->gridSize();
    if (first > 0 && !current.isValid()) return;
    const QSize widest = cellOf(list, first + static_cast<int>(widestLine(list->font(), lines)));
    list->setGridSize(first > 0 ? widest.expandedTo(current) : widest);
}

}  // namespace

void fillLineList(QListWidget* list, const QStringList& lines, const QList<QVariant>& values)
{
    list->clear();
    list->setGridSize(QSize());
    appendLines(list, lines, values);
}

void appendLines(QListWidget* list, const QStringList& lines, const QList<QVariant>& values)
{
    if (lines.isEmpty()) return;
    const int first = list->count();
    // The rows are added at once and laid out later, once, in their cells.
    list->addItems(lines);
    if (!values.isEmpty()) {
        // The values are no part of what a row shows, and the rows are not
        // laid out yet: the model tells nobody of each one (the list's
        // itemChanged is for rows a person edits).
        const QSignalBlocker quiet(list->model());
        for (qsizetype i = 0; i < values.size() && i < lines.size(); ++i)
            list->item(first + static_cast<int>(i))->setData(Qt::UserRole, values[i]);
    }
    fitCells(list, first, lines);
}

QListWidgetItem* insertLine(QListWidget* list, int row, const QString& line)
{
    const bool wasEmpty = list->count() == 0;
    auto* item = new QListWidgetItem(line);
    list->insertItem(row, item);
    const QSize current = list->gridSize();
    if (wasEmpty || current.isValid()) {
        const QSize cell = cellOf(list, list->row(item));
        list->setGridSize(wasEmpty ? cell : cell.expandedTo(current));
    }
    return item;
}

int LineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.count);
}

QVariant LineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.count) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return lines_.line(index.row());
    return {};
}

Qt::ItemFlags LineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

void LineModel::setLines(LineSource lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

namespace {

// Left and Right on a view, as scrollSidewaysByKeys describes.
class SidewaysKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* press = static_cast<const QKeyEvent*>(event);
        if ((press->key() != Qt::Key_Left && press->key() != Qt::Key_Right) ||
            (press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* view = qobject_cast<QAbstractScrollArea*>(watched);
        if (!view) return false;
        constexpr int CharactersAPress = 8;
        const int step = CharactersAPress * QFontMetrics(view->font()).averageCharWidth();
        QScrollBar* bar = view->horizontalScrollBar();
        const bool towardsEnd = (press->key() == Qt::Key_Right) != (view->layoutDirection() == Qt::RightToLeft);
        bar->setValue(bar->value() + (towardsEnd ? step : -step));
        return true;
    }
};

}  // namespace

void scrollSidewaysByKeys(QAbstractScrollArea* view)
{
    static const char* const Installed = "qv_sidewaysKeys";
    if (view->property(Installed).toBool()) return;
    view->setProperty(Installed, true);
    view->installEventFilter(new SidewaysKeys(view));
}

void fillLineView(QListView* view, LineSource lines)
{
    auto* model = qobject_cast<LineModel*>(view->model());
    if (!model) {
        model = new LineModel(view);
        view->setModel(model);
        scrollSidewaysByKeys(view);
    }
    const qsizetype count = lines.count;
    qsizetype widest = lines.longest;
    if (count > 0 && (widest < 0 || !QFontInfo(view->font()).fixedPitch())) {
        QStringList all;
        all.reserve(count);
        for (qsizetype i = 0; i < count; ++i) all << lines.line(i);
        widest = widestLine(view->font(), all);
    }
    view->setGridSize(QSize());
    model->setLines(std::move(lines));
    if (count > 0) view->setGridSize(cellOf(view, static_cast<int>(widest)));
}

}  // namespace qv::ui
