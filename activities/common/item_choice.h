#pragma once
// What the item-choice activities (makeup, girl dress-up, boy dress-up) have in common: ten
// thumbnails per category, a column of five of them on show at a time, a tap that pulses the
// thumbnail and swaps the worn picture, the random celebration, and the two counters that makeup
// and girl dress-up share (the periodic full-screen advertisement and the completion overlay).
//
// The pieces are free functions on the scene layer, so a scene uses the ones it needs in its own
// order:
//
//     thumbs = activities::add_thumbnails(*this, "Lip %d_Penal.png", 0.6f);
//     activities::slide_items(*this, thumbs, 1, 715, {925, 810, 695, 580, 465});
//     ...
//     activities::count_advertisement_choice();
//     activities::pulse_thumbnail(*this, thumbs[i], 0.5f, 0.6f);
//     activities::wear_item(lips_layer, "Lips %d_Use.png", i);
//     particle = activities::finel_particle(*this, design_point(358, 560), 5, 0.7f);
//     if (activities::count_completion_choice()) ComleteView(0);
//
// ItemPanel puts the side panel, its two item-page buttons and the paging rules of makeup and
// girl dress-up together.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/types.h"

namespace app {
class GameLayer;
}

namespace activities {

inline constexpr int kItemCount = 10;  // items per category, numbered 1..10
inline constexpr int kSlotCount = 5;   // thumbnails on show at a time
inline constexpr float kParkX = 1500;  // design x of a thumbnail that is not on show
inline constexpr float kItemSlide = 0.8f;
// Tag of the slides that slide_items runs, so a scene can stop one that is still running before it
// moves the thumbnail again (moves add up, so two at once would leave it beside its slot).
inline constexpr int kItemSlideTag = 5101;
// Tag of the item panel's own slides (the panel picture and its two item-page buttons).
inline constexpr int kPanelMoveTag = 5102;

// The ten thumbnails of a category, indexed by item number 1..10 (index 0 is unused).
using Thumbnails = std::array<engine::Sprite*, kItemCount + 1>;
// Design y of the five slots of a column, top to bottom.
using SlotColumn = std::array<float, kSlotCount>;

// The file name of item `item` in a pattern with one "%d" (decimal, no leading zeros).
std::string item_picture(std::string_view pattern, int item);

// Ten thumbnails from `pattern`, each at `factor` times the scale pair, added to the layer at z 0
// in item order and parked off screen at (park_x, park_y).
Thumbnails add_thumbnails(app::GameLayer& layer, std::string_view pattern, float factor, float park_y = 512,
                          float park_x = kParkX);

// Moves items first .. first + 4 to the slots of a column at design x `x` (tagged kItemSlideTag).
// A thumbnail's running slide stops first, here and in send_items_away: the newest move wins.
void slide_items(app::GameLayer& layer, const Thumbnails& items, int first, float x, const SlotColumn& ys,
                 float seconds = kItemSlide);
// Moves items first .. last to design x `x`, each keeping its height.
void send_items_away(app::GameLayer& layer, const Thumbnails& items, int first, int last, float x = kParkX,
                     float seconds = kItemSlide);

// The item number (1..10) of every thumbnail whose box holds `p`, in item order. A parked
// thumbnail is off screen and never holds a touch.
std::vector<int> items_under(const Thumbnails& items, engine::Vec2 p);

// The pulse of a chosen thumbnail: to `low` times the average scale in 0.2 s, then to `end` times
// it in 0.2 s (one uniform factor from then on).
void pulse_thumbnail(app::GameLayer& layer, engine::Sprite* thumb, float low, float end);
// The worn layer shows the pattern with `item`, through the texture cache; it keeps its place,
// scale and draw order.
void wear_item(engine::Sprite* worn, std::string_view pattern, int item);

// The celebration after a choice: touches off for `touch_block` seconds, then one of three voice
// lines and effects drawn from the run's random source ("pretty" with likes, "ohwow" with stars,
// "Perfect" with the dress sparkle), placed at `at` (the layer's own units) with the scale pair and
// added at z. The effect is returned; earlier ones stay in the scene until they have burnt out.
engine::ParticleSystem* finel_particle(app::GameLayer& layer, engine::Vec2 at, int z, float touch_block);

// The periodic full-screen advertisement, counted over every choice in makeup and girl dress-up:
// the 31st choice asks the host, and every 30th after it.
void count_advertisement_choice();
// The completion counter, shared likewise: true when this choice is the 20th since the overlay last
// opened (the counter starts again from 0).
bool count_completion_choice();

// ---- the item panel of makeup and girl dress-up ----

// Where a category's thumbnails stand while the panel shows it.
struct CategorySlots {
    float x = 715;
    SlotColumn page0;            // items 1..5 when the category opens
    SlotColumn page0_back;       // items 1..5 when the panel goes back from page 1
    SlotColumn page1;            // items 6..10
    float back_park_x = kParkX;  // where items 6..10 go when the panel goes back to page 0
    engine::Vec2 next_on_open;   // the item-page next button when the category opens
};

// Where the panel pieces stand, and the paging sounds.
struct PanelPlaces {
    engine::Vec2 panel_open;
    engine::Vec2 next_parked;      // while page 1 is on show
    engine::Vec2 next_after_back;  // after going back to page 0
    engine::Vec2 back_shown;       // while page 1 is on show
    engine::Vec2 back_parked;
    const char* next_sound;
    const char* back_sound;
};

class ItemPanel {
  public:
    // Adds the side panel and the two item-page buttons, parked at the given design points.
    void build(app::GameLayer& layer, const PanelPlaces& places, engine::Vec2 panel_parked,
               engine::Vec2 next_parked, engine::Vec2 back_parked);
    // Adds a category's ten thumbnails (to the layer, at z 0, parked); returns its index.
    int add_category(std::string_view thumb_pattern, float thumb_factor, const CategorySlots& slots);

    // The two item-page buttons, next first, each tested on the touch as it stands.
    void page_taps(engine::Vec2 p);
    // Opens category c: the only one open, item page 0, the panel and its buttons slide in, the
    // category's first five items slide to their slots and every other thumbnail goes away. The
    // scene plays its own sound and blocks touches.
    void open(int c);
    bool is_open(int c) const { return open_[static_cast<size_t>(c)] == 1; }
    // The category on show, -1 before the first opens.
    int open_category() const;
    // Runs `choose(c, i)` for every thumbnail under the touch, in category order and item order
    // (item_index holds i meanwhile).
    void item_taps(engine::Vec2 p, const std::function<void(int c, int i)>& choose);

    const Thumbnails& items(int c) const { return categories_[static_cast<size_t>(c)].items; }
    int category_count() const { return static_cast<int>(categories_.size()); }

    engine::Sprite* panel = nullptr;
    engine::Sprite* next_button = nullptr;
    engine::Sprite* back_button = nullptr;
    int item_page = 0;   // 0 shows items 1..5, 1 shows items 6..10
    int item_index = 0;  // loop counter of the item hit tests

  private:
    struct Category {
        Thumbnails items{};
        CategorySlots slots;
    };
    void move_button(engine::Sprite* button, engine::Vec2 to) const;

    app::GameLayer* layer_ = nullptr;
    PanelPlaces places_{};
    std::vector<Category> categories_;
    std::vector<int> open_;  // one marker per category: 1 open, 0 not
};

}  // namespace activities
