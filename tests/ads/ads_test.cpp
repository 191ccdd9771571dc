// The glue object `_ads`: it sets the advert service up once, lives through
// every screen and restart, logs every event and keeps an interstitial
// coming after failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_inter.h"
#include "ads/ads.h"
#include "support/sim.h"

namespace zv {
namespace {

using Calls = std::vector<std::string>;

// Matches a whole line, not a part of one, so the JSON texts expected below must agree in every
// character, key order included. nlohmann::json sorts object keys by default, which is why
// "placement" comes before "type".
bool logged(const test::Sim& sim, const std::string& line) {
    return std::find(sim.log().begin(), sim.log().end(), line) != sim.log().end();
}

// Both comparisons are exact. The log holds just the two setup lines at this point: the load has
// been asked for, but no event has reached the log before the first frame is stepped.
TEST(Ads, start_up_sets_the_service_up_before_the_menu_with_a_line_around_the_validation) {
    test::Sim sim;
    sim.start();
    EXPECT_EQ(sim.world().screen(), Screen::menu);
    ASSERT_NE(sim.find<_ads>(), nullptr);
    EXPECT_EQ(sim.adverts().calls(), (Calls{"init", "init_interstitials", "load", "validate"}));
    EXPECT_EQ(sim.log(), (std::vector<std::string>{"advert setup: checking",
                                                   "advert setup: scripted adverts: nothing to check"}));
}

TEST(Ads, the_glue_stays_through_screens_and_restarts_and_sets_up_only_once) {
    test::Sim sim;
    sim.step(1);
    // The address is kept so that the end of the test can tell the same surviving object from a
    // new one created by a later start-up. The restart of the game runs the start-up entry again,
    // which is where a second glue or a second init would come from.
    _ads* glue = sim.find<_ads>();
    sim.world().goto_screen(Screen::game);
    sim.step(1);
    sim.world().restart_screen();
    sim.step(1);
    sim.world().restart_game();
    sim.step(1);
    EXPECT_EQ(sim.world().screen(), Screen::menu);
    EXPECT_EQ(sim.world().count<_ads>(), 1);
    EXPECT_EQ(sim.find<_ads>(), glue);
    EXPECT_EQ(sim.adverts().count("init"), 1);
    EXPECT_EQ(sim.adverts().count("validate"), 1);
}

TEST(Ads, every_event_lands_in_the_log_as_json_between_frames) {
    test::Sim sim;
    sim.step(1);
    const AdvertEvent clicked =
        AdvertEvent::make(AdvertEventKind::interstitial_clicked, {{"placement", "DefaultInterstitial"}});
    sim.adverts().push(clicked);
    // Pushing only queues the event; it is handed over when the next frame is stepped.
    EXPECT_FALSE(logged(sim, clicked.data.dump())) << "not before the next frame";
    sim.step(1);
    EXPECT_TRUE(logged(sim, R"({"placement":"DefaultInterstitial","type":"interstitial_clicked"})"));
    // The setup's own events came the same way.
    EXPECT_TRUE(logged(sim, R"({"type":"interstitial_init_done"})"));
    EXPECT_TRUE(logged(sim, R"({"type":"interstitial_loaded"})"));
}

// The byte 0xFF never occurs in valid UTF-8, and a plain dump() of such a string throws. The
// expected bytes EF BF BD are U+FFFD, the replacement character, so one bad byte costs neither the
// log line nor the rest of its text.
TEST(Ads, an_event_with_broken_text_is_logged_with_the_bytes_replaced) {
    test::Sim sim;
    sim.step(1);
    sim.adverts().push(AdvertEvent::make(AdvertEventKind::other, {{"note", std::string("ab\xff")}}));
    sim.step(1);
    EXPECT_TRUE(logged(sim, "{\"note\":\"ab\xEF\xBF\xBD\",\"type\":\"other\"}"));
}

TEST(Ads, init_done_and_failed_loads_and_shows_ask_for_a_new_load_other_events_do_not) {
    struct Case {
        AdvertEventKind kind;
        int loads;
    };
    // Each kind is paired with the number of loads it must cause within one frame. A new event
    // kind that should lead to a load belongs here with a 1.
    const Case cases[] = {
        {AdvertEventKind::interstitial_init_done, 1},   {AdvertEventKind::interstitial_load_failed, 1},
        {AdvertEventKind::interstitial_show_failed, 1}, {AdvertEventKind::interstitial_loaded, 0},
        {AdvertEventKind::interstitial_opened, 0},      {AdvertEventKind::interstitial_clicked, 0},
        {AdvertEventKind::interstitial_closed, 0},      {AdvertEventKind::service_ready, 0},
        {AdvertEventKind::other, 0},
    };
    test::Sim sim;
    // Lets the setup's own events pass first; an init_done still waiting would add a load to the
    // first case.
    sim.step(2);
    sim.state().useads = 0;  // the glue answers the service whatever the game's flag says
    for (const Case& c : cases) {
        // Cleared per case so that loads do not add up. The answer to a load from one case may
        // arrive during the next, but it is a loaded event, which asks for nothing.
        sim.adverts().clear_calls();
        sim.adverts().push(AdvertEvent::make(c.kind));
        sim.step(1);
        EXPECT_EQ(sim.adverts().count("load"), c.loads) << advert_event_name(c.kind);
    }
}

TEST(Ads, failing_loads_are_asked_for_again_without_end) {
    test::Sim sim;
    // Set before the first frame, so even the load asked for during setup fails.
    sim.adverts().fail_loads = true;
    sim.step(10);
    EXPECT_FALSE(sim.adverts().interstitial_ready());
    // Each failure event leads to another load, about one round per frame. The failures are held
    // to 9 rather than 10 because an event is logged only in a frame after its load was asked for.
    EXPECT_GE(sim.adverts().count("load"), 10);
    const auto failed = std::count(sim.log().begin(), sim.log().end(),
                                   R"({"reason":"scripted","type":"interstitial_load_failed"})");
    EXPECT_GE(failed, 9);
    sim.adverts().fail_loads = false;
    // Two frames: one for a failure still on its way and the load that answers it, one for that
    // load to succeed.
    sim.step(2);
    EXPECT_TRUE(sim.adverts().interstitial_ready()) << "the next try after the fault clears succeeds";
}

TEST(Ads, a_failed_show_at_a_check_point_is_followed_by_a_new_load_and_a_ready_advert_later) {
    test::Sim sim;
    sim.step(2);
    sim.adverts().fail_shows = true;
    sim.state().adtimer = -1;
    ad_inter(sim.world());
    EXPECT_EQ(sim.adverts().shown(), 0);
    sim.adverts().fail_shows = false;
    // The check asks for a load of its own right after the show. Clearing the calls here drops it
    // from the count, so the single load found below can only be the glue's reaction to the failed
    // show.
    sim.adverts().clear_calls();
    sim.step(1);
    EXPECT_TRUE(logged(sim, R"({"placement":"DefaultInterstitial","reason":"scripted","type":"interstitial_show_failed"})"));
    EXPECT_EQ(sim.adverts().count("load"), 1) << "the glue's answer to the failure";
    sim.step(1);
    EXPECT_TRUE(sim.adverts().interstitial_ready());
}

}  // namespace
}  // namespace zv
