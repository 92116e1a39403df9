/*
 * Builds the two corner buttons on a scene's layer and hands back their pointers; a tap then runs
 * a callback that uses no scene state, only the audio and the host bridge.
 */
#include "activities/common/corner_buttons.h"

#include "app/scene_base.h"
#include "bridge/AdmobHelper.h"
#include "engine/audio.h"

namespace activities {

namespace {

void click() { engine::Audio::get().play_effect("click.mp3", false); }

}  // namespace

void MoreGame_clicked(engine::Node*) {
    click();
    AdmobHelper::moreGames();
}

void RateUs_clicked(engine::Node*) {
    click();
    AdmobHelper::rateUs();
}

CornerButtons add_corner_buttons(app::GameLayer* layer, engine::Vec2 more_at, engine::Vec2 rate_at) {
    CornerButtons b;
    // One factor for both axes, so the pictures keep their proportions where scaleX and scaleY
    // differ.
    const float s = layer->average_scale();
    b.more_item = engine::MenuItemImage::create("More.png", "More.png", MoreGame_clicked);
    b.more_item->set_scale(s);
    b.more_menu = engine::Menu::create({b.more_item});
    b.more_menu->set_position(layer->design_point(more_at.x, more_at.y));
    // The completion overlay's dimming also uses z 100 and covers these buttons by being added
    // later; a higher z here would lift them above it.
    layer->add_child(b.more_menu, 100);

    b.rate_item = engine::MenuItemImage::create("Rate-Us.png", "Rate-Us.png", RateUs_clicked);
    b.rate_item->set_scale(s);
    b.rate_menu = engine::Menu::create({b.rate_item});
    b.rate_menu->set_position(layer->design_point(rate_at.x, rate_at.y));
    layer->add_child(b.rate_menu, 100);
    return b;
}

}  // namespace activities
