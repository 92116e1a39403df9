#pragma once
// The two corner buttons (more games, rate us) the activities share.
#include "engine/menu.h"
#include "engine/types.h"

namespace app {
class GameLayer;
}

namespace activities {

// Corner buttons: a click, then the host's more-games page / rating page.
void MoreGame_clicked(engine::Node* sender);
void RateUs_clicked(engine::Node* sender);

// The two corner buttons at their design points, each in its own menu at z 100, at the average
// scale. Either pointer pair may be null when the scene does not keep it.
struct CornerButtons {
    engine::MenuItemImage* more_item = nullptr;
    engine::Menu* more_menu = nullptr;
    engine::MenuItemImage* rate_item = nullptr;
    engine::Menu* rate_menu = nullptr;
};
CornerButtons add_corner_buttons(app::GameLayer* layer, engine::Vec2 more_at, engine::Vec2 rate_at);

}  // namespace activities
