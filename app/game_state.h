#pragma once
// What outlives a scene: process-wide globals, read and written by name from any scene, all on the
// engine's main thread. None of them is saved; the few values kept across runs live in the
// key-value store under the keys below.
//
// The settings-panel globals share their names with the panel class. In a file that includes this
// header the name `Setting_Playarea` alone means the pointer; write `class Setting_Playarea` where
// the type is meant outside the class's own scope (`Setting_Playarea::create()` still finds the
// class, because only types and namespaces are looked up before `::`):
//
//     Setting_HairSpa = Setting_Playarea::create();
//     class Setting_Playarea* panel = Setting_HairSpa;
//     auto Setting_Playarea::create() -> Setting_Playarea*;   // out-of-class definitions
#include <string>

#include "engine/store.h"

// ---- stored keys ----
// First-run marker: integer, 1 after the first launch.
inline constexpr const char* kStoreKeyFirstRun = "temp";
// Boy outfit %d unlocked by a rewarded video: bool; %d is the outfit number in decimal.
inline constexpr const char* kStoreKeyBoyDress = "boydress[%d]";
// Chosen language, 1 to 11: integer.
inline constexpr const char* kStoreKeyLanguage = "set_language";
// "boydress[N]" for outfit `outfit`.
std::string boydress_key(int outfit);

// A handle to the game's key-value store. It always reaches the store of the current writable
// folder (engine::Store::get()), so it never outlives the store it points to.
struct StoreHandle {
    engine::Store* operator->() const { return &engine::Store::get(); }
    engine::Store& operator*() const { return engine::Store::get(); }
};

// ---- view, sound and host ----
extern float scale_view;                   // 1.0: the host has not reported a scale yet
extern bool is_music_on;                   // true
extern const char* HostActivityClassName;  // JNI class path of the host activity
extern bool Is_App_Rated;                  // false
extern bool Is_keyBackClicked;             // false; cleared by the scene that consumes it
extern bool Is_LevelClicked;               // false
extern bool Is_LevelNextClicked;           // false
extern bool Is_Effect_Sound_Playing;       // false
extern unsigned int Effect_sound;          // 0: audio id of the looped tool sound

// ---- activity flow and choices ----
extern int makeup_set;  // 1; 2 once the makeup scene has been created in this run

// Item number (1 to 10) last chosen per makeup category, and whether it has been chosen.
extern int blush_count, lash_count, shadow_count, lence_count, lips_count;
extern int change_blush, change_lash, change_shadow, change_lence, change_lips;

// Item number (1 to 10) last chosen per dress-up category, and whether it has been chosen.
extern int dress_count, hair_count, earing_count, neckless_count, shoes_count, braclate_count;
extern int change_dress, change_hair, change_earing, change_neckless, change_shoes, change_braclate;

// Carried choices that later scenes draw: an item number 1 to 10, or kNothingCarried while the
// category has not been carried in this run (the scene then shows its default picture). The
// value of its own matters: with 10 doubling as "nothing", a child who chose item 10 saw item 1.
inline constexpr int kNothingCarried = 0;
inline bool is_carried(int pass_count) { return pass_count != kNothingCarried; }
extern int pass_blush_count, pass_lash_count, pass_shadow_count, pass_lence_count, pass_lips_count;
extern int pass_dress_count, pass_hair_count, pass_earing_count, pass_neckles_count, pass_shoes_count,
    pass_braclate_count;

extern int FullScreen_ad;           // choices since the last periodic full-screen advertisement
extern int DressUp_MakeUp_Counter;  // choices since the last completion overlay
extern int boy_dress_count;         // boy outfit last tapped
extern int getfree_Boy_dress_var;   // 1 once a rewarded video was asked for; never reset
// Locked boy outfit the last rewarded video was asked for (0: none yet). The reward unlocks this
// one and not boy_dress_count, which a tap on another outfit during the video would change.
extern int boy_dress_video_outfit;
extern int ad_load_var;  // 1; 2 after a failed connectivity probe
// Page of the activity last opened from the activity selection, which comes back to it; 0 once
// the child has gone back to the main menu.
extern int activity_page_played;

// ---- settings panels, one per activity ----
// Valid only while the activity's scene runs: the panel clears its pointer when it is released
// (clear_settings_panel_pointer), so a stale pointer reads as null instead of a freed panel.
extern class Setting_Playarea* Setting_Playarea;            // face spa
extern class Setting_Playarea* Setting_HairSpa;             // hair spa
extern class Setting_Playarea* Setting_UnderArms;           // underarm care
extern class Setting_Playarea* Setting_Makeup_screen;       // makeup
extern class Setting_Playarea* Setting_Dressup;             // girl dress-up
extern class Setting_Playarea* Setting_PlayareaboyDressup;  // boy dress-up
extern class Setting_Playarea* Setting_Playarea1;           // photo studio

// Sets to null every panel global that points at `panel`. The panel's destructor calls it.
void clear_settings_panel_pointer(const class Setting_Playarea* panel);

// ---- the key-value store ----
extern StoreHandle temp, set_language, chack_lock;

// Puts every global back to its initial value, as at launch (tests). The store is left alone.
void reset_game_state();
