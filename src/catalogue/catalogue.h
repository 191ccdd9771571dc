// The song catalogue on disk: seven title files and a folder of numbered OGG
// songs per theme, under data/ of the catalogue root. Questions are loaded
// from it one melody at a time.
#pragma once

#include <string>

#include "catalogue/candidate_set.h"

namespace zv {

class World;

inline constexpr int kThemes = 7;
inline constexpr int kSongsPerTheme = 101;

// "rus_90s.zaqdb" .. "tracks.zaqdb" for themes 1..7; empty for any other.
const char* title_file_name(int theme);
// <root>/data/<title file>, with the platform's separator.
std::string title_file_path(const std::string& root, int theme);
// <root>/data/<theme>/m (<song>).ogg
std::string song_file_path(const std::string& root, int theme, int song);

// Line `number` (from 1) of a title file with its CR LF, read from the start
// of the file; a byte-order mark before the first line is no part of it.
// False if the file cannot be read or is shorter.
bool read_title_line(const std::string& path, int number, std::string& line);

// Fills the set for a theme 1..7 and a song 1..101: the right slot, six
// distinct distractors, the lines upper-cased and cut, and the melody's
// stream opened (not played). The caller sets base_num to the same song first.
void load_b(World& world, CandidateSet& set, int theme, int song);
// Stops all sound and releases the melody's stream.
void unload_b(World& world, CandidateSet& set);

// Checks the whole catalogue under a root: every title file with at least
// 101 lines, each ending in CR LF and valid UTF-8, and every song file
// present. Empty when all is well; otherwise one message that names what is
// wrong and how to make a catalogue.
std::string check_catalogue(const std::string& root);

}  // namespace zv
