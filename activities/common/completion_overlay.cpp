#include "activities/common/completion_overlay.h"

#include <algorithm>
#include <array>

#include "app/game_state.h"
#include "app/scene_base.h"
#include "bridge/AdmobHelper.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/texture_cache.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"

namespace activities {

namespace {

// Scene, class, settings-panel global, full-screen advertisement.
const std::array<CompletionRow, 5> kRows{{
    {CompletionScene::FaceSpa, "spa_screen_playarea", &::Setting_Playarea, true},
    {CompletionScene::HairSpa, "HairSpa", &::Setting_HairSpa, false},
    {CompletionScene::UnderArms, "UnderArms", &::Setting_UnderArms, false},
    {CompletionScene::Makeup, "Makeup_screen_playarea", &::Setting_Makeup_screen, true},
    {CompletionScene::Dressup, "Dressup_playarea", &::Setting_Dressup, true},
}};

struct Balloon {
    const char* file;
    engine::Color3B tint;
    float x, y;
};
const std::array<Balloon, 4> kBalloons{{
    {"ballon_Red.plist", {255, 0, 0}, 100, 0},
    {"ballon_Green.plist", {0, 255, 0}, 200, 0},
    {"ballon_Purple.plist", {255, 0, 255}, 300, 0},
    {"ballon_Blue.plist", {0, 0, 255}, 400, 0},
}};

constexpr int kOverlayZ = 100;
constexpr const char* kDimming = "black_bg.png";

}  // namespace

bool shows_completion(std::string_view scene_class) {
    return std::any_of(kRows.begin(), kRows.end(),
                       [scene_class](const CompletionRow& r) { return scene_class == r.scene_class; });
}

const CompletionRow& completion_row(CompletionScene scene) {
    for (const CompletionRow& row : kRows)
        if (row.scene == scene) return row;
    return kRows[0];  // unreachable: every enumerator has a row
}

void ComleteView(app::GameLayer* layer, CompletionScene scene, CompletionOverlay& overlay) {
    const CompletionRow& row = completion_row(scene);

    // 1. Half of the completions show an advertisement, in the scenes that have one.
    if (row.full_screen_ad && engine::random_u32() % 2 == 0) AdmobHelper::showAdFullScreen();

    // 2. Fold the settings panel out (or in, when the player left it open). The global is null
    // when the panel could not be built; then there is nothing to fold.
    if (class ::Setting_Playarea* panel = *row.panel) panel->panel_clicked(panel->settings_button());

    // 3. The cheer.
    engine::Audio::get().play_effect("cheering.mp3", false);

    // 4. Balloons rising from the bottom edge.
    for (const Balloon& b : kBalloons) {
        engine::ParticleSystem* p = engine::ParticleSystem::create(b.file);
        p->set_scale(layer->scaleX, layer->scaleY);
        p->set_color(b.tint);
        p->set_position(layer->design_point(b.x, b.y));
        layer->add_child(p, kOverlayZ);
    }

    // 5. The dimming: twice the screen's size, centred on the bottom-left corner, so it covers
    // everything and takes every tap before the scene's own listener and corner buttons.
    overlay.black_item = engine::MenuItemImage::create(kDimming, kDimming, BlackBG_clicked);
    overlay.black_item->set_scale(layer->average_scale() * 2);
    overlay.black_item->set_opacity(150);
    overlay.black_menu = engine::Menu::create({overlay.black_item});
    overlay.black_menu->set_position(0, 0);
    layer->add_child(overlay.black_menu, kOverlayZ);

    // 6. Ask for a rating until the host says the player rated the app.
    if (!Is_App_Rated) AdmobHelper::RateUS_PopUp();

    // From here the child goes back to the activity selection.
    level_screen::prefetch_for_return();
}

std::vector<std::string> completion_pictures() {
    std::vector<std::string> names{kDimming};
    for (const Balloon& b : kBalloons) {
        std::string t = engine::ParticleSystem::texture_file(b.file);
        if (!t.empty() && std::find(names.begin(), names.end(), t) == names.end())
            names.push_back(std::move(t));
    }
    return names;
}

void prepare_completion(app::GameLayer* layer) { layer->keep_loaded("completion", completion_pictures()); }

void BlackBG_clicked(engine::Node*) {}

}  // namespace activities
