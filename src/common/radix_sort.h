#pragma once

#include <QtGlobal>

#include <array>
#include <type_traits>
#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

// Sorts items by their whole-number member `key`, keeping the order of
// equal keys: a radix sort over the key's eight bytes, in time that grows
// with the count. A byte that all keys share is passed over.
template <class Keyed>
void stableSortByKey(std::vector<Keyed>& keyed)
{
    static_assert(std::is_same_v<decltype(Keyed::key), quint64>);
    if (keyed.size() < 2) return;
    constexpr int Bytes = 8;
    std::array<std::array<size_t, 256>, Bytes> counts{};
    for (const Keyed& k : keyed) {
        for (int b = 0; b < Bytes; ++b) ++counts[size_t(b)][(k.key >> (8 * b)) & 0xFF];
    }
    std::vector<Keyed> moved(keyed.size());
    for (int b = 0; b < Bytes; ++b) {
        std::array<size_t, 256>& count = counts[size_t(b)];
        if (count[(keyed.front().key >> (8 * b)) & 0xFF] == keyed.size()) continue;
        size_t at = 0;
        for (size_t& c : count) at += std::exchange(c, at);
        for (const Keyed& k : keyed) moved[count[(k.key >> (8 * b)) & 0xFF]++] = k;
        keyed.swap(moved);
    }
}

// Puts the items in this order where they stand: order[i] is the position
// of the item that goes to place i, each position once. Each cycle of the
// order is followed once, every item moved straight to its place (a place
// done is marked as its own source). Nothing here can fail: the items only
// move.
template <class T>
void putInOrder(std::vector<T>& items, std::vector<size_t> order)
{
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        T first = std::move(items[start]);
        size_t place = start;
        for (size_t from = order[place]; from != start; from = order[place]) {
            items[place] = std::move(items[from]);
            order[place] = place;
            place = from;
        }
        items[place] = std::move(first);
        order[place] = place;
    }
}

}  // namespace qv
