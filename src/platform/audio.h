// Sound: named one-shot or looped sounds from the asset manifest, and melody
// streams opened from OGG files on disk. Implementations: SDL_mixer and the
// headless recorder. With no audio device everything is accepted and silent.
#pragma once

#include <string>
#include <string_view>

namespace zv {

class Audio {
public:
    virtual ~Audio() = default;

    // Plays a sound of the manifest. Returns a voice handle (>= 0), or -1 when
    // nothing could be started; a silent back end still returns a handle.
    virtual int play(std::string_view sound, bool loop = false, double gain = 1.0) = 0;
    virtual void stop_voice(int voice) = 0;
    virtual void stop_sound(std::string_view sound) = 0;  // every voice of that sound
    virtual bool is_playing(std::string_view sound) const = 0;
    // Halts every sound and every stream.
    virtual void stop_all() = 0;

    // Opens an OGG file as a stream that is read from disk while it plays.
    // Returns a stream handle (>= 0) or -1 if the file cannot be opened.
    virtual int open_stream(const std::string& path) = 0;
    virtual void play_stream(int stream, bool loop = false) = 0;
    virtual void close_stream(int stream) = 0;  // stops it if it is playing
    virtual int open_stream_count() const = 0;
};

}  // namespace zv
