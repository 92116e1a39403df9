#pragma once
// Scenario fixture for the menu scenes (scene_test.h: the harness, a fresh writable folder and
// fresh globals per case, every trace event captured), with helpers that play the scene like a
// child would: taps at design points, the back key, and time passing one 1/60 s frame after
// another.
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "scene_test.h"

namespace menustest {

constexpr double kFrame = 1.0 / 60.0;

class MenusTest : public gp::SceneTest {
  protected:
    // Runs the scene (replacing what runs at the end of the next frame).
    void start(engine::Scene* scene);
    // Starts the scene registered under `class_name`.
    void start(const std::string& class_name);
    // Advances whole frames until `seconds` more have passed.
    void run(double seconds);
    void frames(int n);
    // A tap at a design point: down now, up on the next frame (then one more frame, so what the
    // tap started has been seen by the scene).
    void tap(float x, float y);
    void tap(engine::Vec2 p) { tap(p.x, p.y); }
    void back_key();
    // Seconds since the run started.
    double now() const;

    // The running scene's game layer (its first child).
    engine::Node* layer() const;
    template <class T>
    T* layer_as() const {
        return dynamic_cast<T*>(layer());
    }
    std::string scene_class() const;

    // Trace helpers.
    std::vector<engine::TraceEvent> events(const char* ev) const;
    // "host" events for a Java method, in order.
    std::vector<engine::TraceEvent> host_calls(const std::string& method) const;
    // Classes of the scenes that started running, in order.
    std::vector<std::string> scenes() const;
    // Activities asked for that are not part of this build.
    std::vector<std::string> missing_scenes() const;
    void clear_trace();
};

// Centre of a node's bounding box in its parent's space.
engine::Vec2 centre_of(const engine::Node* node);
// Position of the node in scene coordinates.
engine::Vec2 world_position(const engine::Node* node);

}  // namespace menustest
