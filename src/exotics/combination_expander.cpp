/*
 * Expands an exotic bet composition into its single combinations. expandBet cleans the lines of
 * chosen posts, checks the boxing, and runs a Collector over each order of lines that the boxing
 * allows. The Collector skips a combination that repeats a post, where the type forbids it, and a
 * combination it has already taken. Each new one becomes a record, a preview line and an addition
 * to the total, until MaxCombinations stops it with LimitExceeded.
 */
#include "exotics/combination_expander.h"

#include <QSet>
#include <algorithm>

#include "common/numbers.h"

namespace qv {

namespace {

const QString MoneyPicture = QStringLiteral("$#,##0.00");

bool isThreePostType(const QString& type)
{
    return type == ExoticBetType::Trifecta || type == ExoticBetType::Pick3;
}

bool forbidsRepeatedPost(const QString& type)
{
    return type == ExoticBetType::Exacta || type == ExoticBetType::Quinela
        || type == ExoticBetType::Trifecta;
}

// Each post gets a leading space and the posts are joined by commas, so posts {3, 5} end the line
// as " 3, 5".
QString previewLine(const QString& type, double amount, const std::vector<int>& posts)
{
    QStringList shown;
    for (int post : posts)
        shown << QLatin1Char(' ') + QString::number(post);
    return type + QLatin1Char(' ') + formatPicture(amount, MoneyPicture) + QLatin1Char(' ')
        + shown.join(QLatin1Char(','));
}

// Collects the combinations of one run; stops taking them at the limit.
class Collector {
public:
    Collector(const BetComposition& c, BetExpansion& out) : c_(c), out_(out) {}

    // Only take sets LimitExceeded, and walk checks this before each post, so the limit ends every
    // remaining block at once.
    bool full() const { return out_.outcome == ExpansionOutcome::LimitExceeded; }

    // Every combination of the given lines in order: the first line gives the
    // first post and runs outermost, the last line runs innermost.
    void block(std::initializer_list<const std::vector<int>*> order)
    {
        std::vector<const std::vector<int>*> ls(order);
        std::vector<int> posts(ls.size());
        walk(ls, 0, posts);
    }

private:
    void walk(const std::vector<const std::vector<int>*>& ls, size_t depth, std::vector<int>& posts)
    {
        if (depth == ls.size()) {
            take(posts);
            return;
        }
        for (int post : *ls[depth]) {
            if (full())
                return;
            posts[depth] = post;
            walk(ls, depth + 1, posts);
        }
    }

    void take(const std::vector<int>& posts)
    {
        // A two- or three-post combination using one post twice, such as 4-4, is dropped for these
        // types; other types keep it.
        if (forbidsRepeatedPost(c_.type)) {
            for (size_t i = 0; i < posts.size(); ++i)
                for (size_t j = i + 1; j < posts.size(); ++j)
                    if (posts[i] == posts[j])
                        return;
        }
        const QString line = previewLine(c_.type, c_.amount, posts);
        // The preview text is the duplicate key. If lines a and b both hold {1, 2} and are boxed,
        // block(b, a) yields 1-2 and 2-1 again, and these are not added twice.
        if (seen_.contains(line))
            return;
        // The limit counts only distinct, allowed combinations. The first one past MaxCombinations
        // is not added, and those already collected stay.
        if (out_.combinations.size() >= static_cast<size_t>(MaxCombinations)) {
            out_.outcome = ExpansionOutcome::LimitExceeded;
            return;
        }
        seen_.insert(line);
        MultibetRecord r;
        r.first = posts[0];
        r.second = posts[1];
        // Two-post bets store 0 as the third post.
        r.third = posts.size() > 2 ? posts[2] : 0;
        r.type = c_.type;
        r.amount = c_.amount;
        r.bettor = c_.bettor;
        out_.combinations.push_back(r);
        out_.lines << line;
        out_.total += c_.amount;
    }

    const BetComposition& c_;
    BetExpansion& out_;
    QSet<QString> seen_;
};

}  // namespace

QString expansionMessage(ExpansionOutcome outcome)
{
    switch (outcome) {
    case ExpansionOutcome::Done: return {};
    case ExpansionOutcome::NoBetType: return QStringLiteral("Must select bet type");
    case ExpansionOutcome::OneLineBoxed: return QStringLiteral("Must box at least 2 lines");
    case ExpansionOutcome::LimitExceeded: return QStringLiteral("400 bet maximum exceeded");
    }
    return {};
}

QString BetExpansion::totalText() const
{
    return formatPicture(total, MoneyPicture);
}

BetExpansion expandBet(const BetComposition& composition)
{
    BetExpansion out;
    if (composition.type.isEmpty()) {
        out.outcome = ExpansionOutcome::NoBetType;
        return out;
    }
    const bool threePost = isThreePostType(composition.type);

    std::array<std::vector<int>, 3> sel = composition.lines;
    for (auto& l : sel) {
        // Sorting and then removing duplicates means a post chosen twice on a line gives one
        // combination, and each line runs in ascending post order.
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    }
    std::array<bool, 3> box = composition.boxed;
    // Two-post types ignore the third line and its box.
    if (!threePost) {
        sel[2].clear();
        box[2] = false;
    }
    // Only exactly one boxed line is refused; none, two or three boxed lines go on.
    if (std::count(box.begin(), box.end(), true) == 1) {
        out.outcome = ExpansionOutcome::OneLineBoxed;
        return out;
    }
    // With no third post there is no combination, and the result is returned untouched.
    if (threePost && sel[2].empty())
        return out;

    const auto* a = &sel[0];
    const auto* b = &sel[1];
    const auto* c = &sel[2];
    Collector collect(composition, out);
    if (!threePost) {
        collect.block({a, b});
        if (box[0] && box[1])
            collect.block({b, a});
        return out;
    }
    collect.block({a, b, c});
    // With all three boxed, this block and the three pair swaps below give all six orders: abc,
    // cab, bca, bac, cba, acb.
    if (box[0] && box[1] && box[2]) {
        collect.block({c, a, b});
        collect.block({b, c, a});
    }
    if (box[0] && box[1])
        collect.block({b, a, c});
    if (box[0] && box[2])
        collect.block({c, b, a});
    if (box[1] && box[2])
        collect.block({a, c, b});
    return out;
}

}  // namespace qv
