#pragma once
// The activity selection: a strip of seven pages, one activity picture each, paged by Next and
// Previous; a tap on a picture bursts particles after 0.1 s and opens the activity after 1.0 s.
// On the way into the girl dress-up and the photo studio it carries the earlier makeup and dress
// choices forward. Back from an activity it opens on that activity's card (activity_page_played);
// from the main menu, on the first.
#include <string>
#include <vector>

#include "app/scene_base.h"
#include "engine/layer.h"
#include "engine/menu.h"

class level_screen : public app::SceneClass<level_screen> {
  public:
    static constexpr const char* kClassName = "level_screen";
    static constexpr int kPageCount = 7;
    // The backdrop: the one picture of the selection that takes long to decode.
    static constexpr const char* kBackdrop = "main_IPadSize.png";
    // Has the backdrop decoded ahead for the way back from an activity (from its completion
    // overlay, or a while into a scene that has none), so that the frame coming back does not
    // wait for it. Only the backdrop: the selection's other pictures are small and quick to read,
    // and holding them too would add to the memory peak.
    static void prefetch_for_return();
    // The activities' scene classes in the order of the pages.
    static std::vector<std::string> activity_classes();

    // Paging (menu callbacks).
    void next_clicked(engine::Node* sender);
    void previous_clicked(engine::Node* sender);

    // One-shot: the burst of the current particle kind.
    void particle(float dt);

    // One-shot: replace the selection with the activity.
    void spa_replace(float dt);
    void UnderArm_replace(float dt);
    void HairSpa_replace(float dt);
    void makeup_replace(float dt);
    void BoyDress_replace(float dt);
    void dress_replace(float dt);
    void photoview_replace(float dt);

    int page = 0;           // page in view, 0 to 6
    int particle_kind = 0;  // 1 to 4, set by the tap that picked an activity

    engine::Sprite* background = nullptr;
    engine::ColorLayer* strip = nullptr;
    engine::Sprite* level[kPageCount] = {};
    engine::Sprite* home_button = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::MenuItemImage* next_item = nullptr;
    engine::Menu* next_menu = nullptr;
    engine::MenuItemImage* previous_item = nullptr;
    engine::Menu* previous_menu = nullptr;

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void pick(int page_index);
};
