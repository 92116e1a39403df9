#pragma once
// The node tree as trace lines: one "node" event per node in draw order (bottom-most first) with
// depth, type, picture (file name or null), x, y (position in the parent's space), w, h (content
// size), sx, sy, rot, opacity, visible, tag, z, and "class" / "name" where the node has one; then
// one "textures" event with the bytes and count of decoded pictures.
#include "engine/node.h"

namespace engine {

// Dumps the running scene (only the "textures" line when nothing runs).
void dump_scene();
// Dumps the subtree under `root` (depth 0 for root), without the textures line.
void dump_tree(Node& root);

}  // namespace engine
