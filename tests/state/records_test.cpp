// The records table and its life in the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings_file.h"
#include "state/records.h"
#include "support/files.h"
#include "support/sim.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

using test::slurp;
using test::spit;

// Reads the table through a SettingsFile of its own, so a test sees what is on disk and not what
// the world holds in memory. The default of -999 exposes a key that was never written, which a
// default of 0 would hide among the zeros.
std::array<double, 10> stored_values(const std::string& path) {
    SettingsFile f;
    f.open(path);
    std::array<double, 10> v{};
    for (int r = 1; r <= 10; ++r) v[std::size_t(r - 1)] = f.read_real("Save", "s" + std::to_string(r), -999);
    f.close();
    return v;
}

TEST(RecordsTable, keeps_the_ten_highest_in_descending_order) {
    RecordsTable t;
    EXPECT_EQ(t.values(), (std::array<double, 10>{}));
    // The two 300s both stay, since equal scores take a rank each.
    for (double v : {50.0, 300.0, 10.0, 300.0, 75.0}) t.add(" ", v);
    EXPECT_EQ(t.values(), (std::array<double, 10>{300, 300, 75, 50, 10, 0, 0, 0, 0, 0}));
    t.add(" ", -5);  // not above rank 10
    EXPECT_EQ(t.value(10), 0);
    t.assign({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    t.add(" ", 1);  // equal to rank 10
    EXPECT_EQ(t.values(), (std::array<double, 10>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // 4.5 goes in between 5 and 4, the lower values move down one rank, and the 1 falls off the
    // end.
    t.add(" ", 4.5);
    EXPECT_EQ(t.values(), (std::array<double, 10>{10, 9, 8, 7, 6, 5, 4.5, 4, 3, 2}));
}

// The sim is built but not started, so a test can put a settings file in place before start reads
// it.
class Records : public ::testing::Test {
protected:
    std::string path() { return settings_path(sim.world()); }
    // Goes through points[1], the score that save_score enters in the table.
    void save(double score) {
        sim.state().points[1] = score;
        save_score(sim.world());
    }
    test::Sim sim;
};

TEST_F(Records, a_first_start_has_ten_zeros_and_a_first_save_writes_all_ten_keys) {
    sim.start();
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_EQ(sim.world().records().values(), (std::array<double, 10>{}));
    save(300);
    EXPECT_EQ(stored_values(path()), (std::array<double, 10>{300, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Records, low_equal_and_negative_scores_change_nothing_but_the_file_is_rewritten) {
    sim.start();
    for (double v : {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}) save(v);
    const auto before = stored_values(path());
    // 50 ties with rank 10, 10 is below it and -250 is negative. With the file removed, the values
    // written can only come from the table in memory.
    for (double v : {50.0, 10.0, -250.0}) {
        fs::remove(path());  // proves the save writes the file again
        save(v);
        EXPECT_EQ(stored_values(path()), before) << v;
    }
}

// The file has spaces around an equals sign, a value that is no number and no keys from s5 on. The
// bad and missing values count as 0, which makes seven zeros, and the stored -3 sorts below them.
// Loading therefore keeps a negative value that add would turn away from a table of zeros.
TEST_F(Records, a_restart_reads_the_stored_table_back_even_below_zero) {
    spit(fs::path(sim.data_dir()) / "data.dat",
         "[Save]\ns1=-3\ns2=120\ns3 = 7.5\ns4=abc\n[Sys]\nRateme=1\n");
    sim.start();
    EXPECT_EQ(sim.world().records().values(),
              (std::array<double, 10>{120, 7.5, 0, 0, 0, 0, 0, 0, 0, -3}));
}

TEST_F(Records, the_rate_mark_survives_saves_and_starts) {
    sim.start();
    write_rate_mark(sim.world());
    save(40);
    // The restart makes the table come from the file again. If it did not, the 40 would be missing
    // from s2 after the next save.
    sim.world().restart_game();
    sim.step(1);
    save(60);
    SettingsFile f;
    f.open(path());
    EXPECT_EQ(f.read_real("Sys", "Rateme", 0), 1);
    EXPECT_EQ(f.read_real("Save", "s1", 0), 60);
    EXPECT_EQ(f.read_real("Save", "s2", 0), 40);
}

TEST_F(Records, a_damaged_file_reads_as_zeros_and_is_kept_aside_before_it_is_overwritten) {
    // The first text starts with a zero byte, so its length has to be given; without it the string
    // would be empty. The last one is longer than the size limit.
    const std::string damaged[] = {
        std::string("\x00\x01\xff garbage", 12),
        "[Save\ns1=5\n",
        "this is not an ini file at all\n",
        std::string(SettingsFile::kMaxBytes + 10, 'x'),
    };
    for (const std::string& text : damaged) {
        // A new Sim for each text, because the file must be in place before start reads it.
        test::Sim s;
        const fs::path p = fs::path(s.data_dir()) / "data.dat";
        spit(p, text);
        s.start();
        EXPECT_EQ(s.world().records().values(), (std::array<double, 10>{}));
        EXPECT_EQ(slurp(p), text) << "reading never changes the file";
        s.state().points[1] = 70;
        save_score(s.world());
        // The copy is looked for after the save, since it is the save that replaces the damaged
        // file.
        EXPECT_EQ(slurp(fs::path(s.data_dir()) / "data.dat.bad"), text);
        EXPECT_EQ(stored_values(p.string())[0], 70);
    }
}

TEST_F(Records, a_file_that_cannot_be_written_loses_nothing_already_stored) {
    sim.start();
    save(500);
    const std::string before = slurp(path());
    // The new file cannot be made: its temporary name is taken by a folder.
    // (Folder permissions would not stop a test run as root.)
    fs::create_directory(path() + ".tmp");
    // The score enters the table in memory even though writing it fails, so memory and file differ
    // from here on.
    save(900);
    EXPECT_EQ(slurp(path()), before);
    EXPECT_EQ(sim.world().records().value(1), 900) << "the game goes on with the table in memory";
    EXPECT_FALSE(sim.log().empty());
}

TEST(SettingsFile, a_file_that_is_there_but_cannot_be_read_is_never_written_over) {
    // A folder of that name stands for any file we may not read: writing a
    // new file from defaults in its place would lose what it holds.
    test::TempDir dir;
    const fs::path p = dir.path() / "data.dat";
    fs::create_directory(p);
    spit(p / "inside", "[Save]\ns1=42\n");
    SettingsFile f;
    // After a failed open the object can still be used: reads give the default and writes are
    // accepted, but close refuses to store them.
    EXPECT_FALSE(f.open(p.string()));
    EXPECT_EQ(f.read_real("Save", "s1", 5), 5);
    f.write_real("Save", "s1", 1);
    EXPECT_FALSE(f.close());
    EXPECT_NE(f.error().find("not replacing"), std::string::npos) << f.error();
    EXPECT_EQ(slurp(p / "inside"), "[Save]\ns1=42\n");
    // No temporary file is left beside the folder either.
    EXPECT_FALSE(fs::exists(dir.path() / "data.dat.tmp"));
}

TEST(SettingsFile, a_failed_write_leaves_the_old_file_whole) {
    // A temporary file that cannot be created (its name is taken by a folder)
    // makes the write fail at the first step, whoever runs the test.
    test::TempDir dir;
    const fs::path p = dir.path() / "data.dat";
    spit(p, "[Save]\ns1=42\n");
    fs::create_directory(dir.path() / "data.dat.tmp");
    SettingsFile f;
    // Unlike the unreadable case, open succeeds here and the trouble shows only when close writes.
    ASSERT_TRUE(f.open(p.string()));
    f.write_real("Save", "s1", 1);
    EXPECT_FALSE(f.close());
    EXPECT_NE(f.error(), "");
    EXPECT_EQ(slurp(p), "[Save]\ns1=42\n");
}

TEST(SettingsFile, values_read_back_exactly_and_missing_ones_take_the_default) {
    test::TempDir dir;
    // The folder "sub" does not exist yet. A missing file is no error for open, and the folder has
    // to be made by the time close has written.
    const std::string p = (dir.path() / "sub" / "data.dat").string();
    SettingsFile f;
    EXPECT_TRUE(f.open(p));
    EXPECT_EQ(f.read_real("Save", "s1", 7), 7);
    // The sum is 0.30000000000000004 as a double, so text with fewer than 17 significant digits
    // would read back as a different number.
    f.write_real("Save", "s1", 0.1 + 0.2);
    f.write_real("Save", "s2", -1e300);
    EXPECT_TRUE(f.close());
    SettingsFile g;
    EXPECT_TRUE(g.open(p));
    EXPECT_EQ(g.read_real("Save", "s1", 0), 0.1 + 0.2);
    EXPECT_EQ(g.read_real("Save", "s2", 0), -1e300);
    EXPECT_EQ(g.read_real("Sys", "Rateme", -1), -1);
    EXPECT_TRUE(g.close());
    EXPECT_FALSE(fs::exists(p + ".tmp"));
}

}  // namespace
}  // namespace zv
