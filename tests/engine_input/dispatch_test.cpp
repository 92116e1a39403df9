// Touch and key dispatch: draw order, claiming, swallowing, the global switch, hidden and removed
// nodes, and the window -> scene path of real mouse input.
#include <SDL.h>

#include "engine/director.h"
#include "fixture.h"

using engine::Director;
using engine::Input;
using engine::KeyCode;
using engine::Node;
using inputtest::InputTest;
using Log = std::vector<std::string>;

namespace {

// Three listeners on one layer: the layer itself, `low` (z 1) and `high` (z 2, drawn last).
struct Stack {
    engine::Layer* layer;
    Node* low;
    Node* high;
};

// `high` is added before `low` on purpose: the order the tests expect then comes from z and not
// from the order of adding.
Stack make_stack(engine::Layer* layer) {
    Node* low = Node::create();
    Node* high = Node::create();
    layer->add_child(high, 2);
    layer->add_child(low, 1);
    return {layer, low, high};
}

}  // namespace

TEST_F(InputTest, TouchesGoTopmostFirstAndSwallowingStopsThem) {
    struct Case {
        const char* what;
        bool high_claims, high_swallows, low_claims;
        Log expected;
    };
    // Claiming and swallowing are varied separately. In the third case `high` would swallow but
    // does not claim, so the touch goes on to `low` and `layer`, and `high` hears nothing after
    // its began.
    const Case cases[] = {
        {"nobody swallows: every claimant follows the touch, topmost first",
         true,
         false,
         true,
         {"high:began", "low:began", "layer:began", "high:ended", "low:ended", "layer:ended"}},
        {"the top listener swallows", true, true, true, {"high:began", "high:ended"}},
        {"a swallowing listener that does not claim lets the touch pass",
         false,
         true,
         true,
         {"high:began", "low:began", "layer:began", "low:ended", "layer:ended"}},
        {"a listener that does not claim gets no moves or end",
         true,
         false,
         false,
         {"high:began", "low:began", "layer:began", "high:ended", "layer:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        // A new scene and a cleared log for each case keep the listeners of the case before out of
        // the expected list.
        Stack st = make_stack(start_scene());
        listen(st.layer, "layer");
        listen(st.low, "low", c.low_claims);
        listen(st.high, "high", c.high_claims, c.high_swallows);
        h_->tap(100, 100);
        EXPECT_EQ(log_, c.expected);
    }
}

// Of two children with equal z the one added later is drawn later and so lies on top, which is why
// `second` hears the touch first.
TEST_F(InputTest, EqualZKeepsInsertionOrderForDispatch) {
    engine::Layer* layer = start_scene();
    Node* first = Node::create();
    Node* second = Node::create();
    layer->add_child(first);
    layer->add_child(second);
    listen(first, "first");
    listen(second, "second");
    h_->tap(10, 10);
    EXPECT_EQ(log_, (Log{"second:began", "first:began", "second:ended", "first:ended"}));
}

TEST_F(InputTest, MovesFollowTheClaimedTouch) {
    engine::Layer* layer = start_scene();
    std::vector<engine::Vec2> seen;
    engine::TouchListener l;
    l.began = [&](const engine::Touch& t) {
        seen.push_back(t.location);
        return true;
    };
    l.moved = [&](const engine::Touch& t) {
        seen.push_back(t.location);
        // The start location stays at the point of the down while the location moves on.
        EXPECT_EQ(t.start_location, engine::Vec2(100, 200));
    };
    // This handler records the previous location: the up comes at (300, 300), but the third entry
    // is the (150, 250) of the last move.
    l.ended = [&](const engine::Touch& t) { seen.push_back(t.previous_location); };
    Input::get().set_touch_listener(layer, l);
    h_->down(100, 200);
    h_->move(150, 250);
    h_->up(300, 300);
    // The size is asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], engine::Vec2(100, 200));
    EXPECT_EQ(seen[1], engine::Vec2(150, 250));
    EXPECT_EQ(seen[2], engine::Vec2(150, 250));  // the end knows where the finger was before
}

TEST_F(InputTest, TheGlobalSwitchStopsTouchesAndKeys) {
    engine::Layer* layer = start_scene();
    listen(layer, "layer");
    int keys = 0;
    engine::KeyListener k;
    k.released = [&](KeyCode) { ++keys; };
    Input::get().set_key_listener(layer, k);

    // One switch covers both kinds of input, so neither the tap nor the back key may leave a mark.
    Director::get().set_touch_dispatch(false);
    h_->tap(10, 10);
    h_->key_back();
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(keys, 0);

    // A touch that began while dispatch was off is not delivered later, even once it is back on.
    h_->down(10, 10);
    Director::get().set_touch_dispatch(true);
    h_->move(20, 20);
    h_->up(20, 20);
    EXPECT_TRUE(log_.empty());

    h_->tap(10, 10);
    h_->key_back();
    EXPECT_EQ(log_, (Log{"layer:began", "layer:ended"}));
    EXPECT_EQ(keys, 1);
    // The trace holds one event per change, off and then on, so index 0 is the switching off.
    ASSERT_EQ(h_->count("touch_dispatch"), 2u);
    EXPECT_FALSE(h_->events("touch_dispatch")[0]["on"].as_bool());
}

TEST_F(InputTest, AClaimWhoseEndWasBlockedIsCancelledOnceDispatchIsBack) {
    engine::Layer* layer = start_scene();
    listen(layer, "layer");
    h_->down(10, 10);
    Director::get().set_touch_dispatch(false);  // e.g. a tap that blocks touches for a moment
    h_->move(20, 20);
    h_->up(20, 20);
    // A frame passes with dispatch still off, and the claimant has heard neither an end nor a
    // cancel; the cancel is held back.
    h_->frames(1);
    EXPECT_EQ(log_, (Log{"layer:began"}));
    // A new touch may start meanwhile without disturbing the pending cancel.
    h_->down(30, 30);
    h_->up(30, 30);
    Director::get().set_touch_dispatch(true);
    h_->frames(1);
    // The touch at (30, 30) began while dispatch was off, so it adds nothing to the log. The first
    // touch is cancelled, not ended, and just once.
    EXPECT_EQ(log_, (Log{"layer:began", "layer:cancelled"}));
}

TEST_F(InputTest, HiddenAndDetachedNodesGetNothing) {
    Stack st = make_stack(start_scene());
    Node* child = Node::create();
    // A child is drawn over its parent here, so in the second half `child` comes before `high` in
    // the log.
    st.high->add_child(child);
    listen(st.high, "high");
    listen(child, "child");
    listen(st.low, "low");

    st.high->set_visible(false);  // hides the child too
    h_->tap(10, 10);
    EXPECT_EQ(log_, (Log{"low:began", "low:ended"}));

    log_.clear();
    st.high->set_visible(true);
    // `low` is out of the tree from here on and must not be used again through st.low.
    st.low->remove_from_parent();
    h_->tap(10, 10);
    EXPECT_EQ(log_, (Log{"child:began", "high:began", "child:ended", "high:ended"}));

    // Keys follow the same rule.
    int keys = 0;
    engine::KeyListener k;
    k.released = [&](KeyCode) { ++keys; };
    Input::get().set_key_listener(child, k);
    // `child` itself stays visible; hiding its parent is enough to keep the key from it.
    st.high->set_visible(false);
    h_->key_back();
    EXPECT_EQ(keys, 0);
}

// Two removals are tried, each from within a callback: a listener that is still waiting for its
// began, and the claimant that is just being told of the end. In both cases the layer further down
// must still get its turn.
TEST_F(InputTest, RemovingNodesDuringDispatchIsSafe) {
    Stack st = make_stack(start_scene());
    engine::TouchListener top;
    top.began = [&](const engine::Touch&) {
        log_.push_back("high:began");
        // `low` was next in line when this touch started, yet no "low:began" may follow, so
        // dispatch has to notice nodes that leave while it is under way.
        st.low->remove_from_parent();  // the next listener in line goes away
        return true;
    };
    top.ended = [&](const engine::Touch&) {
        log_.push_back("high:ended");
        st.high->remove_from_parent();  // and the claimant removes itself
    };
    Input::get().set_touch_listener(st.high, top);
    listen(st.low, "low");
    listen(st.layer, "layer");
    h_->tap(10, 10);
    EXPECT_EQ(log_, (Log{"high:began", "layer:began", "high:ended", "layer:ended"}));
    // Deletion happens later than removal. The tap after these frames shows that no listener of a
    // deleted node is still called.
    h_->frames(2);  // the removed nodes are deleted
    log_.clear();
    h_->tap(10, 10);
    EXPECT_EQ(log_, (Log{"layer:began", "layer:ended"}));
}

TEST_F(InputTest, AListenerReplacedMidTouchGetsNoMoreOfIt) {
    engine::Layer* layer = start_scene();
    listen(layer, "old");
    h_->down(10, 10);
    // Setting a listener on a node that has one replaces it. The old one gets neither an end nor a
    // cancel, and the new one does not inherit a touch it never claimed, so its first entry comes
    // from the next tap.
    listen(layer, "new");
    h_->up(10, 10);
    h_->tap(10, 10);
    EXPECT_EQ(log_, (Log{"old:began", "new:began", "new:ended"}));
}

// Keys are not claimed: both listeners get both keys, which makes four entries, in the order high
// Back, layer Back, high Other, layer Other.
TEST_F(InputTest, KeysReachEveryListenerTopmostFirstWithTheirCode) {
    Stack st = make_stack(start_scene());
    std::vector<std::pair<std::string, KeyCode>> got;
    const std::pair<Node*, std::string> targets[] = {{st.layer, "layer"}, {st.high, "high"}};
    for (const auto& [node, name] : targets) {
        engine::KeyListener k;
        // A structured binding cannot be captured directly before C++20, so the name is copied
        // into `who`.
        k.released = [&got, who = name](KeyCode c) { got.emplace_back(who, c); };
        Input::get().set_key_listener(node, k);
    }
    h_->key_back();
    h_->key_other();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::make_pair(std::string("high"), KeyCode::Back));
    EXPECT_EQ(got[1], std::make_pair(std::string("layer"), KeyCode::Back));
    EXPECT_EQ(got[2].second, KeyCode::Other);
}

TEST_F(InputTest, DesktopKeysAndMouseComeThroughTheWindow) {
    EXPECT_EQ(Input::key_from_sdl(SDLK_ESCAPE), KeyCode::Back);
    EXPECT_EQ(Input::key_from_sdl(SDLK_BACKSPACE), KeyCode::Back);
    EXPECT_EQ(KeyCode::Escape, KeyCode::Back);
    EXPECT_EQ(Input::key_from_sdl(SDLK_a), KeyCode::Other);

    engine::Layer* layer = start_scene();
    engine::Vec2 at;
    engine::TouchListener l;
    l.began = [&](const engine::Touch& t) {
        at = t.location;
        return true;
    };
    Input::get().set_touch_listener(layer, l);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Window rows count down and design y counts up: row 256 becomes 1024 - 256 = 768, while x
    // stays 192.
    e.button.x = 192;  // a quarter across, a quarter down the 768 x 1024 window
    e.button.y = 256;
    h_->runner().handle_event(e);
    // The location is checked without running a frame, so handle_event has to dispatch the press
    // before it returns.
    EXPECT_EQ(at, engine::Vec2(192, 768));
    // The same event is sent again as a release, with the button and position unchanged, so it
    // ends the touch begun above.
    e.type = SDL_MOUSEBUTTONUP;
    h_->runner().handle_event(e);
    EXPECT_EQ(Input::get().active_touches(), 0u);
}

// A window of another shape: the picture is fitted between bars at the top and bottom (384 x
// 512 from row 128), and design points still land where they should.
TEST(InputWindow, DesignPointsSurviveAWindowOfAnotherShape) {
    gp::Harness::Options o;
    o.width = 384;
    o.height = 768;
    gp::Harness h(o);
    engine::Scene* s = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    s->add_child(layer);
    h.run_scene(s);
    h.frames(1);
    engine::Touch seen;
    engine::TouchListener l;
    l.began = [&](const engine::Touch& t) {
        seen = t;
        return true;
    };
    Input::get().set_touch_listener(layer, l);
    h.tap(600, 100);
    EXPECT_NEAR(seen.location.x, 600, 1e-3);
    EXPECT_NEAR(seen.location.y, 100, 1e-3);
    EXPECT_NEAR(seen.view_location.x, 300, 1e-3);
    EXPECT_NEAR(seen.view_location.y, 128 + 462, 1e-3);
}

// Pure logic runs have no render view at all; input still takes the same path.
TEST(InputWindow, AHarnessWithoutAViewStillDispatches) {
    gp::Harness::Options o;
    o.view = false;
    gp::Harness h(o);
    EXPECT_FALSE(engine::Director::get().has_view());
    engine::Scene* s = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    s->add_child(layer);
    h.run_scene(s);
    h.frames(1);
    std::vector<engine::Vec2> seen;
    engine::TouchListener l;
    l.began = [&](const engine::Touch& t) {
        seen.push_back(t.location);
        return true;
    };
    l.ended = [&](const engine::Touch& t) { seen.push_back(t.location); };
    Input::get().set_touch_listener(layer, l);
    // The drag also makes moves on its way, but no moved handler is set, so just the down and the
    // up are recorded.
    h.drag(10, 20, 110, 20, 0.1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], engine::Vec2(10, 20));
    EXPECT_EQ(seen[1], engine::Vec2(110, 20));
    EXPECT_TRUE(h.capture().empty());  // nothing to read pixels from
}

// Both nodes claim the touch, and `high` cancels it from within its own moved handler. `low` must
// then hear the cancel and no "low:moved", so the loop over the claimants has to stop once the
// touch is gone.
TEST_F(InputTest, ACallbackThatCancelsEveryTouchEndsTheMoveThere) {
    Stack st = make_stack(start_scene());
    listen(st.low, "low");
    engine::TouchListener top;
    // This began logs nothing, which is why the log opens with "low:began" although `high` is
    // asked first.
    top.began = [](const engine::Touch&) { return true; };
    top.moved = [&](const engine::Touch&) {
        log_.push_back("high:moved");
        Input::get().cancel_all();  // e.g. the window was minimised meanwhile
    };
    top.cancelled = [&](const engine::Touch&) { log_.push_back("high:cancelled"); };
    Input::get().set_touch_listener(st.high, top);
    h_->down(10, 10);
    h_->move(20, 20);
    h_->up(20, 20);  // nothing left to end
    EXPECT_EQ(log_, (Log{"low:began", "high:moved", "high:cancelled", "low:cancelled"}));
    EXPECT_EQ(Input::get().active_touches(), 0u);
}
