/*
 * Runs a makeup scene in which taps dress a face with items from eight categories. One table,
 * kRows, holds what differs between categories, and build() makes the layers, the tool bar and the
 * item panel from it. A touch then passes through four tests in a fixed order: tool page buttons,
 * item page buttons, tools, thumbnails. A tool hit opens its category, and a thumbnail hit ends in
 * choose(), which records the choice and changes the worn layer. The category number is the shared
 * key for rows, tools, worn layers and panel, so their orders must agree.
 */
#include "activities/makeup/Makeup_screen_playarea.h"

#include <cmath>
#include <limits>

#include "app/game_state.h"
#include "engine/audio.h"
#include "engine/scene_registry.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"

namespace {

using activities::CategorySlots;
using activities::SlotColumn;
using engine::Vec2;
using C = Makeup_screen_playarea::Category;

constexpr int kCategories = Makeup_screen_playarea::kCategoryCount;

// One category's data. The same number c picks a row here, a sprite in tools and worn, and a
// category in the item panel.
struct Row {
    const char* tool;
    const char* thumbnail;
    float thumb_scale;  // also where the pulse ends
    // A finished file name, not a %d pattern, as it is worn before anything is chosen. Hair and
    // eye shadow start with picture 5, the others with picture 1.
    const char* worn_at_start;
    const char* worn;
    Vec2 worn_at;
    float pulse_low;
    const char* tool_sound;
    // The choice globals it writes, or null for the categories no later scene shows.
    int* count;
    // Must be null exactly when count is null: choose() tests count alone and then writes through
    // both pointers.
    int* changed;
    CategorySlots slots;
};

// Heights of the five slots, top to bottom, 115 apart: 925 - 4 * 115 = 465. Rows that spell out
// their own numbers depart from this spacing by a few units.
constexpr SlotColumn kColumn{925, 810, 695, 580, 465};
constexpr Vec2 kNextOpenLens{725.44f, 370};
constexpr Vec2 kNextOpen{725.44f, 375};

// Rows must stand in the order of the Category enum, since they are picked by index. A swapped
// pair would still compile, but would give a tool another category's pictures and choice globals.
const std::array<Row, kCategories> kRows{{
    {"Lence-Tool-Penal.png",
     "Lence %d_Penal.png",
     1.0f,
     "Lence 1_Use.png",
     "Lence %d_Use.png",
     {373.02f, 674.73f},
     0.8f,
     "tap_sound.mp3",
     &lence_count,
     &change_lence,
     {715, kColumn, kColumn, kColumn, 7150, kNextOpenLens}},
    {"Comb-Tool-penal.png",
     "Hair %d_Penal.png",
     0.6f,
     "makeupHair 5_Use.png",
     "makeupHair %d_Use.png",
     {386.99f, 504.01f},
     0.5f,
     "tap_sound.mp3",
     nullptr,
     nullptr,
     {715, kColumn, kColumn, {915, 800, 685, 570, 455}, 1500, kNextOpen}},
    {"Eye-Lash-Tool-Penal.png",
     "Eye Lash %d_Penal.png",
     0.8f,
     "Eye Lash 1_Use.png",
     "Eye Lash %d_Use.png",
     {372.02f, 674.73f},
     0.5f,
     "tap_sound.mp3",
     &lash_count,
     &change_lash,
     {715, {915, 810, 695, 580, 465}, {915, 810, 695, 580, 465}, {920, 810, 695, 580, 465}, 1500, kNextOpen}},
    {"Eye-Shadow-Tool.png",
     "Eye Shadow %d_Penal.png",
     0.7f,
     "Eye Shadow 5_Use.png",
     "Eye Shadow %d_Use.png",
     {375.01f, 688.71f},
     0.5f,
     "tap_sound.mp3",
     &shadow_count,
     &change_shadow,
     {715, kColumn, kColumn, kColumn, 1500, kNextOpen}},
    {"Lipstick-Penal.png",
     "Lip %d_Penal.png",
     0.6f,
     "Lips 1_Use.png",
     "Lips %d_Use.png",
     {375.01f, 524.98f},
     0.5f,
     "tap_sound.mp3",
     &lips_count,
     &change_lips,
     {715, kColumn, kColumn, kColumn, 1500, kNextOpen}},
    {"Blusher-Tool-Penal.png",
     "Blusher %d_Penal.png",
     0.7f,
     "Blusher 1_Use.png",
     "Blusher %d_Use.png",
     {380.01f, 553.93f},
     0.5f,
     "tap_sound.mp3",
     &blush_count,
     &change_blush,
     {715, kColumn, kColumn, kColumn, 1500, kNextOpen}},
    {"Earing-Tool-Penal.png",
     "Earing %d_Penal 2.png",
     0.7f,
     "Earing 1_Use.png",
     "Earing %d_Use.png",
     {380.00f, 523.98f},
     0.5f,
     "click.mp3",
     nullptr,
     nullptr,
     {715, kColumn, kColumn, kColumn, 1500, kNextOpen}},
    {"Neckless-Tool-Penal.png",
     "Neckless %d_Penal.png",
     0.6f,
     "Neckless 1_Use.png",
     "Neckless %d_Use.png",
     {390.99f, 206.50f},
     0.3f,
     "tap_sound.mp3",
     nullptr,
     nullptr,
     {715, kColumn, {920, 810, 695, 580, 465}, {915, 810, 695, 580, 450}, 1500, kNextOpen}},
}};

// Worn layers above the character picture, bottom to top.
constexpr std::array<C, 7> kWornAboveCharacter{C::EyeShadow, C::EyeLash, C::Necklace, C::Hair,
                                               C::Earring,   C::Lips,    C::Blusher};
// Tool pictures in the order they are added.
constexpr std::array<C, kCategories> kToolOrder{C::Lens, C::EyeLash, C::EyeShadow, C::Hair,
                                                C::Lips, C::Blusher, C::Earring,   C::Necklace};

// The tool bar's pictures on each page: the eight tools by category, then the next and back
// buttons. A page is placed at once; kKeep leaves a picture where it is.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
// NaN is unequal even to itself, so a kept place has to be found with std::isnan, not with ==. The
// test looks at x only, so an entry cannot keep x and move y.
constexpr Vec2 K{kKeep, kKeep};
using ToolPlaces = std::array<Vec2, kCategories + 2>;
//                               lens           hair          lash          shadow        lips
//                               blusher        earring       necklace      next                back
constexpr ToolPlaces kPage1AtStart{{{150, 180},
                                    {1650, 200},
                                    {620, 230},
                                    {1500, 200},
                                    {1500, 150},
                                    {1500, 150},
                                    {1500, 150},
                                    {1500, 150},
                                    {735.42f, 270.33f},
                                    {-30, 300}}};
// Blusher, earring and necklace keep the x of 1500 they have on page 1, out past the right side of
// a screen whose middle is 384.
constexpr ToolPlaces kPage2FromPage1{{{-1500, 200},
                                      {380, 200},
                                      {-370, 230},
                                      {150, 230},
                                      {650, 220},
                                      K,
                                      K,
                                      K,
                                      {735.42f, 270.33f},
                                      {30, 270.33f}}};
// Lens and lash can stay because page 2 has already put them out on the left, at -1500 and -370.
// The next button goes out to 7350.42, which keeps tool_page from passing 3: the tap code itself
// has no upper check.
constexpr ToolPlaces kPage3{{K,
                             {-1500, 200},
                             K,
                             {-1500, 200},
                             {-3800, 230},
                             {150, 200},
                             {380, 200},
                             {650, 210},
                             {7350.42f, 270.33f},
                             {30, 270.33f}}};
// Page 2 needs a second table because its neighbours differ: coming from page 3, the last three
// tools must be moved out again. Hair lands at 370 here and at 380 when coming from page 1.
constexpr ToolPlaces kPage2FromPage3{{{-1500, 200},
                                      {370, 200},
                                      {-370, 230},
                                      {150, 230},
                                      {650, 220},
                                      {1500, 200},
                                      {1500, 200},
                                      {6500, 200},
                                      {735.42f, 270.33f},
                                      {30, 270.33f}}};
// The next button may keep its place, as both page 2 tables leave it where page 1 has it.
constexpr ToolPlaces kPage1FromPage2{
    {{150, 180}, {1500, 200}, {620, 230}, {6500, 200}, {3700, 200}, K, K, K, K, {-30, 270.33f}}};

constexpr Vec2 kCelebrationAt{358, 560};

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

}  // namespace

bool Makeup_screen_playarea::build() {
    makeup_set = 2;
    // Must agree with kPage1AtStart, which places the tools below; the page taps choose their
    // table from this number.
    tool_page = 1;

    background = add_sprite("makeup_I-Pad-Size.png", 384, 512);
    // Added before the lens, so that the lens lies over the white of the eye.
    eye_white = add_sprite("Eye-White-Part.png", 375.01f, 676.73f);
    // The lens lies under the character, whose eye openings let it show through.
    const Row& lens = kRows[C::Lens];
    worn[C::Lens] = add_sprite(lens.worn_at_start, lens.worn_at.x, lens.worn_at.y);
    character = add_sprite("makeup_Character.png", 375, 523);
    for (C c : kWornAboveCharacter)
        worn[c] = add_sprite(kRows[c].worn_at_start, kRows[c].worn_at.x, kRows[c].worn_at.y);

    // The bottom panel's lower copy stands on its bottom edge, 10 units below the screen.
    bottom_panel_low = add_sprite("Bottom-Penall.png", 384, -10);
    bottom_panel_low->set_anchor_point(Vec2(0.5f, 0.0f));
    bottom_panel_up = add_sprite("Bottom-Penall.png", 384, 140.64f);
    tool_next = add_sprite("down_panal_next_button.png", 735.42f, 270.33f, 0.5f);
    tool_back = add_sprite("down_panal_back_button.png", -30, 300, 0.5f);
    for (C c : kToolOrder) tools[c] = add_sprite(kRows[c].tool, 0, 0);
    // Covers the eight tools only. The next and back buttons got their start places when they were
    // added, so a change to the last two table entries must be made there too.
    for (int c = 0; c < kCategories; ++c) {
        const Vec2 at = kPage1AtStart[static_cast<size_t>(c)];
        tools[static_cast<size_t>(c)]->set_position(design_point(at.x, at.y));
    }

    items.build(*this,
                {.panel_open = {700, 680},
                 .next_parked = {1500, 170},
                 .next_after_back = {726.44f, 370},
                 .back_shown = {716, 1000},
                 .back_parked = {1500, 970},
                 .next_sound = "click.mp3",
                 .back_sound = "click.mp3"},
                {1500, 520}, {1500, 140}, {1500, 905});
    // Adding the rows in table order makes the panel's category numbers equal to Category, which
    // is_open(), open() and the callback to choose() rely on.
    for (const Row& row : kRows) items.add_category(row.thumbnail, row.thumb_scale, row.slots);

    Setting_Makeup_screen = Setting_Playarea::create();
    // The scene is still built when the settings panel could not be created.
    if (Setting_Makeup_screen) add_child(Setting_Makeup_screen, 50000);

    corner = activities::add_corner_buttons(this, Vec2(60, 400), Vec2(60, 510));
    activities::prepare_completion(this);
    return true;
}

bool Makeup_screen_playarea::onTouchBegan(Vec2 p) {
    // Runs before the tool test, so tools are tested at the places of the page just turned to.
    tool_page_taps(p);
    items.page_taps(p);
    // Tools of an open category are passed over, so tapping one again does not reopen it or replay
    // its sound.
    for (int c = 0; c < kCategories; ++c)
        if (!items.is_open(c) && tools[static_cast<size_t>(c)]->bounding_box().contains(p)) open_category(c);
    items.item_taps(p, [this](int c, int i) { choose(c, i); });
    return true;
}

void Makeup_screen_playarea::tool_page_taps(Vec2 p) {
    // Both buttons are read as they stand before either tap moves anything.
    const bool on_next = tool_next->bounding_box().contains(p);
    const bool on_back = tool_back->bounding_box().contains(p);
    auto place = [this](const ToolPlaces& page) {
        for (size_t k = 0; k < page.size(); ++k) {
            if (std::isnan(page[k].x)) continue;
            // Index 0 to 7 is a tool by Category, 8 the next button and 9 the back button,
            // matching the order of the page tables.
            engine::Sprite* s = k < kCategories ? tools[k] : (k == kCategories ? tool_next : tool_back);
            s->set_position(design_point(page[k].x, page[k].y));
        }
    };
    if (on_next) {
        play("click.mp3");
        // The old and the new number together tell the two moves apart: from 1 to 2, old is 1 and
        // page 2 is placed; from 2 to 3, only the second test holds.
        const int old = tool_page++;
        if (old == 1) place(kPage2FromPage1);
        if (tool_page == 3) place(kPage3);
    }
    if (on_back) {
        play("click.mp3");
        // Mirrors the next button: from 3 to 2 the first test holds, from 2 to 1 the second.
        const int old = tool_page--;
        if (old == 3) place(kPage2FromPage3);
        if (tool_page == 1) place(kPage1FromPage2);
    }
}

void Makeup_screen_playarea::open_category(int c) {
    items.open(c);
    block_touches(0.7f);
    play(kRows[static_cast<size_t>(c)].tool_sound);
}

void Makeup_screen_playarea::choose(int c, int i) {
    const Row& row = kRows[static_cast<size_t>(c)];
    // Hair, earring and necklace have null here and change only the picture. For the rest, a new
    // choice overwrites the last, and the flag is set even if the same item is tapped again.
    if (row.count) {
        *row.count = i;
        *row.changed = 1;
    }
    activities::count_advertisement_choice();
    play("texture_change.mp3");
    // Ends at the scale the thumbnail was given in build(), so that repeated taps do not leave it
    // at another size. For hair the two numbers are 0.5 and 0.6.
    activities::pulse_thumbnail(*this, items.items(c)[static_cast<size_t>(i)], row.pulse_low,
                                row.thumb_scale);
    activities::wear_item(worn[static_cast<size_t>(c)], row.worn, i);
    finel_particle(0);
    // Asked once per choice, as the call also does the counting; a second call would count the
    // same tap twice.
    if (activities::count_completion_choice()) ComleteView(0);
}

void Makeup_screen_playarea::finel_particle(float) {
    // The namespace is needed: inside the class the bare name finds this method, which takes a
    // single float. The same holds for ComleteView below.
    particle = activities::finel_particle(*this, design_point(kCelebrationAt.x, kCelebrationAt.y), 5, 0.7f);
}

void Makeup_screen_playarea::ComleteView(float) {
    activities::ComleteView(this, activities::CompletionScene::Makeup, overlay);
}

void Makeup_screen_playarea::onKeyReleased(engine::KeyCode key) {
    // Nothing is stored on leaving, since choose() has already written each choice to its globals.
    if (key == engine::KeyCode::Back) go_to(level_screen::createScene());
}

ENGINE_REGISTER_SCENE(Makeup_screen_playarea);
