// The whole demo catalogue as a plan: for each theme 101 songs, each with its
// title line and the clip to render, built from the committed tune files and
// the seeded generator. Planning is cheap and needs no sound font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../audio/clip.h"
#include "music.h"
#include "styles.h"

namespace zvcat {

constexpr int theme_count = 7;
constexpr int songs_per_theme = 101;

// How every clip is rendered and encoded. The recipe hash covers these too.
struct RenderSettings {
    static constexpr int sample_rate = 22050;
    static constexpr double target_lufs = -16.0;
    static constexpr double peak_ceiling_dbfs = -1.0;
    // The limiter aims a little lower: Vorbis adds small overshoots to the peaks it is given.
    static constexpr double limiter_ceiling_dbfs = -2.0;
    static constexpr double fade_in_seconds = 0.03;
    static constexpr double fade_out_seconds = 0.4;
    static constexpr float vorbis_quality = 0.2f;
};

struct Song {
    int theme = 1;
    int number = 1;           // 1..101, the line number in the title file
    std::string artist;       // empty in theme 7
    std::string title;
    bool public_domain = false;
    std::string style_id;
    Melody melody;
    zvtools::Clip clip;
    std::uint64_t recipe = 0; // hash of everything that decides the rendered sound

    std::string line() const;  // the title-file line without its CR LF
};

struct Plan {
    std::vector<Song> songs;  // theme-major, number-minor: songs[(theme-1)*101 + number-1]
    std::vector<std::string> errors;

    const Song& song(int theme, int number) const { return songs[std::size_t((theme - 1) * songs_per_theme + number - 1)]; }
};

// The title file of a theme, e.g. "rus_90s.zaqdb" for theme 1.
const char* title_file_name(int theme);

// Reads tunes/theme<N>.abc for every theme from tunes_dir and fills the rest
// with generated melodies. Problems with the tune files (bad notation, a title
// that is too long, a melody that is already in the catalogue) are listed in
// errors; the plan is then not to be built.
Plan make_plan(const std::string& tunes_dir, std::uint64_t seed = 2026);

// Checks a title-file line's parts; returns an empty text or what is wrong.
std::string check_names(int theme, const std::string& artist, const std::string& title);

// The contents of a theme's title file: 101 lines, each ended with CR LF.
std::string title_file_text(const Plan& plan, int theme);

// A stable text of a clip, for hashing.
std::string describe_clip(const zvtools::Clip& clip);

}  // namespace zvcat
