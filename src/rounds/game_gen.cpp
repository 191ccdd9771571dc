/*
 * Fills a board with random values and then repairs the clashes in order of dependence: round one
 * first, round two against round one, and the last song list against both. Each value is compared
 * only with ones already settled, so no pass has to go back. All draws come from the world's one
 * generator, so adding, removing or reordering any of them changes every later value.
 */
#include "rounds/game_gen.h"

#include <algorithm>

#include "platform/world.h"
#include "rounds/cat.h"

namespace zv {
namespace {

// Re-draws `value` for as long as it equals one of `taken`. Themes are
// re-drawn from 1..6 only, so the soundtrack theme stays only where its
// first draw caused no clash.
template <class Taken>
void settle(Random& rnd, int& value, int lo, int hi, const Taken& taken) {
    while (taken(value)) value = rnd.irandom_range(lo, hi);
}

}  // namespace

void game_gen(World& world, _cat& b) {
    Random& rnd = world.random();
    // First draws, in this order.
    for (std::size_t i = 0; i < 4; ++i) {
        b.cat1[i] = rnd.irandom_range(1, 7);
        b.cat2[i] = rnd.irandom_range(1, 7);
        b.catt1[i] = rnd.irandom_range(0, 5);
        b.catt2[i] = rnd.irandom_range(0, 5);
        for (std::size_t j = 0; j < 4; ++j) {
            b.songs1[i][j] = rnd.irandom_range(1, 101);
            b.songs2[i][j] = rnd.irandom_range(1, 101);
            b.solved1[i][j] = 0;
            b.solved2[i][j] = 0;
            b.price1[i][j] = 10 * rnd.irandom_range(4, 9);
            b.price2[i][j] = 50;
        }
    }
    for (std::size_t i = 0; i < 13; ++i) {
        b.songs3[i] = rnd.irandom_range(1, 101);
        b.cat3[i] = rnd.irandom_range(1, 7);
    }

    // Looks only at the first count entries, so a value is never compared with itself.
    auto among = [](const auto& list, std::size_t count, int v) {
        return std::find(list.begin(), list.begin() + std::ptrdiff_t(count), v) !=
               list.begin() + std::ptrdiff_t(count);
    };

    for (std::size_t i = 1; i < 4; ++i)
        settle(rnd, b.cat1[i], 1, 6, [&](int v) { return among(b.cat1, i, v); });
    for (std::size_t i = 1; i < 4; ++i)
        settle(rnd, b.catt1[i], 0, 5, [&](int v) { return among(b.catt1, i, v); });
    // Songs and prices: columns against the earlier columns of the same row.
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t col = 1; col < 4; ++col)
            settle(rnd, b.songs1[col][row], 1, 101, [&](int v) {
                // Only the same row is searched, so one song may stand in two rows.
                for (std::size_t c = 0; c < col; ++c)
                    if (b.songs1[c][row] == v) return true;
                return false;
            });
    // Prices differ within a row. Six values, 40 to 90 in tens, serve four columns, so a free one
    // always exists and the loop can end.
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t col = 1; col < 4; ++col)
            while ([&] {
                for (std::size_t c = 0; c < col; ++c)
                    if (b.price1[c][row] == b.price1[col][row]) return true;
                return false;
            }())
                b.price1[col][row] = 10 * rnd.irandom_range(4, 9);
    // Starts at 0 because even the first entry must differ from round one's theme in the same row.
    // At most four of the six values are barred.
    for (std::size_t i = 0; i < 4; ++i)
        settle(rnd, b.cat2[i], 1, 6, [&](int v) { return among(b.cat2, i, v) || b.cat1[i] == v; });
    // Replaces the variants drawn above, though those draws have already moved the generator on.
    b.catt2 = b.catt1;
    auto in_songs1 = [&](int v) {
        for (const auto& column : b.songs1)
            if (std::find(column.begin(), column.end(), v) != column.end()) return true;
        return false;
    };
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t col = 0; col < 4; ++col)
            settle(rnd, b.songs2[col][row], 1, 101, [&](int v) {
                for (std::size_t c = 0; c < col; ++c)
                    if (b.songs2[c][row] == v) return true;
                return in_songs1(v);
            });
    // Only the first five themes are made distinct; the other eight keep their first draw and may
    // repeat.
    for (std::size_t i = 1; i < 5; ++i)
        settle(rnd, b.cat3[i], 1, 6, [&](int v) { return among(b.cat3, i, v); });
    auto in_songs2 = [&](int v) {
        for (const auto& column : b.songs2)
            if (std::find(column.begin(), column.end(), v) != column.end()) return true;
        return false;
    };
    // At most 12 + 16 + 16 = 44 of the 101 songs are barred, so a free one is always left.
    for (std::size_t i = 0; i < 13; ++i)
        settle(rnd, b.songs3[i], 1, 101,
               [&](int v) { return among(b.songs3, i, v) || in_songs1(v) || in_songs2(v); });
}

}  // namespace zv
