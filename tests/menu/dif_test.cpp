// The difficulty choice: the cards, their info cards, the start band and
// the back-out.
#include <gtest/gtest.h>

#include "menu/dif.h"
#include "menu/dif_info.h"
#include "menu/menu_support.h"
#include "menu/message.h"

namespace zv {
namespace {

// Tests index cards() by frame, 0 to 2 from top to bottom, and infos() from oldest to newest. Both
// lists are fetched anew on each call, because cards and info cards disappear during a test and a
// kept pointer would go stale.
class Dif : public ::testing::Test {
protected:
    // The cards stand at full size: frame 51, ten frames after they came.
    void SetUp() override {
        m.until_idle();
        m.choose(0);
        m.sim.step(11);
        // Drops the sounds of the way here, so that each test compares only the ones it causes
        // itself.
        m.sim.take_sounds();
    }
    std::vector<_dif*> cards() { return m.sim.world().all<_dif>(); }
    std::vector<_dif_info*> infos() { return m.sim.world().all<_dif_info>(); }
    // Presses the middle of card i wherever it stands now, and runs that frame.
    void press_card(int i) {
        // The position is read at the moment of the press because the cards glide left after a
        // choice; a fixed x of 640 would then miss them.
        _dif* c = cards()[std::size_t(i)];
        m.sim.press(c->x, c->y);
        m.sim.step(1);
    }
    test::MenuSim m;
};

TEST(DifPopIn, a_card_grows_to_exactly_full_size_in_ten_frames) {
    test::MenuSim m;
    m.until_idle();
    m.choose(0);
    m.sim.step(9);  // the cards came on the frame after the press
    EXPECT_NEAR(m.sim.find<_dif>()->sc, 0.9, 1e-9);
    m.sim.step(1);
    // Exact equality is deliberate: ten additions of 0.1 in doubles end just short of 1, so the
    // growth has to finish on 1.0 itself. The five extra frames show that it also stops there.
    EXPECT_EQ(m.sim.find<_dif>()->sc, 1.0);
    m.sim.step(5);
    EXPECT_EQ(m.sim.find<_dif>()->sc, 1.0);
}

TEST_F(Dif, a_chosen_card_sets_dif_brings_its_info_card_and_everything_glides_left) {
    press_card(1);
    // dif counts from 1 and frame from 0, so the middle card, index 1, gives dif 2 and an info
    // card with frame 1.
    EXPECT_EQ(m.sim.state().dif, 2);
    EXPECT_EQ(m.sim.take_sounds(), (std::vector<std::string>{"sClick", "sClick"}))
        << "the card's click and the info card's";
    ASSERT_EQ(infos().size(), 1u);
    _dif_info* info = infos()[0];
    EXPECT_EQ(info->frame, 1);
    EXPECT_EQ(info->x, 580);
    EXPECT_EQ(cards()[1]->active, 1);
    m.sim.step(30);
    for (_dif* c : cards()) EXPECT_NEAR(c->x, _dif::kChosenX, 0.1);
    EXPECT_EQ(cards()[0]->opacity, 0.5);
    EXPECT_EQ(cards()[1]->opacity, 1.0);
    EXPECT_TRUE(info->settled());
    EXPECT_NEAR(info->y, 50, 0.1);
    EXPECT_EQ(info->dim, 0.5);
}

TEST_F(Dif, the_info_card_drops_from_above_and_settles_within_fifteen_frames) {
    press_card(0);
    _dif_info* info = infos()[0];
    // Its first step already ran: from minus its height a quarter of the way down.
    EXPECT_DOUBLE_EQ(info->y, -540 + (50 + 540) / 4.0);
    // press_card already ran the info card's first step, so 13 more make 14; the next one settles
    // it. Other tests wait 20 frames when they need a settled card and 4 when they need an
    // unsettled one.
    m.sim.step(13);  // 14 frames in
    EXPECT_FALSE(info->settled());
    m.sim.step(1);
    EXPECT_TRUE(info->settled());
}

TEST_F(Dif, the_last_chosen_card_sets_dif_and_the_settled_info_card_flies_away) {
    press_card(0);
    EXPECT_EQ(m.sim.state().dif, 1);
    // The wait matters: only a settled info card is sent away by the next choice. Pressed earlier,
    // the old card would stay beside the new one.
    m.sim.step(20);
    _dif_info* first = infos()[0];
    press_card(2);
    EXPECT_EQ(m.sim.state().dif, 3);
    EXPECT_TRUE(first->leaving);
    EXPECT_EQ(cards()[0]->active, 0);
    EXPECT_EQ(cards()[2]->active, 1);
    ASSERT_EQ(infos().size(), 2u);
    const double y = first->y;
    m.sim.step(5);
    EXPECT_LT(first->y, y) << "it flies up";
    EXPECT_LT(first->alpha, 1);
    // From here on first must not be read, since its card goes away during these frames; the list
    // is asked instead.
    m.sim.step(40);
    ASSERT_EQ(infos().size(), 1u) << "gone once above the screen";
    EXPECT_EQ(infos()[0]->frame, 2);
}

TEST_F(Dif, a_second_card_before_the_info_card_settles_leaves_two_and_locks_the_cards) {
    press_card(0);
    m.sim.step(4);
    press_card(1);
    EXPECT_EQ(m.sim.state().dif, 2);
    ASSERT_EQ(infos().size(), 2u);
    EXPECT_FALSE(infos()[0]->leaving) << "the first was not yet settled";
    // By now both info cards have had time to settle, so it is the presence of two, not an
    // unfinished drop, that makes the third card refuse the press.
    m.sim.step(30);
    press_card(2);
    EXPECT_EQ(m.sim.state().dif, 2);
    EXPECT_EQ(cards()[2]->active, 0);
    EXPECT_EQ(infos().size(), 2u);
}

TEST_F(Dif, a_press_on_the_active_card_or_below_620_before_a_choice_does_nothing) {
    // Before a choice the start band is dead: no card gets done, and no sound is played.
    m.sim.press(640, 700);
    m.sim.step(1);
    for (_dif* c : cards()) EXPECT_EQ(c->done, 0);
    EXPECT_TRUE(m.sim.take_sounds().empty());
    press_card(1);
    m.sim.take_sounds();
    press_card(1);
    EXPECT_TRUE(m.sim.take_sounds().empty());
    EXPECT_EQ(infos().size(), 1u);
}

TEST_F(Dif, the_start_band_clears_the_game_fields_only_when_the_game_starts) {
    // s refers to the live state and follows it into the game screen, while chosen below is a copy
    // taken before the start. Each field gets a nonzero value so that clearing it shows.
    GameState& s = m.sim.state();
    s.points = {5, 6, 7};
    s.score3 = {1, 2};
    s.cur_round = 4;
    s.sc = {3, 4};
    s.mp = 1;
    s.lose = 1;
    s.adtimer = 123;
    press_card(0);
    m.sim.step(20);
    const GameState chosen = s;
    EXPECT_EQ(chosen.points, (std::array<double, 3>{5, 6, 7})) << "choosing clears nothing";
    m.sim.take_sounds();
    m.sim.press(100, 621);
    m.sim.step(1);
    EXPECT_EQ(cards()[0]->done, 1);
    EXPECT_EQ(m.sim.take_sounds(), std::vector<std::string>{"sCassette"});
    EXPECT_GE(m.sim.audio().stop_all_count(), 1);
    m.sim.step(39);  // 40 frames of fade: not yet past 1
    EXPECT_EQ(m.sim.world().screen(), Screen::menu);
    // The old scores survive the whole fade; they are cleared only when the game screen comes on
    // the next frame.
    EXPECT_EQ(s.points, chosen.points);
    m.sim.step(1);
    EXPECT_EQ(m.sim.world().screen(), Screen::game);
    // Built from the copy, so whatever is not listed here, such as dif and adtimer, must come
    // through unchanged.
    GameState want = chosen;
    want.points = {0, 0, 0};
    want.score3 = {0, 0};
    want.cur_round = 1;
    want.sc = {0, 0};
    want.mp = 0;
    want.lose = 0;
    want.pl = {left_face_for(1), right_face_for(1)};  // set by the game screen's controller
    EXPECT_EQ(s, want) << "dif and everything else as they were";
    EXPECT_EQ(s.dif, 1);
}

TEST_F(Dif, a_press_on_the_band_at_y_620_is_not_below_it) {
    // A card has to be chosen first, otherwise the band would ignore the press whatever its y and
    // the bound would go untested.
    press_card(2);
    m.sim.press(640, 620);
    m.sim.step(1);
    EXPECT_EQ(cards()[2]->done, 0);
}

TEST_F(Dif, the_back_key_sends_cards_and_info_cards_away_and_the_menu_is_idle_after) {
    press_card(1);
    m.sim.step(5);
    m.sim.back();
    m.sim.step(1);
    // The two kinds leave by opposite sides: negative xx takes the cards left, positive xx takes
    // the info card right.
    for (_dif* c : cards()) EXPECT_LT(c->xx, 0);
    EXPECT_GT(infos()[0]->xx, 0);
    m.sim.step(13);  // 14 frames since the back key
    EXPECT_EQ(cards().size(), 3u);
    m.sim.step(1);
    EXPECT_TRUE(cards().empty());
    EXPECT_TRUE(infos().empty());
    // The menu still holds the option on the frame the last card goes and turns idle one frame
    // later.
    EXPECT_EQ(m.menu().opt, 0);
    m.sim.step(1);
    EXPECT_EQ(m.menu().opt, -1);
    EXPECT_EQ(m.sim.state().dif, 2) << "the choice stays, nothing else changed";
}

TEST_F(Dif, cards_take_no_press_while_backing_out) {
    m.sim.back();
    m.sim.step(1);
    press_card(0);
    EXPECT_TRUE(infos().empty());
    // 3 is the value from before any choice; card 0 would have set 1.
    EXPECT_EQ(m.sim.state().dif, 3);
}

TEST_F(Dif, the_back_key_after_the_start_band_is_ignored_and_the_game_starts) {
    press_card(1);
    m.sim.press(640, 700);
    m.sim.step(1);
    m.sim.back();
    m.sim.step(1);
    for (_dif* c : cards()) EXPECT_EQ(c->xx, 0);
    // The fade needs 41 frames from the press, so 45 more are enough, provided the back key has
    // not interrupted it.
    m.sim.step(45);
    EXPECT_EQ(m.sim.world().screen(), Screen::game);
}

}  // namespace
}  // namespace zv
