// Reading the catalogue: upper-casing, the artist/title cut, category titles,
// question loading and the start-up check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "catalogue/catalogue.h"
#include "catalogue/text.h"
#include "catalogue/theme_name.h"
#include "support/fixture_catalogue.h"
#include "support/sim.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Runs the text helpers over small tables, loads questions in a simulated game, and checks
// generated catalogues whole and damaged. The helpers build on each other: string_registry raises
// the letters, dash_separate splits a line into artist and title, and the load tests join the
// halves again to compare them with the raised fixture line. A failure in the first tests can
// therefore bring down the load tests too. Tests that write files do so in a temporary folder of
// their own.
TEST(StringRegistry, upper_cases_the_32_cyrillic_letters_and_latin_only) {
    // In the first row ё stays small while its neighbours are raised: it lies outside the run of
    // 32 letters from а to я.
    const std::pair<std::string, std::string> cases[] = {
        {"ёлка", "ёЛКА"},
        {"rock", "ROCK"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"Группа «Кино» - 8 песен!\r\n", "ГРУППА «КИНО» - 8 ПЕСЕН!\r\n"},
        {"café і ї ў", "CAFé і ї ў"},  // accented Latin and other Cyrillic alphabets stay
        {"УЖЕ ЗАГЛАВНЫЕ", "УЖЕ ЗАГЛАВНЫЕ"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(string_registry(in), out) << in;
    // The literals are split because a hex escape takes in every hex digit after it, and both b
    // and B are hex digits.
    EXPECT_EQ(string_registry("a\xff" "b"), "A\xEF\xBF\xBD" "B") << "a stray byte becomes U+FFFD";
}

TEST(CharLength, counts_characters_not_bytes) {
    // One space, five letters, CR and LF make 8; in UTF-8 the letters alone take 10 bytes.
    EXPECT_EQ(char_length(" ПЕСНЯ\r\n"), 8);
    EXPECT_EQ(char_length("ROCK"), 4);
    EXPECT_EQ(first_chars("ПЕСНЯ", 3), "ПЕС");
    // Asking for more characters than there are gives the whole text back.
    EXPECT_EQ(first_chars("ПЕС", 10), "ПЕС");
    EXPECT_EQ(first_chars("ПЕС", 0), "");
}

TEST(DashSeparate, cuts_at_the_last_space_hyphen_space) {
    struct Case {
        int theme;
        std::string line, artist, title;
    };
    // Only the hyphen itself is dropped: the artist keeps the space before it, the title the space
    // after it and its CR LF. Theme 7 is not cut even when its line holds the separator, and a
    // hyphen inside a word does not count.
    const Case cases[] = {
        {3, "АРТИСТ - ПЕСНЯ\r\n", "АРТИСТ ", " ПЕСНЯ\r\n"},
        {7, "ТЕМА ЛЮБВИ\r\n", "", "ТЕМА ЛЮБВИ\r\n"},
        {7, "ТЕМА - ЛЮБВИ\r\n", "", "ТЕМА - ЛЮБВИ\r\n"},
        {1, "A - B - C\r\n", "A - B ", " C\r\n"},
        {2, "БЕЗ ДЕФИСА\r\n", "", "БЕЗ ДЕФИСА\r\n"},
        {2, "ПОП-ГРУППА - ХИТ-ПАРАД\r\n", "ПОП-ГРУППА ", " ХИТ-ПАРАД\r\n"},
        {5, "", "", ""},
    };
    for (const Case& c : cases) {
        CandidateSet set;
        set.theme = c.theme;
        set.tune_name.fill(c.line);
        // Filled beforehand so that the rows expecting an empty artist prove the field is cleared
        // and not merely left alone.
        set.artist_name.fill("stale");
        dash_separate(set);
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(set.artist_name[n], c.artist) << c.line;
            EXPECT_EQ(set.tune_name[n], c.title) << c.line;
        }
    }
    CandidateSet set;
    set.theme = 3;
    set.tune_name.fill(string_registry("Артист - Песня\r\n"));
    dash_separate(set);
    // Six letters and the space that the cut leaves behind them.
    EXPECT_EQ(char_length(set.artist_name[0]), 7);
    EXPECT_EQ(char_length(set.tune_name[0]), 8) << "leading space and CR LF are counted";
}

TEST(ThemeName, looks_up_the_table_and_gives_nothing_outside_it) {
    EXPECT_EQ(theme_name(7, 5), "OST");
    EXPECT_EQ(theme_name(1, 0), "90-Е ГОДЫ");
    EXPECT_EQ(theme_name(4, 1), "СТАРЫЕ ПЕСНИ О...");
    EXPECT_EQ(char_length(theme_name(4, 2)), 18);
    EXPECT_EQ(char_length(theme_name(5, 1)), 18);
    int longest = 0, shortest = 100;
    // Measures all 42 titles, themes 1 to 7 with variants 0 to 5, so a new title longer than 18
    // characters or shorter than 3 fails here.
    for (int t = 1; t <= 7; ++t)
        for (int v = 0; v < 6; ++v) {
            longest = std::max(longest, char_length(theme_name(t, v)));
            shortest = std::min(shortest, char_length(theme_name(t, v)));
        }
    EXPECT_EQ(longest, 18);
    EXPECT_EQ(shortest, 3);
    // One step past each end of both indexes.
    for (auto [t, v] : {std::pair{0, 0}, {8, 0}, {1, 6}, {1, -1}}) EXPECT_EQ(theme_name(t, v), "");
}

TEST(LoadB, the_right_slot_holds_the_melody_and_the_others_five_different_songs) {
    test::Sim sim;
    sim.start();
    CandidateSet set;
    std::set<int> rights;
    for (int i = 0; i < 400; ++i) {
        const int theme = 1 + i % 7;
        // 37 and 101 share no factor, so the songs run through all of 1 to 101 before one repeats:
        // i = 3 gives 111 % 101 = 10, song 11.
        const int song = 1 + (i * 37) % 101;
        set.base_num = song;
        load_b(sim.world(), set, theme, song);
        rights.insert(set.right);
        // ASSERT and not EXPECT, because right is used as an index below.
        ASSERT_GE(set.right, 0);
        ASSERT_LE(set.right, 5);
        EXPECT_EQ(set.theme, theme);
        EXPECT_EQ(set.tuneN, song);
        // Put each slot's line together again to see which song it came from.
        auto line = [&](int n) {
            // Both halves kept their spaces, so a bare hyphen restores the line as it was before
            // the cut. Theme 7 was never cut and needs no joining.
            return theme == 7 ? set.tune_name[n] : set.artist_name[n] + "-" + set.tune_name[n];
        };
        std::set<std::string> lines;
        for (int n = 0; n < 6; ++n) lines.insert(line(n));
        EXPECT_EQ(lines.size(), 6u) << "six different songs";
        // The fixture line is raised in the same way as the loaded names; otherwise the two would
        // differ in case alone.
        const std::string melody = string_registry(test::fixture_line(theme, song));
        EXPECT_EQ(line(set.right), melody);
        for (int n = 0; n < 6; ++n)
            if (n != set.right) {
                EXPECT_NE(line(n), melody);
            }
        if (theme == 7) {
            EXPECT_EQ(set.artist_name[set.right], "");
        }
    }
    // With an even draw, the chance that a given slot is not picked once in 400 loads is
    // (5/6)^400, far too small to meet.
    EXPECT_EQ(rights.size(), 6u);
    EXPECT_EQ(sim.audio().open_stream_count(), 1) << "each load releases the stream before";
    unload_b(sim.world(), set);
    EXPECT_EQ(set.song, -1);
    EXPECT_EQ(sim.audio().open_stream_count(), 0);
}

TEST(LoadB, in_the_duel_the_right_slot_is_among_the_first_four_and_all_six_are_filled) {
    test::Sim sim;
    sim.start();
    // Must be set before load_b, which is expected to keep the melody within slots 0 to 3: those
    // are the ones that have buttons in the duel.
    sim.state().mp = 1;
    CandidateSet set;
    for (int i = 0; i < 200; ++i) {
        set.base_num = 50;
        load_b(sim.world(), set, 2, 50);
        ASSERT_LE(set.right, 3);
        for (int n = 0; n < 6; ++n) EXPECT_FALSE(set.tune_name[n].empty());
    }
}

TEST(LoadB, opens_the_melodys_song_file_without_playing_it) {
    test::Sim sim;
    sim.start();
    // Taking the recorded sounds here leaves the last check with only what load_b itself caused.
    sim.take_sounds();  // the menu's intro music
    CandidateSet set;
    set.base_num = 57;
    load_b(sim.world(), set, 3, 57);
    ASSERT_GE(set.song, 0);
    EXPECT_EQ(sim.audio().stream_path(set.song), song_file_path(test::shared_catalogue(), 3, 57));
    EXPECT_TRUE(sim.take_sounds().empty());
    // Only the tail of the path is compared, built with the platform's own separator so that it
    // holds on Windows too.
    EXPECT_NE(song_file_path(".", 3, 57).find("3" + std::string(1, fs::path::preferred_separator) + "m (57).ogg"),
              std::string::npos);
}

TEST(TitleLine, a_byte_order_mark_is_no_part_of_the_first_title) {
    test::TempDir dir;
    const std::string p = (dir.path() / "t.zaqdb").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(p, std::ios::binary) << "\xEF\xBB\xBF" "Первая - Песня\r\nВторая - Песня\r\n";
    std::string line;
    ASSERT_TRUE(read_title_line(p, 1, line));
    EXPECT_EQ(line, "Первая - Песня\r\n");
    ASSERT_TRUE(read_title_line(p, 2, line));
    EXPECT_EQ(line, "Вторая - Песня\r\n");
    // Titles count from 1, and asking past the last line returns false.
    EXPECT_FALSE(read_title_line(p, 3, line));
}

TEST(CatalogueCheck, names_what_is_wrong_with_a_broken_catalogue) {
    EXPECT_EQ(check_catalogue(test::shared_catalogue()), "");
    struct Case {
        const char* what;
        std::function<void(const fs::path& root)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"no data folder", [](const fs::path& r) { fs::remove_all(r / "data"); }, "not a folder"},
        {"missing title file", [](const fs::path& r) { fs::remove(r / "data" / "rus_rock.zaqdb"); },
         "rus_rock.zaqdb is missing"},
        {"short title file",
         [](const fs::path& r) {
             // Opening the file for writing empties it first, so these two lines are all that is
             // left.
             std::ofstream(r / "data" / "tracks.zaqdb", std::ios::binary) << "Одна\r\nДве\r\n";
         },
         "has 2 lines; it needs 101"},
        {"LF line endings",
         [](const fs::path& r) {
             std::ofstream out(r / "data" / "super_pop.zaqdb", std::ios::binary);
             // All 101 lines are written, so the line count cannot be what gets reported.
             for (int i = 1; i <= 101; ++i) out << "A - B\n";
         },
         "LF alone"},
        {"invalid UTF-8",
         [](const fs::path& r) {
             std::ofstream out(r / "data" / "rus_pop.zaqdb", std::ios::binary);
             for (int i = 1; i <= 101; ++i) out << (i == 40 ? "A - \xC3\r\n" : "A - B\r\n");
         },
         "line 40 is not valid UTF-8"},
        {"missing song", [](const fs::path& r) { fs::remove(r / "data" / "6" / "m (101).ogg"); },
         "m (101).ogg is missing"},
    };
    for (const Case& c : cases) {
        // Every case damages a fresh copy, so the harm done by one does not reach the next.
        test::TempDir dir;
        test::write_catalogue(dir.str());
        c.damage(dir.path());
        const std::string message = check_catalogue(dir.str());
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("--catalogue"), std::string::npos) << "says how to fix it";
    }
    test::TempDir bom;
    // Puts the mark before song 1 of each theme, the first line of its title file.
    test::write_catalogue(bom.str(), [](int t, int s) {
        return (s == 1 ? std::string("\xEF\xBB\xBF") : std::string()) + test::fixture_line(t, s);
    });
    EXPECT_EQ(check_catalogue(bom.str()), "") << "a byte-order mark is fine";
}

}  // namespace
}  // namespace zv
