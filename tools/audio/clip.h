// Offline audio for the build: notes rendered through a General MIDI sound font,
// loudness-normalised, faded and written as OGG Vorbis. Used by the sound-effect
// builder and by the demo-catalogue builder; never linked into the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvtools {

// One note on a track. Times are in beats of the clip's tempo.
struct Note {
    double start = 0;   // beats from the clip start
    double length = 1;  // beats
    int key = 60;       // MIDI key number, 60 = middle C
    int velocity = 96;  // 1..127
};

// A track plays one General MIDI programme on its own channel. Drum tracks
// use the percussion channel (10 in MIDI's counting) and ignore `program`.
struct Track {
    int program = 0;    // General MIDI programme 0..127
    bool drums = false;
    double gain = 1.0;  // relative level of this track in the mix (0..1+)
    int pan = 64;       // 0 left .. 127 right; the output is mixed to mono anyway
    std::vector<Note> notes;
};

struct Clip {
    double tempo_bpm = 120;
    double length_seconds = 0;  // 0: up to the last note's end plus a short release tail
    std::vector<Track> tracks;
};

// Mono sample buffer in -1..1.
struct Pcm {
    int rate = 22050;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// Loads the sound font once; render() may be called many times.
class Synth {
public:
    // Returns a Synth whose ok() is false (with error()) when the sound font cannot be loaded.
    Synth(const std::string& soundfont_path, int sample_rate);
    ~Synth();
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    bool ok() const;
    const std::string& error() const;
    Pcm render(const Clip& clip);

private:
    struct Impl;
    Impl* impl_;
};

// Integrated loudness (ITU-R BS.1770 K-weighting, gated) of a mono buffer, in LUFS.
double loudness_lufs(const Pcm& pcm);
double peak_dbfs(const Pcm& pcm);
double rms_dbfs(const Pcm& pcm);

// Scales to the target loudness, then limits the gain so that the sample peak
// stays at or below peak_ceiling_dbfs.
void normalise(Pcm& pcm, double target_lufs, double peak_ceiling_dbfs);
// Scales so that the RMS is target_rms_dbfs (for short effects), same peak ceiling.
void normalise_rms(Pcm& pcm, double target_rms_dbfs, double peak_ceiling_dbfs);
// Linear fades in seconds; either may be 0.
void fade(Pcm& pcm, double in_seconds, double out_seconds);

// Writes mono Vorbis at the buffer's rate. A fixed stream serial keeps builds
// byte-identical. quality is libvorbis VBR quality (-0.1..1). Returns false
// with a message in *error on failure.
bool write_ogg(const std::string& path, const Pcm& pcm, int serial, float quality,
               std::string* error);
// 16-bit PCM WAV, for effects too short to be worth Vorbis.
bool write_wav(const std::string& path, const Pcm& pcm, std::string* error);

}  // namespace zvtools
