// The built asset pack holds every file the game loads, and each one loads: pictures decode,
// sounds open in the mixer, particle files parse in the engine and name a texture in the pack.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/paths.h"
#include "engine/png_read.h"
#include "engine/texture_cache.h"

namespace fs = std::filesystem;

namespace {

const std::string kPack = GP_ASSET_DIR;

std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::ifstream in(GP_MANIFEST);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line);
    }
    return names;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> of_kind(const std::vector<std::string>& all,
                                 std::initializer_list<const char*> exts) {
    std::vector<std::string> out;
    for (const auto& n : all)
        for (const char* e : exts)
            if (ends_with(n, e)) out.push_back(n);
    return out;
}

class Pack : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Headless unless the caller chose drivers: the test needs no window and no speakers.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        engine::paths::set_asset_dir(kPack);
    }
    static void TearDownTestSuite() {
        engine::Audio::get().shutdown();
        IMG_Quit();
        SDL_Quit();
    }
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kPack)) << kPack << " is missing: build the `assets` target first";
    }
};

struct Picture {
    int w = 0, h = 0;
    bool ok = false;
};

Picture decode(const std::string& name) {
    Picture p;
    SDL_Surface* s = IMG_Load((kPack + "/" + name).c_str());
    if (s) {
        p = {s->w, s->h, s->w > 0 && s->h > 0};
        SDL_FreeSurface(s);
    }
    return p;
}

TEST_F(Pack, ListsEveryNameOnceAndBuildsEachFile) {
    auto names = manifest();
    EXPECT_EQ(names.size(), 530u);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    std::vector<std::string> missing;
    for (const auto& n : names)
        if (!fs::is_regular_file(kPack + "/" + n) || fs::file_size(kPack + "/" + n) == 0)
            missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " missing, first: " << (missing.empty() ? "" : missing[0]);
}

// The build stands in a marked placeholder for any file nobody has drawn yet, so the game always
// runs; a finished pack has none left.
TEST_F(Pack, HoldsNoPlaceholders) {
    std::ifstream in(kPack + "/.placeholders");
    ASSERT_TRUE(in.good()) << "the pack build writes .placeholders";
    std::vector<std::string> left;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) left.push_back(line);
    EXPECT_TRUE(left.empty()) << left.size() << " placeholders, first: " << (left.empty() ? "" : left[0]);
}

TEST_F(Pack, EveryPictureDecodes) {
    auto pics = of_kind(manifest(), {".png", ".jpg"});
    EXPECT_EQ(pics.size(), 485u);
    for (const auto& n : pics) EXPECT_TRUE(decode(n).ok) << n << ": " << IMG_GetError();
}

// The game reads its PNGs with its own quick reader: every one of the pack is of a kind it reads,
// and it gives SDL_image's pixels to the byte.
TEST_F(Pack, EveryPngReadsQuicklyAsSdlImageReadsIt) {
    for (const auto& n : of_kind(manifest(), {".png"})) {
        const std::string path = kPack + "/" + n;
        SDL_Surface* quick = engine::read_png(path);
        ASSERT_NE(quick, nullptr) << n << " is left to SDL_image";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << n << ": " << IMG_GetError();
        SDL_Surface* slow = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(slow, nullptr);
        ASSERT_EQ(quick->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888));
        ASSERT_EQ(quick->w, slow->w) << n;
        ASSERT_EQ(quick->h, slow->h) << n;
        bool same = true;
        for (int y = 0; y < quick->h && same; ++y)
            same = std::memcmp(static_cast<const uint8_t*>(quick->pixels) + y * quick->pitch,
                               static_cast<const uint8_t*>(slow->pixels) + y * slow->pitch,
                               static_cast<size_t>(quick->w) * 4) == 0;
        EXPECT_TRUE(same) << n << ": pixels differ from SDL_image's";
        SDL_FreeSurface(quick);
        SDL_FreeSurface(slow);
    }
}

// Tool sounds loop while the finger moves: a loop that decodes longer than its whole periods
// carries the encoder's padding, which is heard as a tick of silence every time round.
TEST_F(Pack, ToolLoopsDecodeToTheirExactLength) {
    auto& audio = engine::Audio::get();
    ASSERT_TRUE(audio.preload_effect("click.mp3"));  // opens the mixer
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    const std::pair<const char*, double> loops[] = {
        {"Bubble_playing.mp3", 2.0}, {"Cream_playing.mp3", 2.0}, {"shower.mp3", 3.0},
        {"shower_playing.mp3", 3.0}, {"steam_playing.mp3", 3.0}, {"hairDryer.mp3", 2.0},
        {"towel_playing.mp3", 2.0},  {"trimmer sound.mp3", 1.0}, {"MoonlitCastleWaltz.mp3", 38.4}};
    for (const auto& [file, seconds] : loops) {
        Mix_Chunk* c = Mix_LoadWAV((kPack + "/" + file).c_str());
        ASSERT_NE(c, nullptr) << file;
        double frames = c->alen / (channels * (SDL_AUDIO_BITSIZE(format) / 8.0));
        EXPECT_NEAR(frames / freq, seconds, 0.002) << file;
        Mix_FreeChunk(c);
    }
}

TEST_F(Pack, EverySoundLoadsInTheMixer) {
    auto& audio = engine::Audio::get();
    auto sounds = of_kind(manifest(), {".mp3", ".wav"});
    EXPECT_EQ(sounds.size(), 29u);
    for (const auto& n : sounds) EXPECT_TRUE(audio.preload_effect(n)) << n << ": " << Mix_GetError();
    // The background track also opens as music, the way launch plays it.
    audio.play_music("MoonlitCastleWaltz.mp3", true);
    EXPECT_TRUE(audio.is_music_playing());
    audio.stop_music();
    audio.shutdown();
}

TEST_F(Pack, EveryParticleFileParsesWithItsOwnTexture) {
    // Effects that run for as long as their tool or scene does; every other one is a celebration
    // that must end by itself or it would pile up over the scene.
    const std::set<std::string> endless = {"shower_particle.plist", "steam.plist", "Drayer.plist",
                                           "Saffron_bg.plist"};
    auto files = of_kind(manifest(), {".plist"});
    EXPECT_EQ(files.size(), 16u);
    for (const auto& n : files) {
        SCOPED_TRACE(n);
        std::ifstream in(kPack + "/" + n, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto config = engine::parse_particle_config(text.str(), &error);
        ASSERT_TRUE(config.has_value()) << error;
        const std::string& tex = config->texture_file;
        EXPECT_TRUE(engine::paths::is_safe_name(tex)) << tex;
        EXPECT_TRUE(engine::TextureCache::get().picture_size(tex).has_value()) << "texture " << tex;
        EXPECT_TRUE(decode(tex).ok) << "texture " << tex;
        if (endless.count(n))
            EXPECT_EQ(config->duration, -1);
        else
            EXPECT_GT(config->duration, 0);
        EXPECT_GT(config->max_particles, 0);
        EXPECT_LE(config->max_particles, 500) << "too many for a phone";
        EXPECT_GT(config->emission_rate, 0);
    }
}

// Sizes that the menus' hit tests and layout depend on (design units = pixels x the scene's scale).
TEST_F(Pack, MenuPicturesHaveThePlayableSizes) {
    struct Want {
        const char* file;
        double scale;         // the scale the scene gives it
        double min_w, max_w;  // on screen, design units
        double min_h, max_h;
    };
    const Want wants[] = {
        // Full-screen pictures at the scale pair.
        {"Loading_Background.png", 1, 768, 768, 1024, 1024},
        {"main_IPadSize.png", 1, 768, 768, 1024, 1024},
        {"black_bg.png", 1, 768, 768, 1024, 1024},
        // The activity pictures at 1.9 fit the screen and stay big targets; each picture is the
        // visible card alone, since its bounding box is the tap area.
        // The card stays clear of the home button (x <= 105) and the arrows (x >= 655), so no tap
        // on a button also picks an activity.
        {"Level-1.png", 1.9, 300, 548, 480, 1024},
        {"Level-4.png", 1.9, 300, 548, 480, 1024},
        {"Level-7.png", 1.9, 300, 548, 480, 1024},
        // Buttons a child can hit; the settings row stands 120 apart, so no button overlaps the next.
        {"Setting-Button.png", 1.9, 80, 118, 80, 130},
        {"Menu-Button.png", 1, 70, 110, 70, 120},
        {"Rate-Us.png", 1, 70, 110, 70, 120},
        {"Sound-On.png", 1, 70, 110, 70, 120},
        {"Sound-Off.png", 1, 70, 110, 70, 120},
        {"main_Share-Button.png", 1, 70, 110, 70, 120},
        {"More.png", 1, 70, 110, 70, 120},
        {"Home-Button.png", 0.9, 70, 140, 70, 140},
        {"Next-Button.png", 1, 70, 140, 70, 140},
        {"Previous-Button.png", 1, 70, 140, 70, 140},
        {"Play-Button.png", 0.9, 120, 300, 90, 300},
        {"PopUp_Close.png", 0.8, 70, 140, 70, 140},
        // Language buttons pulse between 0.6 and 0.7 on a grid 200 x 170 apart.
        {"Language_1.png", 0.6, 80, 190, 70, 160},
        {"Language_11.png", 0.7, 80, 190, 70, 160},
    };
    for (const auto& w : wants) {
        SCOPED_TRACE(w.file);
        Picture p = decode(w.file);
        ASSERT_TRUE(p.ok);
        EXPECT_GE(p.w * w.scale, w.min_w);
        EXPECT_LE(p.w * w.scale, w.max_w);
        EXPECT_GE(p.h * w.scale, w.min_h);
        EXPECT_LE(p.h * w.scale, w.max_h);
    }
}

}  // namespace
