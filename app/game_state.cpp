/*
 * Defines the globals that outlive a scene with their launch values, builds the store key of a boy
 * outfit, and can clear panel pointers or put everything back as at launch. Each launch value is
 * written twice, at its definition and in reset_game_state, so the two must change together. The
 * panel pointers are handled through one table, which both clearing functions walk.
 */
#include "app/game_state.h"

#include <cstdio>

#ifndef GP_HOST_ACTIVITY_CLASS
#error "GP_HOST_ACTIVITY_CLASS (the host activity's JNI class path) must be set by the build"
#endif

std::string boydress_key(int outfit) {
    char key[32];
    // The shared format keeps the key the same wherever it is built: outfit 3 gives "boydress[3]".
    // Even the longest int needs only 22 bytes with the terminator, so the buffer never cuts a key
    // short.
    std::snprintf(key, sizeof key, kStoreKeyBoyDress, outfit);
    return key;
}

float scale_view = 1.0f;
bool is_music_on = true;
const char* HostActivityClassName = GP_HOST_ACTIVITY_CLASS;
bool Is_App_Rated = false;
bool Is_keyBackClicked = false;
bool Is_LevelClicked = false;
bool Is_LevelNextClicked = false;
bool Is_Effect_Sound_Playing = false;
unsigned int Effect_sound = 0;

int makeup_set = 1;
int blush_count = 0, lash_count = 0, shadow_count = 0, lence_count = 0, lips_count = 0;
int change_blush = 0, change_lash = 0, change_shadow = 0, change_lence = 0, change_lips = 0;
int dress_count = 0, hair_count = 0, earing_count = 0, neckless_count = 0, shoes_count = 0,
    braclate_count = 0;
int change_dress = 0, change_hair = 0, change_earing = 0, change_neckless = 0, change_shoes = 0,
    change_braclate = 0;
int pass_blush_count = kNothingCarried, pass_lash_count = kNothingCarried,
    pass_shadow_count = kNothingCarried, pass_lence_count = kNothingCarried,
    pass_lips_count = kNothingCarried;
int pass_dress_count = kNothingCarried, pass_hair_count = kNothingCarried,
    pass_earing_count = kNothingCarried, pass_neckles_count = kNothingCarried,
    pass_shoes_count = kNothingCarried, pass_braclate_count = kNothingCarried;
int FullScreen_ad = 0;
int DressUp_MakeUp_Counter = 0;
int boy_dress_count = 0;
int getfree_Boy_dress_var = 0;
int boy_dress_video_outfit = 0;
int ad_load_var = 1;
int activity_page_played = 0;

class Setting_Playarea* Setting_Playarea = nullptr;
class Setting_Playarea* Setting_HairSpa = nullptr;
class Setting_Playarea* Setting_UnderArms = nullptr;
class Setting_Playarea* Setting_Makeup_screen = nullptr;
class Setting_Playarea* Setting_Dressup = nullptr;
class Setting_Playarea* Setting_PlayareaboyDressup = nullptr;
class Setting_Playarea* Setting_Playarea1 = nullptr;

// The handles hold no state and all reach the same store, so the reset has nothing to do for them.
StoreHandle temp, set_language, chack_lock;

namespace {
// Holds the addresses of the globals, not their values, so the loops below can write to them. A
// new panel global must be added here, or it would keep pointing at a released panel and survive a
// reset.
class Setting_Playarea** const kPanelPointers[] = {
    &Setting_Playarea,      &Setting_HairSpa, &Setting_UnderArms,
    &Setting_Makeup_screen, &Setting_Dressup, &Setting_PlayareaboyDressup,
    &Setting_Playarea1,
};
}  // namespace

void clear_settings_panel_pointer(const class Setting_Playarea* panel) {
    // A null argument could match only globals that are null already.
    if (!panel) return;
    // Goes through the whole table, since one panel may be stored under several names. A global
    // that already holds a different panel is left alone, so the late release of an old panel does
    // not wipe out its successor.
    for (auto* p : kPanelPointers)
        if (*p == panel) *p = nullptr;
}

void reset_game_state() {
    scale_view = 1.0f;
    is_music_on = true;
    HostActivityClassName = GP_HOST_ACTIVITY_CLASS;
    Is_App_Rated = Is_keyBackClicked = Is_LevelClicked = Is_LevelNextClicked = false;
    Is_Effect_Sound_Playing = false;
    Effect_sound = 0;

    makeup_set = 1;
    blush_count = lash_count = shadow_count = lence_count = lips_count = 0;
    change_blush = change_lash = change_shadow = change_lence = change_lips = 0;
    dress_count = hair_count = earing_count = neckless_count = shoes_count = braclate_count = 0;
    change_dress = change_hair = change_earing = change_neckless = change_shoes = change_braclate = 0;
    pass_blush_count = pass_lash_count = pass_shadow_count = pass_lence_count = pass_lips_count =
        kNothingCarried;
    pass_dress_count = pass_hair_count = pass_earing_count = pass_neckles_count = pass_shoes_count =
        pass_braclate_count = kNothingCarried;
    FullScreen_ad = 0;
    DressUp_MakeUp_Counter = 0;
    boy_dress_count = 0;
    getfree_Boy_dress_var = 0;
    boy_dress_video_outfit = 0;
    ad_load_var = 1;
    activity_page_played = 0;

    // Only forgets the panels; it does not release them.
    for (auto* p : kPanelPointers) *p = nullptr;
}
