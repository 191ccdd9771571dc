/*
 * Turns a theme and a song number into a ready question: six candidate lines, one of them the
 * right answer, and an open stream for the melody. load_b draws the slot and the distractors,
 * reads their lines through read_title_line, hands the set to dash_separate and then opens the
 * song. The set holds that stream in set.song, where a negative value means none is open, until
 * unload_b or the next load closes it. check_catalogue builds the same paths and stops at the
 * first problem it meets.
 */
#include "catalogue/catalogue.h"

#include <utf8.h>

#include <filesystem>

#include "catalogue/text.h"
#include "platform/text_file.h"
#include "platform/world.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitleFiles[kThemes] = {
    "rus_90s.zaqdb",   "rus_pop.zaqdb",    "rus_rock.zaqdb", "rus_tunes.zaqdb",
    "super_pop.zaqdb", "super_rock.zaqdb", "tracks.zaqdb",
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool ends_with_crlf(const std::string& line) {
    return line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n';
}

}  // namespace

const char* title_file_name(int theme) {
    // Themes count from 1 and the table from 0, so theme 7 reads entry 6.
    return theme >= 1 && theme <= kThemes ? kTitleFiles[theme - 1] : "";
}

std::string title_file_path(const std::string& root, int theme) {
    return (fs::path(root) / "data" / title_file_name(theme)).string();
}

std::string song_file_path(const std::string& root, int theme, int song) {
    return (fs::path(root) / "data" / std::to_string(theme) /
            ("m (" + std::to_string(song) + ").ogg"))
        .string();
}

bool read_title_line(const std::string& path, int number, std::string& line) {
    line.clear();
    TextFile file(path);
    // Lines count from 1, so 0 or a negative number fails here instead of passing the loop without
    // reading anything.
    if (!file.is_open() || number < 1) return false;
    // Read from the start up to the wanted line, as every load does: no index
    // of the file is kept between loads.
    for (int n = 1; n <= number; ++n)
        if (!file.read_line(line)) return false;
    // Left in place, the mark would become the first character of the first artist or title.
    if (number == 1 && line.starts_with(kBom)) line.erase(0, kBom.size());
    return true;
}

void load_b(World& world, CandidateSet& set, int theme, int song) {
    Random& rnd = world.random();
    // In a duel the right answer must fall in slots 0 to 3, because each player has four buttons
    // there; otherwise all six slots are open.
    set.right = rnd.irandom_range(0, world.state().mp == 1 ? 3 : 5);

    std::array<int, 6> t{};
    for (int& n : t) n = rnd.irandom_range(1, set.base_size);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A draw is taken if it equals base_num or an earlier draw. Later draws need no look,
        // since they are compared with this one in their turn. With base_num in range, base_size
        // must be at least 7, or the redraw below never ends.
        auto taken = [&] {
            if (t[i] == set.base_num) return true;
            for (std::size_t j = 0; j < i; ++j)
                if (t[j] == t[i]) return true;
            return false;
        };
        while (taken()) t[i] = rnd.irandom_range(1, set.base_size);
    }

    // The theme has to be stored before dash_separate runs, which reads it to decide whether lines
    // have artists.
    set.theme = theme;
    set.tuneN = song;
    const std::string root = world.config().catalogue_root;
    const std::string path = title_file_path(root, theme);
    auto read = [&](int number) {
        std::string line;
        if (!read_title_line(path, number, line))
            world.log("catalogue: cannot read line " + std::to_string(number) + " of " + path);
        return string_registry(line);
    };
    for (std::size_t i = 0; i < 6; ++i) set.tune_name[i] = read(t[i]);
    // Overwrites the distractor drawn for the right slot: with right = 2, the line of t[2] gives
    // way to the song's own, leaving five distractors.
    set.tune_name[std::size_t(set.right)] = read(set.tuneN);
    dash_separate(set);

    Audio& audio = world.audio();
    // The previous melody's stream is released before its handle is overwritten below; afterwards
    // nothing here could close it.
    if (set.song >= 0) audio.close_stream(set.song);
    const std::string song_path = song_file_path(root, theme, song);
    set.song = audio.open_stream(song_path);
    if (set.song < 0) world.log("catalogue: cannot open the melody " + song_path);
}

void unload_b(World& world, CandidateSet& set) {
    world.audio().stop_all();
    if (set.song >= 0) world.audio().close_stream(set.song);
    // Marks the stream as gone, so that a later load or unload does not close it a second time.
    set.song = -1;
}

std::string check_catalogue(const std::string& root) {
    const std::string how =
        "\nA catalogue is the folder data/ with the seven title files (UTF-8, one line per song "
        "ending in CR LF, at least 101 lines) and the folders 1..7 of songs \"m (N).ogg\". "
        "./play builds a demo catalogue into build/catalogue; pass another with --catalogue DIR.";
    // With an error code the filesystem queries do not throw; a path that cannot be examined
    // counts as absent.
    std::error_code ec;
    if (!fs::is_directory(fs::path(root) / "data", ec))
        return "no song catalogue: " + (fs::path(root) / "data").string() + " is not a folder." + how;
    for (int theme = 1; theme <= kThemes; ++theme) {
        const std::string path = title_file_path(root, theme);
        TextFile file(path);
        if (!file.is_open()) return "the title file " + path + " is missing." + how;
        std::string line;
        int lines = 0;
        while (file.read_line(line)) {
            ++lines;
            if (lines == 1 && line.starts_with(kBom)) line.erase(0, kBom.size());
            // A last line without any line end fails here too, and the message tells that case
            // from a bare LF by looking at the final byte.
            if (!ends_with_crlf(line))
                return path + ", line " + std::to_string(lines) +
                       (line.empty() || line.back() != '\n'
                            ? ": the last line does not end in CR LF."
                            : ": the line ends in LF alone, not CR LF (was the file saved with "
                              "Unix line endings?).") +
                       how;
            if (!utf8::is_valid(line.begin(), line.end()))
                return path + ", line " + std::to_string(lines) + " is not valid UTF-8." + how;
            if (lines >= kSongsPerTheme) break;  // what follows is never read
        }
        if (lines < kSongsPerTheme)
            return path + " has " + std::to_string(lines) + " lines; it needs " +
                   std::to_string(kSongsPerTheme) + "." + how;
        for (int song = 1; song <= kSongsPerTheme; ++song) {
            const std::string song_path = song_file_path(root, theme, song);
            // Tests that the file exists, not that it can be decoded as sound.
            if (!fs::is_regular_file(song_path, ec))
                return "the song file " + song_path + " is missing." + how;
        }
    }
    return {};
}

}  // namespace zv
