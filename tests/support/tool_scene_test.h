#pragma once
// The fixture of the tool scenes (activities::ToolScene: the hair spa, the underarm care), and the
// one way their tests press a tool:
//
//     class HairSpaTest : public gp::ToolSceneTest<HairSpa> { ... };   // the scene's own helpers
//     TEST_F(HairSpaTest, ...) { start_scene(); press(1); ... }
#include <algorithm>

#include "activities/common/ToolScene.h"
#include "scene_test.h"

namespace gp {

// A tool scene (activities::ToolScene): a shelf of tool buttons that scrolls.
template <class Scene>
class ToolSceneTest : public SceneTest {
  protected:
    Scene* scene() const { return running<Scene>(); }

    // Starts the scene and runs one frame.
    void start_scene() {
        ASSERT_TRUE(h_->run_scene(Scene::kClassName));
        h_->frames(1);
        ASSERT_NE(scene(), nullptr);
    }

    // Taps button `tag` where it stands on screen, after scrolling the shelf when the button is
    // out of view: as far towards it as the shelf goes with the button still well in view (as a
    // child's swipe leaves it). Then waits for the tool to slide in.
    void press(int tag) {
        engine::ListView* list = scene()->tool_list;
        const engine::Button* b = scene()->buttons[tag];
        if (!list->contains(on_screen(b))) {
            const float x = on_screen(b).x;
            const float offset = x > 384 ? std::max(list->min_offset(), list->offset() + 150 - x)
                                         : std::min(0.0f, list->offset() + 618 - x);
            list->jump_to_offset(offset);
        }
        const engine::Vec2 at = on_screen(b);
        h_->tap(at.x, at.y);
        h_->advance(0.6);
    }
};

}  // namespace gp
