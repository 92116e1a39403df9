#pragma once
// The scene the renderer is measured on, the same in every program that draws it (the engine,
// a bare SDL2 program, and love/main.lua for LÖVE): 300 pictures of the pack, a third of them
// turning, and 20 emitters of 150 particles each, in a 768 x 1024 window. Everything follows from
// the frame number, so all three draw the same pixels frame for frame. Coordinates here are
// pixels, origin top-left.
#include <cmath>

namespace scene {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kSprites = 300;
constexpr const char* kPictures[4] = {"Menu-Button.png", "Sound-On.png", "Home-Button.png",
                                      "Cuce 1 Plate.png"};
constexpr float kSpriteScale = 0.6f;
constexpr int kEmitters = 20, kParticles = 150;
constexpr const char* kParticlePicture = "steam_tex.png";
constexpr float kParticleSize = 20;
constexpr unsigned char kBackground[3] = {40, 40, 60};

// Sprites go in runs of one picture, as a scene's items do; interleaved, every sprite changes the
// picture (what an atlas of the four would spare).
inline bool g_interleaved = false;
inline int picture_of(int i) { return g_interleaved ? i % 4 : i * 4 / kSprites; }
inline float sprite_x(int i) { return 40.0f + static_cast<float>((i * 97) % 688); }
inline float sprite_y(int i) { return 40.0f + static_cast<float>((i * 61) % 944); }
inline bool turning(int i) { return i % 3 == 0; }
// Degrees, clockwise on the screen.
inline float sprite_angle(int i, int frame) {
    return turning(i) ? static_cast<float>((frame * 3 + i * 7) % 360) : 0.0f;
}

struct Particle {
    float x, y;           // centre
    unsigned char alpha;  // colour (255, 220, 180) at this opacity
};
inline Particle particle(int e, int k, int frame) {
    const float ex = 80.0f + static_cast<float>((e % 5) * 152),
                ey = 120.0f + static_cast<float>((e / 5) * 240);
    const float t = static_cast<float>((frame + k * 13) % 90) / 90.0f;
    const float a = static_cast<float>(k) * 2.39996f + static_cast<float>(e);
    const float d = 10.0f + t * 90.0f;
    return {ex + std::cos(a) * d, ey + std::sin(a) * d - t * 40.0f,
            static_cast<unsigned char>(255.0f * (1.0f - t))};
}

}  // namespace scene
