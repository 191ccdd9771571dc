/*
 * Keeps entries_ at exactly ten values in descending order; insertion relies on the order and
 * lookup by rank on the length.
 */
#include "state/records_table.h"

#include <algorithm>

namespace zv {

void RecordsTable::clear() {
    entries_.assign(kRanks, Entry{" ", 0.0});
}

void RecordsTable::add(const std::string& name, double value) {
    // Insert after every equal value, so the order among equals is stable.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return value > e.value; });
    // A value that beats none has at == end(), so it lands eleventh and the resize cuts it off
    // again; an accepted value pushes out the old tenth.
    entries_.insert(at, Entry{name, value});
    entries_.resize(kRanks);
}

void RecordsTable::assign(const std::array<double, kRanks>& values) {
    entries_.clear();
    for (double v : values) entries_.push_back(Entry{" ", v});
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.value > b.value; });
}

std::array<double, RecordsTable::kRanks> RecordsTable::values() const {
    std::array<double, kRanks> v{};
    for (int i = 0; i < kRanks; ++i) v[std::size_t(i)] = entries_[std::size_t(i)].value;
    return v;
}

}  // namespace zv
