// Audio engine through SDL's dummy audio driver: the same mixer code as a real device.
#include "engine/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/trace.h"
#include "test_util.h"

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL looks at this variable when the audio device is opened, so it must be set before the
        // first sound. The final 1 overwrites a value inherited from the shell.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::set_log_quiet(true);
        engine::paths::set_asset_dir(assets.path());
        // Two seconds is long enough for a sound to be still playing while a test checks it; the
        // 0.03 second blip is there to run out by itself.
        media_test::write_tone_wav(assets.file("long.wav"), 2.0);
        media_test::write_tone_wav(assets.file("blip.wav"), 0.03);
        std::filesystem::copy_file(MEDIA_FIXTURES "/tone.mp3", assets.file("tone.mp3"));
        // The content begins like an mp3 tag but holds no audio, so the file is found and then
        // fails to decode.
        media_test::write_file(assets.file("damaged.mp3"), "ID3 but nothing after it");
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
    }
    void TearDown() override {
        // The volumes live in the shared engine and not in the device, so a muted test would
        // otherwise mute the next one. The volume events these calls trace are dropped by the
        // clear() below.
        engine::Audio::get().set_music_volume(1);
        engine::Audio::get().set_effects_volume(1);
        engine::Audio::get().shutdown();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        engine::set_log_quiet(false);
    }
    static void wait_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    media_test::TempDir assets;
    engine::Audio& audio = engine::Audio::get();
};

}  // namespace

TEST_F(AudioTest, EffectsGetIdsAndStopByIdOrAll) {
    unsigned a = audio.play_effect("long.wav");
    unsigned b = audio.play_effect("long.wav", true);
    unsigned c = audio.play_effect("tone.mp3", true);  // mp3 decodes as an effect too
    ASSERT_TRUE(audio.device_open());
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(audio.is_effect_playing(a));
    EXPECT_TRUE(audio.is_effect_playing(b));
    EXPECT_TRUE(audio.is_effect_playing(c));

    audio.stop_effect(b);
    EXPECT_TRUE(audio.is_effect_playing(a));
    EXPECT_FALSE(audio.is_effect_playing(b));
    EXPECT_TRUE(audio.is_effect_playing(c));
    // Stopping an ended id or 0 changes no sound, but both calls still show up in the trace
    // counted below.
    audio.stop_effect(b);  // again: ignored
    audio.stop_effect(0);

    audio.stop_all_effects();  // the looped one too
    EXPECT_FALSE(audio.is_effect_playing(a));
    EXPECT_FALSE(audio.is_effect_playing(c));

    auto& tr = engine::Trace::get();
    auto sounds = tr.events("sound");
    // One event for each play_effect() call, in call order, so index 1 is the looped effect b.
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[1]["file"].as_string(), "long.wav");
    EXPECT_TRUE(sounds[1]["loop"].as_bool());
    EXPECT_EQ(sounds[1]["id"].as_int(), b);
    EXPECT_FALSE(sounds[0]["loop"].as_bool());
    auto stops = tr.events("sound_stop");
    // Three events: b, b again and 0. Stopping all effects has an event of its own and adds
    // nothing here.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0]["id"].as_int(), b);
    EXPECT_EQ(tr.events("sound_stop_all").size(), 1u);
}

// An observer learns each effect's length once through (none for a loop or a sound that cannot
// play) and each early stop, so it can tell when a sound ends on the frame clock.
TEST_F(AudioTest, ObserversHearEachEffectsLengthAndEarlyStops) {
    std::vector<engine::Audio::EffectNote> notes;
    const int listener =
        audio.add_effect_listener([&](const engine::Audio::EffectNote& n) { notes.push_back(n); });
    const unsigned a = audio.play_effect("long.wav");
    const unsigned b = audio.play_effect("blip.wav", true);
    audio.play_effect("absent.wav");
    audio.stop_effect(a);
    audio.stop_all_effects();
    audio.remove_effect_listener(listener);
    audio.play_effect("blip.wav");  // no longer heard

    ASSERT_EQ(notes.size(), 5u);
    EXPECT_TRUE(notes[0].started);
    EXPECT_EQ(notes[0].id, a);
    EXPECT_EQ(notes[0].file, "long.wav");
    EXPECT_NEAR(notes[0].length, 2.0, 0.01);
    EXPECT_EQ(notes[1].id, b);
    EXPECT_EQ(notes[1].length, 0.0);  // looped: it ends when stopped
    EXPECT_EQ(notes[2].id, 0u);
    EXPECT_EQ(notes[2].length, 0.0);
    EXPECT_FALSE(notes[3].started);
    EXPECT_EQ(notes[3].id, a);
    EXPECT_FALSE(notes[4].started);
    EXPECT_EQ(notes[4].id, 0u);  // every effect
    EXPECT_NEAR(audio.effect_length("blip.wav"), 0.03, 0.005);
    EXPECT_EQ(audio.effect_length("damaged.mp3"), 0.0);
}

TEST_F(AudioTest, OnceEffectEndsByItselfAndItsOldIdNeverStopsANewerSound) {
    unsigned once = audio.play_effect("blip.wav");
    ASSERT_NE(once, 0u);
    // The mixer ends the blip in its own time, so this polls for up to 100 x 10 ms = 1 second and
    // leaves as soon as the sound is over.
    for (int i = 0; i < 100 && audio.is_effect_playing(once); ++i) wait_ms(10);
    EXPECT_FALSE(audio.is_effect_playing(once));
    unsigned loop = audio.play_effect("long.wav", true);  // likely on the channel the blip used
    // The old id must not match the new sound even if both used the same channel. The check is
    // repeated after 50 ms to catch a stop that takes effect late.
    audio.stop_effect(once);
    EXPECT_TRUE(audio.is_effect_playing(loop));
    wait_ms(50);
    EXPECT_TRUE(audio.is_effect_playing(loop));
}

TEST_F(AudioTest, ManyOverlappingEffectsNeverCutEachOtherOff) {
    std::vector<unsigned> ids;
    // Looped sounds never free their channel, so three times kChannels of them can only play
    // together if the engine adds channels.
    for (int i = 0; i < 3 * engine::Audio::kChannels; ++i) ids.push_back(audio.play_effect("long.wav", true));
    EXPECT_GE(audio.channel_count(), 3 * engine::Audio::kChannels);
    for (unsigned id : ids) EXPECT_TRUE(audio.is_effect_playing(id)) << id;
}

TEST_F(AudioTest, SoundIsDecodedOnceAndKept) {
    ASSERT_NE(audio.play_effect("long.wav"), 0u);
    // With the file gone, a second play can only succeed from memory.
    std::filesystem::remove(assets.file("long.wav"));
    EXPECT_NE(audio.play_effect("long.wav"), 0u);  // still plays from the decoded copy
    EXPECT_TRUE(audio.preload_effect("tone.mp3"));
    std::filesystem::remove(assets.file("tone.mp3"));
    EXPECT_NE(audio.play_effect("tone.mp3"), 0u);
}

TEST_F(AudioTest, PreloadingTheFolderDecodesEffectsButNotMusic) {
    // blip.wav and tone.mp3 are effects; long.wav (350 KB) counts as music; damaged.mp3 fails.
    EXPECT_EQ(audio.preload_all_effects(), 2);
    // Removing the files shows what the preload kept: the two effects still play, while long.wav
    // was skipped as music and can no longer be read.
    for (const char* f : {"long.wav", "blip.wav", "tone.mp3"}) std::filesystem::remove(assets.file(f));
    EXPECT_NE(audio.play_effect("blip.wav"), 0u);
    EXPECT_NE(audio.play_effect("tone.mp3"), 0u);
    EXPECT_EQ(audio.play_effect("long.wav"), 0u);
}

// Launch leaves the decoding to the frames after its first: the first frame decodes nothing, the
// next ones work through the folder, and a sound asked for before its turn still plays at once.
TEST_F(AudioTest, GradualPreloadWaitsOneFrameAndNeverDropsAnEarlyPlay) {
    engine::Director& director = engine::Director::get();
    // blip.wav, damaged.mp3 and tone.mp3 wait; long.wav counts as music. A zero budget decodes
    // one file a frame.
    ASSERT_EQ(audio.preload_all_effects_gradually(256 * 1024, 0.0), 3);
    // The first step only lets a frame pass: three files still wait and no bytes are decoded.
    director.step(1.0 / 60);
    EXPECT_EQ(audio.effects_waiting(), 3);
    EXPECT_EQ(audio.decoded_bytes(), 0u);
    EXPECT_NE(audio.play_effect("tone.mp3"), 0u);  // before its turn: decoded and played now
    director.step(1.0 / 60);
    EXPECT_EQ(audio.effects_waiting(), 2);
    // Two files are left at one a frame, so five steps are more than enough. The damaged file
    // leaves the queue too, although it yields no sound.
    for (int i = 0; i < 5; ++i) director.step(1.0 / 60);
    EXPECT_EQ(audio.effects_waiting(), 0);
    for (const char* f : {"blip.wav", "tone.mp3"}) {
        std::filesystem::remove(assets.file(f));
        EXPECT_NE(audio.play_effect(f), 0u) << f << " was decoded by the preload";
    }
    EXPECT_GT(audio.decoded_bytes(), 0u);
    // Shut down half-way: the frame hook goes with the decoded sounds.
    media_test::write_tone_wav(assets.file("late.wav"), 0.03);
    // Only late.wav is left to queue: blip.wav and tone.mp3 were removed, long.wav counts as music
    // and damaged.mp3 has already failed.
    ASSERT_EQ(audio.preload_all_effects_gradually(), 1);
    audio.shutdown();
    director.step(1.0 / 60);
    EXPECT_EQ(audio.effects_waiting(), 0);
    EXPECT_EQ(audio.decoded_bytes(), 0u);
}

TEST_F(AudioTest, MissingOrDamagedSoundPlaysNothingButIsTraced) {
    // The last two names point outside the asset folder and must give id 0 just like a missing or
    // damaged file.
    for (const char* f : {"absent.mp3", "damaged.mp3", "../outside.wav", "/etc/passwd"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(audio.play_effect(f), 0u);
        EXPECT_EQ(audio.play_effect(f, true), 0u);  // second try: no new decode, still nothing
        EXPECT_FALSE(audio.preload_effect(f));
    }
    audio.play_music("absent.mp3");
    EXPECT_FALSE(audio.is_music_playing());
    auto sounds = engine::Trace::get().events("sound");
    // Four names played twice make 8 events; the failed plays are traced with id 0 and
    // preload_effect() adds none.
    ASSERT_EQ(sounds.size(), 8u);
    EXPECT_EQ(sounds[0]["id"].as_int(), 0);
    EXPECT_EQ(engine::Trace::get().events("music").size(), 1u);
}

TEST_F(AudioTest, MusicLoopsPausesResumesAndHasAVolume) {
    audio.play_music("tone.mp3", true);
    EXPECT_TRUE(audio.is_music_playing());
    wait_ms(600);  // longer than the track: a looped track keeps going
    EXPECT_TRUE(audio.is_music_playing());
    audio.pause_music();
    EXPECT_FALSE(audio.is_music_playing());
    audio.resume_music();
    EXPECT_TRUE(audio.is_music_playing());

    audio.set_music_volume(0.5f);
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.5f);
    // Passing -1 asks SDL_mixer for the volume without changing it. Its full volume is 128, so 0.5
    // becomes 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // Values above 1 are clamped, so 3.0 reads back as 1.0.
    audio.set_music_volume(3.0f);
    EXPECT_FLOAT_EQ(audio.music_volume(), 1.0f);
    audio.set_effects_volume(0);  // sound off
    EXPECT_FLOAT_EQ(audio.effects_volume(), 0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    // Channels added later take the same volume.
    for (int i = 0; i < 2 * engine::Audio::kChannels; ++i) audio.play_effect("long.wav", true);
    // The last channel exists only because more sounds were started than the first channels could
    // hold, so it shows that new channels are muted as well.
    EXPECT_EQ(Mix_Volume(audio.channel_count() - 1, -1), 0);

    audio.play_music("tone.mp3", false);
    wait_ms(700);
    EXPECT_FALSE(audio.is_music_playing());  // played once and ended

    auto music = engine::Trace::get().events("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]["file"].as_string(), "tone.mp3");
    EXPECT_TRUE(music[0]["loop"].as_bool());
    EXPECT_FALSE(music[1]["loop"].as_bool());
    auto vol = engine::Trace::get().events("volume");
    // Each of the three volume calls traces both volumes, so the last event holds effects 0
    // together with the music volume clamped to 1.
    ASSERT_EQ(vol.size(), 3u);
    EXPECT_DOUBLE_EQ(vol[0]["music"].as_double(), 0.5);
    EXPECT_DOUBLE_EQ(vol[2]["effects"].as_double(), 0.0);
    EXPECT_DOUBLE_EQ(vol[2]["music"].as_double(), 1.0);
}

TEST_F(AudioTest, WithoutAnyDeviceEverythingTracesAndDoesNothing) {
    // The device is opened when a sound is first needed, so any open one is closed before the
    // driver name changes.
    audio.shutdown();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(audio.play_effect("long.wav"), 0u);
    EXPECT_FALSE(audio.device_open());
    audio.play_music("tone.mp3");
    audio.set_music_volume(0.25f);
    audio.pause_music();
    audio.resume_music();
    audio.stop_effect(3);
    audio.stop_all_effects();
    EXPECT_FALSE(audio.is_music_playing());
    // The volume is remembered without a device.
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.25f);
    auto& tr = engine::Trace::get();
    // Each call leaves its event even though nothing could be heard, so a trace reads the same on
    // a machine without sound.
    EXPECT_EQ(tr.events("sound").size(), 1u);
    EXPECT_EQ(tr.events("music").size(), 1u);
    EXPECT_EQ(tr.events("volume").size(), 1u);
    EXPECT_EQ(tr.events("sound_stop").size(), 1u);
    EXPECT_EQ(tr.events("sound_stop_all").size(), 1u);
    audio.shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The asset pack's own sounds (when the pack is built next to the tests) all decode.
TEST_F(AudioTest, EverySoundOfTheAssetPackDecodes) {
    const std::string pack = engine::paths::default_asset_dir();
    int sounds = 0;
    // With an error code the iterator does not throw on a missing folder; it is simply empty,
    // sounds stays 0 and the test is skipped.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(pack, ec)) {
        const auto ext = e.path().extension();
        if (ext == ".mp3" || ext == ".wav" || ext == ".ogg") ++sounds;
    }
    if (sounds == 0) GTEST_SKIP() << "no asset pack at " << pack;
    engine::paths::set_asset_dir(pack);
    // The largest possible size limit means that no file counts as music, so the number decoded
    // must equal the number of files found.
    EXPECT_EQ(audio.preload_all_effects(UINTMAX_MAX), sounds);
}
