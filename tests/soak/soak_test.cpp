// Long play by the bot, with every invariant checked after every frame.
//
// Five players of different skill share the run. The sanitized build plays a
// simulated hour in all (216,000 frames, some ten seconds a player); the
// plain build, some fifty times faster, plays an hour for each of them.
// ZV_SOAK_FRAMES sets the total, e.g. ten hours on demand:
//   ZV_SOAK_FRAMES=2160000 ctest -R Soak
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "ads/house_adverts.h"
#include "platform/assets.h"
#include "platform/world.h"
#include "support/bot.h"
#include "support/fixture_catalogue.h"
#include "support/invariant_checker.h"
#include "support/sim.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZV_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_SOAK_SANITIZED 1
#endif
#endif

namespace zv {
namespace {

constexpr int kPlayers = 5;
constexpr long kHour = 216'000;
// The sanitizers hold freed memory back on purpose, so resident memory says
// nothing about leaks there; their own leak check does.
#ifdef ZV_SOAK_SANITIZED
constexpr long kDefaultFrames = kHour;
constexpr bool kSanitized = true;
#else
constexpr long kDefaultFrames = kPlayers * kHour;
constexpr bool kSanitized = false;
#endif

long total_frames() {
    if (const char* env = std::getenv("ZV_SOAK_FRAMES"); env && *env) {
        char* end = nullptr;
        const long n = std::strtol(env, &end, 10);
        if (end && *end == '\0' && n > 0) return n;
        ADD_FAILURE() << "ZV_SOAK_FRAMES must be a positive whole number of frames, not \"" << env
                      << "\"";
    }
    return kDefaultFrames;
}

// Resident memory of this process, in bytes.
long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * ::sysconf(_SC_PAGESIZE);
}

enum class Adverts { scripted, house, failing_loads, failing_shows };

struct Player {
    const char* name;
    std::uint64_t seed;
    double accuracy;
    Size display{1280, 720};
    Adverts adverts = Adverts::scripted;
    bool rough = false;  // plays the rough catalogue
    double stray_rate = 0.002, back_rate = 0.001;
    bool hasty = false;  // presses the first frame a press counts
};

void PrintTo(const Player& p, std::ostream* os) { *os << p.name; }

class Soak : public ::testing::TestWithParam<Player> {};

// One player's share of the hour. When the player confirms the exit prompt
// the program has ended; the player starts it again on the same data folder,
// as a person would, so the records carry over from run to run.
TEST_P(Soak, mixed_play_keeps_every_invariant_in_every_frame) {
    const Player p = GetParam();
    const long frames = total_frames() / kPlayers;
    test::TempDir data("zv-soak");
    Assets house_assets;
    std::string error;
    ASSERT_TRUE(house_assets.load(test::asset_dir(), &error)) << error;

    test::BotOptions bo;
    bo.seed = p.seed;
    bo.accuracy = p.accuracy;
    bo.stray_rate = p.stray_rate;
    bo.back_rate = p.back_rate;
    bo.hasty = p.hasty;
    if (p.hasty) bo.min_reaction = 0, bo.max_reaction = 1;
    test::Bot bot(bo);

    const auto began = std::chrono::steady_clock::now();
    long played = 0, runs = 0, rss_warm = -1, settings_checks = 0;
    std::string faults;
    std::map<std::string, int> most;
    while (played < frames && faults.empty()) {
        test::SimOptions so;
        so.seed = p.seed * 1000 + std::uint64_t(runs);
        so.data_dir = data.str();
        so.display = p.display;
        if (p.rough) so.catalogue = test::rough_catalogue();
        // The desktop's own full-screen advert, which covers the game until closed.
        std::unique_ptr<HouseAdverts> house;
        if (p.adverts == Adverts::house) {
            house = std::make_unique<HouseAdverts>(house_assets);
            so.adverts = house.get();
        }
        test::Sim sim(so);
        sim.adverts().fail_loads = p.adverts == Adverts::failing_loads;
        sim.adverts().fail_shows = p.adverts == Adverts::failing_shows;
        test::InvariantChecker checker(sim);
        sim.start();
        checker.check();
        ++runs;
        while (played < frames && !sim.world().ended()) {
            bot.act(sim.world());
            sim.step();
            checker.check();
            ++played;
            // Caches and pools have filled by then; from here memory must stay flat.
            if (played == frames / 10) rss_warm = resident_bytes();
            if (!checker.ok()) break;
        }
        settings_checks += checker.settings_checks();
        for (const auto& [kind, n] : checker.most_at_once()) most[kind] = std::max(most[kind], n);
        for (const std::string& f : checker.faults()) faults += "\n  " + f;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const long rss_end = resident_bytes();

    std::printf("[ soak %s ] %ld frames (%.1f simulated minutes) in %.1f s%s, %ld runs, "
                "%ld settings-file checks, resident %ld -> %ld KiB\n[ soak %s ] %s\n",
                p.name, played, played / 3600.0, seconds, kSanitized ? " under the sanitizers" : "",
                runs, settings_checks, rss_warm / 1024, rss_end / 1024, p.name,
                bot.tally().summary().c_str());

    std::string several;
    for (const auto& [kind, n] : most)
        if (n > 1) several += " " + kind + " " + std::to_string(n);
    std::printf("[ soak %s ] most at once:%s\n", p.name, several.c_str());

    EXPECT_TRUE(faults.empty()) << "after " << played << " frames:" << faults;
    EXPECT_EQ(played, frames);
    // The player must really have played: games begun and answers given.
    EXPECT_GT(bot.tally().singles, 0);
    EXPECT_GT(bot.tally().right + bot.tally().wrong, 0);
    if (!kSanitized && rss_warm > 0 && frames >= 50'000) {
        // A generous margin: the allocator keeps some slack, but a leak of a
        // few hundred bytes a frame would show many times over.
        EXPECT_LT(rss_end - rss_warm, 24L << 20)
            << "resident memory grew from " << rss_warm / 1024 << " to " << rss_end / 1024 << " KiB";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, Soak,
                         // Each on another screen shape and advert service.
                         ::testing::Values(
                             Player{.name = "sure", .seed = 11, .accuracy = 0.95,
                                    .adverts = Adverts::house},
                             Player{.name = "fair", .seed = 22, .accuracy = 0.7,
                                    .display = {2340, 1080}, .rough = true},
                             Player{.name = "shaky", .seed = 33, .accuracy = 0.45,
                                    .display = {1024, 768}, .adverts = Adverts::failing_loads},
                             Player{.name = "wild", .seed = 44, .accuracy = 0.15,
                                    .adverts = Adverts::failing_shows, .rough = true,
                                    .stray_rate = 0.03, .back_rate = 0.005},
                             Player{.name = "hasty", .seed = 55, .accuracy = 0.8,
                                    .adverts = Adverts::house, .hasty = true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
