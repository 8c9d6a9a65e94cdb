/*
 * Builds the exotic post grid and reads every answer about it back from the boxes' fill colours.
 * The constructor places the labels and boxes from the origin point, sends each click to the
 * screen's callback with the box index, and joins the boxes into one focus stop. toggle marks or
 * unmarks one box and undoes a new mark that repeats a post already marked on another line.
 * showPost and showField hide posts and clear their marks, and markedPosts turns the colours back
 * into post lists per line. The free helpers build the captions, locked boxes and bet-type buttons
 * used by both exotic screens.
 */
#include "exotics/screens/exotic_grid.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include "platform/dialogs.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"

namespace qv {

namespace {

// The fill of a marked box; isMarked compares the palette's Base colour with exactly this value,
// so a box filled with any other colour reads as unmarked.
const QColor Marked(255, 0, 255);
const QColor Unmarked(255, 255, 0);

// Layout in pixels: each line begins with a 22-pixel label column (the label itself is 20 wide),
// then one 19-pixel column per post; lines sit 26 apart, 2 more than a box's height.
constexpr int LabelWidth = 22;
constexpr int BoxWidth = 19;
constexpr int BoxHeight = 24;
constexpr int LineGap = 26;

// What a screen reader tells of a box besides its name: the mark that only
// its colour shows.
const QString MarkedDescription = QStringLiteral("marked");

const QString LineTips[exotic::GridLines] = {
    QStringLiteral("Line for win or first place selections"),
    QStringLiteral("Line for place or second place selections"),
    QStringLiteral("Line for show or third place selections"),
};


}  // namespace

// Builds the grid line by line: first the line's label, then its 21 boxes at gridBox indices, each
// locked against typing, clickable by Enter or Space, named for its post and line, and yellow
// (unmarked) at first.
ExoticGrid::ExoticGrid(QWidget* parent, QPoint at, const std::function<void(int box)>& onClick) : at_(at)
{
    // At 7 points the two digits of posts 10 to 21 fit within a box.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(7);
    for (int line = 1; line <= exotic::GridLines; ++line) {
        QLabel* l = ui::makeLabel(parent, ui::controlName("txtgroup", line - 1), QString::number(line),
                                  QRect(at.x(), lineY(line), LabelWidth - 2, BoxHeight), LineTips[line - 1]);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        txtgroup_[static_cast<size_t>(line - 1)] = l;
        for (int post = 1; post <= exotic::GridPosts; ++post) {
            const int k = exotic::gridBox(line, post);
            ui::TextCell* b = ui::makeTextCell(parent, ui::controlName("txtnum", k), QString::number(post),
                                               QRect(columnX(post), lineY(line), BoxWidth, BoxHeight),
                                               k == 0 ? QStringLiteral("Post position") : QString());
            b->setLocked(true);
            b->setClickKeys(ui::TextCell::ClickKeys::EnterOrSpace);
            ui::nameCell(b, QStringLiteral("post %1").arg(post), QStringLiteral("line %1").arg(line));
            b->setAlignment(Qt::AlignCenter);
            b->setFont(tahoma);
            b->setTextMargins(0, 0, 0, 0);
            ui::fillBox(b, Unmarked);
            // The lambda copies onClick and k, so each box reports its own index after the loop
            // has moved on.
            QObject::connect(b, &ui::TextCell::clicked, parent, [onClick, k] { ui::guarded([&] { onClick(k); }); });
            txtnum_[static_cast<size_t>(k)] = b;
        }
    }
    // One Tab stop, at post 1 of line 1 at first; the arrow keys move
    // between the posts and the lines, passing over the hidden posts.
    QList<QWidget*> boxes;
    for (const QList<QWidget*>& line : lines()) boxes << line;
    ui::linkGridAsOneStop(lines(), boxes);
}

// Example with at.x = 254: post 1 sits at 254 + 22 = 276 and post 21 at 276 + 20 x 19 = 656.
int ExoticGrid::columnX(int post) const
{
    return at_.x() + LabelWidth + (post - 1) * BoxWidth;
}

int ExoticGrid::lineY(int line) const
{
    return at_.y() + (line - 1) * LineGap;
}

bool ExoticGrid::isMarked(int k) const
{
    return box(k)->palette().color(QPalette::Base) == Marked;
}

void ExoticGrid::setMarked(int k, bool marked)
{
    ui::fillBox(box(k), marked ? Marked : Unmarked);
    // The description follows the mark, so a screen reader reports what only the colour shows;
    // unmarking empties it.
    box(k)->setAccessibleDescription(marked ? MarkedDescription : QString());
}

QList<QList<QWidget*>> ExoticGrid::lines() const
{
    QList<QList<QWidget*>> rows;
    for (int line = 1; line <= exotic::GridLines; ++line) {
        QList<QWidget*> row;
        for (int post = 1; post <= exotic::GridPosts; ++post) row << box(exotic::gridBox(line, post));
        rows << row;
    }
    return rows;
}

void ExoticGrid::unmarkAll()
{
    // Goes through setMarked so the descriptions are cleared along with the colours.
    for (int k = 0; k < exotic::GridBoxes; ++k) setMarked(k, false);
}

void ExoticGrid::toggle(int k, const QString& type)
{
    // The mark is set before the check, so a refused box shows magenta while the message is up and
    // is cleared afterwards.
    const bool nowMarked = !isMarked(k);
    setMarked(k, nowMarked);
    if (!nowMarked || exotic::allowsPostOnSeveralLines(type)) return;
    for (int partner : exotic::partnerBoxes(k)) {
        if (isMarked(partner)) {
            platform::msgBox(exotic::DuplicatePostMessage);
            setMarked(k, false);
            return;
        }
    }
}

void ExoticGrid::showPost(int post, bool shown)
{
    for (int line = 1; line <= exotic::GridLines; ++line) {
        const int k = exotic::gridBox(line, post);
        box(k)->setVisible(shown);
        // Hiding also unmarks, so a hidden post never reaches markedPosts or the partner check in
        // toggle; showing a post leaves its marks as they are.
        if (!shown) setMarked(k, false);
    }
}

void ExoticGrid::showField(const ExoticField& field)
{
    for (int post = 1; post <= exotic::GridPosts; ++post) {
        const ExoticFieldPost& p = field.posts[static_cast<size_t>(post - 1)];
        if (p.read)
            showPost(post, p.hasHorse);
        else if (field.status.isFailed())
            showPost(post, false);
    }
}

std::array<std::vector<int>, exotic::GridLines> ExoticGrid::markedPosts() const
{
    std::array<std::vector<int>, exotic::GridLines> posts;
    for (int k = 0; k < exotic::GridBoxes; ++k) {
        if (isMarked(k)) posts[static_cast<size_t>(exotic::lineOfBox(k) - 1)].push_back(exotic::postOfBox(k));
    }
    return posts;
}

QLabel* exoticCaption(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    QLabel* l = ui::makeLabel(parent, name, text, geometry);
    l->setFrameShape(QFrame::Box);
    return l;
}

ui::TextCell* lockedBox(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                        const QString& tooltip)
{
    ui::TextCell* box = ui::makeTextCell(parent, name, text, geometry, tooltip);
    box->setLocked(true);
    return box;
}

ui::TextCell* buttonBox(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                        const QString& tooltip)
{
    ui::TextCell* box = lockedBox(parent, name, text, geometry, tooltip);
    box->setClickKeys(ui::TextCell::ClickKeys::EnterOrSpace);
    return box;
}

void nameByText(ui::TextCell* box, const QString& prefix)
{
    // The accessible name is the prefix plus the trimmed text, so " Clear Bet Amount" is announced
    // as "Clear Bet Amount".
    const auto name = [box, prefix](const QString& text) { ui::nameFor(box, prefix + text.trimmed()); };
    name(box->text());
    // Because this is connected to textChanged, every later change of the box's text renames it.
    QObject::connect(box, &QLineEdit::textChanged, box, name);
}

BetTypeButtons makeBetTypeButtons(QWidget* parent, QPoint at)
{
    int i = 0;
    // Each call takes the next slot and advances i: button n (counting from 0) sits at at.x + n x
    // 76 and is 72 wide by 44 high, leaving a 4-pixel gap.
    const auto button = [&](const char* name, const QString& text, const QString& tip) {
        QPushButton* b = ui::makeButton(parent, QString::fromLatin1(name), text,
                                        QRect(at.x() + i * BetTypeButtonStep, at.y(), BetTypeButtonStep - 4, 44), tip);
        ++i;
        return b;
    };
    BetTypeButtons b;
    b.exacta = button("cmdexacta", QStringLiteral("EXACTA"),
                      QStringLiteral("Select post numbers on lines 1 and 2 to come in first and second in this race"));
    b.quinela = button("cmdquinela", QStringLiteral("QUINELA"),
                       QStringLiteral("Select post numbers on lines 1 and 2 to come in first and second in any "
                                      "combination for this race"));
    b.trifecta = button("cmdtrifecta", QStringLiteral("TRIFECTA"),
                        QStringLiteral("Select post numbers on lines 1, 2, and 3 to come in first, second, and third "
                                       "in this race"));
    // The newline splits the caption over two lines of the button.
    b.dailyDouble = button("cmddouble", QStringLiteral("DAILY \nDOUBLE"),
                           QStringLiteral("Select post numbers on lines 1 and 2 to come in first in 2 consecutive races"));
    b.pick3 = button("cmdpick3", QStringLiteral("PICK  \nTHREE"),
                     QStringLiteral("Select post numbers on lines 1,2, and 3 to come in first in three consecutive races"));
    return b;
}

}  // namespace qv
