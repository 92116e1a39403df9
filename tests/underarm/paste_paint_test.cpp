// The turmeric paste as the child sees it: the snapshot of button 7 hides it, a stroke opens the
// snapshot under the brush tip on both renderers (GLES2 blends the eraser on the GPU, the software
// fallback erases on the CPU), and the whole paste shows when the step ends. And the art: the
// paste lies on the girl (else the snapshot could not hide it) and under the sample points.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render_texture.h"
#include "underarm_fixture.h"

namespace underarmtest {
namespace {

// On each renderer (software or not), as it stands and under the host's view squeeze.
class PastePaintTest : public UnderArmsTest, public ::testing::WithParamInterface<std::tuple<bool, float>> {
  protected:
    // Where a point of the scene's own units shows on the screen.
    Vec2 screen(Vec2 p) const { return ua()->convert_to_world_space(p); }
    engine::Color4B shown(Vec2 p) { return h_->pixel(screen(p).x, screen(p).y); }
};

// The paste over skin: golden, far less blue than her skin (246, 201, 168).
bool looks_like_paste(engine::Color4B c) { return c.r > 200 && c.b < 130; }
int diff(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
engine::Color4B canvas_at(engine::RenderTexture* rt, Vec2 p) {
    const Vec2 q = p - rt->origin();  // the canvas covers the paste's part of the screen
    return rt->pixel_at(static_cast<int>(q.x), rt->height() - 1 - static_cast<int>(q.y));
}

TEST_P(PastePaintTest, SnapshotHidesThePasteAndEachStrokeOpensItUnderTheBrush) {
    gp::Harness::Options o;
    o.software = std::get<0>(GetParam());
    start(o, std::get<1>(GetParam()));
    UnderArms* s = ua();
    engine::RenderTexture* rt = s->render_texture;
    ASSERT_TRUE(rt->is_valid());
    const Vec2 a(130, 720);  // middle of the left underarm
    const Vec2 b(690, 700);  // middle of the right one

    // Until button 7 the canvas is clear and the girl shows through it.
    EXPECT_EQ(canvas_at(rt, a).a, 0);
    play_through(6);
    const engine::Color4B skin_a = shown(a);
    const engine::Color4B skin_b = shown(b);
    ASSERT_FALSE(looks_like_paste(skin_a));
    h_->advance(3.0);  // the celebrations are over
    const gp::Image before = h_->capture();

    press(7);
    ASSERT_TRUE(s->paste->is_visible());
    // The snapshot holds her as she was and hides the paste lying under it.
    EXPECT_EQ(canvas_at(rt, a).a, 255);
    EXPECT_LE(diff(canvas_at(rt, a), skin_a), 6);
    EXPECT_LE(diff(shown(a), skin_a), 6);
    EXPECT_LE(diff(shown(b), skin_b), 6);
    // Wherever the snapshot holds her she looks as before: no second copy of her, shifted (the
    // tool that came in aside).
    const gp::Image after = h_->capture();
    const engine::Rect tool =
        s->tools[7]->parent()->node_to_world_transform().apply(s->tools[7]->bounding_box());
    const std::vector<uint8_t> held = rt->read_pixels();
    int on_her = 0, changed = 0;
    for (int v = 0; v < rt->height(); v += 2)
        for (int u = 0; u < rt->width(); u += 2) {
            if (held[(static_cast<size_t>(rt->height() - 1 - v) * rt->width() + u) * 4 + 3] < 255) continue;
            const Vec2 at = screen(rt->origin() + Vec2(u + 0.5f, v + 0.5f));
            if (tool.contains(at)) continue;
            ++on_her;
            if (diff(before.at(at.x, at.y), after.at(at.x, at.y)) > 24) ++changed;
        }
    EXPECT_GT(on_her, 20000);
    // (Outlines may land a pixel aside where the renderer rounds the canvas differently.)
    EXPECT_LT(changed, on_her / 20) << changed << " of " << on_her;

    // A short stroke whose brush tip crosses a.
    const Vec2 finger = a + Vec2(80, -80);
    stroke({finger - Vec2(12, 0), finger + Vec2(12, 0)});
    EXPECT_GT(s->last_stamps, 0);
    EXPECT_LT(canvas_at(rt, a).a, 30);
    EXPECT_TRUE(looks_like_paste(shown(a)));
    // Away from the stroke the snapshot is whole.
    EXPECT_EQ(canvas_at(rt, b).a, 255);
    EXPECT_EQ(canvas_at(rt, a + Vec2(0, 120)).a, 255);
    EXPECT_FALSE(looks_like_paste(shown(b)));
    EXPECT_FALSE(looks_like_paste(shown(a + Vec2(0, 120))));

    // Painting the rest ends the step with the canvas cleared: all the paste shows.
    std::vector<Vec2> path = step_path(7);
    stroke({path.begin(), path.begin() + underarm::kLeftPaintPoints});
    stroke({path.begin() + underarm::kLeftPaintPoints, path.end()});
    ASSERT_EQ(s->selected_tool, UnderArms::kStepDone);
    for (Vec2 p : {a, b, Vec2(60, 800), Vec2(620, 560)}) EXPECT_EQ(canvas_at(rt, p).a, 0);
    EXPECT_TRUE(looks_like_paste(shown(b)));
}

INSTANTIATE_TEST_SUITE_P(Renderers, PastePaintTest,
                         ::testing::Combine(::testing::Values(false, true), ::testing::Values(1.0f, 0.9f)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, float>>& i) {
                             return std::string(std::get<0>(i.param) ? "Software" : "Gles2") +
                                    (std::get<1>(i.param) == 1.0f ? "" : "Squeezed");
                         });

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    // Alpha of the pixel under a design point, for a picture centred at `centre`.
    int alpha(Vec2 centre, Vec2 p) const {
        const int x = static_cast<int>(std::floor(p.x - (centre.x - s->w / 2.0f)));
        const int y = static_cast<int>(std::floor((centre.y + s->h / 2.0f) - p.y));
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    }
};

TEST_F(UnderArmsTest, PasteLiesOnTheGirlAndUnderTheSamplePoints) {
    start();
    const Picture paste(h_->asset_dir() + "/UnderArms_Haldi.png");
    const Picture body(h_->asset_dir() + "/UnderArms_char.png");
    ASSERT_NE(paste.s, nullptr);
    ASSERT_NE(body.s, nullptr);
    const Vec2 paste_at(384, 632.801208f), body_at(384, 512);

    // Paste the snapshot could not hide: where the body picture is not opaque.
    int paste_pixels = 0, uncovered = 0;
    for (int y = 0; y < paste.s->h; ++y)
        for (int x = 0; x < paste.s->w; ++x) {
            const Vec2 p(paste_at.x - paste.s->w / 2.0f + x + 0.5f,
                         paste_at.y + paste.s->h / 2.0f - y - 0.5f);
            if (paste.alpha(paste_at, p) < 64) continue;
            ++paste_pixels;
            if (body.alpha(body_at, p) < 250) ++uncovered;
        }
    ASSERT_GT(paste_pixels, 20000);
    EXPECT_LE(uncovered, paste_pixels / 200) << uncovered << " of " << paste_pixels;

    // Every sample point lies on the paste or near its edge, within the probe's reach of it, so
    // what counts is what the child sees painted.
    for (int i = 0; i < underarm::kPaintPointCount; ++i) {
        const Vec2 at(underarm::kPaintPoints[i].x, underarm::kPaintPoints[i].y);
        bool near = false;
        for (int dy = -60; dy <= 60 && !near; dy += 4)
            for (int dx = -60; dx <= 60 && !near; dx += 4)
                near = paste.alpha(paste_at, at + Vec2(dx, dy)) >= 64;
        EXPECT_TRUE(near) << "sample " << i << " at " << at.x << ", " << at.y;
    }

    // The landmarks of the two sides.
    struct Row {
        int i;
        float x, y;
    };
    for (const Row& r : {Row{0, 232.249771f, 890.37738f}, Row{99, 154.377899f, 608.840637f},
                         Row{100, 552.72229f, 848.44635f}, Row{182, 654.554688f, 672.735474f}}) {
        EXPECT_FLOAT_EQ(underarm::kPaintPoints[r.i].x, r.x) << r.i;
        EXPECT_FLOAT_EQ(underarm::kPaintPoints[r.i].y, r.y) << r.i;
    }
}

}  // namespace
}  // namespace underarmtest
