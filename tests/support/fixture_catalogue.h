// Small catalogues for tests: seven title files of 101 lines and tiny OGG
// songs, made in temporary folders. Never the demo catalogue.
#pragma once

#include <functional>
#include <string>

namespace zv::test {

// Line n of theme t as the fixture writes it (with its CR LF): themes 1..6
// "Артист T-N - Песня N", theme 7 "Тема N".
std::string fixture_line(int theme, int song);

// Writes a whole catalogue under root (root/data/...). `line` may replace the
// text of any line; `songs` false leaves out the OGG files.
void write_catalogue(const std::string& root,
                     const std::function<std::string(int theme, int song)>& line = fixture_line,
                     bool songs = true);

// A complete fixture catalogue made once per test run and shared read-only.
const std::string& shared_catalogue();

// A short valid OGG file (a quiet tone), made once and then copied.
const std::string& tiny_ogg();

// Lines as real catalogues have them, and worse (lengths, dashes, "#",
// lower case, four-byte characters, empty lines, broken bytes), and a whole
// catalogue of them made once per run.
std::string rough_line(int theme, int song);
const std::string& rough_catalogue();

}  // namespace zv::test
