// Sounds through SDL_mixer: interface sounds as chunks in memory, melodies as
// music streamed from disk. Without a device the game runs silent.
#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace zv {

class SdlAudio : public Audio {
public:
    // mute: open no device at all (--mute). Reason for silence in silence_reason().
    SdlAudio(const Assets& assets, bool mute);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !device_; }
    const std::string& silence_reason() const { return silence_reason_; }

    int play(std::string_view sound, bool loop, double gain) override;
    void stop_voice(int voice) override;
    void stop_sound(std::string_view sound) override;
    bool is_playing(std::string_view sound) const override;
    void stop_all() override;
    int open_stream(const std::string& path) override;
    void play_stream(int stream, bool loop) override;
    void close_stream(int stream) override;
    int open_stream_count() const override { return int(streams_.size()); }

private:
    static constexpr int kChannels = 32;
    static constexpr int kHeadroom = 80;  // of MIX_MAX_VOLUME (128): about -4 dB
    Mix_Chunk* chunk(std::string_view sound);

    const Assets& assets_;
    bool device_ = false;
    std::string silence_reason_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // A voice handle is channel + 256 * generation, so that a stale handle
    // never stops a later sound on the same channel.
    std::array<int, kChannels> generation_{};
    std::map<int, Mix_Music*> streams_;  // null music: opened while silent
    int next_stream_ = 1;
    int playing_stream_ = -1;
};

}  // namespace zv
