/*
 * Builds small node trees and checks draw order, lifetime, refused adoptions, factories and
 * cascading tint. Nodes made by create() are freed at Node::drain_pool() unless a parent or a
 * retain() still holds them, so freeing a root takes its subtree along. Node::live_count() is
 * compared with absolute numbers, which is why the tests drain the pool before they end. Draw
 * order is read through visit_draw_order(), which hands a callback the node and its depth.
 */
#include "engine/actions.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "support.h"

using namespace engine;

namespace {
class Tree : public coretest::CoreTest {};

std::vector<int> tags_in_draw_order(Node* root) {
    std::vector<int> out;
    root->visit_draw_order([&](Node& n, int) { out.push_back(n.tag()); });
    return out;
}

class FailingLayer : public Layer {
  public:
    ENGINE_CREATE_FUNC(FailingLayer)
    bool init() override { return false; }
};

class ZeroedLayer : public Layer {
  public:
    ENGINE_CREATE_FUNC(ZeroedLayer)
    bool init() override { return Layer::init(); }
    int counter;  // no initialiser: the factory starts it at zero
    float scale_pair[2];
};
}  // namespace

TEST_F(Tree, ZOrderThenInsertionOrder) {
    Node* root = Node::create();
    root->set_tag(0);
    root->add_child(Node::create(), 5, 1);
    root->add_child(Node::create(), -1, 2);
    root->add_child(Node::create(), 5, 3);
    root->add_child(Node::create(), 0, 4);
    root->add_child(Node::create(), -1, 5);
    // Negative z below the parent, the rest above; equal z keeps insertion order.
    EXPECT_EQ(tags_in_draw_order(root), (std::vector<int>{2, 5, 0, 4, 1, 3}));
    // Re-ordering puts the node last among its new z.
    root->get_child_by_tag(1)->set_local_z_order(5);
    EXPECT_EQ(tags_in_draw_order(root), (std::vector<int>{2, 5, 0, 4, 3, 1}));
    root->get_child_by_tag(4)->set_local_z_order(-2);
    EXPECT_EQ(tags_in_draw_order(root), (std::vector<int>{4, 2, 5, 0, 3, 1}));

    std::vector<int> depths;
    root->get_child_by_tag(3)->add_child(Node::create(), 0, 6);
    // Tag times ten plus depth packs both into one number: node 6, a grandchild, gives 6 * 10 + 2
    // = 62, right after its parent's 31.
    root->visit_draw_order([&](Node& n, int d) { depths.push_back(n.tag() * 10 + d); });
    EXPECT_EQ(depths, (std::vector<int>{41, 21, 51, 0, 31, 62, 11}));
    Node::drain_pool();
    EXPECT_EQ(Node::live_count(), 0);
}

TEST_F(Tree, InvisibleSubtreesCanBeSkipped) {
    Node* root = Node::create();
    Node* hidden = Node::create();
    hidden->set_visible(false);
    root->add_child(hidden, 0, 1);
    // Visible itself, but skipped along with its hidden parent: of the four nodes only the root
    // and node 3 count as shown.
    hidden->add_child(Node::create(), 0, 2);
    root->add_child(Node::create(), 0, 3);
    int all = 0, shown = 0;
    root->visit_draw_order([&](Node&, int) { ++all; });
    root->visit_draw_order([&](Node&, int) { ++shown; }, true);
    EXPECT_EQ(all, 4);
    EXPECT_EQ(shown, 2);
    Node::drain_pool();
}

TEST_F(Tree, OwnershipAndRemoval) {
    Node* root = Node::create();
    // Without this reference the first drain would free the root, which has no parent to hold it.
    root->retain();
    Node* a = Node::create();
    Node* b = Node::create();
    root->add_child(a, 0, 7);
    a->add_child(b);
    Node::create();  // never adopted
    Node::drain_pool();
    EXPECT_EQ(Node::live_count(), 3);  // the orphan is gone, the tree is kept
    EXPECT_EQ(root->get_child_by_tag(7), a);
    EXPECT_EQ(root->get_child_by_tag(99), nullptr);
    EXPECT_EQ(b->parent(), a);

    // The token can still be asked about b once b is freed, when the pointer itself may no longer
    // be used.
    auto life = b->life();
    EXPECT_FALSE(life.expired());
    a->remove_from_parent();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(root->child_count(), 0u);
    EXPECT_EQ(Node::live_count(), 3);  // deletion waits for the end of the frame
    Node::drain_pool();
    EXPECT_EQ(Node::live_count(), 1);
    EXPECT_TRUE(life.expired());

    // A node removed and adopted again in the same frame survives.
    Node* c = Node::create();
    root->add_child(c);
    // After this drain only the root holds c, so the removal that follows takes away its last
    // holder.
    Node::drain_pool();
    c->remove_from_parent();
    root->add_child(c, 3);
    Node::drain_pool();
    EXPECT_EQ(c->parent(), root);
    EXPECT_EQ(Node::live_count(), 2);

    root->add_child(Node::create());
    root->remove_all_children();
    Node::drain_pool();
    EXPECT_EQ(Node::live_count(), 1);
    root->release();
    EXPECT_EQ(Node::live_count(), 0);
}

TEST_F(Tree, BadAdoptionsAreRefused) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* other = Node::create();
    root->add_child(a);
    other->add_child(a);  // already has a parent
    EXPECT_EQ(a->parent(), root);
    a->add_child(root);  // would make a cycle
    EXPECT_EQ(root->parent(), nullptr);
    root->add_child(root);
    root->add_child(nullptr);
    EXPECT_EQ(root->child_count(), 1u);
    Node::drain_pool();
    EXPECT_EQ(Node::live_count(), 0);
}

TEST_F(Tree, FactoryReturnsNullWhenInitFailsAndZeroesMembers) {
    EXPECT_EQ(FailingLayer::create(), nullptr);
    // No drain comes first, so the failed object must be gone by the time create() returns.
    EXPECT_EQ(Node::live_count(), 0);
    EXPECT_EQ(create_scene<FailingLayer>(), nullptr);
    ZeroedLayer* z = ZeroedLayer::create();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->counter, 0);
    EXPECT_EQ(z->scale_pair[0], 0.0f);
    // The size set up by Layer::init() survives, so the zeroing has to happen before init() and
    // not after it.
    EXPECT_EQ(z->content_size(), Size(768, 1024));
    Node::drain_pool();
}

TEST_F(Tree, CascadingOpacityAndColour) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->add_child(child);
    parent->set_opacity(128);
    child->set_opacity(128);
    EXPECT_EQ(child->displayed_opacity(), 128);
    // The parent's switch acts on values already set: 128 * 128 / 255 is 64.25, shown as 64.
    parent->set_cascade_opacity(true);
    EXPECT_EQ(child->displayed_opacity(), 64);
    parent->set_color(Color3B(255, 0, 128));
    parent->set_cascade_color(true);
    EXPECT_EQ(child->displayed_color(), Color3B(255, 0, 128));
    Node::drain_pool();
}
