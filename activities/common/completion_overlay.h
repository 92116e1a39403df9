#pragma once
// The completion overlay that five activities show at their end.
//
// A scene keeps the overlay's dimming item and menu in a CompletionOverlay member and calls
//
//     activities::ComleteView(this, activities::CompletionScene::FaceSpa, overlay);
//
// from its own `ComleteView(float)` (a timer or a direct call). The overlay cheers, lets four
// balloon effects rise, dims the whole screen with a button that swallows every tap, folds the
// scene's settings panel out (it stands above the dimming, so its menu button leads back to the
// activity selection) and asks the host for its rating prompt while the app is not rated.
#include <string>
#include <string_view>
#include <vector>

#include "engine/menu.h"
#include "engine/texture_cache.h"
#include "engine/types.h"

namespace app {
class GameLayer;
}
class Setting_Playarea;

namespace activities {

// The five scenes that show the overlay.
enum class CompletionScene { FaceSpa, HairSpa, UnderArms, Makeup, Dressup };

// What differs between them.
struct CompletionRow {
    CompletionScene scene;
    const char* scene_class;
    // The global that keeps the scene's settings panel.
    class ::Setting_Playarea** panel;
    // Whether the overlay may show a full-screen advertisement (on an even random draw).
    bool full_screen_ad;
};

// The row of a scene (every scene has one).
const CompletionRow& completion_row(CompletionScene scene);
// Whether the scene of class `scene_class` shows the overlay.
bool shows_completion(std::string_view scene_class);

// What the overlay builds and the scene keeps (the balloons are left to themselves).
struct CompletionOverlay {
    engine::MenuItemImage* black_item = nullptr;
    engine::Menu* black_menu = nullptr;
};

// The pictures the overlay shows (the dimming, the balloons), and a scene's loading of them as
// it is built (kept loaded by the layer), so that the frame the overlay opens in does not wait
// for a full-screen picture to decode.
std::vector<std::string> completion_pictures();
void prepare_completion(app::GameLayer* layer);

// Shows the overlay on `layer`. The z-order of the overlay is 100, under the settings panel.
void ComleteView(app::GameLayer* layer, CompletionScene scene, CompletionOverlay& overlay);

// Callback of the dimming item: swallows the tap, does nothing.
void BlackBG_clicked(engine::Node* sender);

}  // namespace activities
