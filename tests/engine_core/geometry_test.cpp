#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "support.h"

using namespace engine;
using coretest::expect_near;
using coretest::expect_rect;

namespace {
class Geometry : public coretest::CoreTest {};

Node* box(float w, float h, Vec2 anchor, Vec2 pos) {
    Node* n = Node::create();
    n->set_content_size(Size(w, h));
    n->set_anchor_point(anchor);
    n->set_position(pos);
    return n;
}
}  // namespace

TEST_F(Geometry, BoundingBoxUnderAnchorScaleAndRotation) {
    struct Case {
        Vec2 anchor;
        float sx, sy, rot;
        float x, y, w, h;
    } cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, 150, 275, 100, 50},  {{0, 0}, 1, 1, 0, 200, 300, 100, 50},
        {{1, 1}, 1, 1, 0, 100, 250, 100, 50},        {{0.5f, 0.5f}, 2, 0.5f, 0, 100, 287.5f, 200, 25},
        {{0.5f, 0.5f}, 1, 1, 90, 175, 250, 50, 100}, {{0.5f, 0.5f}, 1, 1, -90, 175, 250, 50, 100},
        {{0, 0}, 1, 1, 90, 200, 200, 50, 100},        // clockwise about the corner: hangs below it
        {{0.5f, 0.5f}, -1, 1, 0, 150, 275, 100, 50},  // negative scale mirrors in place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y << " scale " << c.sx
                                        << "," << c.sy << " rot " << c.rot);
        Node* n = box(100, 50, c.anchor, Vec2(200, 300));
        n->set_scale(c.sx, c.sy);
        n->set_rotation(c.rot);
        expect_rect(n->bounding_box(), c.x, c.y, c.w, c.h);
    }
    // 45 degrees: the box around a rotated square grows by sqrt(2).
    Node* sq = box(100, 100, Vec2(0.5f, 0.5f), Vec2(0, 0));
    sq->set_rotation(45);
    expect_rect(sq->bounding_box(), -70.7107f, -70.7107f, 141.421f, 141.421f);
}

TEST_F(Geometry, RotationIsClockwise) {
    Node* n = box(10, 10, Vec2(0, 0), Vec2(0, 0));
    n->set_rotation(90);
    expect_near(n->convert_to_world_space(Vec2(10, 0)), Vec2(0, -10));
    expect_near(n->convert_to_world_space(Vec2(0, 10)), Vec2(10, 0));
}

TEST_F(Geometry, LayersArePlacedByCornerAndScaleAboutTheirAnchor) {
    Layer* scene_layer = Layer::create();
    ASSERT_NE(scene_layer, nullptr);
    expect_rect(scene_layer->bounding_box(), 0, 0, 768, 1024);
    // The squeeze keeps the top edge: anchor at the middle of the top edge.
    scene_layer->set_anchor_point(Vec2(0.5f, 1.0f));
    scene_layer->set_scale(1.0f, 0.9f);
    expect_rect(scene_layer->bounding_box(), 0, 102.4f, 768, 921.6f);
    // A node at the top of the layer stays where it was; one at the bottom rises.
    Node* top = box(0, 0, Vec2(0.5f, 0.5f), Vec2(384, 1024));
    Node* bottom = box(0, 0, Vec2(0.5f, 0.5f), Vec2(384, 0));
    scene_layer->add_child(top);
    scene_layer->add_child(bottom);
    expect_near(top->convert_to_world_space(Vec2()), Vec2(384, 1024));
    expect_near(bottom->convert_to_world_space(Vec2()), Vec2(384, 102.4f));

    // A popup with the default anchor scales about the screen centre.
    Layer* popup = Layer::create();
    popup->set_scale(0.5f);
    expect_rect(popup->bounding_box(), 192, 256, 384, 512);
    popup->set_position(10, 20);  // moves its corner
    expect_rect(popup->bounding_box(), 202, 276, 384, 512);
}

TEST_F(Geometry, NestedTransformsAndConversionIntoNodeSpace) {
    Scene* scene = Scene::create();
    Node* parent = box(200, 200, Vec2(0.5f, 0.5f), Vec2(400, 500));
    parent->set_scale(2.0f);
    parent->set_rotation(90);
    Node* child = box(20, 20, Vec2(0.5f, 0.5f), Vec2(150, 100));
    child->set_scale(0.5f, 1.5f);
    child->set_rotation(30);
    scene->add_child(parent);
    parent->add_child(child);

    // The parent's centre (100,100) sits at (400,500); +x of the parent points down (clockwise).
    expect_near(parent->convert_to_world_space(Vec2(100, 100)), Vec2(400, 500));
    expect_near(parent->convert_to_world_space(Vec2(150, 100)), Vec2(400, 400));
    expect_near(child->convert_to_world_space(Vec2(10, 10)), Vec2(400, 400));

    // Round trip through the world.
    for (Vec2 p : {Vec2(0, 0), Vec2(3, 17), Vec2(-40, 12.5f)}) {
        expect_near(child->convert_to_node_space(child->convert_to_world_space(p)), p);
        expect_near(parent->convert_to_node_space(child->convert_to_world_space(p)),
                    child->node_to_parent_transform().apply(p));
    }
    // Changing a property refreshes the cached transform.
    parent->set_position(0, 0);
    expect_near(child->convert_to_world_space(Vec2(10, 10)), Vec2(0, -100));
    Node::drain_pool();
}

TEST_F(Geometry, RectContainsEdgesAndIntersects) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.contains(Vec2(10, 20)));
    EXPECT_TRUE(r.contains(Vec2(40, 60)));
    EXPECT_FALSE(r.contains(Vec2(40.01f, 30)));
    EXPECT_FALSE(r.contains(Vec2(20, 19.99f)));
    EXPECT_TRUE(r.intersects(Rect(39, 59, 10, 10)));
    EXPECT_TRUE(r.intersects(Rect(15, 25, 1, 1)));  // inside
    EXPECT_FALSE(r.intersects(Rect(41, 20, 5, 5)));
    EXPECT_FALSE(r.intersects(Rect(10, 61, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 100, 100).intersects(r));  // contains the other
}

TEST_F(Geometry, SingularTransformDoesNotBlowUp) {
    Node* n = box(10, 10, Vec2(0.5f, 0.5f), Vec2(5, 5));
    n->set_scale(0);
    const Vec2 p = n->convert_to_node_space(Vec2(1, 1));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    expect_rect(n->bounding_box(), 5, 5, 0, 0);
}
