/*
 * Writes a node tree to the trace, one "node" record per node in draw order, with its depth so the
 * tree can be rebuilt. dump_scene() does this for the running scene and adds one record of texture
 * use. The node records are built only while the trace is active.
 */
#include "engine/dump.h"

#include <cmath>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"

namespace engine {

namespace {
// Enough digits for design units and scales, without float noise like 0.30000001.
double round_to(double v, double step) { return std::round(v / step) * step; }
}  // namespace

void dump_tree(Node& root) {
    if (!Trace::get().active()) return;
    root.visit_draw_order([](Node& n, int depth) {
        std::vector<TraceField> f;
        f.reserve(18);
        f.push_back({"depth", depth});
        f.push_back({"type", n.type_name()});
        // The cast gives null for other nodes. The picture field is written either way, as null
        // when there is none.
        const auto* sprite = dynamic_cast<const Sprite*>(&n);
        if (sprite && !sprite->picture().empty())
            f.push_back({"picture", sprite->picture()});
        else
            f.push_back({"picture", nullptr});
        // With a step of 1e-3, 12.34567 becomes 12.346.
        f.push_back({"x", round_to(n.position_x(), 1e-3)});
        f.push_back({"y", round_to(n.position_y(), 1e-3)});
        f.push_back({"w", round_to(n.content_size().width, 1e-3)});
        f.push_back({"h", round_to(n.content_size().height, 1e-3)});
        // Scales get a finer step, as small differences in them grow with the size of the node.
        f.push_back({"sx", round_to(n.scale_x(), 1e-5)});
        f.push_back({"sy", round_to(n.scale_y(), 1e-5)});
        f.push_back({"rot", round_to(n.rotation(), 1e-3)});
        f.push_back({"opacity", static_cast<int>(n.opacity())});
        f.push_back({"visible", n.is_visible()});
        f.push_back({"tag", n.tag()});
        f.push_back({"z", n.local_z_order()});
        if (!n.class_name().empty()) f.push_back({"class", n.class_name()});
        if (!n.name().empty()) f.push_back({"name", n.name()});
        Trace::get().emit("node", std::move(f));
    });
}

void dump_scene() {
    // Without a running scene the texture record is still sent.
    if (Scene* s = Director::get().running_scene()) dump_tree(*s);
    const TextureCache& tc = TextureCache::get();
    trace("textures", {{"bytes", tc.texture_bytes()}, {"count", tc.cached_count()}});
}

}  // namespace engine
