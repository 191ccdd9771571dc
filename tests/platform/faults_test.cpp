// The built game against a broken world: a damaged or forbidden settings
// file, a broken catalogue, no sound device, damaged song files, no window.
// In every case the game either runs on or stops with one clear message, and
// the records stored before the fault are still there after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "platform/settings_file.h"
#include "support/fixture_catalogue.h"
#include "support/files.h"
#include "support/sim.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Records as the settings file stores them. Tests write this text to data.dat before a run, and
// where the game should leave the file alone they compare its bytes with it afterwards.
const std::string kRecords = "[Save]\ns1=900\ns2=800\ns3=700\n";

using test::slurp;
using test::spit;

// Reads one value back through the game's own SettingsFile, so a check doesn't depend on how the
// file is laid out. A missing key gives -1, which differs from every value the tests expect.
double stored(const fs::path& p, const char* section, const char* key) {
    SettingsFile f;
    f.open(p.string());
    const double v = f.read_real(section, key, -1);
    f.close();
    return v;
}

struct Outcome {
    int rc = -1;
    std::string err;  // what the game said on stderr
};

// Runs the built game; `env` is put before it, so it can set variables or
// run it through another program.
Outcome run(const test::TempDir& dir, const std::string& env, const std::string& args) {
    // The message file sits beside userdata, not in it, because one test counts the entries of
    // that folder. A second run in the same TempDir overwrites it, so each Outcome holds the
    // messages of its own run alone.
    const fs::path err = dir.path() / "stderr.txt";
    // The whole line goes through the shell without quoting, so the paths in it must hold no
    // spaces or shell characters. The shell opens the redirections before it starts `env`, so
    // stderr.txt is created with the test's own rights even when the game then runs as another
    // user.
    const std::string cmd = env + " " + ZV_GAME_BINARY + " " + args + " >/dev/null 2>" + err.string();
    const int rc = std::system(cmd.c_str());
    // std::system returns a wait status that has to be unpacked to get the exit code. If there was
    // no normal exit the result is -1, which no test accepts.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(err)};
}

// What is needed to run the game as someone who may not read what root may:
// nothing for an ordinary user, setpriv for root; empty when neither works.
std::string unprivileged() {
    // A single space means that no prefix is needed. It does nothing at the front of a command,
    // yet it is not empty, which the caller takes as "cannot be done".
    if (::geteuid() != 0) return " ";
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return "";
    // Changing the user alone would leave root's groups in place, and those could still grant
    // access to the files, so the group and the supplementary groups go as well.
    return "setpriv --reuid=65534 --regid=65534 --clear-groups";
}

// Looks the program up through the shell. Tests that need a virtual display skip themselves when
// it is missing.
bool has_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The -a option picks a free display number, so runs side by side don't collide. The inner single
// quotes keep the screen arguments together as one value for -s when the shell splits the line.
const std::string kWindowed = "SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1600x900x24'";

// A script that opens the menu's rate control, which writes the settings file.
std::string rate_script(const test::TempDir& dir) {
    const std::string path = (dir.path() / "rate.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the game starts. The press at frame 100 leaves another 100 frames of the 200-frame
    // run for the save.
    std::ofstream(path) << "at 100 press 160 448\n";
    return path;
}

// Each case damages a fresh data folder, runs the game with a press that makes it save, and then
// inspects the disk. The save matters: a game that never wrote could not lose a record, and the
// test would prove nothing.
TEST(Faults, a_settings_file_that_is_damaged_or_forbidden_loses_no_stored_record) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& data)> damage;
        std::function<void(const fs::path& data, const std::string& err)> check;
        bool unprivileged = false;  // the fault is a permission, which root would ignore
    };
    const fs::path file = "data.dat";
    auto kept_aside = [&](const std::string& original) {
        // `original` is captured by copy because the parameter is gone once kept_aside returns,
        // while the check runs much later. `file` may be held by reference, as it lives until the
        // end of the test.
        return [&, original](const fs::path& data, const std::string&) {
            EXPECT_EQ(slurp(data / "data.dat.bad"), original) << "the damaged file is kept";
            // The new file has to hold the rate mark, which shows that setting the damaged file
            // aside did not stop the save.
            EXPECT_EQ(stored(data / file, "Sys", "Rateme"), 1) << "and the new one written";
        };
    };
    // The records come first and are well formed, so size is the fault here. With 28 bytes of
    // records and the final newline the file is 29 bytes over kMaxBytes.
    const std::string huge = kRecords + std::string(SettingsFile::kMaxBytes, ';') + "\n";
    // The explicit length carries the string past its first NUL byte; without it only the 4 bytes
    // up to "ELF" would be kept. The literal is split after \x7f because E is a hex digit and
    // would be read as part of the escape.
    const std::string garbage("\x7f" "ELF\x00\x01\xff\xfe [Save] s1=900\x00", 22);
    const Case cases[] = {
        {"an intact file",  // the control: the rate mark is written beside the records
         [&](const fs::path& d) { spit(d / file, kRecords); },
         [&](const fs::path& d, const std::string&) {
             EXPECT_EQ(stored(d / file, "Save", "s1"), 900);
             EXPECT_EQ(stored(d / file, "Save", "s3"), 700);
             EXPECT_EQ(stored(d / file, "Sys", "Rateme"), 1);
         }},
        {"a folder named data.dat",
         [&](const fs::path& d) {
             // A file is put inside the folder so that the check can tell an untouched folder from
             // one that was removed and made again.
             fs::create_directory(d / file);
             spit(d / file / "inside", kRecords);
         },
         [&](const fs::path& d, const std::string& err) {
             EXPECT_TRUE(fs::is_directory(d / file));
             EXPECT_EQ(slurp(d / file / "inside"), kRecords);
             EXPECT_NE(err.find("settings: cannot read"), std::string::npos) << err;
         }},
        {"a file nobody may read",
         [&](const fs::path& d) {
             spit(d / file, kRecords);
             fs::permissions(d / file, fs::perms::none);
             // Replacing a file by renaming another over it needs rights on the folder, not on the
             // file. With the folder open the system would allow that, so it is the game's own
             // refusal that keeps the records.
             fs::permissions(d, fs::perms::all);  // the folder itself is open to all
         },
         [&](const fs::path& d, const std::string& err) {
             EXPECT_EQ(slurp(d / file), kRecords) << "never written over from defaults";
             EXPECT_NE(err.find("not replacing"), std::string::npos) << err;
         },
         true},
        {"a folder nobody may write",
         [&](const fs::path& d) {
             spit(d / file, kRecords);
             // Read and execute rights let the game find and read data.dat, but no new entry can
             // be created in the folder, so a save by way of a temporary file has to fail.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
         },
         [&](const fs::path& d, const std::string& err) {
             EXPECT_EQ(slurp(d / file), kRecords);
             EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
         },
         true},
        {"a file cut off in a value",
         [&](const fs::path& d) { spit(d / file, "[Save]\ns1=900\ns2=800\ns3=7"); },
         [&](const fs::path& d, const std::string&) {
             // The last line, "s3=7", is still a complete pair, so the file stays in use and the
             // whole lines before it must survive. s3 is not checked, as its other digits are
             // gone. A cut in a key, the next case, leaves a line without "=", and that file is
             // set aside.
             EXPECT_EQ(stored(d / file, "Save", "s1"), 900);
             EXPECT_EQ(stored(d / file, "Save", "s2"), 800);
             EXPECT_EQ(stored(d / file, "Sys", "Rateme"), 1);
         }},
        {"a file cut off in a key", [&](const fs::path& d) { spit(d / file, "[Save]\ns1=900\ns"); },
         kept_aside("[Save]\ns1=900\ns")},
        {"binary garbage", [&](const fs::path& d) { spit(d / file, garbage); }, kept_aside(garbage)},
        {"a huge file", [&](const fs::path& d) { spit(d / file, huge); }, kept_aside(huge)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string as = c.unprivileged ? unprivileged() : " ";
        // Running as root without setpriv is a failure and not a skip, since root ignores the
        // permissions and the case would pass without testing them. The loop goes on, so the other
        // cases still run.
        if (as.empty()) {
            ADD_FAILURE() << "root without setpriv cannot test permissions";
            continue;
        }
        test::TempDir dir;
        const fs::path data = dir.path() / "userdata";
        fs::create_directory(data);
        // The damage comes after the folder is made and before the game starts, so the game meets
        // the fault when it first loads its settings.
        c.damage(data);
        const Outcome out = run(dir, as, "--headless --frames 200 --seed 3 --catalogue " +
                                             test::shared_catalogue() + " --data-dir " +
                                             data.string() + " --script " + rate_script(dir));
        // The owner gets full rights back before the checks. Otherwise slurp could not read the
        // forbidden file, and the entries of a read-only folder could not be removed afterwards.
        // The folder comes first because its entries are reached through it.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        if (fs::exists(data / file)) fs::permissions(data / file, fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(out.rc, 0) << "the game goes on with the table in memory\n" << out.err;
        // No temporary file may stay behind, whether the save went through or was refused.
        EXPECT_FALSE(fs::exists(data / "data.dat.tmp"));
        c.check(data, out.err);
    }
}

// Each case builds a whole catalogue, breaks one thing in it and runs the game beside a stored
// data.dat. No script is given, so nothing presses the control that saves, and the file must keep
// its exact bytes even in the case where the game runs.
TEST(Faults, a_broken_catalogue_stops_the_game_with_one_message_and_touches_no_record) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& root)> damage;
        const char* message;  // empty: the game runs
    };
    const Case cases[] = {
        {"a missing title file", [](const fs::path& r) { fs::remove(r / "data" / "rus_pop.zaqdb"); },
         "rus_pop.zaqdb is missing"},
        {"a short title file",
         [](const fs::path& r) { spit(r / "data" / "tracks.zaqdb", "Тема 1\r\nТема 2\r\n"); },
         "has 2 lines"},
        {"invalid UTF-8",
         [](const fs::path& r) {
             std::string text;
             for (int i = 1; i <= 101; ++i) text += i == 7 ? "\xD0 - \xFF\r\n" : "А - Б\r\n";
             spit(r / "data" / "super_rock.zaqdb", text);
         },
         "line 7 is not valid UTF-8"},
        {"a missing song file", [](const fs::path& r) { fs::remove(r / "data" / "2" / "m (40).ogg"); },
         "m (40).ogg is missing"},
        {"a byte-order mark",
         [](const fs::path& r) {
             const fs::path p = r / "data" / "rus_90s.zaqdb";
             // slurp has read the whole file before spit is called, so the file is not emptied
             // while its text is still needed. Apart from the three bytes in front the titles are
             // unchanged, and the game must accept them.
             spit(p, "\xEF\xBB\xBF" + slurp(p));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // Every case writes its own catalogue, because the damage would spoil the shared one for
        // other tests.
        test::write_catalogue(dir.str());
        c.damage(dir.path());
        const fs::path data = dir.path() / "userdata";
        fs::create_directory(data);
        spit(data / "data.dat", kRecords);
        const Outcome out = run(dir, "", "--headless --frames 30 --catalogue " + dir.str() +
                                             " --data-dir " + data.string());
        // An empty message has the terminating zero as its first character, so this is false and
        // the run has to succeed.
        if (*c.message) {
            EXPECT_EQ(out.rc, 1);
            EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
            EXPECT_NE(out.err.find("--catalogue DIR"), std::string::npos) << "says how to fix it";
        } else {
            EXPECT_EQ(out.rc, 0) << out.err;
        }
        EXPECT_EQ(slurp(data / "data.dat"), kRecords);
        // data.dat must be the single entry: a temporary file or a copy set aside would make the
        // count 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
    }
}

// Covers two ways to have no window: a video driver that does not exist, and the x11 driver
// pointed at a display number where no server is expected. `env -u` removes the desktop's own
// variables, or the game could open a window on the screen of whoever runs the tests.
TEST(Faults, without_a_window_the_game_says_so_and_ends_with_code_1) {
    test::TempDir dir;
    const fs::path data = dir.path() / "userdata";
    fs::create_directory(data);
    spit(data / "data.dat", kRecords);
    // No display to put a message box on, so the message goes to stderr alone.
    // The system's video libraries keep memory to the end; our own leaks are
    // caught by the headless tests.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=nonexistent",
                            "env -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 DISPLAY=:4077 SDL_VIDEODRIVER=x11"}) {
        SCOPED_TRACE(env);
        // --headless is left out, so the game has to start the video system. Both runs use the
        // same data folder, and the records are compared after each.
        const Outcome out = run(dir, env, "--frames 30 --catalogue " + test::shared_catalogue() +
                                              " --data-dir " + data.string());
        EXPECT_EQ(out.rc, 1) << out.err;
        EXPECT_NE(out.err.find("zvonkoved: cannot start the video system"), std::string::npos) << out.err;
        EXPECT_EQ(slurp(data / "data.dat"), kRecords);
    }
}

// A duel under a virtual display: the melody starts at frame 80 or so, the
// buttons are in place 40 frames later, and the bottom player answers.
struct DuelRun {
    Outcome out;
    // One parsed object for each line of the dump file; empty if the game ended before it wrote
    // one.
    std::vector<nlohmann::json> dumps;
};

// Plays one duel of 172 frames: a screenshot at 60, an answer at 170 and a dump at 172, the last
// frame. The press comes well after frame 120 or so, when the buttons are in place. If the timing
// of the duel changes, these numbers must change with it.
DuelRun windowed_duel(const test::TempDir& dir, const std::string& env, const std::string& catalogue,
                      const std::string& extra = "") {
    const fs::path data = dir.path() / "userdata";
    fs::create_directories(data);
    const std::string script = (dir.path() / "duel.txt").string();
    std::ofstream(script) << "at 60 screenshot\nat 170 press 320 487\nat 172 dump\n";
    const std::string dump = (dir.path() / "duel.jsonl").string();
    DuelRun r;
    // The shell takes NAME=value words as variables only in front of the program name, so `env`
    // must stand before xvfb-run. kWindowed starts with such a word itself, and the three parts
    // chain into one prefix.
    r.out = run(dir, "ASAN_OPTIONS=detect_leaks=0 " + env + " " + kWindowed,
                "--frames 172 --seed 5 --start duel --catalogue " + catalogue + " --data-dir " +
                    data.string() + " --script " + script + " --dump " + dump +
                    " --screenshot-dir " + dir.str() + " " + extra);
    // If the game failed before writing a dump, the stream does not open, the loop ends at once
    // and `dumps` stays empty.
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) r.dumps.push_back(nlohmann::json::parse(line));
    return r;
}

// Adds both players' scores from the last dump, so a test need not know which side got the point.
// Without a dump it gives -1, which fails the comparison with 1 instead of reading from an empty
// vector.
double duel_points(const DuelRun& r) {
    if (r.dumps.empty()) return -1;
    const auto& sc = r.dumps.back()["state"]["sc"];
    return sc[0].get<double>() + sc[1].get<double>();
}

TEST(Faults, without_a_sound_device_the_windowed_game_runs_silent_and_says_so_once) {
    if (!has_xvfb()) GTEST_SKIP() << "no xvfb-run";
    struct Case {
        const char* what;
        std::string env, args;
        bool silent;
    };
    // The third case is the control: the dummy driver counts as a device, so the message must not
    // appear. --mute has to announce silence just as a missing driver does.
    const Case cases[] = {
        {"an audio driver that does not exist", "SDL_AUDIODRIVER=no_such_driver", "", true},
        {"--mute", "", "--mute", true},
        {"the dummy driver, a device that plays into nothing", "SDL_AUDIODRIVER=dummy", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        fs::create_directories(dir.path() / "userdata");
        spit(dir.path() / "userdata" / "data.dat", kRecords);
        const DuelRun r = windowed_duel(dir, c.env, test::shared_catalogue(), c.args);
        EXPECT_EQ(r.out.rc, 0) << r.out.err;
        // The picture is named after its frame, so this shows that the game was still drawing at
        // frame 60.
        EXPECT_TRUE(fs::exists(dir.path() / "frame-60.png"));
        std::size_t said = 0;
        // Counts every occurrence, because a plain find would also pass if the message were
        // repeated. Each search starts one character after the last hit, so no hit is counted
        // twice.
        for (auto at = r.out.err.find("the game runs silent"); at != std::string::npos;
             at = r.out.err.find("the game runs silent", at + 1))
            ++said;
        EXPECT_EQ(said, c.silent ? 1u : 0u) << r.out.err;
        EXPECT_EQ(duel_points(r), 1) << "the answer was scored";
        EXPECT_EQ(slurp(dir.path() / "userdata" / "data.dat"), kRecords);
    }
}

TEST(Faults, a_song_file_the_mixer_cannot_open_is_skipped_and_the_duel_goes_on) {
    if (!has_xvfb()) GTEST_SKIP() << "no xvfb-run";
    // Every song damaged, so whichever melody the duel draws is one of them:
    // random bytes, an empty file, or a real song cut off after its headers.
    const std::string good = slurp(test::tiny_ogg());
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;  // the mixer cannot even open it (a cut-off song it may open or not)
    };
    std::string noise(3000, '\0');
    // A fixed formula in place of real randomness, so every run gets the same bytes. They start
    // 13, 151, 38 and lie between 0 and 250, and they don't form an Ogg header.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
    const Case cases[] = {
        {"random bytes", noise, true},
        {"an empty file", "", true},
        {"a song cut off", good.substr(0, good.size() * 9 / 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string root = (dir.path() / "catalogue").string();
        test::write_catalogue(root);
        // The files stay in place with bad contents, so the catalogue is not refused for a missing
        // song and the fault shows up only when a melody is opened.
        for (int theme = 1; theme <= kThemes; ++theme)
            for (int song = 1; song <= kSongsPerTheme; ++song)
                spit(song_file_path(root, theme, song), c.bytes);
        // The dummy driver gives the mixer a working device, so a failure to open the melody comes
        // from the song file and not from the sound system.
        const DuelRun r = windowed_duel(dir, "SDL_AUDIODRIVER=dummy", root);
        EXPECT_EQ(r.out.rc, 0) << r.out.err;
        // For the cut-off song both outcomes are allowed, so its message is not checked; the exit
        // code and the score must hold in all three cases.
        if (c.refused) {
            EXPECT_NE(r.out.err.find("catalogue: cannot open the melody"), std::string::npos) << r.out.err;
        }
        EXPECT_EQ(duel_points(r), 1) << "the player still answers and scores";
    }
}

}  // namespace
}  // namespace zv
