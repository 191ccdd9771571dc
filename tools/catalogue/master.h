// The last step before encoding: every clip to one loudness with its peaks
// under the ceiling. Drum hits make the sound font's peaks high for its
// loudness, so plain gain would leave such clips quieter than the rest; a
// look-ahead limiter takes the few loud peaks down first.
#pragma once

#include <string>

#include "clip.h"

namespace zvcat {

// Brings the clip to target_lufs with no sample above ceiling_dbfs.
void master(zvtools::Pcm& pcm, double target_lufs, double ceiling_dbfs);

// Decodes an OGG Vorbis file to mono (channels averaged). False with a message on failure.
bool read_ogg(const std::string& path, zvtools::Pcm& out, std::string* error);

}  // namespace zvcat
