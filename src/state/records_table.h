// The ten best final scores, highest first. Names are kept because the table
// pairs each value with one, but the game only ever enters a single blank.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zv {

class RecordsTable {
public:
    static constexpr int kRanks = 10;

    RecordsTable() { clear(); }

    // Ten entries of value 0 under the blank name.
    void clear();
    // Replaces the ten values, sorted highest first, under the blank name.
    void assign(const std::array<double, kRanks>& values);
    // The value takes its rank among the eleven and the lowest is dropped; a
    // value not above rank 10 leaves the table as it is.
    void add(const std::string& name, double value);
    // rank 1..10
    double value(int rank) const { return entries_.at(std::size_t(rank - 1)).value; }
    std::array<double, kRanks> values() const;

private:
    struct Entry {
        std::string name;
        double value;
    };
    std::vector<Entry> entries_;
};

}  // namespace zv
