#pragma once
// Layers: full-screen containers positioned by their bottom-left corner that scale and rotate
// about their anchor point. Game scene classes derive from Layer and override init():
//
//     class HelloWorld : public engine::Layer {
//     public:
//         ENGINE_CREATE_FUNC(HelloWorld)
//         bool init() override;
//     };
//
// HelloWorld::create() returns nullptr when init() fails. engine::create_node<T>(args...) does the
// same for any node class.
#include <utility>

#include "engine/node.h"

namespace engine {

// Constructs T (value-initialised, so members without initialisers start at zero), runs init();
// returns nullptr when init fails, else the node in the release pool.
template <class T, class... Args>
T* create_node(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::create_node<T>(); }

class Layer : public Node {
  public:
    static Layer* create() { return create_node<Layer>(); }
    Layer();
    // Takes the design size as its content size; anchor (0.5, 0.5).
    bool init() override;
    const char* type_name() const override { return "Layer"; }
};

// A layer filled with one colour; the alpha of the colour is the layer's opacity.
class ColorLayer : public Layer {
  public:
    // Full-screen (design size) by default.
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    ColorLayer() = default;
    const char* type_name() const override { return "ColorLayer"; }
    void draw(RenderContext& ctx) override;
};

}  // namespace engine
