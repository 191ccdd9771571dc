// The program as a whole: the headless runner with a script and a dump, and
// its clear refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/fixture_catalogue.h"
#include "support/sim.h"

namespace zv {
namespace {

std::string game() { return ZV_GAME_BINARY; }

// Runs the game with its output thrown away and returns its exit code, or -1 if there was no
// normal exit. The arguments go through the shell unquoted, so the paths must not contain spaces.
int run(const std::string& args) {
    const std::string cmd = game() + " " + args + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(Program, a_headless_run_with_a_script_writes_one_dump_a_dump_step) {
    test::TempDir dir;
    const std::string script = (dir.path() / "s.txt").string();
    // Two steps share frame 10, and the second dump falls on frame 600, the last of the run, so
    // steps due on the final frame must still be carried out.
    std::ofstream(script) << "# two dumps\nat 5 press 640 360\nat 10 back\nat 10 dump\nat 600 dump\n";
    const std::string dump = (dir.path() / "d.jsonl").string();
    ASSERT_EQ(run("--headless --frames 600 --seed 4 --catalogue " + test::shared_catalogue() +
                  " --data-dir " + dir.str() + " --script " +
                  script + " --dump " + dump),
              0);
    std::ifstream in(dump);
    std::string line;
    std::vector<nlohmann::json> dumps;
    while (std::getline(in, line)) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 2u);
    // The dumps are written in frame order, one JSON object to a line.
    EXPECT_EQ(dumps[0]["frame"], 10);
    EXPECT_EQ(dumps[1]["frame"], 600);
    for (const auto& d : dumps) {
        EXPECT_TRUE(d["screen"].is_string());
        // These keys must be in the state of both dumps, whichever screen the game is on at the
        // time.
        for (const char* key : {"cur_round", "points", "score3", "sc", "dif", "pl", "mp", "lose",
                                "wide", "aspect_ratio", "useads", "adtimer", "adwait"})
            EXPECT_TRUE(d["state"].contains(key)) << key;
        for (const char* key : {"objects", "sounds", "log", "texts"})
            EXPECT_TRUE(d[key].is_array()) << key;
    }
}

// The exit codes tell the refusals apart: 2 for a bad script or a missing frame limit, 1 for
// assets or a catalogue that cannot be loaded. Where a valid catalogue is passed, it keeps that
// from being the cause of the refusal.
TEST(Program, refuses_bad_input_with_a_message_and_no_crash) {
    test::TempDir dir;
    const std::string bad_script = (dir.path() / "bad.txt").string();
    std::ofstream(bad_script) << "at 5 jump\n";
    const std::string cat = " --catalogue " + test::shared_catalogue();
    EXPECT_EQ(run("--headless --frames 10 --script " + bad_script + cat), 2);
    EXPECT_EQ(run("--headless"), 2) << "a headless run must be told when to end";
    // The folder exists but holds nothing except bad.txt, so it is the missing content that is
    // refused, not a missing folder.
    EXPECT_EQ(run("--headless --frames 10 --assets " + dir.str() + cat), 1) << "no manifest there";
    EXPECT_EQ(run("--headless --frames 10 --catalogue " + dir.str()), 1) << "no catalogue there";
    EXPECT_EQ(run("--no-such-option"), 109) << "CLI11's code for an unknown option";
    EXPECT_EQ(run("--version"), 0);
}

TEST(Program, the_window_opens_draws_and_closes_cleanly_under_a_virtual_display) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    test::TempDir dir;
    const std::string script = (dir.path() / "w.txt").string();
    // The picture is taken before the first press, and the steps end 10 frames before the run
    // does, so the game still has to draw after going back.
    std::ofstream(script) << "at 30 screenshot\nat 40 press 640 360\nat 50 back\n";
    // X11 and the GL stack keep memory to the end; our own leaks are caught
    // by the headless tests.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_RENDER_DRIVER=software xvfb-run -a -s "
                            "'-screen 0 1600x900x24' " + game() +
                            " --frames 60 --mute --seed 1 --catalogue " + test::shared_catalogue() +
                            " --data-dir " + dir.str() + " --script " + script +
                            " --screenshot-dir " + dir.str() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // The exit code means something only after a normal exit, so the test stops here otherwise.
    // xvfb-run passes on the exit code of the game.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame-30.png"));
}

}  // namespace
}  // namespace zv
