// The built asset pack holds every file the game loads, and each one loads: pictures decode,
// sounds open in the mixer, particle files parse and name a texture that is in the pack.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/paths.h"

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

std::vector<std::string> of_kind(const std::vector<std::string>& all, std::initializer_list<const char*> exts) {
    std::vector<std::string> out;
    for (const auto& n : all)
        for (const char* e : exts)
            if (ends_with(n, e)) out.push_back(n);
    return out;
}

class Pack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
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
    EXPECT_EQ(names.size(), 528u);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    std::vector<std::string> missing;
    for (const auto& n : names)
        if (!fs::is_regular_file(kPack + "/" + n) || fs::file_size(kPack + "/" + n) == 0) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing[0]);
}

TEST_F(Pack, EveryPictureDecodes) {
    auto pics = of_kind(manifest(), {".png", ".jpg"});
    EXPECT_EQ(pics.size(), 484u);
    for (const auto& n : pics) EXPECT_TRUE(decode(n).ok) << n << ": " << IMG_GetError();
}

TEST_F(Pack, EverySoundLoadsInTheMixer) {
    auto& audio = engine::Audio::get();
    auto sounds = of_kind(manifest(), {".mp3", ".wav"});
    EXPECT_EQ(sounds.size(), 28u);
    for (const auto& n : sounds) EXPECT_TRUE(audio.preload_effect(n)) << n << ": " << Mix_GetError();
    // The background track also opens as music, the way launch plays it.
    audio.play_music("MoonlitCastleWaltz.mp3", true);
    EXPECT_TRUE(audio.is_music_playing());
    audio.stop_music();
    audio.shutdown();
}

// A flat property list: key -> value text, numbers checked to be finite.
struct Plist {
    std::map<std::string, std::string> values;
    std::string error;
};

Plist read_plist(const std::string& path) {
    Plist out;
    pugi::xml_document doc;
    auto res = doc.load_file(path.c_str());
    if (!res) {
        out.error = res.description();
        return out;
    }
    auto dict = doc.child("plist").child("dict");
    if (!dict) {
        out.error = "no <plist><dict>";
        return out;
    }
    for (auto k = dict.child("key"); k; k = k.next_sibling("key")) {
        auto v = k.next_sibling();
        std::string type = v.name();
        std::string text = v.child_value();
        if (type == "real" || type == "integer") {
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || !std::isfinite(d)) out.error = "bad number for " + std::string(k.child_value());
        } else if (type != "string") {
            out.error = "unexpected <" + type + "> for " + k.child_value();
        }
        out.values[k.child_value()] = text;
    }
    return out;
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
        Plist p = read_plist(kPack + "/" + n);
        ASSERT_TRUE(p.error.empty()) << p.error;
        ASSERT_TRUE(p.values.count("texture_file"));
        const std::string tex = p.values["texture_file"];
        EXPECT_TRUE(engine::paths::is_safe_name(tex)) << tex;
        EXPECT_TRUE(decode(tex).ok) << "texture " << tex;
        double duration = p.values.count("duration") ? std::stod(p.values["duration"]) : -1;
        if (endless.count(n))
            EXPECT_EQ(duration, -1);
        else
            EXPECT_GT(duration, 0);
        if (p.values.count("max_particles")) {
            EXPECT_GT(std::stod(p.values["max_particles"]), 0);
            EXPECT_LE(std::stod(p.values["max_particles"]), 500) << "too many for a phone";
        }
    }
}

// Sizes that the menus' hit tests and layout depend on (design units = pixels x the scene's scale).
TEST_F(Pack, MenuPicturesHaveThePlayableSizes) {
    struct Want {
        const char* file;
        double scale;           // the scale the scene gives it
        double min_w, max_w;    // on screen, design units
        double min_h, max_h;
    };
    const Want wants[] = {
        // Full-screen pictures at the scale pair.
        {"Loading_Background.png", 1, 768, 768, 1024, 1024},
        {"main_IPadSize.png", 1, 768, 768, 1024, 1024},
        {"black_bg.png", 1, 768, 768, 1024, 1024},
        // The activity pictures at 1.9 fit the screen and stay big targets.
        {"Level-1.png", 1.9, 500, 768, 500, 1024},
        {"Level-7.png", 1.9, 500, 768, 500, 1024},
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
