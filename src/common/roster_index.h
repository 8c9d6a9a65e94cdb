#pragma once
// Which roster entry names a bettor number: the first entry holding it (an
// entry whose number is no number names nobody). Built once for a list or a
// settlement, so thousands of records are not each walked against the
// roster.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/records.h"

namespace qv {

class RosterIndex {
public:
    // The entries are not copied: they must outlive the index.
    explicit RosterIndex(const std::vector<BettorRecord>& roster);

    // The first entry holding the number, or nullptr.
    const BettorRecord* find(double number) const;
    // Its position in the roster, none for a number on no entry.
    std::optional<std::size_t> position(double number) const;

private:
    const std::vector<BettorRecord>& roster_;
    std::unordered_map<double, std::size_t> first_;
};

}  // namespace qv
