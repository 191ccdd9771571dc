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
    // Why the sound font did not load, or why the last render() returned nothing.
    const std::string& error() const;
    // Renders the clip to mono at the synth's rate. Every call starts from the
    // same reset state, so equal clips give equal samples. An unusable clip
    // (tempo not positive, key or programme out of range, more than 15
    // melodic tracks) or a synth that is not ok() gives an empty buffer and a
    // message in error(). Note times are honoured to the synth's 64-sample block.
    Pcm render(const Clip& clip);
    int sample_rate() const;

private:
    struct Impl;
    Impl* impl_;
};

// Integrated loudness (ITU-R BS.1770 K-weighting, gated) of a mono buffer, in LUFS.
// A buffer shorter than one 400 ms block is measured as a single block.
// Silence (or an empty buffer) gives -infinity, as do peak and RMS.
double loudness_lufs(const Pcm& pcm);
double peak_dbfs(const Pcm& pcm);
double rms_dbfs(const Pcm& pcm);

// Scales to the target loudness, then limits the gain so that the sample peak
// stays at or below peak_ceiling_dbfs. Silence is left as it is. Both return
// the gain applied, in dB.
double normalise(Pcm& pcm, double target_lufs, double peak_ceiling_dbfs);
// Scales so that the RMS is target_rms_dbfs (for short effects), same peak ceiling.
double normalise_rms(Pcm& pcm, double target_rms_dbfs, double peak_ceiling_dbfs);
// Look-ahead peak limiter: lowers the gain smoothly (over `lookahead_seconds`
// before a peak, recovering over `release_seconds` after it) wherever the
// signal would pass the ceiling, and leaves the rest untouched. Lets music
// reach its loudness target when a few drum hits would otherwise cap the gain.
void limit(Pcm& pcm, double ceiling_dbfs, double lookahead_seconds = 0.005,
           double release_seconds = 0.08);
// Linear fades in seconds; either may be 0.
void fade(Pcm& pcm, double in_seconds, double out_seconds);

// Writes mono Vorbis at the buffer's rate. A fixed stream serial keeps builds
// byte-identical. quality is libvorbis VBR quality (-0.1..1). Returns false
// with a message in *error on failure.
bool write_ogg(const std::string& path, const Pcm& pcm, int serial, float quality,
               std::string* error);
// The same with Vorbis comments (for example LOOPSTART / LOOPLENGTH for a loop).
struct Tag {
    std::string key;
    std::string value;
};
bool write_ogg(const std::string& path, const Pcm& pcm, int serial, float quality,
               const std::vector<Tag>& tags, std::string* error);
// 16-bit PCM WAV, for effects too short to be worth Vorbis.
bool write_wav(const std::string& path, const Pcm& pcm, std::string* error);

// Reads an OGG Vorbis (through vorbisfile) or a 16-bit PCM WAV file, mixing
// any channels to mono. Returns false with a message in *error when the file
// is missing, of another kind or damaged.
bool read_audio(const std::string& path, Pcm* out, std::string* error);

}  // namespace zvtools
