// Long play by the bot, with every invariant checked after every frame.
//
// The plain build plays a simulated hour (216,000 frames) split over four
// players of different skill; the sanitized build plays a shorter stretch.
// ZV_SOAK_FRAMES sets the total, e.g. ten hours on demand:
//   ZV_SOAK_FRAMES=2160000 ctest -R Soak
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/world.h"
#include "support/bot.h"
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

#ifdef ZV_SOAK_SANITIZED
constexpr long kDefaultFrames = 30'000;
constexpr bool kSanitized = true;
#else
constexpr long kDefaultFrames = 216'000;
constexpr bool kSanitized = false;
#endif

constexpr int kPlayers = 4;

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

struct Player {
    const char* name;
    std::uint64_t seed;
    double accuracy;
    double stray_rate = 0.002, back_rate = 0.001;
};

class Soak : public ::testing::TestWithParam<Player> {};

// One player's share of the hour. When the player confirms the exit prompt
// the program has ended; the player starts it again on the same data folder,
// as a person would, so the records carry over from run to run.
TEST_P(Soak, mixed_play_keeps_every_invariant_in_every_frame) {
    const Player p = GetParam();
    const long frames = total_frames() / kPlayers;
    test::TempDir data("zv-soak");

    test::BotOptions bo;
    bo.seed = p.seed;
    bo.accuracy = p.accuracy;
    bo.stray_rate = p.stray_rate;
    bo.back_rate = p.back_rate;
    test::Bot bot(bo);

    const auto began = std::chrono::steady_clock::now();
    long played = 0, runs = 0, rss_warm = -1, settings_checks = 0;
    std::string faults;
    while (played < frames && faults.empty()) {
        test::SimOptions so;
        so.seed = p.seed * 1000 + std::uint64_t(runs);
        so.data_dir = data.str();
        test::Sim sim(so);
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
                         ::testing::Values(Player{"sure", 11, 0.95}, Player{"fair", 22, 0.7},
                                           Player{"shaky", 33, 0.45}, Player{"wild", 44, 0.15, 0.03, 0.005}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
