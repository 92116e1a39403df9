// How soon an effect is heard: time from play_effect() to the first mixed buffer that carries its
// samples, seen by a post-mix hook on the mixer's own thread. The target is one frame (16.7 ms).
//
//     SDL_AUDIODRIVER=dummy build/bin/media_sound_start_bench
// (with a real device, run it without SDL_AUDIODRIVER).
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> g_armed{false};
std::atomic<int64_t> g_heard_ns{0};

// Runs on the audio thread after each buffer is mixed.
void post_mix(void*, Uint8* stream, int len) {
    if (!g_armed.load(std::memory_order_acquire)) return;
    const int16_t* s = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i) {
        if (s[i] != 0) {
            g_heard_ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            g_armed = false;
            return;
        }
    }
}

void write_click(const std::string& path) {
    // 50 ms at full level from the first sample, so the first mixed buffer shows it.
    const uint32_t rate = 44100, frames = rate / 20;
    std::vector<int16_t> pcm(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(i % 100 < 50 ? 12000 : -12000);
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out += "data";
    u32(bytes);
    out.append(reinterpret_cast<const char*>(pcm.data()), bytes);
    std::ofstream(path, std::ios::binary) << out;
}

void BM_EffectStartDelay(benchmark::State& state) {
    engine::Audio& audio = engine::Audio::get();
    double worst = 0;
    int phase = 0;
    for (auto _ : state) {
        audio.stop_all_effects();
        // Silence in the pipe again, and a call at a different moment of the mixer's cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(25000 + (phase++ * 7919) % 12000));
        auto t0 = Clock::now();
        g_heard_ns = 0;
        g_armed = true;
        audio.play_effect("click.wav");
        while (g_heard_ns.load() == 0 && Clock::now() - t0 < std::chrono::seconds(1))
            std::this_thread::yield();
        double s =
            std::chrono::duration<double>(std::chrono::nanoseconds(g_heard_ns.load()) - t0.time_since_epoch())
                .count();
        if (g_heard_ns.load() == 0) s = 1.0;
        worst = std::max(worst, s);
        state.SetIterationTime(s);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["frame_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_EffectStartDelay)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// The first play of a sound decodes it; this is that one-off cost for every effect mp3 of the asset
// pack next to the executable (the game's real sounds), when the pack is there. Files over 256 KB
// are music, which streams and is never decoded whole.
void BM_FirstPlayDecode(benchmark::State& state) {
    std::vector<std::string> files;
    const std::string pack = engine::paths::default_asset_dir();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(pack, ec))
        if (e.path().extension() == ".mp3" && e.file_size(ec) < 256 * 1024)
            files.push_back(e.path().filename().string());
    if (files.empty()) {
        state.SkipWithError("no asset pack next to the executable");
        return;
    }
    engine::Audio& audio = engine::Audio::get();
    double worst = 0, total = 0;
    std::string worst_file;
    for (auto _ : state) {
        audio.shutdown();  // forget every decoded sound
        engine::paths::set_asset_dir(pack);
        audio.preload_effect("click.wav");  // opens the device outside the timing
        for (const auto& f : files) {
            auto t0 = Clock::now();
            audio.preload_effect(f);
            double s = std::chrono::duration<double>(Clock::now() - t0).count();
            total += s;
            if (s > worst) worst = s, worst_file = f;
        }
        state.SetIterationTime(total / files.size());
        total = 0;
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["worst_ms"] = worst * 1000;
    state.SetLabel("slowest: " + worst_file);
}
BENCHMARK(BM_FirstPlayDecode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Decoding the whole pack at once, as the game can do at launch.
void BM_PreloadAllEffects(benchmark::State& state) {
    const std::string pack = engine::paths::default_asset_dir();
    engine::Audio& audio = engine::Audio::get();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        audio.shutdown();
        engine::paths::set_asset_dir(pack);
        state.ResumeTiming();
        n = audio.preload_all_effects();
    }
    if (n == 0) state.SkipWithError("no asset pack next to the executable");
    state.counters["files"] = n;
}
BENCHMARK(BM_PreloadAllEffects)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::set_log_quiet(true);
    auto dir = std::filesystem::temp_directory_path() / "gp-sound-bench";
    std::filesystem::create_directories(dir);
    write_click((dir / "click.wav").string());
    engine::paths::set_asset_dir(dir.string());
    if (!engine::Audio::get().preload_effect("click.wav")) {
        std::fprintf(stderr, "no audio device\n");
        return 1;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    std::printf("audio driver: %s, %d Hz, %d channels, buffer %d frames (%.1f ms)\n",
                SDL_GetCurrentAudioDriver(), freq, channels, engine::Audio::kBufferFrames,
                1000.0 * engine::Audio::kBufferFrames / freq);
    Mix_SetPostMix(post_mix, nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Mix_SetPostMix(nullptr, nullptr);
    engine::Audio::get().shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
