/*
 * Builds the plan for the whole catalogue and the text of its title files. For each theme,
 * make_plan parses the tune file, puts those tunes on shuffled song numbers, fits and arranges
 * them, and then fills the free numbers with generated songs. The set of melody fingerprints spans
 * the themes while the set of titles starts afresh in each, so the order of the work decides which
 * song counts as a repeat. Problems are collected in the plan's errors and planning goes on. A
 * last pass turns each clip and the render settings into the song's recipe hash.
 */
#include "catalogue.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "abc.h"
#include "arrange.h"
#include "generator.h"
#include "names.h"
#include "rng.h"

namespace zvcat {

namespace {

// Everything the renderer and encoder are told; changing it re-renders every clip.
std::string render_settings() {
    // This text is only hashed, so its wording counts as much as its numbers: editing the trailing
    // v3 alone changes each recipe. A change smaller than the printed decimals, such as quality
    // 0.200 to 0.204, does not.
    char buf[160];
    std::snprintf(buf, sizeof buf, "FluidR3_GM rate=%d lufs=%.2f peak=%.2f fade=%.3f/%.3f q=%.2f limiter checked-peaks v3", RenderSettings::sample_rate,
                  RenderSettings::target_lufs, RenderSettings::limiter_ceiling_dbfs, RenderSettings::fade_in_seconds,
                  RenderSettings::fade_out_seconds, double(RenderSettings::vorbis_quality));
    return buf;
}

// Only tunes read from files are fitted to this window; generated melodies take their length from
// generate_melody's own target.
constexpr double min_seconds = 26.0;
constexpr double max_seconds = 30.0;

}  // namespace

const char* title_file_name(int theme) {
    // The array is sized by theme_count, so raising that without adding a name here would leave a
    // null pointer at the end. Numbers outside the range give an empty text instead.
    static const char* names[theme_count] = {"rus_90s.zaqdb", "rus_pop.zaqdb", "rus_rock.zaqdb", "rus_tunes.zaqdb",
                                             "super_pop.zaqdb", "super_rock.zaqdb", "tracks.zaqdb"};
    return theme >= 1 && theme <= theme_count ? names[theme - 1] : "";
}

// The " - " written here is the reason check_names refuses that sequence inside an artist or a
// title.
std::string Song::line() const { return theme == 7 ? title : artist + " - " + title; }

// Reports the first problem found, title before artist. Lengths are counted with utf8_length, not
// in bytes, so Cyrillic names are not cut to half the allowance.
std::string check_names(int theme, const std::string& artist, const std::string& title) {
    // Returns a phrase that reads on after the quoted name, or an empty text when the name passes.
    auto bad = [](const std::string& s) -> std::string {
        if (s.find("ё") != std::string::npos || s.find("Ё") != std::string::npos) return "contains the letter yo, which the game does not upper-case";
        if (s.find(" - ") != std::string::npos) return "contains \" - \", which splits artist from title";
        // Song n is line n of the title file, so a break inside a name would shift the songs after
        // it.
        if (s.find('\r') != std::string::npos || s.find('\n') != std::string::npos) return "contains a line break";
        if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return "begins or ends with a space";
        return "";
    };
    if (title.empty()) return "empty title";
    if (auto e = bad(title); !e.empty()) return "title \"" + title + "\" " + e;
    if (utf8_length(title) > 34) return "title \"" + title + "\" is longer than 34 characters";
    if (theme == 7) {
        if (!artist.empty()) return "theme 7 has titles only";
        return "";
    }
    if (artist.empty()) return "empty artist for \"" + title + "\"";
    if (auto e = bad(artist); !e.empty()) return "artist \"" + artist + "\" " + e;
    if (utf8_length(artist) > 28) return "artist \"" + artist + "\" is longer than 28 characters";
    return "";
}

// Notes and tracks are written in their stored order, so reordering them changes the hash even if
// the sound is the same. Times are rounded to four decimals.
std::string describe_clip(const zvtools::Clip& clip) {
    std::string out;
    char buf[96];
    std::snprintf(buf, sizeof buf, "tempo %.4f len %.4f\n", clip.tempo_bpm, clip.length_seconds);
    out += buf;
    for (const auto& t : clip.tracks) {
        std::snprintf(buf, sizeof buf, "track %d %d %.3f %d\n", t.program, t.drums ? 1 : 0, t.gain, t.pan);
        out += buf;
        for (const auto& n : t.notes) {
            std::snprintf(buf, sizeof buf, "%.4f %.4f %d %d\n", n.start, n.length, n.key, n.velocity);
            out += buf;
        }
    }
    return out;
}

Plan make_plan(const std::string& tunes_dir, std::uint64_t seed) {
    Plan plan;
    // The slots exist from the start because songs are filled by index and out of order.
    plan.songs.resize(std::size_t(theme_count * songs_per_theme));
    std::set<std::string> fingerprints;  // across the whole catalogue: no melody twice

    for (int theme = 1; theme <= theme_count; ++theme) {
        const std::string path = tunes_dir + "/theme" + std::to_string(theme) + ".abc";
        AbcResult parsed = parse_abc_file(path);
        for (auto& e : parsed.errors) plan.errors.push_back(e);
        // Cutting the surplus also keeps numbers[k] below within its bounds.
        if (int(parsed.tunes.size()) > songs_per_theme) {
            plan.errors.push_back(path + ": more than " + std::to_string(songs_per_theme) + " tunes");
            parsed.tunes.resize(std::size_t(songs_per_theme));
        }

        // The known tunes take song numbers spread over the file, the same every build.
        std::vector<int> numbers(songs_per_theme);
        for (int i = 0; i < songs_per_theme; ++i) numbers[std::size_t(i)] = i + 1;
        Rng shuffle(seed * 31 + std::uint64_t(theme));
        // The shuffle does not depend on how many tunes were read, so a tune added at the end of
        // the file leaves the earlier ones on their numbers.
        for (int i = songs_per_theme - 1; i > 0; --i) std::swap(numbers[std::size_t(i)], numbers[std::size_t(shuffle.range(0, i))]);

        std::set<std::string> titles;
        std::vector<bool> used(songs_per_theme + 1, false);
        for (std::size_t k = 0; k < parsed.tunes.size(); ++k) {
            const Melody& tune = parsed.tunes[k].melody;
            const int number = numbers[k];
            // Theme 2, number 5 lands at index 1 * 101 + 4 = 105.
            Song& song = plan.songs[std::size_t((theme - 1) * songs_per_theme + number - 1)];
            song.theme = theme;
            song.number = number;
            song.public_domain = true;
            song.title = tune.title;
            song.artist = theme == 7 ? "" : tune.composer;
            const std::string where = path + ":" + std::to_string(parsed.tunes[k].line) + ": ";
            if (auto e = check_names(theme, song.artist, song.title); !e.empty()) plan.errors.push_back(where + e);
            if (!titles.insert(song.title).second) plan.errors.push_back(where + "title \"" + song.title + "\" is already in the theme");
            // The fingerprint is taken from the tune as written, before fit_length repeats or cuts
            // it.
            if (!fingerprints.insert(melody_fingerprint(tune)).second) plan.errors.push_back(where + "the melody is already in the catalogue");
            const Style* style = tune.style_hint.empty() ? nullptr : find_style(tune.style_hint);
            if (!tune.style_hint.empty() && (!style || style->theme != theme))
                plan.errors.push_back(where + "unknown style \"" + tune.style_hint + "\" for theme " + std::to_string(theme));
            // After a missing, unknown or foreign hint the style is chosen from the tune's metre,
            // tempo and mode, so the song is still planned.
            if (!style || style->theme != theme) style = &style_for_tune(theme, tune.beats_per_bar, tune.tempo_bpm, tune.minor);
            song.style_id = style->id;
            song.melody = fit_length(tune, min_seconds, max_seconds);
            // Seeding from the title keeps a tune's arrangement when it moves within the file;
            // renaming the tune changes it.
            const std::uint64_t song_seed = fnv1a(song.title, seed + std::uint64_t(theme));
            song.clip = arrange(song.melody, *style, song_seed).clip;
            used[std::size_t(number)] = true;
        }

        const auto styles = styles_of_theme(theme);
        std::vector<double> weights;
        for (const Style* s : styles) weights.push_back(s->weight);
        for (int number = 1; number <= songs_per_theme; ++number) {
            if (used[std::size_t(number)]) continue;
            Song& song = plan.songs[std::size_t((theme - 1) * songs_per_theme + number - 1)];
            song.theme = theme;
            song.number = number;
            // The attempt number goes into the seed, so a retry draws a new style and a new
            // melody. The loop ends only with a melody not yet in the catalogue.
            for (int attempt = 0;; ++attempt) {
                const std::uint64_t song_seed = fnv1a("song/" + std::to_string(theme) + "/" + std::to_string(number) + "/" + std::to_string(attempt), seed);
                Rng pick(song_seed);
                // The index fits both lists because weights was filled in the order of styles.
                const Style& style = *styles[pick.weighted(weights)];
                Melody melody = generate_melody(style, song_seed);
                if (!fingerprints.insert(melody_fingerprint(melody)).second) continue;  // heard already: try another
                const Arrangement arrangement = arrange(melody, style, song_seed);
                // Naming comes after arranging because it needs the lead instrument that arrange
                // picked.
                const Naming naming = invent_name({&style, melody.minor, melody.tempo_bpm, arrangement.lead_program}, song_seed, titles);
                titles.insert(naming.title);
                song.title = naming.title;
                song.artist = naming.artist;
                song.style_id = style.id;
                // Moved only now, since arranging and naming still read the melody.
                song.melody = std::move(melody);
                song.clip = arrangement.clip;
                if (auto e = check_names(theme, song.artist, song.title); !e.empty())
                    plan.errors.push_back("generated song " + std::to_string(theme) + "/" + std::to_string(number) + ": " + e);
                break;
            }
        }
    }
    // The settings' hash is the starting value for the clip's hash. Title and artist are not
    // hashed themselves.
    for (Song& song : plan.songs)
        song.recipe = fnv1a(describe_clip(song.clip), fnv1a(render_settings()));
    return plan;
}

std::string title_file_text(const Plan& plan, int theme) {
    std::string out;
    for (int n = 1; n <= songs_per_theme; ++n) out += plan.song(theme, n).line() + "\r\n";
    return out;
}

}  // namespace zvcat
