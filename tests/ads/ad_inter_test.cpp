// The pacing of interstitials: the advert check of the check points and the
// duel-end advert, against the scripted advert service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_inter.h"
#include "support/sim.h"

namespace zv {
namespace {

using Calls = std::vector<std::string>;

// Counts whole lines equal to "fail!". The log keeps growing, so tests compare this count before
// and after a call, or expect a total for the whole run.
int fails(const std::vector<std::string>& log) {
    return int(std::count(log.begin(), log.end(), "fail!"));
}

// Each test gets a fresh Sim that already has an interstitial ready. The call list is emptied
// last, so the exact lists expected below hold only what the test itself caused, not the setup's
// init and load calls.
class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        sim.step(2);  // the glue has set the service up and an interstitial is ready
        ASSERT_TRUE(sim.adverts().interstitial_ready());
        sim.adverts().clear_calls();
    }
    test::Sim sim;
};

// Zero is in the list because the counter must be below zero for a check to pass: at exactly 0 it
// still fails.
TEST_F(Pacing, a_check_while_the_counter_has_not_run_out_logs_fail_and_changes_nothing) {
    for (double adtimer : {3500.0, 1.0, 0.0}) {
        sim.state().adtimer = adtimer;
        // A full copy of the state; the defaulted == compares every field, so a change to any of
        // them by a failed check is caught.
        const GameState before = sim.state();
        const int logged = fails(sim.log());
        ad_inter(sim.world());
        EXPECT_EQ(fails(sim.log()), logged + 1) << "adtimer " << adtimer;
        EXPECT_EQ(sim.state(), before) << "adtimer " << adtimer;
    }
    EXPECT_EQ(sim.adverts().calls(), Calls{}) << "a failed check does not ask the service anything";
}

// The passing check puts the old adwait, 6000, into adtimer and only then grows adwait to 6000 *
// 1.2 = 7200. The second check therefore finds a positive counter and must leave both numbers
// alone.
TEST_F(Pacing, the_first_of_two_close_checks_shows_and_rearms_the_second_logs_fail) {
    sim.state().adtimer = -1;
    ad_inter(sim.world());
    EXPECT_EQ(sim.adverts().calls(), (Calls{"ready", "show DefaultInterstitial", "load"}));
    EXPECT_EQ(sim.adverts().shown(), 1);
    EXPECT_EQ(sim.state().adtimer, 6000);
    EXPECT_DOUBLE_EQ(sim.state().adwait, 7200);
    EXPECT_EQ(fails(sim.log()), 0);

    sim.step(2);  // the counter is lowered only by the game screen; here it stays re-armed
    sim.adverts().clear_calls();
    ad_inter(sim.world());
    EXPECT_EQ(fails(sim.log()), 1);
    EXPECT_EQ(sim.state().adtimer, 6000);
    EXPECT_DOUBLE_EQ(sim.state().adwait, 7200);
    EXPECT_EQ(sim.adverts().calls(), Calls{});
}

TEST_F(Pacing, intervals_grow_by_a_fifth_after_every_advert) {
    // From the start value 6000, each factor of 1.2 gives 7200, then 8640, then 10368. The counter
    // is forced below zero before each check because the one before has just re-armed it.
    const std::vector<double> waits{7200, 8640, 10368};
    for (double wait : waits) {
        sim.state().adtimer = -1;
        ad_inter(sim.world());
        EXPECT_DOUBLE_EQ(sim.state().adwait, wait);
    }
}

TEST_F(Pacing, a_check_with_nothing_ready_still_rearms_and_asks_for_a_load) {
    // Set before the first check, because that check also asks for the next load, and this load
    // has to fail for the service to be left with nothing ready.
    sim.adverts().fail_loads = true;
    sim.state().adtimer = -1;
    ad_inter(sim.world());  // uses up the ready one
    sim.step(3);
    ASSERT_FALSE(sim.adverts().interstitial_ready());
    sim.adverts().clear_calls();
    sim.state().adtimer = -5;
    ad_inter(sim.world());
    // No show call is expected between the two: readiness is asked first. Pacing moves on all the
    // same, from 6000/7200 after the first check to 7200/8640 after this one, while the shown
    // count stays at 1.
    EXPECT_EQ(sim.adverts().calls(), (Calls{"ready", "load"}));
    EXPECT_EQ(sim.state().adtimer, 7200);
    EXPECT_DOUBLE_EQ(sim.state().adwait, 8640);
    EXPECT_EQ(sim.adverts().shown(), 1);
}

TEST_F(Pacing, the_duel_end_shows_whatever_the_counter_and_grows_the_wait_by_half) {
    // A counter of 3400 would make the ordinary check fail, so a show here proves that the duel
    // end does not look at it. The wait grows from 6000 to 6000 * 1.5 = 9000.
    sim.state().adtimer = 3400;
    const std::size_t log_size = sim.log().size();
    ad_duel_end(sim.world());
    EXPECT_EQ(sim.adverts().calls(), (Calls{"ready", "show DefaultInterstitial", "load"}));
    EXPECT_EQ(sim.adverts().shown(), 1);
    EXPECT_EQ(sim.state().adtimer, 6000) << "set to adwait before it grows";
    EXPECT_DOUBLE_EQ(sim.state().adwait, 9000);
    EXPECT_EQ(sim.log().size(), log_size) << "no log line of its own";
}

TEST_F(Pacing, with_adverts_off_no_check_calls_the_service_and_the_duel_end_does_nothing) {
    sim.state().useads = 0;
    // With adverts on, the two negative values would let a check through; here each of the three
    // values must still log one fail, which makes the total of 3 below.
    for (double adtimer : {3500.0, -1.0, -100000.0}) {
        sim.state().adtimer = adtimer;
        const GameState before = sim.state();
        ad_inter(sim.world());
        ad_duel_end(sim.world());
        EXPECT_EQ(sim.state(), before) << "adtimer " << adtimer;
    }
    EXPECT_EQ(fails(sim.log()), 3) << "only the checks log, the duel end never does";
    EXPECT_EQ(sim.adverts().calls(), Calls{});
    EXPECT_EQ(sim.adverts().shown(), 0);
}

TEST_F(Pacing, a_restart_of_the_game_starts_the_pacing_afresh) {
    sim.state().adtimer = -1;
    ad_inter(sim.world());
    // By now adtimer is 7200 and adwait is 7200 * 1.5 = 10800, so finding the start values after
    // the restart shows that both were really reset.
    ad_duel_end(sim.world());
    sim.world().restart_game();
    sim.step(1);
    EXPECT_EQ(sim.state().adtimer, 3500);
    EXPECT_EQ(sim.state().adwait, 6000);
    EXPECT_EQ(sim.state().useads, 1);
}

}  // namespace
}  // namespace zv
