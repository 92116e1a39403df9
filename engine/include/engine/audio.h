#pragma once
// Audio engine: one looped background track and any number of overlapping effects (SDL2_mixer,
// 44.1 kHz stereo, short buffers so an effect starts within a frame). Sounds are named like every
// asset (a file in the asset folder) and decoded once on first use, then kept.
//
//     engine::Audio::get().play_music("MoonlitCastleWaltz.mp3", true);
//     unsigned id = engine::Audio::get().play_effect("shower.mp3", true);
//     engine::Audio::get().stop_effect(id);
//
// A missing or damaged sound logs once and plays nothing. If no audio device can be opened at all
// (logged once), every call still traces and otherwise does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Audio {
  public:
    static Audio& get();

    // Background music: one track at a time; playing a new one replaces the old.
    void play_music(const std::string& file, bool loop = true);
    void stop_music();
    void pause_music();
    void resume_music();
    bool is_music_playing() const;  // playing and not paused
    // 0 (silent) to 1 (full); values outside are clamped.
    void set_music_volume(float volume);
    float music_volume() const { return music_volume_; }

    // Plays an effect once, or looped until stopped, at pitch 1, pan 0, gain 1. Returns the id to
    // stop it by; 0 means nothing was played (missing or damaged file, no audio device).
    unsigned play_effect(const std::string& file, bool loop = false);
    // Stops one effect; an id that already finished (or 0) is ignored.
    void stop_effect(unsigned id);
    // Stops every effect, looped ones included.
    void stop_all_effects();
    bool is_effect_playing(unsigned id) const;
    void set_effects_volume(float volume);
    float effects_volume() const { return effects_volume_; }

    // How long an effect plays once through, in seconds; 0 when it cannot be read (or no device
    // is open).
    double effect_length(const std::string& file);

    // Observers of effects (a host that waits for a sound to end): told of every effect started,
    // with its id, file and length once through (0 when looped or when nothing plays), and of
    // every effect stopped before its end (by id; stopping all reports id 0). Together with the
    // frame clock this tells when a sound ends in a headless run as in a window. Returns an id
    // for remove_effect_listener.
    struct EffectNote {
        bool started = true;
        unsigned id = 0;
        std::string file;  // empty for a stop
        double length = 0;
    };
    int add_effect_listener(std::function<void(const EffectNote&)> fn);
    void remove_effect_listener(int id);

    // Decodes an effect ahead of its first use; false when it cannot be read.
    bool preload_effect(const std::string& file);
    // Decodes every sound file (.mp3, .wav, .ogg) of the asset folder smaller than `max_bytes`
    // (larger ones are music, which streams), so that even a first play starts within a frame.
    // Returns how many were decoded.
    int preload_all_effects(std::uintmax_t max_bytes = 256 * 1024);
    // The same files, decoded by a frame hook from the second frame after this call on, a few a
    // frame (about `budget_ms` of decoding a frame, at least one file; the device opens with the
    // first), so that launch draws its first frame without waiting for them.
    // An effect played before its turn is decoded there and then and plays at once, as any first
    // play does. Returns how many files wait.
    int preload_all_effects_gradually(std::uintmax_t max_bytes = 256 * 1024, double budget_ms = 2.0);
    // Files still waiting for the gradual preload.
    int effects_waiting() const { return static_cast<int>(waiting_.size()); }
    // Bytes of decoded sound held.
    std::uint64_t decoded_bytes() const;

    // True when a device is open (the dummy driver counts).
    bool device_open() const { return open_; }
    int channel_count() const { return static_cast<int>(channel_ids_.size()); }
    // Stops everything, frees every decoded sound and closes the device. The next call opens it
    // again (tests use this to start clean).
    void shutdown();

    static constexpr int kFrequency = 44100;
    static constexpr int kBufferFrames = 512;  // shorter than a frame: an effect starts within one
    static constexpr int kChannels = 32;

  private:
    Audio() = default;
    ~Audio() = default;  // the process tears SDL down at exit; shutdown() frees earlier
    void ensure_open();
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);
    std::vector<std::string> effect_files(std::uintmax_t max_bytes) const;
    void preload_some(double budget_ms);

    bool tried_open_ = false;
    bool open_ = false;
    float music_volume_ = 1.0f;
    float effects_volume_ = 1.0f;
    unsigned next_id_ = 1;
    std::vector<unsigned> channel_ids_;                   // id of the effect last started on each channel
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: known to be unreadable
    std::unordered_map<std::string, Mix_Music*> tracks_;
    std::vector<std::string> waiting_;  // gradual preload, in reverse order of decoding
    int preload_hook_ = 0;              // the director's frame hook that decodes them
    std::vector<std::pair<int, std::function<void(const EffectNote&)>>> listeners_;
    int next_listener_ = 1;
    void tell(const EffectNote& note);
};

}  // namespace engine
