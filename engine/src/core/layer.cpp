/*
 * Sets up the full-size containers of the scene tree, which take their size from the Director's
 * design size, and the flat coloured rectangle. A colour is split into the node's colour and
 * opacity, so draw() can use the values the renderer has already combined with the parents'.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace engine {

// Position places the lower left corner of the unscaled layer, while scaling and rotation still
// work about its centre.
Layer::Layer() {
    set_ignore_anchor_for_position(true);
    set_anchor_point(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
    set_content_size(Director::get().design_size());
    return true;
}

ColorLayer* ColorLayer::create(Color4B color) {
    const Size s = Director::get().design_size();
    return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    auto* l = create_node<ColorLayer>();
    if (!l) return nullptr;
    l->set_color(Color3B(color.r, color.g, color.b));
    l->set_opacity(color.a);
    l->set_content_size(Size(width, height));
    return l;
}

void ColorLayer::draw(RenderContext& ctx) {
    if (ctx.opacity == 0) return;
    const Size s = content_size();
    ctx.renderer.fill_rect(Rect(0, 0, s.width, s.height), ctx.world, Color4B(ctx.color, ctx.opacity));
}

Scene::Scene() {
    set_ignore_anchor_for_position(true);
    set_anchor_point(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
    set_content_size(Director::get().design_size());
    return true;
}

Scene* Scene::create_with(Node* layer) {
    if (!layer) return nullptr;
    Scene* s = create();
    if (!s) return nullptr;
    s->add_child(layer);
    return s;
}

// children() is in draw order, so the lowest child with a class name wins over the scene's own.
std::string Scene::scene_class() const {
    for (const Node* c : children())
        if (!c->class_name().empty()) return c->class_name();
    if (!class_name().empty()) return class_name();
    return "Scene";
}

}  // namespace engine
