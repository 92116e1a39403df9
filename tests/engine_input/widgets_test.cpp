// Menus, buttons and the list view, played through taps and drags.
#include "engine/button.h"
#include "engine/director.h"
#include "engine/list_view.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "fixture.h"

using engine::Button;
using engine::ListView;
using engine::Menu;
using engine::MenuItemImage;
using engine::Node;
using engine::TouchEventType;
using inputtest::InputTest;
using Log = std::vector<std::string>;

namespace {

const char* name_of(TouchEventType t) {
    switch (t) {
        case TouchEventType::Began:
            return "began";
        case TouchEventType::Moved:
            return "moved";
        case TouchEventType::Ended:
            return "ended";
        case TouchEventType::Cancelled:
            return "cancelled";
    }
    return "?";
}

}  // namespace

class MenuTest : public InputTest {
  protected:
    // One 100 x 50 item centred on (384, 512): its box is x 334..434, y 487..537.
    void SetUp() override {
        InputTest::SetUp();
        layer_ = start_scene();
        listen(layer_, "layer");
        item_ = MenuItemImage::create("item.png", "item_sel.png", [this](Node* sender) {
            senders_.push_back(sender);
            log_.push_back("callback");
        });
        item_->set_tag(7);
        menu_ = Menu::create({item_});
        layer_->add_child(menu_, 5);
    }
    engine::Layer* layer_ = nullptr;
    MenuItemImage* item_ = nullptr;
    Menu* menu_ = nullptr;
    std::vector<Node*> senders_;
};

TEST_F(MenuTest, TheCallbackRunsWhenTheTouchEndsInsideTheItem) {
    h_->down(430, 535);  // near the corner: bounding-box hit
    EXPECT_EQ(item_->picture(), "item_sel.png");
    h_->frames(1);
    h_->up(430, 535);
    EXPECT_EQ(item_->picture(), "item.png");
    ASSERT_EQ(senders_.size(), 1u);
    EXPECT_EQ(senders_[0], item_);
    EXPECT_EQ(senders_[0]->tag(), 7);
    EXPECT_EQ(log_, (Log{"callback"}));  // swallowed: the layer beneath never saw it
}

TEST_F(MenuTest, EndingOutsideRunsNothing) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;  // down, moves..., up
        size_t callbacks;
    };
    const Case cases[] = {
        {"slide off and release outside", {{384, 512}, {384, 600}, {384, 600}}, 0},
        {"slide off and back on", {{384, 512}, {500, 512}, {390, 515}, {390, 515}}, 1},
        {"release just outside the box", {{384, 512}, {435, 512}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        senders_.clear();
        h_->down(c.path.front().x, c.path.front().y);
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h_->move(c.path[i].x, c.path[i].y);
        h_->up(c.path.back().x, c.path.back().y);
        EXPECT_EQ(senders_.size(), c.callbacks);
        EXPECT_EQ(item_->picture(), "item.png");
    }
}

TEST_F(MenuTest, DisabledMenusAndItemsLetTouchesThrough) {
    menu_->set_enabled(false);
    h_->tap(384, 512);
    item_->set_enabled(false);
    menu_->set_enabled(true);
    h_->tap(384, 512);
    h_->tap(100, 100);  // misses the item
    EXPECT_TRUE(senders_.empty());
    EXPECT_EQ(log_, (Log{"layer:began", "layer:ended", "layer:began", "layer:ended", "layer:began",
                         "layer:ended"}));
}

TEST_F(MenuTest, ItemsAreHitWhereTheMenuPutsThem) {
    // A menu at the origin with an item at (0, 0) covers the bottom-left corner (the dimming
    // overlay of the game relies on this); a scaled item grows its box.
    menu_->set_position(0, 0);
    item_->set_scale(2);
    h_->tap(95, 45);
    EXPECT_EQ(senders_.size(), 1u);
    h_->tap(384, 512);
    EXPECT_EQ(senders_.size(), 1u);
}

TEST_F(MenuTest, AMenuUnderAZeroScaleTakesNoTouch) {
    // A closed popup: its layer at scale 0 shows nothing, so nothing in it may catch a tap, far
    // from the item or on it; scaled up again, the item works.
    auto* popup = engine::Layer::create();
    menu_->remove_from_parent();
    popup->add_child(menu_);
    layer_->add_child(popup, 10);
    popup->set_scale(0);
    h_->tap(384, 512);
    h_->tap(20, 10);  // where the item would be if the popup's space were taken unscaled
    EXPECT_TRUE(senders_.empty());
    EXPECT_EQ(log_, (Log{"layer:began", "layer:ended", "layer:began", "layer:ended"}));
    popup->set_scale(1);
    h_->tap(384, 512);
    EXPECT_EQ(senders_.size(), 1u);
}

TEST_F(MenuTest, TheCallbackMayRemoveItsOwnMenu) {
    item_->set_callback([this](Node*) {
        log_.push_back("callback");
        menu_->remove_from_parent();
    });
    h_->tap(384, 512);
    h_->frames(2);
    h_->tap(384, 512);
    EXPECT_EQ(log_, (Log{"callback", "layer:began", "layer:ended"}));
}

class ButtonTest : public InputTest {
  protected:
    // A 150 x 100 button centred on (200, 300): x 125..275, y 250..350.
    void SetUp() override {
        InputTest::SetUp();
        layer_ = start_scene();
        listen(layer_, "layer");
        button_ = Button::create("button.png", "button_down.png");
        button_->set_position(200, 300);
        button_->add_touch_event_listener([this](Node* sender, TouchEventType t) {
            EXPECT_EQ(sender, button_);
            log_.push_back(name_of(t));
        });
        layer_->add_child(button_);
    }
    engine::Layer* layer_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(ButtonTest, EventsOfATouch) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;
        Log expected;
    };
    const Case cases[] = {
        {"tap", {{200, 300}, {200, 300}}, {"began", "ended"}},
        {"move inside", {{200, 300}, {210, 310}, {210, 310}}, {"began", "moved", "ended"}},
        {"lift outside", {{200, 300}, {400, 300}, {400, 300}}, {"began", "moved", "cancelled"}},
        {"out and back in",
         {{200, 300}, {400, 300}, {270, 300}, {270, 300}},
         {"began", "moved", "moved", "ended"}},
        {"a touch beside the button goes to the layer",
         {{300, 300}, {200, 300}},
         {"layer:began", "layer:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        h_->down(c.path.front().x, c.path.front().y);
        if (button_->is_highlighted()) {
            EXPECT_EQ(button_->picture(), "button_down.png");
        }
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h_->move(c.path[i].x, c.path[i].y);
        h_->up(c.path.back().x, c.path.back().y);
        EXPECT_EQ(log_, c.expected);
        EXPECT_EQ(button_->picture(), "button.png");
        EXPECT_FALSE(button_->is_highlighted());
    }
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTouchesAndKeepsItsOpacity) {
    button_->set_enabled(false);
    button_->set_opacity(120);
    h_->tap(200, 300);
    EXPECT_EQ(log_, (Log{"layer:began", "layer:ended"}));
    EXPECT_EQ(button_->opacity(), 120);
    log_.clear();
    button_->set_enabled(true);
    button_->set_opacity(255);
    h_->tap(200, 300);
    EXPECT_EQ(log_, (Log{"began", "ended"}));
}

class ListViewTest : public InputTest {
  protected:
    // Six 150 x 100 buttons with a margin of 150 in a 768 x 300 list at (0, 42): the content is
    // 1650 wide, so the list scrolls by up to 882.
    void SetUp() override {
        InputTest::SetUp();
        layer_ = start_scene();
        list_ = ListView::create();
        list_->set_bounce_enabled(true);
        list_->set_scroll_bar_enabled(false);
        list_->set_content_size(engine::Size(768, 300));
        list_->set_position(0, 42);
        list_->set_items_margin(150);
        layer_->add_child(list_, 10);
        for (int i = 1; i <= 6; ++i) {
            Button* b = Button::create("button.png", "button.png");
            b->set_tag(i);
            b->add_touch_event_listener([this](Node* sender, TouchEventType t) {
                log_.push_back(std::to_string(sender->tag()) + ":" + name_of(t));
            });
            list_->push_back_item(b);
            buttons_.push_back(b);
        }
    }
    engine::Layer* layer_ = nullptr;
    ListView* list_ = nullptr;
    std::vector<Button*> buttons_;
};

TEST_F(ListViewTest, ItemsAreLaidOutLeftToRightWithTheMargin) {
    for (int i = 0; i < 6; ++i) {
        const engine::Rect bb = buttons_[static_cast<size_t>(i)]->bounding_box();
        EXPECT_FLOAT_EQ(bb.min_x(), 300.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(bb.mid_y(), 150.0f);
    }
    EXPECT_FLOAT_EQ(list_->min_offset(), -882.0f);
}

TEST_F(ListViewTest, AShortTapReachesTheButton) {
    h_->tap(75, 192);
    EXPECT_EQ(log_, (Log{"1:began", "1:ended"}));
    EXPECT_FLOAT_EQ(list_->offset(), 0.0f);
}

TEST_F(ListViewTest, ADragThatScrollsCancelsTheButton) {
    h_->drag(375, 192, 175, 192, 0.5);  // starts on button 2, 200 units to the left
    EXPECT_EQ(log_, (Log{"2:began", "2:moved", "2:cancelled"}));
    // The first few units only decide that this is a drag; the rest scrolls.
    EXPECT_LT(list_->offset(), -185.0f);
    EXPECT_GT(list_->offset(), -200.5f);
    const float at_release = list_->offset();
    h_->advance(2.0);
    EXPECT_LT(list_->offset(), at_release);  // it glided on
    EXPECT_GE(list_->offset(), list_->min_offset());
    EXPECT_FALSE(list_->is_scrolling());

    // Button 3, now scrolled to where button 2 was drawn, takes a tap there.
    log_.clear();
    const engine::Rect bb = buttons_[2]->bounding_box();
    const engine::Vec2 p =
        list_->inner_container()->convert_to_world_space(engine::Vec2(bb.mid_x(), bb.mid_y()));
    h_->tap(p.x, p.y);
    EXPECT_EQ(log_, (Log{"3:began", "3:ended"}));
}

TEST_F(ListViewTest, PullingPastTheStartBouncesBack) {
    struct Case {
        bool bounce;
        float max_seen;
    };
    for (Case c : {Case{true, 0}, Case{false, 0}}) {
        SCOPED_TRACE(c.bounce ? "bounce" : "no bounce");
        list_->jump_to_offset(0);
        list_->set_bounce_enabled(c.bounce);
        // Drag on the empty strip between buttons: the list itself takes the touch.
        h_->down(225, 192);
        for (int i = 1; i <= 20; ++i) {
            h_->frames(1);
            h_->move(225.0f + 10.0f * static_cast<float>(i), 192);
            c.max_seen = std::max(c.max_seen, list_->offset());
        }
        h_->up(425, 192);
        if (c.bounce) {
            EXPECT_GT(c.max_seen, 40.0f);
        } else {
            EXPECT_FLOAT_EQ(c.max_seen, 0.0f);
        }
        h_->advance(2.0);
        EXPECT_FLOAT_EQ(list_->offset(), 0.0f);
    }
    EXPECT_TRUE(log_.empty());
}

// A disabled item says that it was touched, and the touch still scrolls the list; a glide to an
// offset eases there, stays within the ends, and gives way to a drag that starts meanwhile.
TEST_F(ListViewTest, ADisabledItemTellsOfATouchThatStillScrollsAndAGlideGivesWayToADrag) {
    int refused = 0;
    buttons_[1]->set_enabled(false);
    buttons_[1]->add_disabled_touch_listener([&](Node* sender) {
        EXPECT_EQ(sender, buttons_[1]);
        ++refused;
    });
    h_->drag(375, 192, 175, 192, 0.5);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(log_.empty());
    EXPECT_LT(list_->offset(), -185.0f);
    h_->advance(2.0);

    list_->scroll_to(-5000, 0.6f);  // past the end: to the end
    h_->advance(0.3);
    EXPECT_GT(list_->offset(), list_->min_offset());
    h_->advance(0.4);
    EXPECT_FLOAT_EQ(list_->offset(), list_->min_offset());

    list_->scroll_to(0, 1.0f);
    h_->advance(0.2);
    const float caught = list_->offset();
    h_->down(225, 192);  // between two buttons: the list takes the touch and the glide stops
    h_->frames(1);
    h_->up(225, 192);
    h_->advance(1.0);
    EXPECT_FLOAT_EQ(list_->offset(), caught);
}

TEST_F(ListViewTest, ItemsOutsideTheVisibleAreaTakeNoTouch) {
    list_->set_content_size(engine::Size(400, 300));  // button 2 (300..450) shows up to 400 only
    h_->tap(420, 192);
    h_->tap(350, 192);
    EXPECT_EQ(log_, (Log{"2:began", "2:ended"}));
}

TEST_F(ListViewTest, ItemsAreDrawnOnlyInsideTheVisibleArea) {
    list_->set_content_size(engine::Size(400, 300));
    engine::Sprite* after = engine::Sprite::create("button.png");  // drawn after the list
    after->set_position(600, 600);
    layer_->add_child(after, 20);
    const gp::Image img = h_->capture();
    ASSERT_FALSE(img.empty());
    const engine::Color4B blue(0, 0, 200, 255);
    EXPECT_EQ(img.at(350, 192), blue);  // button 2, inside
    EXPECT_NE(img.at(420, 192), blue);  // button 2, past the edge
    EXPECT_NE(img.at(675, 192), blue);  // button 3, wholly outside
    EXPECT_EQ(img.at(600, 600), blue);  // clipping ended with the list
}
