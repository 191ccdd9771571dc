// The runtime's rules: countdowns, the frame's phases, motion, depth,
// presses, lifetimes and screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/dump.h"
#include "support/sim.h"

namespace zv {
namespace {

using test::Sim;
using test::SimOptions;

// Every handler call, as "<tag>:<event>@<frame>".
std::vector<std::string> calls;

// An object that records each of its handlers in `calls`. A test compares the entries to learn
// what ran, in which order and on which frame.
struct Probe : Object {
    ZV_KIND(Probe)
    std::string tag = "p";
    std::function<void(Probe&, const std::string&)> hook;  // runs inside each handler

    void note(const std::string& event) {
        calls.push_back(tag + ":" + event + "@" + std::to_string(world().frame()));
        // The hook runs after the entry is recorded and while the phase is still going on, so a
        // test can create, destroy or arm objects in the middle of a frame.
        if (hook) hook(*this, event);
    }
    void on_countdown(int n) override { note("countdown" + std::to_string(n)); }
    void on_press_image(double, double) override { note("press_image"); }
    void on_press_anywhere(double, double) override { note("press"); }
    void on_back() override { note("back"); }
    void on_step() override { note("step"); }
    void on_draw(Canvas& c) override {
        note("draw");
        draw_self(c);
    }
    void on_draw_after(Canvas&) override { note("after"); }
    void on_screen_end() override { note("screen_end"); }
    void on_destroy() override { note("destroy"); }
};

// A second kind with no behaviour of its own, used to check that lookups tell kinds apart and that
// a screen's entry function has run.
struct Other : Object {
    ZV_KIND(Other)
};

// Without the game's own screens the world holds just the objects a test creates, so counts and
// call lists are exact.
Sim bare() {
    SimOptions o;
    o.game_screens = false;
    return Sim(o);
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `calls` is a global that outlives each test, so entries of the one before must be
        // removed.
        calls.clear();
        // The image is 100 x 50 with its origin at (50, 25), so an unscaled object reaches 50 to
        // each side of its x and 25 above and below its y.
        sim.assets().add_sprite("box", SpriteInfo{"box.png", 1, 100, 50, 50, 25});
        sim.start();
    }
    // Looks for an exact entry with its frame number, so the same event one frame early or late
    // does not match.
    bool called(const std::string& c) const {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    }
    Sim sim = bare();
};

TEST_F(WorldTest, a_countdown_set_to_n_fires_exactly_n_frames_later) {
    sim.step(4);  // frame 4
    Probe* p = sim.world().create<Probe>(0, 0);
    p->set_countdown(3, 10);
    EXPECT_EQ(p->countdown(3), 10);
    sim.step(9);
    // Armed at frame 4 for 10 frames, the countdown is due at 14. After 9 steps the world is at
    // frame 13 with 1 left.
    EXPECT_FALSE(called("p:countdown3@13"));
    EXPECT_EQ(p->countdown(3), 1);
    sim.step(1);
    EXPECT_TRUE(called("p:countdown3@14"));
    EXPECT_EQ(p->countdown(3), 0);
}

TEST_F(WorldTest, zero_cancels_a_countdown_and_a_handler_may_rearm_itself) {
    Probe* p = sim.world().create<Probe>(0, 0);
    p->set_countdown(0, 5);
    p->set_countdown(0, 0);
    p->set_countdown(11, 60);
    int fired = 0;
    p->hook = [&](Probe& self, const std::string& e) {
        if (e == "countdown11") {
            ++fired;
            // Arming again inside the handler counts from the current frame: 60, 120 and so on up
            // to 300, which makes five firings without drift.
            self.set_countdown(11, 60);
        }
    };
    sim.step(300);
    EXPECT_EQ(fired, 5);
    for (const auto& c : calls) EXPECT_EQ(c.find("countdown0"), std::string::npos) << c;
    EXPECT_TRUE(called("p:countdown11@60")) << "armed at frame 0, so due at 60";
    EXPECT_TRUE(called("p:countdown11@300"));
}

TEST_F(WorldTest, a_countdown_armed_by_another_object_in_the_countdown_phase_still_waits) {
    // b comes later in the order: arming it during a's countdown must not let
    // it fire in the same phase.
    Probe* a = sim.world().create<Probe>(0, 0);
    Probe* b = sim.world().create<Probe>(0, 0);
    b->tag = "b";
    a->set_countdown(0, 1);
    a->hook = [&](Probe&, const std::string& e) {
        // At this point b has not had its turn in the phase. If its new countdown were counted
        // down at once it would fire on frame 1, a frame too early.
        if (e == "countdown0") b->set_countdown(0, 1);
    };
    sim.step(1);
    EXPECT_TRUE(called("p:countdown0@1"));
    EXPECT_FALSE(called("b:countdown0@1"));
    sim.step(1);
    EXPECT_TRUE(called("b:countdown0@2"));
}

TEST_F(WorldTest, a_frame_runs_its_phases_in_order) {
    Probe* p = sim.world().create<Probe>(640, 360);
    p->sprite = "box";
    p->set_countdown(2, 1);
    // The press lands on the centre of the box, so both press handlers are due. Press and back are
    // queued here and delivered within the next step.
    sim.press(640, 360);
    sim.back();
    sim.step(1);
    const std::vector<std::string> want{"p:countdown2@1", "p:press_image@1", "p:press@1",
                                        "p:back@1",       "p:step@1",        "p:draw@1",
                                        "p:after@1"};
    EXPECT_EQ(calls, want);
}

TEST_F(WorldTest, gravity_changes_the_vertical_speed_before_the_position_moves) {
    Probe* p = sim.world().create<Probe>(100, 100);
    p->hspeed = 2;
    p->gravity = 0.5;
    sim.step(1);
    EXPECT_DOUBLE_EQ(p->vspeed, 0.5);
    EXPECT_DOUBLE_EQ(p->y, 100.5);
    EXPECT_DOUBLE_EQ(p->x, 102);
    sim.step(1);
    // The vertical speed goes 0.5 then 1, so y goes 100.5 then 101.5. If the position moved first,
    // y would still be 100 after the first frame.
    EXPECT_DOUBLE_EQ(p->y, 101.5);
}

TEST_F(WorldTest, an_object_destroyed_in_a_phase_gets_no_later_handler_that_frame) {
    // The killer is created first, so its step handler runs before the victim has had its own.
    Probe* killer = sim.world().create<Probe>(0, 0);
    Probe* victim = sim.world().create<Probe>(0, 0);
    victim->tag = "v";
    // The speed would carry the victim to x = 5 if motion were still applied after its
    // destruction.
    victim->hspeed = 5;
    double victim_x = -1;
    killer->hook = [&](Probe&, const std::string& e) {
        if (e == "step" && victim) sim.world().destroy(victim);
        if (e == "after" && victim) {
            victim_x = victim->x;  // its memory lasts until the frame ends
            // The pointer is cleared in the last phase, since the object is freed at the end of
            // the frame and the hook runs again on the next one.
            victim = nullptr;
        }
    };
    sim.step(1);
    EXPECT_TRUE(called("v:destroy@1"));
    EXPECT_FALSE(called("v:draw@1"));
    EXPECT_FALSE(called("v:after@1"));
    EXPECT_EQ(victim_x, 0) << "a destroyed object does not move";
    EXPECT_EQ(sim.world().find<Probe>(), killer);
    calls.clear();
    sim.step(1);
    for (const auto& c : calls) EXPECT_EQ(c[0], 'p');
}

TEST_F(WorldTest, an_object_created_in_a_phase_joins_from_the_next_phase) {
    Probe* maker = sim.world().create<Probe>(0, 0);
    Probe* made = nullptr;
    maker->hook = [&](Probe&, const std::string& e) {
        // The press phase comes before the step phase, so the new object misses the press but
        // steps, moves and is drawn on the same frame. Its x goes from 10 to 11.
        if (e == "press" && !made) {
            made = sim.world().create<Probe>(10, 10);
            made->tag = "n";
            made->hspeed = 1;
        }
    };
    sim.press(5, 5);
    sim.step(1);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(called("n:press@1")) << "the press that made it is not delivered to it";
    EXPECT_TRUE(called("n:step@1"));
    EXPECT_TRUE(called("n:draw@1"));
    EXPECT_DOUBLE_EQ(made->x, 11);
}

TEST_F(WorldTest, greater_depth_is_drawn_first_and_equal_depths_keep_creation_order) {
    Probe* front = sim.world().create<Probe>(0, 0);
    front->tag = "front";
    front->depth = -10;
    Probe* back = sim.world().create<Probe>(0, 0);
    back->tag = "back";
    back->depth = 100;
    Probe* mid1 = sim.world().create<Probe>(0, 0);
    mid1->tag = "mid1";
    Probe* mid2 = sim.world().create<Probe>(0, 0);
    mid2->tag = "mid2";
    Probe* hidden = sim.world().create<Probe>(0, 0);
    hidden->tag = "hidden";
    // An invisible object gets no draw call at all, so its tag must be missing from the list.
    hidden->visible = false;
    sim.step(1);
    std::vector<std::string> draws;
    // Keeps only the draw entries and cuts each at the colon, which leaves the tags in drawing
    // order.
    for (const auto& c : calls)
        if (c.find(":draw@") != std::string::npos) draws.push_back(c.substr(0, c.find(':')));
    EXPECT_EQ(draws, (std::vector<std::string>{"back", "mid1", "mid2", "front"}));
}

TEST_F(WorldTest, a_press_reaches_the_image_it_falls_on_by_origin_and_scale) {
    // "box" is 100 x 50 with its origin at the centre.
    Probe* p = sim.world().create<Probe>(200, 200);
    p->sprite = "box";
    p->xscale = 2;  // now spans x 100..300
    struct Case {
        double x, y;
        bool hit;
    };
    // The left and top edges belong to the image, the right and bottom ones do not: x = 100 and y
    // = 175 hit, x = 300 and y = 225 miss.
    const Case cases[] = {{100, 200, true},  {299.9, 224.9, true}, {300, 200, false},
                          {99.9, 200, false}, {200, 175, true},     {200, 225, false}};
    for (const Case& c : cases) {
        calls.clear();
        sim.press(c.x, c.y);
        sim.step(1);
        EXPECT_EQ(called("p:press_image@" + std::to_string(sim.world().frame())), c.hit)
            << c.x << "," << c.y;
        // on_press_anywhere must come for hits and misses alike.
        EXPECT_TRUE(called("p:press@" + std::to_string(sim.world().frame())));
    }
    // An object without a sprite has no area to hit, even when the press is exactly at its
    // position.
    Probe* bare = sim.world().create<Probe>(200, 200);
    bare->tag = "nosprite";
    calls.clear();
    sim.press(200, 200);
    sim.step(1);
    EXPECT_FALSE(called("nosprite:press_image@" + std::to_string(sim.world().frame())));
}

TEST_F(WorldTest, find_and_all_see_only_live_objects_of_that_exact_kind) {
    Probe* a = sim.world().create<Probe>(0, 0);
    sim.world().create<Other>(0, 0);
    Probe* b = sim.world().create<Probe>(0, 0);
    EXPECT_EQ(sim.world().count<Probe>(), 2);
    EXPECT_EQ(sim.world().count<Other>(), 1);
    sim.world().destroy(a);
    // The destroyed object is still in memory until a frame ends, but lookups must stop returning
    // it at once.
    EXPECT_EQ(sim.world().find<Probe>(), b);
    sim.world().destroy(a);  // twice is harmless
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p:destroy@0"), 1);
}

TEST_F(WorldTest, a_screen_change_takes_effect_at_the_end_of_the_frame) {
    int entered = 0;
    // The entry function runs each time the screen is entered, so `entered` counts both the change
    // and the restart.
    sim.world().set_screen_entry(Screen::game, [&](World& w) {
        ++entered;
        w.create<Other>(0, 0);
    });
    Probe* p = sim.world().create<Probe>(0, 0);
    p->hook = [&](Probe&, const std::string& e) {
        if (e == "step" && sim.world().frame() == 3) sim.world().goto_screen(Screen::game);
    };
    sim.step(3);
    EXPECT_TRUE(called("p:draw@3")) << "the old screen finishes its frame";
    EXPECT_TRUE(called("p:screen_end@3"));
    EXPECT_FALSE(called("p:destroy@3")) << "leaving a screen is not a destruction";
    EXPECT_EQ(sim.world().screen(), Screen::game);
    // The old screen's objects are gone by now, so `p` must not be used from here on.
    EXPECT_EQ(sim.world().find<Probe>(), nullptr);
    EXPECT_EQ(sim.world().count<Other>(), 1);
    sim.world().restart_screen();
    sim.step(1);
    EXPECT_EQ(entered, 2);
    // Still one and not two: the restart clears the earlier object before the entry function
    // creates a new one.
    EXPECT_EQ(sim.world().count<Other>(), 1);
}

// Counts the frames on which the world reports the object as outside.
struct Watch : Object {
    ZV_KIND(Watch)
    int frames_outside = 0;
    void on_leave_screen() override { ++frames_outside; }
};

TEST_F(WorldTest, leaving_the_surface_is_reported_every_frame_while_wholly_outside) {
    Watch* boxed = sim.world().create<Watch>(1300, 100);  // box 1250..1350: partly in view
    boxed->sprite = "box";
    Watch* point = sim.world().create<Watch>(-5, 360);  // no sprite: its point counts
    sim.step(3);
    EXPECT_EQ(boxed->frames_outside, 0);
    EXPECT_EQ(point->frames_outside, 3);
    // The left edge is now 1331 - 50 = 1281, just past the right side of the surface, so both
    // remaining frames are reported. The point at x = 0 counts as inside, so its count stays at 3.
    boxed->x = 1331;  // box 1281..1381
    point->x = 0;
    sim.step(2);
    EXPECT_EQ(boxed->frames_outside, 2);
    EXPECT_EQ(point->frames_outside, 3);
}

TEST_F(WorldTest, ending_the_application_stops_the_frames) {
    sim.world().end_application();
    const auto f = sim.world().frame();
    // Steps asked for after the end do nothing, so the frame number must not move.
    sim.step(5);
    EXPECT_TRUE(sim.world().ended());
    EXPECT_EQ(sim.world().frame(), f);
}

TEST_F(WorldTest, a_long_log_keeps_its_recent_lines_and_dumps_still_see_every_fresh_one) {
    // The recording canvas needs something to measure text with. No text is drawn in this test, so
    // zeros will do.
    struct NoMeasure : TextMeasure {
        double line_width(std::string_view, std::string_view) override { return 0; }
        double line_height(std::string_view) override { return 0; }
    } measure;
    RecordingCanvas canvas(measure);
    Dumper dumper(sim.world(), sim.audio(), canvas);
    const std::size_t kept = World::kLogKept;
    for (std::size_t i = 0; i < 5 * kept; ++i) sim.world().log("line " + std::to_string(i));
    // Old lines are dropped in a way that may leave up to twice kLogKept, so the size is checked
    // against a limit and not an exact number.
    EXPECT_LE(sim.log().size(), 2 * kept);
    EXPECT_EQ(sim.log().back(), "line " + std::to_string(5 * kept - 1));
    // The total counts every line ever logged, including those already dropped.
    EXPECT_EQ(sim.world().log_count(), 5 * kept);

    // A dump lists what the world still holds; the next one only what came since.
    EXPECT_EQ(dumper.dump()["log"].size(), sim.log().size());
    sim.world().log("after");
    sim.world().log("the dump");
    // Each dump moves the dumper's place in the log forward, so calling dump() once more would not
    // list these two lines again.
    EXPECT_EQ(dumper.dump()["log"], (nlohmann::json{"after", "the dump"}));
}

}  // namespace
}  // namespace zv
