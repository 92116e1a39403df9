/*
 * Changes nodes over time: position, scale, rotation, opacity, visibility and pictures, with plain
 * calls in between. start() binds an action to a node and resets it, and step() then takes frame
 * times until the action is done. For simple actions the base step() turns elapsed time into
 * progress t, from 0 to 1, and passes it to update(). step() returns the time it did not need,
 * which Sequence gives to the next action and RepeatForever to the next round, so chains do not
 * drift. clone() builds an unstarted copy from the settings and the tag.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace engine {

namespace {
// Frame times are floats; an action counts as finished a hair early so that 30 frames of 1/60 s
// end a 0.5 s action on the 30th frame.
constexpr double kEpsilon = 1e-6;

template <class T>
ActionPtr copy_tag(const Action& from, std::shared_ptr<T> to) {
    to->set_tag(from.tag());
    return to;
}
}  // namespace

// ---- base ----

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    done_ = false;
    started_ = true;
}

float Action::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // A duration of zero or less must not reach the division below: it finishes on its first step
    // and hands back the whole dt.
    if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        // A 0.5 s action that stood at 0.48 s and gets 0.05 s returns 0.03. The early finish can
        // leave elapsed_ just under duration_, so max() keeps the result from going negative.
        return duration_ <= 0 ? dt : static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void Action::stop() { done_ = true; }

// ---- moves ----

ActionPtr MoveBy::create(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }

void MoveBy::start(Node* target) {
    Action::start(target);
    done_t_ = 0;
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Applies just the change since the last update, so other movement of the node in between is
    // kept and two moves add up. With a delta of (100, 0), t going from 0.25 to 0.5 moves it by
    // 25.
    const float dt = t - done_t_;
    done_t_ = t;
    target_->set_position(target_->position() + delta_ * dt);
}

ActionPtr MoveBy::clone() const { return copy_tag(*this, std::make_shared<MoveBy>(duration_, delta_)); }

ActionPtr MoveTo::create(float duration, Vec2 to) { return std::make_shared<MoveTo>(duration, to); }

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    // Worked out from where the node stands now, so in a Sequence the move begins where the action
    // before left off.
    delta_ = target ? to_ - target->position() : Vec2();
}

ActionPtr MoveTo::clone() const { return copy_tag(*this, std::make_shared<MoveTo>(duration_, to_)); }

// ---- scale and rotation ----

ActionPtr ScaleTo::create(float duration, float s) { return std::make_shared<ScaleTo>(duration, s, s); }
ActionPtr ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}

void ScaleTo::start(Node* target) {
    Action::start(target);
    if (target) {
        start_x_ = target->scale_x();
        start_y_ = target->scale_y();
    }
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The end values are set directly, so rounding in the blend cannot leave the scale slightly
    // off.
    if (t == 1.0f)
        target_->set_scale(end_x_, end_y_);
    else
        target_->set_scale(start_x_ + (end_x_ - start_x_) * t, start_y_ + (end_y_ - start_y_) * t);
}

ActionPtr ScaleTo::clone() const {
    return copy_tag(*this, std::make_shared<ScaleTo>(duration_, end_x_, end_y_));
}

ActionPtr RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::start(Node* target) {
    Action::start(target);
    done_t_ = 0;
}

void RotateBy::update(float t) {
    if (!target_) return;
    const float dt = t - done_t_;
    done_t_ = t;
    target_->set_rotation(target_->rotation() + delta_ * dt);
}

ActionPtr RotateBy::clone() const { return copy_tag(*this, std::make_shared<RotateBy>(duration_, delta_)); }

ActionPtr RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::start(Node* target) {
    Action::start(target);
    from_ = target ? target->rotation() : 0;
    // The short way round: the difference folded into [-180, 180].
    diff_ = static_cast<float>(std::remainder(static_cast<double>(to_) - from_, 360.0));
}

void RotateTo::update(float t) {
    if (target_) target_->set_rotation(from_ + diff_ * t);
}

ActionPtr RotateTo::clone() const { return copy_tag(*this, std::make_shared<RotateTo>(duration_, to_)); }

// ---- opacity ----

ActionPtr FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::start(Node* target) {
    Action::start(target);
    from_ = target ? target->opacity() : 0;
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float v = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // An eased t can leave the range 0 to 1: fading from 0 to 255 at t = 1.1 gives 281, which
    // would wrap in a uint8_t without the clamp.
    target_->set_opacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

ActionPtr FadeTo::clone() const { return copy_tag(*this, std::make_shared<FadeTo>(duration_, to_)); }

// ---- instant and delay ----

ActionPtr DelayTime::create(float duration) { return std::make_shared<DelayTime>(duration); }
ActionPtr DelayTime::clone() const { return copy_tag(*this, std::make_shared<DelayTime>(duration_)); }

ActionPtr Show::create() { return std::make_shared<Show>(); }
void Show::update(float) {
    if (target_) target_->set_visible(true);
}
ActionPtr Show::clone() const { return copy_tag(*this, std::make_shared<Show>()); }

ActionPtr Hide::create() { return std::make_shared<Hide>(); }
void Hide::update(float) {
    if (target_) target_->set_visible(false);
}
ActionPtr Hide::clone() const { return copy_tag(*this, std::make_shared<Hide>()); }

ActionPtr CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
    if (fn_) fn_();
}
ActionPtr CallFunc::clone() const { return copy_tag(*this, std::make_shared<CallFunc>(fn_)); }

// ---- containers ----

ActionPtr Sequence::create(std::initializer_list<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::vector<ActionPtr>(actions));
}
ActionPtr Sequence::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<ActionPtr> actions) : Action(0) {
    // Null entries go first, so the sum below and step() can use the rest without a check.
    std::erase(actions, nullptr);
    actions_ = std::move(actions);
    for (const auto& a : actions_) duration_ += a->duration();
}

void Sequence::start(Node* target) {
    Action::start(target);
    index_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
}

float Sequence::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    while (index_ < actions_.size()) {
        Action& cur = *actions_[index_];
        // With actions of 0.1 s and 0.2 s and dt = 0.15, the first returns 0.05 and the second
        // starts with that in the same frame.
        const float left = cur.step(dt);
        if (!cur.is_done()) return 0;
        if (done_) return left;  // a call-back in the sequence stopped it
        dt = left;
        if (++index_ >= actions_.size()) break;
        actions_[index_]->start(target_);
    }
    done_ = true;
    return dt;
}

void Sequence::stop() {
    // Later actions are not running yet, so stopping the current one is enough.
    if (index_ < actions_.size()) actions_[index_]->stop();
    Action::stop();
}

ActionPtr Sequence::clone() const {
    std::vector<ActionPtr> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return copy_tag(*this, std::make_shared<Sequence>(std::move(copies)));
}

ActionPtr RepeatForever::create(ActionPtr action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (inner_) inner_->start(target);
}

float RepeatForever::step(float dt) {
    if (done_ || !inner_) return 0;
    elapsed_ += dt;
    // With a round of 0.2 s and dt = 0.5, two rounds complete and the third is left 0.1 s in. The
    // guard limits one frame to 1000 restarts.
    float left = inner_->step(dt);
    // Time left over at the end of a round starts the next one; a round of zero length runs
    // once per frame.
    for (int guard = 0; inner_->is_done() && !done_ && guard < 1000; ++guard) {
        inner_->start(target_);
        if (inner_->duration() <= 0 || left <= 0) break;
        left = inner_->step(left);
    }
    return 0;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

ActionPtr RepeatForever::clone() const {
    return copy_tag(*this, std::make_shared<RepeatForever>(inner_ ? inner_->clone() : nullptr));
}

// ---- easing ----

EaseAction::EaseAction(ActionPtr inner) : Action(inner ? inner->duration() : 0), inner_(std::move(inner)) {}

void EaseAction::start(Node* target) {
    Action::start(target);
    if (inner_) inner_->start(target);
}

void EaseAction::update(float t) {
    // The inner action is driven through update() and not step(), so the clock of the outer action
    // decides when both end.
    if (inner_) inner_->update(ease(t));
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

namespace {
constexpr float kBack = 1.70158f;
}

ActionPtr EaseBackOut::create(ActionPtr inner) { return std::make_shared<EaseBackOut>(std::move(inner)); }

float EaseBackOut::ease(float t) const {
    // Exactly 1 at the end, free of rounding, so an update that tests for 1.0f, such as ScaleTo's,
    // lands on its target.
    if (t >= 1.0f) return 1.0f;
    t -= 1.0f;
    // The curve starts at 0, overshoots 1 and comes back: t = 0.5 gives about 1.09.
    return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
}

ActionPtr EaseBackOut::clone() const {
    return copy_tag(*this, std::make_shared<EaseBackOut>(inner_ ? inner_->clone() : nullptr));
}

ActionPtr EaseBackInOut::create(ActionPtr inner) { return std::make_shared<EaseBackInOut>(std::move(inner)); }

float EaseBackInOut::ease(float t) const {
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kBack * 1.525f;
    t *= 2.0f;
    // Doubling t splits the curve in two. This half dips below 0, with about -0.1 at t = 0.25; the
    // mirrored second half reaches about 1.1 at 0.75.
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

ActionPtr EaseBackInOut::clone() const {
    return copy_tag(*this, std::make_shared<EaseBackInOut>(inner_ ? inner_->clone() : nullptr));
}

// ---- frame animation ----

ActionPtr Animate::create(std::vector<std::string> frames, float delay) {
    return std::make_shared<Animate>(std::move(frames), delay);
}

// The Action base is initialised before frames_ takes over the vector, so frames.size() is still
// the full count there.
Animate::Animate(std::vector<std::string> frames, float delay)
    : Action(static_cast<float>(frames.size()) * std::max(delay, 0.0f)),
      frames_(std::move(frames)),
      delay_(std::max(delay, 0.0f)) {
    textures_.reserve(frames_.size());
    for (const auto& f : frames_) textures_.push_back(TextureCache::get().load(f));
}

void Animate::start(Node* target) {
    Action::start(target);
    // No frame has this index, so the first update sets a picture even for frame 0.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty()) return;
    const int n = static_cast<int>(frames_.size());
    // With 4 frames, t = 0.5 gives frame 2, and t = 1 gives 4, clamped to 3. The small addition
    // keeps a t that falls a hair short of a boundary from showing the previous frame.
    const int idx = std::clamp(static_cast<int>(std::floor(t * n + 1e-4f)), 0, n - 1);
    if (idx == shown_) return;
    shown_ = idx;
    if (textures_[idx])
        sprite->set_texture(textures_[idx]);
    else
        sprite->set_texture(frames_[idx]);  // missing picture: the sprite logs and shows nothing
}

ActionPtr Animate::clone() const { return copy_tag(*this, std::make_shared<Animate>(frames_, delay_)); }

}  // namespace engine
