#pragma once
// The turmeric paste of the underarm care: where it must be painted, and how a stroke paints it.
//
// The paste picture lies under a snapshot of the clean girl held in a render texture; each finger
// move stamps an eraser brush along the line from the new touch point back to the previous one,
// so the snapshot opens where the brush passes and the paste shows through. Progress is not read
// from the pixels: 183 invisible sample points over the two underarms count when the probe at the
// brush tip passes over them.
#include <array>

#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/types.h"

namespace underarm {

struct PaintPoint {
    float x, y;  // design point
};

// Indices 0 to 99 lie on the left underarm, 100 to 182 on the right; about 22 to 26 units apart,
// so a stroke along an arm has to run from the armpit to the elbow.
constexpr int kPaintPointCount = 183;
constexpr int kLeftPaintPoints = 100;
extern const std::array<PaintPoint, kPaintPointCount> kPaintPoints;

// Scale of the brush while it stamps.
constexpr float kStampScale = 2.0f;

// Stamps one frame may draw, over all its moves: a stroke across the whole screen still stamps
// once per unit; longer ones (many moves in a frame) have their stamps spread out evenly.
constexpr int kMaxStampsPerFrame = 2048;

// Stamps `brush` into `canvas` once per unit of distance along the segment from `current` to
// `previous` (scene points), each stamp shifted by `offset`: k = 0, 1, ... while k < d, at
// current + k / d * (previous - current) + offset. Only the stamps whose brush reaches the screen
// (or the canvas, where it reaches further) are drawn: a touch far off the screen strokes no more
// than could show. At most `budget` are drawn; past that they are spread out evenly over that
// part. Coinciding points, and points that are not finite, stamp nothing. Drawing is begun
// without clearing and ended (flushed) here. Returns the number of stamps.
int stamp_stroke(engine::RenderTexture& canvas, engine::Sprite& brush, engine::Vec2 current,
                 engine::Vec2 previous, engine::Vec2 offset, int budget = kMaxStampsPerFrame);

}  // namespace underarm
