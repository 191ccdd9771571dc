// The program's advert setting: the headless runner logs the scripted
// service's setup and events; --no-ads leaves only the switched-off setup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fixture_catalogue.h"
#include "support/sim.h"

namespace zv {
namespace {

// Runs the real game binary headless for five frames with a script that dumps at frame 5, and
// returns the "log" array from the first dump line. The seed is fixed and the data folder is a
// temporary one. A run that fails or writes no dump marks the test as failed but still returns an
// empty array, so callers must not index it unchecked.
nlohmann::json first_dump_log(const std::string& extra) {
    test::TempDir dir;
    const std::string script = (dir.path() / "s.txt").string();
    std::ofstream(script) << "at 5 dump\n";
    const std::string dump = (dir.path() / "d.jsonl").string();
    const std::string cmd = std::string(ZV_GAME_BINARY) + " --headless --frames 5 --seed 1 --catalogue " +
                            test::shared_catalogue() + " --data-dir " + dir.str() + " --script " +
                            script + " --dump " + dump + " " + extra + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    std::string line;
    std::getline(in, line);
    return line.empty() ? nlohmann::json::array() : nlohmann::json::parse(line)["log"];
}

TEST(AdvertsProgram, the_headless_runner_sets_adverts_up_and_logs_their_events) {
    const nlohmann::json log = first_dump_log("");
    // Has to be an ASSERT: indexing a const JSON array past its end is undefined, so a short log
    // must stop the test here.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "advert setup: checking");
    EXPECT_EQ(log[1], "advert setup: scripted adverts: nothing to check");
    EXPECT_NE(std::find(log.begin(), log.end(), R"({"type":"interstitial_loaded"})"), log.end());
}

TEST(AdvertsProgram, no_ads_switches_the_service_off) {
    const nlohmann::json log = first_dump_log("--no-ads");
    // The braces build an array of two strings, and the comparison covers the whole log: any
    // advert event at all would break it.
    EXPECT_EQ(log, (nlohmann::json{"advert setup: checking", "advert setup: adverts are switched off"}));
}

TEST(AdvertsProgram, failing_loads_are_answered_with_new_loads) {
    const nlohmann::json log = first_dump_log("--ads-fail-loads");
    const auto failed = std::count(log.begin(), log.end(),
                                   R"({"reason":"scripted","type":"interstitial_load_failed"})");
    EXPECT_EQ(failed, 5) << "one failed load per frame, each asked for again: " << log.dump();
}

}  // namespace
}  // namespace zv
