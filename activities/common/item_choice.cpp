#include "activities/common/item_choice.h"

#include <algorithm>
#include <cstdio>

#include "app/game_state.h"
#include "app/scene_base.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/random.h"

namespace activities {

namespace {

using engine::Vec2;

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

// The design x of a layer-space x (the layer's units are window units).
float window_x(const app::GameLayer& layer, float design_x) { return layer.design_point(design_x, 0).x; }

struct Celebration {
    const char* line;
    const char* effect;
};
constexpr std::array<Celebration, 3> kCelebrations{{
    {"pretty.mp3", "like.plist"},
    {"ohwow.mp3", "ToolCompleteParticle.plist"},
    {"Perfect.mp3", "dress.plist"},
}};

// Choices between two advertisements, and between two completion overlays.
constexpr int kChoicesPerAdvertisement = 30;
constexpr int kChoicesPerCompletion = 20;

}  // namespace

std::string item_picture(std::string_view pattern, int item) {
    std::string out;
    const size_t at = pattern.find("%d");
    if (at == std::string_view::npos) return std::string(pattern);
    out.reserve(pattern.size() + 2);
    out.append(pattern.substr(0, at));
    out.append(std::to_string(item));
    out.append(pattern.substr(at + 2));
    return out;
}

Thumbnails add_thumbnails(app::GameLayer& layer, std::string_view pattern, float factor, float park_y,
                          float park_x) {
    Thumbnails items{};
    for (int i = 1; i <= kItemCount; ++i)
        items[static_cast<size_t>(i)] = layer.add_sprite(item_picture(pattern, i), park_x, park_y, factor);
    return items;
}

namespace {
// Moves add up in this engine, so a thumbnail sent somewhere while its last move still runs would
// end beside both places (a quick next-and-back left the first five far off screen). The newest
// move wins: the running one stops first.
void move_item(engine::Sprite* s, Vec2 to, float seconds) {
    s->stop_action_by_tag(kItemSlideTag);
    s->run_action(engine::MoveTo::create(seconds, to)->tagged(kItemSlideTag));
}
}  // namespace

void slide_items(app::GameLayer& layer, const Thumbnails& items, int first, float x, const SlotColumn& ys,
                 float seconds) {
    for (int k = 0; k < kSlotCount; ++k)
        move_item(items[static_cast<size_t>(first + k)], layer.design_point(x, ys[static_cast<size_t>(k)]),
                  seconds);
}

void send_items_away(app::GameLayer& layer, const Thumbnails& items, int first, int last, float x,
                     float seconds) {
    for (int i = first; i <= last; ++i) {
        engine::Sprite* s = items[static_cast<size_t>(i)];
        move_item(s, Vec2(window_x(layer, x), s->position().y), seconds);
    }
}

std::vector<int> items_under(const Thumbnails& items, Vec2 p) {
    std::vector<int> hits;
    for (int i = 1; i <= kItemCount; ++i)
        if (items[static_cast<size_t>(i)]->bounding_box().contains(p)) hits.push_back(i);
    return hits;
}

void pulse_thumbnail(app::GameLayer& layer, engine::Sprite* thumb, float low, float end) {
    const float avg = layer.average_scale();
    thumb->run_action(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, avg * low), engine::ScaleTo::create(0.2f, avg * end)}));
}

void wear_item(engine::Sprite* worn, std::string_view pattern, int item) {
    // Through the texture cache; a large picture not shown before decodes and uploads over the
    // next frames, not in the tap's.
    worn->set_texture_soon(item_picture(pattern, item));
    worn->set_visible(true);
}

engine::ParticleSystem* finel_particle(app::GameLayer& layer, Vec2 at, int z, float touch_block) {
    layer.block_touches(touch_block);
    const Celebration& c = kCelebrations[engine::random_u32() % kCelebrations.size()];
    play(c.line);
    engine::ParticleSystem* effect = engine::ParticleSystem::create(c.effect);
    effect->set_position(at);
    effect->set_scale(layer.scaleX, layer.scaleY);
    layer.add_child(effect, z);
    return effect;
}

void count_advertisement_choice() {
    if (FullScreen_ad == kChoicesPerAdvertisement) {
        FullScreen_ad = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    ++FullScreen_ad;
}

bool count_completion_choice() {
    const int before = DressUp_MakeUp_Counter++;
    if (before < kChoicesPerCompletion - 1) return false;
    DressUp_MakeUp_Counter = 0;
    return true;
}

// ---- ItemPanel ----

void ItemPanel::build(app::GameLayer& layer, const PanelPlaces& places, Vec2 panel_parked, Vec2 next_parked,
                      Vec2 back_parked) {
    layer_ = &layer;
    places_ = places;
    panel = layer.add_sprite("Side-Penal.png", panel_parked.x, panel_parked.y);
    panel->set_scale(layer.scaleX, 0.9f * layer.scaleY);
    next_button = layer.add_sprite("dress_up_next_button.png", next_parked.x, next_parked.y, 0.5f);
    back_button = layer.add_sprite("dress_up_back_button.png", back_parked.x, back_parked.y, 0.5f);
}

int ItemPanel::add_category(std::string_view thumb_pattern, float thumb_factor, const CategorySlots& slots) {
    categories_.push_back(Category{add_thumbnails(*layer_, thumb_pattern, thumb_factor), slots});
    open_.push_back(0);
    return static_cast<int>(categories_.size()) - 1;
}

void ItemPanel::move_button(engine::Sprite* button, Vec2 to) const {
    // As with the thumbnails: the newest move wins, so a quick next-and-back leaves each button
    // exactly where it belongs.
    button->stop_action_by_tag(kPanelMoveTag);
    button->run_action(engine::MoveTo::create(0.5f, layer_->design_point(to.x, to.y))->tagged(kPanelMoveTag));
}

int ItemPanel::open_category() const {
    for (size_t c = 0; c < open_.size(); ++c)
        if (open_[c] == 1) return static_cast<int>(c);
    return -1;
}

void ItemPanel::page_taps(Vec2 p) {
    // Both boxes are read before either button moves, as a touch sees the screen.
    const bool on_next = next_button->bounding_box().contains(p);
    const bool on_back = back_button->bounding_box().contains(p);
    const int c = open_category();
    if (on_next) {
        move_button(next_button, places_.next_parked);
        move_button(back_button, places_.back_shown);
        play(places_.next_sound);
        // A second tap while the button is still sliding away must not count a page that does not
        // exist: the panel would show items 6..10 with the next button back and no way to 1..5.
        const int before = item_page;
        item_page = std::min(item_page + 1, 1);
        if (c >= 0 && item_page == 1 && before != 1) {
            const Category& cat = categories_[static_cast<size_t>(c)];
            slide_items(*layer_, cat.items, 6, cat.slots.x, cat.slots.page1);
            send_items_away(*layer_, cat.items, 1, 5);
        }
    }
    if (on_back) {
        move_button(back_button, places_.back_parked);
        move_button(next_button, places_.next_after_back);
        play(places_.back_sound);
        const int before = item_page;
        item_page = std::max(item_page - 1, 0);
        if (c >= 0 && item_page == 0 && before != 0) {
            const Category& cat = categories_[static_cast<size_t>(c)];
            slide_items(*layer_, cat.items, 1, cat.slots.x, cat.slots.page0_back);
            send_items_away(*layer_, cat.items, 6, 10, cat.slots.back_park_x);
        }
    }
}

void ItemPanel::open(int c) {
    std::fill(open_.begin(), open_.end(), 0);
    open_[static_cast<size_t>(c)] = 1;
    item_page = 0;
    const Category& cat = categories_[static_cast<size_t>(c)];
    move_button(panel, places_.panel_open);
    move_button(next_button, cat.slots.next_on_open);
    move_button(back_button, places_.back_parked);
    slide_items(*layer_, cat.items, 1, cat.slots.x, cat.slots.page0);
    for (size_t other = 0; other < categories_.size(); ++other)
        if (other != static_cast<size_t>(c))
            send_items_away(*layer_, categories_[other].items, 1, kItemCount);
}

void ItemPanel::item_taps(Vec2 p, const std::function<void(int c, int i)>& choose) {
    for (size_t c = 0; c < categories_.size(); ++c) {
        for (item_index = 1; item_index <= kItemCount; ++item_index)
            if (categories_[c].items[static_cast<size_t>(item_index)]->bounding_box().contains(p))
                choose(static_cast<int>(c), item_index);
    }
}

}  // namespace activities
