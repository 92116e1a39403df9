// Audio engine on SDL2_mixer. Effects are whole decoded chunks on mixer channels; the channel an
// effect was started on remembers its id, so stopping an old id never stops a newer sound that
// reused the channel.
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/trace.h"

namespace engine {

namespace {
// Plays music and sound effects, opening the audio device on first need rather than at start.
// Files are looked up by name in two caches, one of decoded effects and one of music, and a failed
// load is cached as null so it is tried once. Playing an effect returns an id kept in channel_ids_
// under its mixer channel; stopping and querying search that table. Effects can also be decoded
// ahead, either at once or a few per frame through a Director frame hook. Volumes are kept apart
// from the device, so they can be set before it opens. shutdown releases everything and allows a
// fresh open.
constexpr int kMaxChannels = 256;

// Adding 0.5 before the cast rounds to the nearest step: with MIX_MAX_VOLUME at 128, 0.7 gives
// 89.6 + 0.5 and so 90.
int mixer_volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

Audio& Audio::get() {
    static Audio* instance = new Audio();  // lives for the process, like the device
    return *instance;
}

void Audio::ensure_open() {
    if (tried_open_) return;
    // Set before the attempt, so a machine without sound is asked once and not on every play; only
    // shutdown clears it.
    tried_open_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_once("audio-open", "audio: no audio driver (%s); sound is off", SDL_GetError());
        return;
    }
    int want = MIX_INIT_MP3 | MIX_INIT_OGG;
    // Mix_Init returns the decoders it has. A missing one is not fatal, because other formats can
    // still play.
    if ((Mix_Init(want) & MIX_INIT_MP3) == 0)
        log_once("audio-mp3", "audio: no mp3 decoder (%s); mp3 sounds will not play", Mix_GetError());
    // 44.1 kHz stereo whatever the device prefers (SDL converts), with short buffers.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        log_once("audio-open", "audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        // Both earlier steps are undone here, since shutdown skips them while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The table takes the size the mixer really granted, one slot per channel; 0 marks a channel
    // no effect has used.
    channel_ids_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    // Volumes set before the device was open were only stored, so they are applied now.
    Mix_Volume(-1, mixer_volume(effects_volume_));
    Mix_VolumeMusic(mixer_volume(music_volume_));
}

void Audio::shutdown() {
    // The hook goes first: if it stayed, its next call to preload_some would reopen the device
    // through ensure_open.
    if (preload_hook_) Director::get().remove_frame_hook(preload_hook_);
    preload_hook_ = 0;
    waiting_.clear();
    if (open_) {
        // Playback stops before the sounds are freed, and they are freed before the device closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        for (auto& [name, m] : tracks_)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    tracks_.clear();
    channel_ids_.clear();
    open_ = false;
    tried_open_ = false;
}

// Needs the device open, because Mix_LoadWAV converts the samples to the device's format. The
// cache keeps ownership of the chunk until shutdown.
Mix_Chunk* Audio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto path = paths::asset_path(file)) {
        c = Mix_LoadWAV(path->c_str());
        if (!c) log_once("sound:" + file, "audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
    }
    chunks_.emplace(file, c);
    return c;
}

Mix_Music* Audio::music(const std::string& file) {
    auto it = tracks_.find(file);
    if (it != tracks_.end()) return it->second;
    Mix_Music* m = nullptr;
    if (auto path = paths::asset_path(file)) {
        m = Mix_LoadMUS(path->c_str());
        if (!m)
            log_once("music:" + file, "audio: cannot play music \"%s\" (%s)", file.c_str(), Mix_GetError());
    }
    tracks_.emplace(file, m);
    return m;
}

void Audio::play_music(const std::string& file, bool loop) {
    trace("music", {{"file", file}, {"loop", loop}});
    ensure_open();
    if (!open_) return;
    Mix_Music* m = music(file);
    if (!m) {
        Mix_HaltMusic();  // the new track replaces the old even when it cannot play
        return;
    }
    // Mix_PlayMusic counts plays, so 1 means once, while Mix_PlayChannel counts repeats and takes
    // 0 for once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        log_once("music-play:" + file, "audio: cannot start music \"%s\" (%s)", file.c_str(), Mix_GetError());
}

void Audio::stop_music() {
    if (open_) Mix_HaltMusic();
}

void Audio::pause_music() {
    if (open_) Mix_PauseMusic();
}

void Audio::resume_music() {
    if (open_) Mix_ResumeMusic();
}

// Mix_PlayingMusic stays true for paused music, hence the second test.
bool Audio::is_music_playing() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void Audio::set_music_volume(float volume) {
    music_volume_ = std::clamp(volume, 0.0f, 1.0f);
    trace("volume", {{"music", music_volume_}, {"effects", effects_volume_}});
    if (open_) Mix_VolumeMusic(mixer_volume(music_volume_));
}

void Audio::set_effects_volume(float volume) {
    effects_volume_ = std::clamp(volume, 0.0f, 1.0f);
    trace("volume", {{"music", music_volume_}, {"effects", effects_volume_}});
    if (open_) Mix_Volume(-1, mixer_volume(effects_volume_));
}

bool Audio::preload_effect(const std::string& file) {
    ensure_open();
    return open_ && chunk(file) != nullptr;
}

// Looks at the top folder only and compares extensions by exact case, so ".MP3" is passed over. An
// unreadable folder gives an empty list.
std::vector<std::string> Audio::effect_files(std::uintmax_t max_bytes) const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(paths::asset_dir(), ec)) {
        const std::string ext = e.path().extension().string();
        if ((ext != ".mp3" && ext != ".wav" && ext != ".ogg") || !e.is_regular_file(ec)) continue;
        // A file of exactly max_bytes is left out. When the size cannot be read, file_size returns
        // the largest value, so that file is left out too.
        if (e.file_size(ec) >= max_bytes) continue;
        files.push_back(e.path().filename().string());
    }
    std::sort(files.begin(), files.end());  // the same order on every machine
    return files;
}

int Audio::preload_all_effects(std::uintmax_t max_bytes) {
    ensure_open();
    if (!open_) return 0;
    int n = 0;
    for (const std::string& f : effect_files(max_bytes))
        if (preload_effect(f)) ++n;
    return n;
}

int Audio::preload_all_effects_gradually(std::uintmax_t max_bytes, double budget_ms) {
    // The device opens with the first decoding, not here: on some machines opening it is slow.
    if (tried_open_ && !open_) return 0;
    waiting_.clear();
    for (const std::string& f : effect_files(max_bytes))
        if (!chunks_.count(f)) waiting_.push_back(f);
    // preload_some takes from the back, so reversing a, b, c to c, b, a decodes a first without
    // shifting the vector.
    std::reverse(waiting_.begin(), waiting_.end());
    if (!waiting_.empty() && !preload_hook_) {
        // Frame hooks run before a frame's drawing: the frame that is next now is left alone, so
        // when this is asked at launch, the first picture is on screen before any decoding.
        const uint64_t first = Director::get().frames() + 2;
        preload_hook_ = Director::get().add_frame_hook([this, budget_ms, first](double) {
            if (Director::get().frames() >= first) preload_some(budget_ms);
        });
    }
    return static_cast<int>(waiting_.size());
}

// Decodes queued files until the budget is spent. The clock is read after each file, so even a
// budget of 0 makes progress, and one long file can overrun it.
void Audio::preload_some(double budget_ms) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(budget_ms);
    ensure_open();
    if (!open_) waiting_.clear();  // no device: nothing will play, nothing to decode
    do {
        if (waiting_.empty()) break;
        const std::string file = std::move(waiting_.back());
        waiting_.pop_back();
        chunk(file);  // already decoded when a play asked for it first
    } while (Clock::now() < until);
    if (waiting_.empty() && preload_hook_) {
        // This runs inside the very hook it removes. Zeroing the handle lets a later request
        // register a new one.
        Director::get().remove_frame_hook(preload_hook_);
        preload_hook_ = 0;
    }
}

std::uint64_t Audio::decoded_bytes() const {
    std::uint64_t b = 0;
    for (const auto& [name, c] : chunks_)
        if (c) b += c->alen;
    return b;
}

// Gives seconds, decoding the file if needed, or 0 when it cannot be loaded. At 44100 Hz, stereo,
// 16 bits, a frame is 4 bytes, so 176400 bytes are 44100 frames, or 1.0 s.
double Audio::effect_length(const std::string& file) {
    ensure_open();
    Mix_Chunk* c = open_ ? chunk(file) : nullptr;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) return 0;
    const int frame_bytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    if (frame_bytes <= 0) return 0;
    return static_cast<double>(c->alen) / frame_bytes / freq;
}

int Audio::add_effect_listener(std::function<void(const EffectNote&)> fn) {
    const int id = next_listener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Audio::remove_effect_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Since the round runs over a copy, a listener removed by another during it is still called this
// once.
void Audio::tell(const EffectNote& note) {
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, fn] : listeners)
        if (fn) fn(note);
}

// Returns 0 when nothing started; listeners are told of the request even then.
unsigned Audio::play_effect(const std::string& file, bool loop) {
    ensure_open();
    unsigned id = 0;
    if (open_) {
        if (Mix_Chunk* c = chunk(file)) {
            int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
            if (ch < 0 && channel_count() < kMaxChannels) {
                // Every channel is busy: add more rather than cut a sound off.
                int n = Mix_AllocateChannels(std::min(kMaxChannels, channel_count() * 2));
                channel_ids_.resize(static_cast<size_t>(n), 0);
                // New mixer channels start at full volume, so the effects volume is set again.
                Mix_Volume(-1, mixer_volume(effects_volume_));
                ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
            }
            if (ch >= 0 && static_cast<size_t>(ch) < channel_ids_.size()) {
                id = next_id_++;
                // After the counter wraps, 0 is skipped because it means "no sound".
                if (next_id_ == 0) next_id_ = 1;
                channel_ids_[static_cast<size_t>(ch)] = id;
            } else {
                log_once("audio-channels", "audio: no free channel for \"%s\"", file.c_str());
            }
        }
    }
    trace("sound", {{"file", file}, {"loop", loop}, {"id", id}});
    if (!listeners_.empty()) tell({true, id, file, id && !loop ? effect_length(file) : 0.0});
    return id;
}

void Audio::stop_effect(unsigned id) {
    trace("sound_stop", {{"id", id}});
    if (!listeners_.empty() && id != 0) tell({false, id, {}, 0.0});
    if (!open_ || id == 0) return;
    // A finished sound keeps its id in the table until its channel is reused. An id already
    // overwritten is not found, and nothing is halted.
    auto it = std::find(channel_ids_.begin(), channel_ids_.end(), id);
    if (it == channel_ids_.end()) return;
    int ch = static_cast<int>(it - channel_ids_.begin());
    Mix_HaltChannel(ch);
    *it = 0;
}

void Audio::stop_all_effects() {
    trace("sound_stop_all");
    // Id 0 in a stop note stands for all effects, which is why stop_effect sends no note for id 0.
    if (!listeners_.empty()) tell({false, 0, {}, 0.0});
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channel_ids_.begin(), channel_ids_.end(), 0);
}

bool Audio::is_effect_playing(unsigned id) const {
    if (!open_ || id == 0) return false;
    auto it = std::find(channel_ids_.begin(), channel_ids_.end(), id);
    // The id alone does not prove the sound is still running, so the mixer is asked as well.
    return it != channel_ids_.end() && Mix_Playing(static_cast<int>(it - channel_ids_.begin()));
}

}  // namespace engine
