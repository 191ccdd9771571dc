// The desktop house advert: it loads on the game's own clock, covers the
// game while shown, and the game's frames wait until a press closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_inter.h"
#include "ads/house_adverts.h"
#include "ads/interstitial.h"
#include "support/sim.h"

namespace zv {
namespace {

// Stands in for a game object: its step count and countdown show whether the world's frames are
// really running.
struct Ticker : Object {
    ZV_KIND(Ticker)
    int steps = 0;
    void on_step() override { ++steps; }
};

// Registers the image under the name the service looks up; its 1280x720 size reappears in the
// setup line checked below.
Assets with_house_image() {
    Assets a;
    a.add_sprite(HouseAdverts::kSprite, SpriteInfo{"sprites/house_ad.png", 1, 1280, 720, 0, 0});
    return a;
}

// Short waits keep the frame counts in the tests small; a test that steps 5 frames has an advert
// ready.
HouseAdverts::Options quick() {
    HouseAdverts::Options o;
    o.init_frames = 2;
    o.load_frames = 3;
    return o;
}

bool logged(const test::Sim& sim, const std::string& line) {
    return std::find(sim.log().begin(), sim.log().end(), line) != sim.log().end();
}

// The service is owned by the fixture and lent to the Sim by pointer, so it outlives the Sim
// created in the test body. assets is declared before service because members are initialized in
// that order and service is built from it.
class HouseAdvert : public ::testing::Test {
protected:
    test::Sim make_sim() {
        test::SimOptions o;
        o.adverts = &service;
        return test::Sim(o);
    }
    Assets assets = with_house_image();
    HouseAdverts service{assets, quick()};
};

TEST_F(HouseAdvert, loads_a_few_frames_after_start_up_with_its_events_in_the_log) {
    test::Sim sim = make_sim();
    // The load takes 3 frames, so it is unfinished after 2 and ready after 3. The 2 frames of init
    // are not added on top: both waits run side by side.
    sim.step(2);
    EXPECT_FALSE(service.interstitial_ready());
    sim.step(1);
    EXPECT_TRUE(service.interstitial_ready());
    EXPECT_TRUE(logged(sim, R"({"service":"house","type":"service_ready"})"));
    EXPECT_TRUE(logged(sim, R"({"type":"interstitial_init_done"})"));
    EXPECT_TRUE(logged(sim, R"({"type":"interstitial_loaded"})"));
    EXPECT_TRUE(logged(sim, "advert setup: house adverts for placement DefaultInterstitial: house_ad 1280x720"));
}

TEST_F(HouseAdvert, the_game_stands_still_while_it_is_shown_and_a_press_closes_it) {
    test::Sim sim = make_sim();
    sim.step(5);
    Ticker* ticker = sim.world().create<Ticker>(0, 0);
    // Five frames to run, used below to show that not one of them is lost or counted while the
    // advert is up.
    ticker->set_countdown(0, 5);
    sim.state().adtimer = -1;
    ad_inter(sim.world());
    ASSERT_TRUE(service.covering());
    const auto frame = sim.world().frame();

    sim.press(640, 360);  // as it comes up: too early to close it
    // Sixty frames are stepped with the early press among them: the advert must still be up, and
    // neither the world's frame number, the ticker's steps nor its countdown may have moved.
    sim.step(60);
    EXPECT_EQ(sim.world().frame(), frame);
    EXPECT_EQ(ticker->steps, 0);
    EXPECT_EQ(ticker->countdown(0), 5) << "countdowns wait too";
    ASSERT_FALSE(sim.sprites().empty());
    // The last sprite drawn lies on top, so the advert covers whatever the game drew, at full
    // opacity.
    EXPECT_EQ(sim.sprites().back().name, "house_ad");
    EXPECT_EQ(sim.sprites().back().style.alpha, 1);
    EXPECT_TRUE(logged(sim, R"({"placement":"DefaultInterstitial","type":"interstitial_opened"})"));

    sim.press(100, 100);
    sim.step(1);
    EXPECT_FALSE(service.covering());
    EXPECT_EQ(sim.world().frame(), frame) << "the closing press is the advert's, not the game's";
    // The world moves again only in the frame after the closing one. This frame and the four below
    // make five, which takes the countdown from 5 to 0.
    sim.step(1);
    EXPECT_EQ(sim.world().frame(), frame + 1);
    EXPECT_EQ(ticker->steps, 1);
    sim.step(4);
    EXPECT_EQ(ticker->countdown(0), 0);
    EXPECT_TRUE(logged(sim, R"({"by":"press","placement":"DefaultInterstitial","type":"interstitial_closed"})"));
}

TEST_F(HouseAdvert, the_back_key_closes_it_too_and_the_next_one_is_loaded) {
    test::Sim sim = make_sim();
    sim.step(5);
    ad_duel_end(sim.world());
    ASSERT_TRUE(service.covering());
    // Far longer than the 3 frames a load takes. The world stands still meanwhile, but the
    // service's own count goes on, so the next advert is ready as soon as this one closes.
    sim.step(40);
    sim.back();
    sim.step(1);
    EXPECT_FALSE(service.covering());
    EXPECT_TRUE(service.interstitial_ready()) << "the load asked for with the show ran meanwhile";
}

TEST_F(HouseAdvert, failed_loads_and_shows_are_reported_and_nothing_covers_the_game) {
    struct Case {
        bool fail_loads, fail_shows;
        std::string event;
    };
    const Case cases[] = {
        {true, false, R"({"reason":"told to fail loads","type":"interstitial_load_failed"})"},
        {false, true,
         R"({"placement":"DefaultInterstitial","reason":"told to fail shows","type":"interstitial_show_failed"})"},
    };
    for (const Case& c : cases) {
        HouseAdverts::Options o = quick();
        o.fail_loads = c.fail_loads;
        o.fail_shows = c.fail_shows;
        // Declared before the Sim, so it is destroyed after the Sim that points to it.
        HouseAdverts failing(assets, o);
        test::SimOptions so;
        so.adverts = &failing;
        test::Sim sim(so);
        sim.step(5);
        // Uses the duel end because it asks for a show without looking at the counter. In the
        // first case no load has succeeded; in the second one is ready, but the show itself fails.
        ad_duel_end(sim.world());
        const auto frame = sim.world().frame();
        sim.step(10);
        EXPECT_FALSE(failing.covering());
        // All ten frames must count: a failed show may not hold the world still for even one.
        EXPECT_EQ(sim.world().frame(), frame + 10);
        EXPECT_TRUE(logged(sim, c.event)) << c.event;
    }
}

TEST_F(HouseAdvert, a_show_it_cannot_serve_fails_with_the_reason) {
    test::Sim sim = make_sim();
    // One frame is less than the 3 a load needs, so nothing is ready for the first request. The
    // second fails for its name, and each gets its own reason.
    sim.step(1);
    service.show_interstitial(kAdPlacement);  // still loading
    service.show_interstitial("Elsewhere");
    sim.step(1);
    EXPECT_TRUE(logged(sim, R"({"placement":"DefaultInterstitial","reason":"no interstitial is ready","type":"interstitial_show_failed"})"));
    EXPECT_TRUE(logged(sim, R"({"placement":"Elsewhere","reason":"unknown placement","type":"interstitial_show_failed"})"));
    EXPECT_FALSE(service.covering());
}

TEST_F(HouseAdvert, without_its_image_it_says_so_at_setup_and_every_load_fails) {
    // An empty asset set: setup still goes through and names the problem, and the failure event
    // comes once the load has run its 3 frames, within the 4 stepped here.
    Assets none;
    HouseAdverts bare(none, quick());
    test::SimOptions so;
    so.adverts = &bare;
    test::Sim sim(so);
    sim.step(4);
    EXPECT_TRUE(logged(sim, "advert setup: house adverts for placement DefaultInterstitial: the image "
                            "house_ad is not in the assets, every load will fail"));
    EXPECT_TRUE(logged(sim, R"({"reason":"the image house_ad is missing","type":"interstitial_load_failed"})"));
    EXPECT_FALSE(bare.interstitial_ready());
}

}  // namespace
}  // namespace zv
