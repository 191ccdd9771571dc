// The title files of the demo catalogue, planned from the committed tune files.
#include <gtest/gtest.h>

#include <set>

#include "catalogue.h"
#include "generator.h"

using namespace zvcat;

namespace {

// Plans the catalogue from the tune directory and checks the outcome as title files, as songs and
// as melodies. The tests read one shared plan through plan(), while the repeatability test makes a
// second one to compare with it. Title text is cut up by split_crlf() and matched line by line
// against the planned songs. check_names() is applied to the planned names and also tried on bad
// ones.
const Plan& plan() {
    // Built on the first call and kept for the whole run, so later tests in the same process do
    // not plan again.
    static const Plan p = make_plan(ZV_CATALOGUE_TUNES_DIR);
    return p;
}

// Cuts only at CR LF, so a stray CR or LF stays inside its line, where the title test looks for
// it. A final CR LF adds no empty line: "a\r\n" gives one line, and so does "a".
std::vector<std::string> split_crlf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back(text.substr(from));  // a last line without CR LF
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

}  // namespace

TEST(CatalogueTitles, TheCommittedTunesPlanWithoutProblems) {
    // Reports each planning problem as a failure of its own, so one run lists them all.
    for (const auto& e : plan().errors) ADD_FAILURE() << e;
    ASSERT_EQ(plan().songs.size(), std::size_t(theme_count * songs_per_theme));
}

TEST(CatalogueTitles, EveryThemeHas101CrLfLinesOfDistinctTitles) {
    for (int theme = 1; theme <= theme_count; ++theme) {
        const std::string text = title_file_text(plan(), theme);
        // Keeps size() - 2 below from wrapping round on a shorter text.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "theme " << theme;
        // The file must not begin with a UTF-8 byte order mark.
        EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
        const auto lines = split_crlf(text);
        ASSERT_EQ(lines.size(), 101u) << "theme " << theme;
        // Created afresh for each theme, so a title may come back in another theme but not within
        // one.
        std::set<std::string> titles;
        int public_domain = 0;
        for (int n = 1; n <= songs_per_theme; ++n) {
            // Songs count from 1 and lines from 0; songs_per_theme must not exceed the 101 lines
            // asserted above.
            const std::string& line = lines[std::size_t(n - 1)];
            EXPECT_EQ(line.find('\r'), std::string::npos);
            EXPECT_EQ(line.find('\n'), std::string::npos);
            EXPECT_EQ(line.find("ё"), std::string::npos) << line;
            std::size_t dashes = 0;
            // Moves on by one character, not three, so separators that share a space both count: "
            // - - " holds two.
            for (auto p = line.find(" - "); p != std::string::npos; p = line.find(" - ", p + 1)) ++dashes;
            // The separator stands between artist and title and must be unique there. Theme 7 has
            // titles only.
            EXPECT_EQ(dashes, theme == 7 ? 0u : 1u) << "theme " << theme << ": " << line;
            const Song& song = plan().song(theme, n);
            EXPECT_EQ(song.number, n);
            EXPECT_EQ(line, song.line());
            EXPECT_TRUE(titles.insert(song.title).second) << "theme " << theme << " repeats \"" << song.title << "\"";
            EXPECT_EQ(check_names(theme, song.artist, song.title), "");
            public_domain += song.public_domain;
        }
        EXPECT_GT(public_domain, 0) << "theme " << theme << " has no known tune";
    }
}

TEST(CatalogueTitles, NoMelodyIsHeardTwiceInTheCatalogue) {
    // One set for all themes, unlike the titles, which are compared within a theme.
    std::set<std::string> seen;
    for (const Song& s : plan().songs)
        EXPECT_TRUE(seen.insert(melody_fingerprint(s.melody)).second) << s.theme << "/" << s.number << " " << s.title;
}

TEST(CatalogueTitles, PlanningTwiceGivesTheSameCatalogue) {
    // Calls make_plan() directly, because plan() would hand back the same object and compare it
    // with itself.
    const Plan again = make_plan(ZV_CATALOGUE_TUNES_DIR);
    ASSERT_EQ(again.songs.size(), plan().songs.size());
    for (std::size_t i = 0; i < again.songs.size(); ++i) {
        EXPECT_EQ(again.songs[i].line(), plan().songs[i].line());
        EXPECT_EQ(again.songs[i].recipe, plan().songs[i].recipe);
    }
}

TEST(CatalogueTitles, BadNamesAreRefusedWithAReason) {
    // reason is a piece of text that the refusal must contain, so the rest of the wording is free
    // to change.
    struct Case { int theme; const char* artist; const char* title; const char* reason; };
    const Case cases[] = {
        {3, "Группа", "Елка и ёжик", "yo"},
        {3, "Группа - Два", "Песня", "\" - \""},
        {3, "", "Песня", "empty artist"},
        {7, "Кто-то", "Тема", "titles only"},
        {2, "Группа", "Очень длинное название песни, которое не влезет", "34"},
        {2, "Группа с очень длинным названием из слов", "Песня", "28"},
        {5, "Группа", "", "empty title"},
        {5, "Группа", " Песня", "space"},
    };
    for (const Case& c : cases) {
        const std::string why = check_names(c.theme, c.artist, c.title);
        // An accepted name gives an empty string, in which no reason is found, so wrongly
        // accepting one fails here too.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.title << ": " << why;
    }
    // The empty artist refused for theme 3 above is required for theme 7.
    EXPECT_EQ(check_names(7, "", "Тема любви"), "");
    EXPECT_EQ(check_names(1, "Группа", "Песня"), "");
}
