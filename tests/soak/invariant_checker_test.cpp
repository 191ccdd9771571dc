// The soak's checker notices a fault the moment a frame shows it. Each fault
// is brought in from outside by a probe, never by breaking the game's code.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/settings_file.h"
#include "platform/world.h"
#include "question/button.h"
#include "rounds/table.h"
#include "state/records.h"
#include "support/fixture_catalogue.h"
#include "support/invariant_checker.h"
#include "support/sim.h"

namespace zv {
namespace {

// Runs its hook whenever one of its countdowns fires.
struct _fault_probe : Object {
    ZV_KIND(_fault_probe)
    std::function<void(_fault_probe&)> fire;
    int fired = 0;
    void on_countdown(int) override {
        ++fired;
        if (fire) fire(*this);
    }
};

struct Fault {
    const char* name;
    std::function<void(_fault_probe&)> fire;  // what the probe does from frame 2 on
    const char* reported;                     // part of the checker's line
    int frames = 10;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class InjectedFault : public ::testing::TestWithParam<Fault> {};

TEST_P(InjectedFault, is_reported_by_the_checker) {
    const Fault& fault = GetParam();
    test::Sim sim;
    test::InvariantChecker checker(sim);
    sim.step(1);  // the menu is up
    for (int f = 0; f < 5; ++f) {
        sim.step();
        checker.check();
    }
    ASSERT_TRUE(checker.ok()) << checker.faults().front();

    auto* probe = sim.world().create<_fault_probe>(0, 0);
    sim.world().keep_across_screens(probe);
    probe->fire = fault.fire;
    probe->set_countdown(0, 2);
    for (int f = 0; f < fault.frames && checker.ok(); ++f) {
        sim.step();
        checker.check();
    }
    ASSERT_FALSE(checker.ok()) << fault.name << " went unnoticed";
    EXPECT_NE(checker.faults().front().find(fault.reported), std::string::npos)
        << checker.faults().front();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFault,
    ::testing::Values(
        // A countdown that fires a second time makes its studio table again.
        Fault{"a_countdown_fired_twice",
              [](_fault_probe& p) {
                  p.world().create<_table>(0, 0);
                  if (p.fired == 1) p.set_countdown(0, 1);
              },
              "objects of the single kind _table"},
        Fault{"a_score_that_is_not_whole",
              [](_fault_probe& p) { p.world().state().points[1] += 0.5; }, "not a whole number"},
        Fault{"a_stage_past_the_results",
              [](_fault_probe& p) { p.world().state().cur_round = 6; }, "outside 1..5"},
        Fault{"objects_that_pile_up",
              [](_fault_probe& p) {
                  for (int i = 0; i < 10; ++i) p.world().create<_button>(0, 0);
                  p.set_countdown(0, 1);
              },
              "objects are up", 40},
        // Opened on the game screen and never closed; the probe outlives the screen.
        Fault{"a_stream_left_open_after_its_screen",
              [](_fault_probe& p) {
                  if (p.fired == 1) {
                      p.world().audio().open_stream(test::tiny_ogg());
                      p.world().goto_screen(Screen::game);
                      p.set_countdown(0, 3);
                  } else {
                      p.world().goto_screen(Screen::menu);
                  }
              },
              "melody streams are open on the menu"},
        Fault{"a_loop_that_follows_the_player_to_the_menu",
              [](_fault_probe& p) { p.world().audio().play("sSelectM", true); },
              "still sounds on the menu"},
        Fault{"a_records_file_out_of_order",
              [](_fault_probe& p) {
                  SettingsFile file;
                  file.open(settings_path(p.world()));
                  for (int rank = 1; rank <= 10; ++rank)
                      file.write_real("Save", "s" + std::to_string(rank), rank * 100);
                  file.close();
              },
              "not highest first"},
        Fault{"a_world_where_nothing_comes_or_goes", nullptr, "nothing came or went",
              test::InvariantChecker::kStuckFrames + 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
