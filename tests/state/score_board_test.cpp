// The records board on the menu: it arrives, rests, and leaves on a press.
#include <gtest/gtest.h>

#include "menu/menu_support.h"
#include "state/score_board.h"

namespace zv {
namespace {

// Brings the menu to rest and opens the board before each test. The sounds made on the way are
// thrown away, so a test hears only what it causes itself.
class ScoreBoard : public ::testing::Test {
protected:
    void SetUp() override {
        m.until_idle();
        m.choose(2);  // the board comes at once and makes its first move
        m.sim.take_sounds();
    }
    _score_board* board() { return m.sim.find<_score_board>(); }
    test::MenuSim m;
};

// The first of the ten frames has passed in SetUp. At 40 a frame, eight steps take x from 1240 to
// 920, a little past the goal, and the next one sets it to 923 and ends the arrival.
TEST_F(ScoreBoard, arrives_in_ten_frames_at_x_923) {
    EXPECT_EQ(board()->x, 1240);
    m.sim.step(8);
    EXPECT_EQ(board()->x, 920);
    EXPECT_EQ(board()->phase, _score_board::Phase::arriving);
    m.sim.step(1);
    EXPECT_EQ(board()->x, 923);
    EXPECT_EQ(board()->phase, _score_board::Phase::resting);
    m.sim.step(5);
    EXPECT_EQ(board()->x, 923);
}

TEST_F(ScoreBoard, a_press_while_arriving_does_nothing) {
    m.sim.press(1000, 300);
    m.sim.step(1);
    EXPECT_TRUE(m.sim.take_sounds().empty());
    EXPECT_EQ(m.menu().opt, 2);
    // Reaching the resting phase shows that the early press was not kept and acted on later.
    m.sim.step(10);
    EXPECT_EQ(board()->phase, _score_board::Phase::resting);
}

TEST_F(ScoreBoard, a_press_anywhere_dismisses_the_resting_board_and_the_menu_goes_idle) {
    // The second point lies left of the board, so a press need not hit it. A fresh menu is used
    // for each point because the board is gone afterwards.
    for (const auto& [px, py] : {std::pair{1000.0, 300.0}, std::pair{100.0, 700.0}}) {
        test::MenuSim s;
        s.until_idle();
        s.choose(2);
        s.sim.step(15);
        s.sim.take_sounds();
        s.sim.press(px, py);
        s.sim.step(1);
        EXPECT_EQ(s.sim.take_sounds(), std::vector<std::string>{"sClick"});
        EXPECT_EQ(s.menu().opt, -1) << "at once";
        ASSERT_TRUE(s.sim.find<_score_board>());
        EXPECT_EQ(s.sim.find<_score_board>()->phase, _score_board::Phase::leaving);
        s.sim.step(9);
        EXPECT_FALSE(s.sim.find<_score_board>()) << "removed once past the right edge";
    }
}

TEST_F(ScoreBoard, draws_the_ten_values_as_whole_numbers_with_a_black_copy_behind) {
    // The values are assigned after the board has opened, so it must not rely on a copy taken when
    // it was created.
    m.sim.world().records().assign({300, 120, 45, 0, 0, 0, 0, 0, -7, -250});
    m.sim.step(12);
    std::vector<const DrawnText*> white, black;
    for (const DrawnText& t : m.sim.texts()) {
        if (t.font != "font_med") continue;
        (t.style.color == kWhite ? white : black).push_back(&t);
    }
    ASSERT_EQ(white.size(), 10u);
    ASSERT_EQ(black.size(), 10u);
    const char* want[] = {"300", "120", "45", "0", "0", "0", "0", "0", "-7", "-250"};
    // Both lists keep the order of drawing, so the same index pairs a value with its shadow. Rank
    // 1 stands at y 96 and rank 10 at y 582.
    for (int i = 1; i <= 10; ++i) {
        const DrawnText& w = *white[std::size_t(i - 1)];
        const DrawnText& b = *black[std::size_t(i - 1)];
        EXPECT_EQ(w.text, want[i - 1]);
        EXPECT_EQ(w.x, 923 + 81);
        EXPECT_EQ(w.y, 42 + 54 * i);
        EXPECT_EQ(w.style.halign, HAlign::left);
        EXPECT_EQ(b.text, w.text);
        EXPECT_EQ(b.x, w.x + 3);
        EXPECT_EQ(b.y, w.y + 3);
    }
}

}  // namespace
}  // namespace zv
