/*
 * Builds the dress-up scene from two constant tables and answers taps on it. One table ties a
 * category to its button, its worn layer, its panel slots and the global variables that keep the
 * choice; the other ties a carried makeup value to a picture on the face. build() adds the layers
 * from back to front and registers the thumbnails with items. A touch is then offered to the page
 * buttons, the category buttons and the thumbnails in that order, and ends in open_category() or
 * choose(). choose() writes the choice straight to the globals and leaves the celebration's place
 * in particle_x and particle_y, which finel_particle() reads.
 */
#include "activities/dressup/Dressup_playarea.h"

#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/scene_registry.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"

namespace {

using activities::CategorySlots;
using activities::SlotColumn;
using engine::Vec2;
using C = Dressup_playarea::Category;
using M = Dressup_playarea::Makeup;

// Sizes the tables below. A category added to the enum needs a row in kRows and an entry in both
// order arrays: a list that is too short still compiles and leaves zeroed entries, which means
// null file names in kRows and a second Hair in the orders.
constexpr int kCategories = Dressup_playarea::kCategoryCount;

struct Row {
    const char* button;
    // The start lies off the left edge; build() slides the button from there to its target.
    Vec2 button_start, button_target;
    float press_seconds;  // each half of the button's press
    const char* thumbnail;
    // A complete file name, while thumbnail and worn are patterns whose %d takes an item's number.
    // Hair starts with item 2, the other categories with item 1.
    const char* worn_at_start;
    const char* worn;
    Vec2 worn_at;
    int worn_z;
    // Point at globals, so a choice outlives the scene: choose() stores the item's number in the
    // first and 1 in the second.
    int* count;
    int* changed;
    CategorySlots slots;
};

// Used both when the thumbnails are added and when one pulses, so the two sizes agree.
constexpr float kThumbScale = 0.6f;
constexpr float kPulseLow = 0.5f;
// Shared by the rows except Dress, which carries its own point one unit lower.
constexpr Vec2 kNextOpen{726.44f, 171.56f};

// Indexed by Category, so the rows must stay in the order of the enum: Hair, Dress, Earring,
// Necklace, Shoes, Bracelet.
const std::array<Row, kCategories> kRows{{
    {"Hair Button.png",
     {-1500, 500},
     {70, 560},
     0.5f,
     "Hair %d_Penal.png",
     "Hair-2_Use.png",
     "Hair-%d_Use.png",
     {399.97f, 873.41f},
     6,
     &hair_count,
     &change_hair,
     {715, {755, 650, 530, 400, 280}, {750, 650, 530, 400, 280}, {740, 630, 540, 400, 280}, 1500, kNextOpen}},
    {"Dress button.png",
     {-1500, 750},
     {70, 820},
     0.2f,
     "Dress %d_Penal.png",
     "Dress 1_Use.png",
     "Dress %d_Use.png",
     {397.98f, 451.10f},
     5,
     &dress_count,
     &change_dress,
     {715,
      {750, 620, 495, 375, 255},
      {750, 620, 495, 375, 255},
      {750, 620, 495, 375, 255},
      1500,
      {726.44f, 170.56f}}},
    {"Earing Button.png",
     {-1500, 680},
     {70, 690},
     0.2f,
     "Earing %d_Penal.png",
     "Earing-1_Use.png",
     "Earing-%d_Use.png",
     {396.98f, 875.40f},
     10,
     &earing_count,
     &change_earing,
     {715, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, 1500, kNextOpen}},
    {"Neckless button.png",
     {-1500, 340},
     {70, 430},
     0.2f,
     "Neckless %d_Penal.png",
     "Neckless-1_Use.png",
     "Neckless-%d_Use.png",
     {401.97f, 790.54f},
     5,
     &neckless_count,
     &change_neckless,
     {715, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, 1500, kNextOpen}},
    {"shoe Buttoon.png",
     {-1500, 80},
     {70, 300},
     0.2f,
     "Shoe_panel_%d.png",
     "Shoe 1_use.png",
     "Shoe %d_use.png",
     {462.87f, 138.61f},
     0,
     &shoes_count,
     &change_shoes,
     {715, {745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}, 1500, kNextOpen}},
    {"Braclate Button.png",
     {-1500, 80},
     {70, 170},
     0.2f,
     "Braclate %d_Penal.png",
     "Braclate 1_Use.png",
     "Braclate %d_Use.png",
     {393.98f, 961.26f},
     7,
     &braclate_count,
     &change_braclate,
     {715, {745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}, 1500, kNextOpen}},
}};

// Worn layers in the order they are added (the z of each row decides what covers what).
constexpr std::array<C, kCategories> kWornOrder{C::Shoes,    C::Dress, C::Necklace,
                                                C::Bracelet, C::Hair,  C::Earring};
// Category buttons in the order they are added.
constexpr std::array<C, kCategories> kButtonOrder{C::Dress,    C::Earring, C::Hair,
                                                  C::Necklace, C::Shoes,   C::Bracelet};

// One makeup picture on the face. The row holds a pointer to the carried value, not a copy, so the
// value is read afresh whenever the scene is built or its pictures are listed.
struct MakeupRow {
    const int* carried;
    const char* unchosen;  // shown while nothing has been carried
    const char* pattern;
    Vec2 at;
    float factor;
};
// In the order they are added: the lens first (under the character), then the rest above her.
const std::array<MakeupRow, Dressup_playarea::kMakeupCount> kMakeup{{
    {&pass_lence_count, "Lence-1_Use.png", "Lence-%d_Use.png", {395.98f, 917.33f}, 1.0f},
    {&pass_shadow_count, "Eye-Shadow-1_Use.png", "Eye-Shadow-%d_Use.png", {395.98f, 919.33f}, 1.0f},
    // Eye lash and lips are the makeup table's own pictures at a quarter of their size.
    {&pass_lash_count, "Eye Lash 1_Use.png", "Eye Lash %d_Use.png", {395.98f, 916.34f}, 0.25f},
    {&pass_blush_count, "Blusher-1_Use.png", "Blusher-%d_Use.png", {397.98f, 889.38f}, 1.0f},
    {&pass_lips_count, "Lips 1_Use.png", "Lips %d_Use.png", {395.98f, 878.40f}, 0.25f},
}};

constexpr int kCelebrationZ = 25;  // above every worn layer

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

}  // namespace

// Picks pictures by the same rule as add_makeup in build(), and the two must change together. With
// 3 carried for the lips it asks for "Lips %d_Use.png" with 3; with nothing carried it lists "Lips
// 1_Use.png".
std::vector<std::string> Dressup_playarea::carried_pictures() {
    std::vector<std::string> pictures;
    for (const MakeupRow& row : kMakeup)
        pictures.push_back(is_carried(*row.carried) ? activities::item_picture(row.pattern, *row.carried)
                                                    : row.unchosen);
    return pictures;
}

bool Dressup_playarea::build() {
    background = add_sprite("Dress_I Pad Size.png", 384, 512);
    eye_white = add_sprite("dress_Eye-White-Part.png", 395.98f, 919.33f);
    auto add_makeup = [this](int m) {
        const MakeupRow& row = kMakeup[static_cast<size_t>(m)];
        const int v = *row.carried;
        const std::string picture = is_carried(v) ? activities::item_picture(row.pattern, v) : row.unchosen;
        makeup[static_cast<size_t>(m)] = add_sprite(picture, row.at.x, row.at.y, row.factor);
    };
    add_makeup(M::Lens);  // under the character, seen through her eye openings
    character = add_sprite("dress_Character.png", 384, 520);
    // Starts after Lens, the first value of the enum, because the lens has already been added
    // under the character.
    for (int m = M::EyeShadow; m < kMakeupCount; ++m) add_makeup(m);

    for (C c : kWornOrder) {
        const Row& row = kRows[c];
        worn[c] = add_sprite(row.worn_at_start, row.worn_at.x, row.worn_at.y, 1.0f, row.worn_z);
    }
    // The button column slides in from the left as the scene starts.
    for (C c : kButtonOrder) {
        // Stored by category although added in another order, so that buttons[c], worn[c] and
        // kRows[c] belong together.
        const Row& row = kRows[c];
        buttons[c] = add_sprite(row.button, row.button_start.x, row.button_start.y);
        buttons[c]->run_action(
            engine::MoveTo::create(0.5f, design_point(row.button_target.x, row.button_target.y)));
    }

    items.build(*this,
                {.panel_open = {700, 500},
                 .next_parked = {1500, 170},
                 .next_after_back = {726.44f, 171.56f},
                 .back_shown = {716, 839.46f},
                 .back_parked = {1500, 820},
                 .next_sound = "click.mp3",
                 .back_sound = "tap_sound.mp3"},
                {1500, 520}, {1500, 150}, {1500, 905});
    // Added in enum order, so the panel's category numbers equal the Category values that
    // onTouchBegan() and choose() use as indexes.
    for (const Row& row : kRows) items.add_category(row.thumbnail, kThumbScale, row.slots);

    Setting_Dressup = Setting_Playarea::create();
    if (Setting_Dressup) add_child(Setting_Dressup, 50000);
    activities::prepare_completion(this);
    return true;
}

// No stage ends the handling of a touch: one that opens a category still goes on to item_taps()
// afterwards.
bool Dressup_playarea::onTouchBegan(Vec2 p) {
    items.page_taps(p);
    for (int c = 0; c < kCategories; ++c)
        if (!items.is_open(c) && buttons[static_cast<size_t>(c)]->bounding_box().contains(p))
            open_category(c);
    items.item_taps(p, [this](int c, int i) { choose(c, i); });
    return true;
}

void Dressup_playarea::open_category(int c) {
    const Row& row = kRows[static_cast<size_t>(c)];
    items.open(c);
    // Covers the whole press below. Hair takes 2 x 0.5 = 1.0 second, exactly this long; the other
    // buttons take 2 x 0.2 = 0.4.
    block_touches(1.0f);
    play("tap_sound.mp3");
    // The press dips to 0.9 of the button's size and comes back.
    engine::Sprite* b = buttons[static_cast<size_t>(c)];
    b->run_action(
        engine::Sequence::create({engine::ScaleTo::create(row.press_seconds, 0.9f * scaleX, 0.9f * scaleY),
                                  engine::ScaleTo::create(row.press_seconds, scaleX, scaleY)}));
}

// i serves as the index into the category's thumbnails and as the number in the worn picture's
// name, so both must count alike.
void Dressup_playarea::choose(int c, int i) {
    const Row& row = kRows[static_cast<size_t>(c)];
    *row.count = i;
    *row.changed = 1;
    // Must be set before finel_particle() runs. The casts drop the fraction: 399.97 becomes 399.
    const Vec2 at = worn[static_cast<size_t>(c)]->position();
    particle_x = static_cast<int>(at.x);
    particle_y = static_cast<int>(at.y);
    activities::count_advertisement_choice();
    play("texture_change.mp3");
    activities::pulse_thumbnail(*this, items.items(c)[static_cast<size_t>(i)], kPulseLow, kThumbScale);
    activities::wear_item(worn[static_cast<size_t>(c)], row.worn, i);
    finel_particle(0);
    if (activities::count_completion_choice()) ComleteView(0);
}

void Dressup_playarea::finel_particle(float) {
    particle = activities::finel_particle(
        *this, Vec2(static_cast<float>(particle_x), static_cast<float>(particle_y)), kCelebrationZ, 1.0f);
}

void Dressup_playarea::ComleteView(float) {
    activities::ComleteView(this, activities::CompletionScene::Dressup, overlay);
}

void Dressup_playarea::onKeyReleased(engine::KeyCode key) {
    // Nothing is saved on the way out, since choose() has already written the choices to the
    // globals.
    if (key == engine::KeyCode::Back) go_to(level_screen::createScene());
}

ENGINE_REGISTER_SCENE(Dressup_playarea);
