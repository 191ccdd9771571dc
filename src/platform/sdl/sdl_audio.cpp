/*
 * Plays sounds from a cache of loaded chunks and one melody at a time from opened streams. The
 * constructor sets device_ only once the mixer is fully set up; without it nothing is played, yet
 * streams can still be opened and closed. Chunks and music belong to this class and are freed
 * before the mixer closes.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

namespace zv {

SdlAudio::SdlAudio(const Assets& assets, bool mute) : assets_(assets) {
    if (mute) {
        silence_reason_ = "sound is off (--mute)";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silence_reason_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        silence_reason_ = std::string("no audio device: ") + Mix_GetError();
        // The destructor returns early without a device, so the subsystem has to be released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Every sound and melody is mastered near full scale; headroom keeps a
    // jingle, a click and a melody sounding together from clipping.
    Mix_MasterVolume(kHeadroom);
    Mix_VolumeMusic(kHeadroom);
    device_ = true;
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    // Playback stops first, so that no channel still reads a chunk while it is being freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, m] : streams_)
        if (m) Mix_FreeMusic(m);
    for (auto& [n, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(std::string_view sound) {
    auto it = chunks_.find(std::string(sound));
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const SoundInfo* info = assets_.sound(sound))
        c = Mix_LoadWAV(assets_.path(info->file).c_str());
    if (!c) SDL_Log("sound %.*s cannot be loaded: %s", int(sound.size()), sound.data(), Mix_GetError());
    // A failure is stored as null too, so a missing sound is logged once and not looked for again
    // at each play.
    chunks_[std::string(sound)] = c;
    return c;
}

int SdlAudio::play(std::string_view sound, bool loop, double gain) {
    // Returns 0 without a device and -1 when the sound cannot be played; real handles start at
    // 256, since the generation is raised before use.
    if (!device_) return 0;
    Mix_Chunk* c = chunk(sound);
    if (!c) return -1;
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    // A channel keeps the volume of its previous sound, so it is set on every play. A gain of 0.5
    // gives 64 of 128.
    Mix_Volume(ch, int(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5));
    // The second sound on channel 3 gets 3 + 512 = 515. stop_voice() splits that into channel 3
    // and generation 2, and ignores the older handle 259.
    return ch + 256 * ++generation_[std::size_t(ch)];
}

void SdlAudio::stop_voice(int voice) {
    if (!device_ || voice < 0) return;
    const int ch = voice % 256;
    if (ch < kChannels && generation_[std::size_t(ch)] == voice / 256) Mix_HaltChannel(ch);
}

void SdlAudio::stop_sound(std::string_view sound) {
    if (!device_) return;
    auto it = chunks_.find(std::string(sound));
    if (it == chunks_.end() || !it->second) return;
    // One sound may be on several channels at once. Mix_GetChunk also reports a chunk that has
    // finished, hence the check for playing.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
}

bool SdlAudio::is_playing(std::string_view sound) const {
    if (!device_) return false;
    auto it = chunks_.find(std::string(sound));
    if (it == chunks_.end() || !it->second) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) return true;
    return false;
}

void SdlAudio::stop_all() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // The streams stay open and can be played again.
    playing_stream_ = -1;
}

int SdlAudio::open_stream(const std::string& path) {
    std::error_code ec;
    // Checked even when silent, so a missing file gives -1 with or without a device.
    if (!std::filesystem::is_regular_file(path, ec)) return -1;
    Mix_Music* m = nullptr;
    if (device_) {
        // Mix_LoadMUS keeps the file open and decodes while it plays.
        m = Mix_LoadMUS(path.c_str());
        if (!m) {
            SDL_Log("melody %s cannot be opened: %s", path.c_str(), Mix_GetError());
            return -1;
        }
    }
    const int id = next_stream_++;
    streams_[id] = m;
    return id;
}

void SdlAudio::play_stream(int stream, bool loop) {
    auto it = streams_.find(stream);
    if (it == streams_.end() || !it->second) return;
    // Music counts plays, so 1 means once; Mix_PlayChannel counts repeats, where once is 0.
    if (Mix_PlayMusic(it->second, loop ? -1 : 1) == 0) playing_stream_ = stream;
}

void SdlAudio::close_stream(int stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return;
    if (it->second) {
        if (playing_stream_ == stream) {
            Mix_HaltMusic();
            playing_stream_ = -1;
        }
        Mix_FreeMusic(it->second);  // halts it first if it is still playing
    }
    streams_.erase(it);
}

}  // namespace zv
