// Note lists rendered through libfluidsynth without an audio driver: the synth
// is pulled block by block with fluid_synth_write_float, and note events are
// sent between pulls at their sample positions.
#include "clip.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

namespace zvtools {
namespace {

constexpr int kDrumChannel = 9;
constexpr int kChannels = 16;
constexpr long long kBlock = 64;  // fluidsynth's internal block length
// Tail rendered after the last note-off, then trimmed back to where the
// release and reverb have faded below kTailFloor.
constexpr double kReleaseSeconds = 2.5;
constexpr float kTailFloor = 1.0e-4f;  // -80 dBFS
constexpr double kMinTailSeconds = 0.05;

struct Event {
    long long sample;
    int order;  // note-offs before note-ons at the same sample, so repeats retrigger
    int channel;
    int key;
    int velocity;
};

void quiet_log(int, const char*, void*) {}

}  // namespace

// The sound font is parsed once into `owner`; each render gets a fresh synth
// that borrows it. A reused synth does not come back to the same state
// (reverb and chorus lines keep their tails, the first note after start-up
// differs), and a fresh one costs well under a millisecond.
struct Synth::Impl {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* owner = nullptr;
    fluid_sfont_t* sfont = nullptr;
    int rate = 22050;
    bool ok = false;
    std::string error;
};

namespace {

// Detaches the borrowed font and frees a render synth. Detaching makes the
// synth complain that its channels lost their presets, which is expected here.
void release_render_synth(fluid_synth_t* synth, fluid_sfont_t* sfont) {
    fluid_log_function_t previous = fluid_set_log_function(FLUID_WARN, quiet_log, nullptr);
    fluid_synth_remove_sfont(synth, sfont);
    fluid_set_log_function(FLUID_WARN, previous, nullptr);
    delete_fluid_synth(synth);
}

}  // namespace

Synth::Synth(const std::string& soundfont_path, int sample_rate) : impl_(new Impl) {
    impl_->rate = sample_rate;
    // Informational chatter from the library is noise in a build log; errors stay.
    fluid_set_log_function(FLUID_INFO, quiet_log, nullptr);
    fluid_set_log_function(FLUID_DBG, quiet_log, nullptr);

    if (sample_rate < 8000 || sample_rate > 96000) {
        impl_->error = "sample rate " + std::to_string(sample_rate) +
                       " Hz is outside 8000..96000 Hz";
        return;
    }
    {
        std::ifstream probe(soundfont_path, std::ios::binary);
        if (!probe) {
            impl_->error = "cannot open sound font '" + soundfont_path +
                           "' (install the fluid-soundfont-gm package)";
            return;
        }
    }
    impl_->settings = new_fluid_settings();
    if (!impl_->settings) {
        impl_->error = "fluidsynth: cannot create settings";
        return;
    }
    fluid_settings_setnum(impl_->settings, "synth.sample-rate", sample_rate);
    // 0.6 leaves headroom for chords; every clip is normalised afterwards.
    fluid_settings_setnum(impl_->settings, "synth.gain", 0.6);
    fluid_settings_setint(impl_->settings, "synth.polyphony", 256);
    fluid_settings_setint(impl_->settings, "synth.cpu-cores", 1);
    fluid_settings_setint(impl_->settings, "synth.reverb.active", 1);
    fluid_settings_setint(impl_->settings, "synth.chorus.active", 1);
    impl_->owner = new_fluid_synth(impl_->settings);
    if (!impl_->owner) {
        impl_->error = "fluidsynth: cannot create a synth at " + std::to_string(sample_rate) + " Hz";
        return;
    }
    const int id = fluid_synth_sfload(impl_->owner, soundfont_path.c_str(), 1);
    if (id == FLUID_FAILED || !(impl_->sfont = fluid_synth_get_sfont_by_id(impl_->owner, id))) {
        impl_->error = "'" + soundfont_path + "' is not a usable SoundFont 2 file";
        return;
    }
    impl_->ok = true;
}

Synth::~Synth() {
    if (impl_->owner) delete_fluid_synth(impl_->owner);
    if (impl_->settings) delete_fluid_settings(impl_->settings);
    delete impl_;
}

bool Synth::ok() const { return impl_->ok; }
const std::string& Synth::error() const { return impl_->error; }
int Synth::sample_rate() const { return impl_->rate; }

Pcm Synth::render(const Clip& clip) {
    Pcm out;
    out.rate = impl_->rate;
    if (!impl_->ok) return out;
    impl_->error.clear();
    auto fail = [&](const std::string& why) {
        impl_->error = why;
        out.samples.clear();
        return out;
    };
    if (!(clip.tempo_bpm > 0) || !std::isfinite(clip.tempo_bpm))
        return fail("clip tempo must be a positive number of beats a minute");
    if (!(clip.length_seconds >= 0) || clip.length_seconds > 3600)
        return fail("clip length must be 0 (automatic) or up to an hour");

    fluid_synth_t* fs = new_fluid_synth(impl_->settings);
    if (!fs) return fail("fluidsynth: cannot create a synth");
    const int sfont_id = fluid_synth_add_sfont(fs, impl_->sfont);
    if (sfont_id == FLUID_FAILED) {
        delete_fluid_synth(fs);
        return fail("fluidsynth: cannot attach the sound font");
    }
    struct Release {
        fluid_synth_t* synth;
        fluid_sfont_t* sfont;
        ~Release() { release_render_synth(synth, sfont); }
    } release{fs, impl_->sfont};

    // Melodic tracks get their own channels; drum tracks share the percussion
    // channel, whose volume is set for the loudest of them while the others
    // are scaled down by velocity.
    std::vector<int> channel_of(clip.tracks.size(), -1);
    std::vector<double> velocity_scale(clip.tracks.size(), 1.0);
    double drum_gain = 0;
    int next_channel = 0;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const Track& tr = clip.tracks[t];
        if (!(tr.gain >= 0) || !std::isfinite(tr.gain))
            return fail("track " + std::to_string(t) + ": gain must be 0 or more");
        if (tr.pan < 0 || tr.pan > 127)
            return fail("track " + std::to_string(t) + ": pan must be 0..127");
        if (tr.drums) {
            channel_of[t] = kDrumChannel;
            drum_gain = std::max(drum_gain, tr.gain);
            continue;
        }
        if (tr.program < 0 || tr.program > 127)
            return fail("track " + std::to_string(t) + ": programme " + std::to_string(tr.program) +
                        " is outside 0..127");
        if (next_channel == kDrumChannel) ++next_channel;
        if (next_channel >= kChannels)
            return fail("a clip can hold at most 15 melodic tracks");
        channel_of[t] = next_channel++;
    }

    const double seconds_per_beat = 60.0 / clip.tempo_bpm;
    std::vector<Event> events;
    long long last_off = 0;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const Track& tr = clip.tracks[t];
        const int ch = channel_of[t];
        if (tr.drums) {
            velocity_scale[t] = drum_gain > 0 ? tr.gain / drum_gain : 0.0;
            fluid_synth_cc(fs, ch, 7, std::clamp(int(std::lround(100 * drum_gain)), 0, 127));
        } else {
            fluid_synth_program_select(fs, ch, sfont_id, 0, tr.program);
            fluid_synth_cc(fs, ch, 7, std::clamp(int(std::lround(100 * tr.gain)), 0, 127));
        }
        fluid_synth_cc(fs, ch, 10, tr.pan);
        for (size_t n = 0; n < tr.notes.size(); ++n) {
            const Note& note = tr.notes[n];
            const std::string where = "track " + std::to_string(t) + " note " + std::to_string(n);
            if (note.key < 0 || note.key > 127)
                return fail(where + ": key " + std::to_string(note.key) + " is outside 0..127");
            if (note.velocity < 1 || note.velocity > 127)
                return fail(where + ": velocity " + std::to_string(note.velocity) +
                            " is outside 1..127");
            if (!(note.start >= 0) || !(note.length > 0) || !std::isfinite(note.start + note.length))
                return fail(where + ": start must be 0 or later and length positive");
            const long long on = std::llround(note.start * seconds_per_beat * out.rate);
            const long long off =
                std::max(on + 1, std::llround((note.start + note.length) * seconds_per_beat * out.rate));
            const int vel = std::clamp(int(std::lround(note.velocity * velocity_scale[t])), 1, 127);
            events.push_back({on, 1, ch, note.key, vel});
            events.push_back({off, 0, ch, note.key, 0});
            last_off = std::max(last_off, off);
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.sample != b.sample ? a.sample < b.sample : a.order < b.order;
    });

    const bool automatic = clip.length_seconds == 0;
    const long long total = automatic
                                ? last_off + std::llround(kReleaseSeconds * out.rate)
                                : std::llround(clip.length_seconds * out.rate);
    // The synth renders whole blocks; pulling a whole number of them and
    // cutting afterwards keeps every event on the same grid.
    const long long rendered = (std::max<long long>(total, 0) + kBlock - 1) / kBlock * kBlock;
    std::vector<float> left(static_cast<size_t>(rendered));
    std::vector<float> right(left.size());
    long long pos = 0;
    auto pull = [&](long long until) {
        until = std::min(until, rendered);
        while (pos < until) {
            const int len = int(std::min<long long>(until - pos, 4096));
            fluid_synth_write_float(fs, len, left.data(), int(pos), 1, right.data(), int(pos), 1);
            pos += len;
        }
    };
    for (const Event& e : events) {
        if (e.sample >= total) break;
        pull(e.sample);
        if (e.order == 1)
            fluid_synth_noteon(fs, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(fs, e.channel, e.key);
    }
    pull(rendered);
    fluid_synth_all_sounds_off(fs, -1);

    out.samples.resize(size_t(std::max<long long>(total, 0)));
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = 0.5f * (left[i] + right[i]);

    if (automatic) {
        size_t end = out.samples.size();
        while (end > 0 && std::fabs(out.samples[end - 1]) < kTailFloor) --end;
        const size_t floor_end =
            std::min(out.samples.size(), size_t(last_off + std::llround(kMinTailSeconds * out.rate)));
        out.samples.resize(std::max(end, floor_end));
    }
    return out;
}

}  // namespace zvtools
