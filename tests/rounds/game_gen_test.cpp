// The whole game's board, drawn once per game, under its uniqueness rules.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "platform/headless/headless_display.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"
#include "rounds/cat.h"
#include "rounds/game_gen.h"
#include "support/sim.h"

namespace zv {
namespace {

// A set drops repeats, so it is as large as the range only if no value occurs twice. An empty
// range counts as distinct.
template <class Range>
bool distinct(const Range& r) {
    std::set<int> s(r.begin(), r.end());
    return s.size() == std::size_t(std::distance(r.begin(), r.end()));
}

// The checks inside the loop are ASSERTs, so the test stops at the first bad board and names its
// seed instead of reporting thousands.
TEST(GameGen, every_uniqueness_rule_holds_over_ten_thousand_seeds) {
    test::SimOptions o;
    o.game_screens = false;
    test::Sim sim(o);
    sim.start();
    _cat* b = sim.world().create<_cat>(0, 0);  // runs game_gen once
    // Eight entries so that themes 1 to 7 can be used as the index directly; entry 0 stays unused.
    std::array<int, 8> theme_in_cat1{};
    for (std::uint64_t seed = 1; seed <= 10000; ++seed) {
        // Each board then depends on its seed alone, so a reported seed reproduces the failure
        // without the ones before it.
        sim.world().random().reseed(seed);
        game_gen(sim.world(), *b);
        ASSERT_TRUE(distinct(b->cat1)) << seed;
        ASSERT_TRUE(distinct(b->catt1)) << seed;
        ASSERT_TRUE(distinct(b->cat2)) << seed;
        ASSERT_EQ(b->catt2, b->catt1) << seed;
        std::set<int> board_songs;
        for (int row = 0; row < 4; ++row) {
            // A row must change its theme between rounds one and two.
            ASSERT_NE(b->cat2[row], b->cat1[row]) << seed;
            std::array<int, 4> s1, s2, p1;
            for (int c = 0; c < 4; ++c) {
                // Songs and prices are stored by column, then row, so a row has to be gathered
                // across the columns before it can be tested for repeats.
                s1[c] = b->songs1[c][row];
                s2[c] = b->songs2[c][row];
                p1[c] = b->price1[c][row];
                // Six prices are possible, 40 to 90 in tens, and the four in a row must all
                // differ.
                ASSERT_TRUE(p1[c] % 10 == 0 && p1[c] >= 40 && p1[c] <= 90) << seed;
                ASSERT_EQ(b->price2[c][row], 50);
                ASSERT_EQ(b->solved1[c][row] + b->solved2[c][row], 0);
            }
            ASSERT_TRUE(distinct(s1) && distinct(s2) && distinct(p1)) << seed;
        }
        for (const auto& col : b->songs1) board_songs.insert(col.begin(), col.end());
        // No round two song may occur anywhere in round one, not merely in the same row.
        for (const auto& col : b->songs2)
            for (int s : col)
                for (const auto& c1 : b->songs1)
                    ASSERT_EQ(std::count(c1.begin(), c1.end(), s), 0) << seed;
        for (const auto& col : b->songs2) board_songs.insert(col.begin(), col.end());
        ASSERT_TRUE(distinct(std::array<int, 5>{b->cat3[0], b->cat3[1], b->cat3[2], b->cat3[3],
                                                b->cat3[4]}))
            << seed;
        ASSERT_TRUE(distinct(b->songs3)) << seed;
        // The songs of songs3 must be new to the players, so they are compared with both earlier
        // rounds together.
        for (int s : b->songs3) ASSERT_EQ(board_songs.count(s), 0u) << seed;
        for (int t : b->cat1) {
            ASSERT_TRUE(t >= 1 && t <= 7);
            ++theme_in_cat1[std::size_t(t)];
        }
    }
    // A clash is never resolved to the soundtrack theme, so it comes up less.
    for (int t = 1; t <= 6; ++t) EXPECT_LT(theme_in_cat1[7], theme_in_cat1[std::size_t(t)]) << t;
    // Less often must not become never: the soundtrack theme still has to be drawn at times.
    EXPECT_GT(theme_in_cat1[7], 0);
}

}  // namespace
}  // namespace zv
