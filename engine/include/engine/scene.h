#pragma once
// The root of a running node tree. A game scene is an empty Scene holding one game Layer.
#include "engine/layer.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create() { return create_node<Scene>(); }
    // An empty scene holding `layer` as its only child; nullptr when layer is nullptr.
    static Scene* create_with(Node* layer);
    Scene();
    bool init() override;  // design size, anchor (0.5, 0.5), positioned by its corner
    const char* type_name() const override { return "Scene"; }
    // The class name reported when the scene starts running: the class name of the first child
    // that has one, else this scene's own, else "Scene".
    std::string scene_class() const;
};

// T::create() wrapped in a scene (nullptr when T's init fails).
template <class T>
Scene* create_scene() {
    return Scene::create_with(T::create());
}

}  // namespace engine
