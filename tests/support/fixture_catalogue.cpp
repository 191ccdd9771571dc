/*
 * Writes catalogues to disk for tests: a title file per theme and, if wanted, a copy of one short
 * tone for each song. write_catalogue takes the text of each line from a callback, so the plain
 * and the rough catalogue differ only in that callback. The tone and both ready-made catalogues
 * are built on first use in function-local statics and handed out by reference, so callers share
 * the same folders and must not change them.
 */
#include "support/fixture_catalogue.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "catalogue/catalogue.h"
#include "clip.h"
#include "support/sim.h"

namespace zv::test {

namespace fs = std::filesystem;

std::string fixture_line(int theme, int song) {
    if (theme == 7) return "Тема " + std::to_string(song) + "\r\n";
    return "Артист " + std::to_string(theme) + "-" + std::to_string(song) + " - Песня " +
           std::to_string(song) + "\r\n";
}

const std::string& tiny_ogg() {
    // Declared before the path, so the folder is made first and removed only at process exit.
    static TempDir dir("zv-ogg");
    static const std::string path = [] {
        const std::string p = (dir.path() / "tone.ogg").string();
        zvtools::Pcm pcm;
        pcm.rate = 22050;
        // 2205 samples at 22050 a second last 0.1 s, which is 44 full cycles of 440 Hz.
        for (int i = 0; i < 2205; ++i)
            pcm.samples.push_back(float(0.1 * std::sin(2 * 3.141592653589793 * 440 * i / 22050.0)));
        std::string error;
        if (!zvtools::write_ogg(p, pcm, 7, 0.1f, &error)) throw std::runtime_error(error);
        return p;
    }();
    return path;
}

void write_catalogue(const std::string& root, const std::function<std::string(int, int)>& line,
                     bool songs) {
    const fs::path data = fs::path(root) / "data";
    fs::create_directories(data);
    for (int theme = 1; theme <= kThemes; ++theme) {
        std::ofstream out(title_file_path(root, theme), std::ios::binary | std::ios::trunc);
        for (int song = 1; song <= kSongsPerTheme; ++song) out << line(theme, song);
        if (!songs) continue;
        fs::create_directories(data / std::to_string(theme));
        // overwrite_existing lets a root be written again; without it copy_file would throw on the
        // second pass.
        for (int song = 1; song <= kSongsPerTheme; ++song)
            fs::copy_file(tiny_ogg(), song_file_path(root, theme, song),
                          fs::copy_options::overwrite_existing);
    }
}

const std::string& shared_catalogue() {
    static TempDir dir("zv-catalogue");
    static const std::string root = [] {
        write_catalogue(dir.str());
        return dir.str();
    }();
    return root;
}

// Catalogue lines as real catalogues have them, and worse: long and short
// names, several dashes or none, a "#" that breaks a line, lower case, four-
// byte characters, an empty line, and now and then a byte that is not UTF-8.
std::string rough_line(int theme, int song) {
    // The seed depends on theme and song alone, so a line does not depend on which lines were
    // asked for before it.
    std::uint64_t h = std::uint64_t(theme) * 1000003u + std::uint64_t(song) * 7919u;
    // Steps the generator and gives 0..n-1 from its upper bits, because the low ones repeat after
    // short cycles.
    auto roll = [&h](int n) {
        h = h * 6364136223846793005ull + 1442695040888963407ull;
        return int((h >> 33) % std::uint64_t(n));
    };
    static const char* const words[] = {"Звезда", "ночь", "Любовь", "Ё", "a", "Лето", "МОРЕ",
                                        "Road", "#Hit", "🎵", "Ты-и-я", "Ъ", "ДЕВЯНОСТЫЕ", "x"};
    auto phrase = [&](int most) {
        std::string out;
        // n is drawn once: phrase(3) gives one to three words. roll(14) must match the length of
        // words.
        for (int i = 0, n = 1 + roll(most); i < n; ++i)
            out += (i ? " " : "") + std::string(words[roll(14)]);
        return out;
    };
    std::string text;
    switch (roll(12)) {
        case 0: text = ""; break;
        case 1: text = phrase(3); break;                                  // no artist
        case 2: text = phrase(2) + " - " + phrase(2) + " - " + phrase(2); break;
        case 3: text = phrase(12) + " - " + phrase(14); break;            // very long
        case 4: text = phrase(1) + " - "; break;                          // dash at the end
        case 5: text = phrase(2) + " - Ã" + phrase(2); break;          // a broken byte
        default: text = phrase(3) + " - " + phrase(4); break;
    }
    // roll(2) is reached for theme 7 only; about half of its lines become a bare title.
    if (theme == 7 && roll(2)) text = phrase(4);
    return text + "\r\n";
}

const std::string& rough_catalogue() {
    static TempDir dir("zv-rough");
    static const std::string root = [] {
        write_catalogue(dir.str(), rough_line);
        return dir.str();
    }();
    return root;
}

}  // namespace zv::test
