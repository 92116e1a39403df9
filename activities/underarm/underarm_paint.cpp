/*
 * Holds the table of sample points and turns one finger move into a row of brush stamps on a
 * render texture. stamp_stroke shifts the move by the tool's offset, asks clip which part of it
 * could show, and then places at most the budgeted number of stamps on that part. Nothing is
 * remembered between calls, so the caller supplies both ends of the move and the budget that is
 * left. The stamping never reads the sample points.
 */
#include "activities/underarm/underarm_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace underarm {

// Rows from the top of each underarm down, on the paste; the first and last point of each side are
// fixed landmarks, and each side's outermost points mark the edges of its area. Sample 100 sits
// just above the right arm, where painting the top of that arm still counts it.
const std::array<PaintPoint, kPaintPointCount> kPaintPoints{{
    {232.249771f, 890.37738f},  {151.297818f, 890.37738f}, {175.077818f, 890.37738f},
    {44.287818f, 869.7839f},    {68.067818f, 869.7839f},   {91.847818f, 869.7839f},
    {115.627818f, 869.7839f},   {139.407818f, 869.7839f},  {163.187818f, 869.7839f},
    {186.967818f, 869.7839f},   {32.397818f, 849.19042f},  {56.177818f, 849.19042f},
    {79.957818f, 849.19042f},   {103.737818f, 849.19042f}, {127.517818f, 849.19042f},
    {151.297818f, 849.19042f},  {20.507818f, 828.59694f},  {44.287818f, 828.59694f},
    {68.067818f, 828.59694f},   {91.847818f, 828.59694f},  {115.627818f, 828.59694f},
    {32.397818f, 808.00346f},   {56.177818f, 808.00346f},  {79.957818f, 808.00346f},
    {103.737818f, 808.00346f},  {127.517818f, 808.00346f}, {8.617818f, 800.0f},
    {44.287818f, 787.40998f},   {68.067818f, 787.40998f},  {91.847818f, 787.40998f},
    {115.627818f, 787.40998f},  {139.407818f, 787.40998f}, {163.187818f, 787.40998f},
    {56.177818f, 766.8165f},    {79.957818f, 766.8165f},   {103.737818f, 766.8165f},
    {127.517818f, 766.8165f},   {151.297818f, 766.8165f},  {175.077818f, 766.8165f},
    {68.067818f, 746.22302f},   {91.847818f, 746.22302f},  {115.627818f, 746.22302f},
    {139.407818f, 746.22302f},  {163.187818f, 746.22302f}, {186.967818f, 746.22302f},
    {79.957818f, 725.62954f},   {103.737818f, 725.62954f}, {127.517818f, 725.62954f},
    {151.297818f, 725.62954f},  {175.077818f, 725.62954f}, {198.857818f, 725.62954f},
    {91.847818f, 705.03606f},   {115.627818f, 705.03606f}, {139.407818f, 705.03606f},
    {163.187818f, 705.03606f},  {186.967818f, 705.03606f}, {210.747818f, 705.03606f},
    {103.737818f, 684.44258f},  {127.517818f, 684.44258f}, {151.297818f, 684.44258f},
    {175.077818f, 684.44258f},  {198.857818f, 684.44258f}, {222.637818f, 684.44258f},
    {115.627818f, 663.8491f},   {139.407818f, 663.8491f},  {163.187818f, 663.8491f},
    {186.967818f, 663.8491f},   {210.747818f, 663.8491f},  {234.527818f, 663.8491f},
    {127.517818f, 643.25562f},  {151.297818f, 643.25562f}, {175.077818f, 643.25562f},
    {198.857818f, 643.25562f},  {222.637818f, 643.25562f}, {246.417818f, 643.25562f},
    {139.407818f, 622.66214f},  {163.187818f, 622.66214f}, {186.967818f, 622.66214f},
    {210.747818f, 622.66214f},  {234.527818f, 622.66214f}, {258.307818f, 622.66214f},
    {175.077818f, 602.06866f},  {198.857818f, 602.06866f}, {222.637818f, 602.06866f},
    {246.417818f, 602.06866f},  {269.188934f, 590.0f},     {163.187818f, 581.47518f},
    {186.967818f, 581.47518f},  {210.747818f, 581.47518f}, {234.527818f, 581.47518f},
    {175.077818f, 560.8817f},   {198.857818f, 560.8817f},  {222.637818f, 560.8817f},
    {246.417818f, 560.8817f},   {186.967818f, 540.28822f}, {210.747818f, 540.28822f},
    {234.527818f, 540.28822f},  {198.857818f, 519.69474f}, {208.0f, 495.027954f},
    {154.377899f, 608.840637f}, {552.72229f, 848.44635f},  {642.88877f, 848.44635f},
    {662.91877f, 848.44635f},   {682.94877f, 848.44635f},  {632.87377f, 831.10037f},
    {652.90377f, 831.10037f},   {672.93377f, 831.10037f},  {692.96377f, 831.10037f},
    {712.99377f, 831.10037f},   {662.91877f, 813.75439f},  {682.94877f, 813.75439f},
    {702.97877f, 813.75439f},   {723.00877f, 813.75439f},  {672.93377f, 796.40841f},
    {692.96377f, 796.40841f},   {712.99377f, 796.40841f},  {733.02377f, 796.40841f},
    {662.91877f, 779.06243f},   {682.94877f, 779.06243f},  {702.97877f, 779.06243f},
    {723.00877f, 779.06243f},   {743.03877f, 779.06243f},  {752.393677f, 765.0f},
    {672.93377f, 761.71645f},   {692.96377f, 761.71645f},  {712.99377f, 761.71645f},
    {733.02377f, 761.71645f},   {662.91877f, 744.37047f},  {682.94877f, 744.37047f},
    {702.97877f, 744.37047f},   {723.00877f, 744.37047f},  {743.03877f, 744.37047f},
    {672.93377f, 727.02449f},   {692.96377f, 727.02449f},  {712.99377f, 727.02449f},
    {733.02377f, 727.02449f},   {662.91877f, 709.67851f},  {682.94877f, 709.67851f},
    {702.97877f, 709.67851f},   {723.00877f, 709.67851f},  {652.90377f, 692.33253f},
    {672.93377f, 692.33253f},   {692.96377f, 692.33253f},  {712.99377f, 692.33253f},
    {682.94877f, 674.98655f},   {702.97877f, 674.98655f},  {632.87377f, 657.64057f},
    {652.90377f, 657.64057f},   {672.93377f, 657.64057f},  {692.96377f, 657.64057f},
    {622.85877f, 640.29459f},   {642.88877f, 640.29459f},  {662.91877f, 640.29459f},
    {682.94877f, 640.29459f},   {592.81377f, 622.94861f},  {612.84377f, 622.94861f},
    {632.87377f, 622.94861f},   {652.90377f, 622.94861f},  {672.93377f, 622.94861f},
    {582.79877f, 605.60263f},   {602.82877f, 605.60263f},  {622.85877f, 605.60263f},
    {642.88877f, 605.60263f},   {572.78377f, 588.25665f},  {592.81377f, 588.25665f},
    {612.84377f, 588.25665f},   {632.87377f, 588.25665f},  {562.76877f, 570.91067f},
    {582.79877f, 570.91067f},   {602.82877f, 570.91067f},  {622.85877f, 570.91067f},
    {552.75377f, 553.56469f},   {572.78377f, 553.56469f},  {592.81377f, 553.56469f},
    {612.84377f, 553.56469f},   {542.73877f, 540.0f},      {562.76877f, 536.21871f},
    {582.79877f, 536.21871f},   {602.82877f, 536.21871f},  {572.78377f, 518.87273f},
    {592.81377f, 518.87273f},   {592.0f, 497.024658f},     {654.554688f, 672.735474f},
}};

namespace {

// The part [t0, t1] of the segment a + t (b - a), t in [0, 1], that lies in the box; false when
// none does. In doubles: a far-off touch makes coordinates whose squares overflow a float.
bool clip(double ax, double ay, double bx, double by, double x0, double y0, double x1, double y1, double& t0,
          double& t1) {
    // Liang-Barsky clipping: start with the whole segment and let each side of the box cut one
    // end. With ax = -10, bx = 30 and a box from x = 0 to 20, the left side gives t0 = -10 / -40 =
    // 0.25 and the right side t1 = 30 / 40 = 0.75.
    t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    // One entry per side, in the order x0, x1, y0, y1: the point at t is on the inner side of side
    // i when p[i] * t <= q[i]. Both arrays must keep the same order.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so there is no crossing to divide out: it is
        // either wholly outside (negative q) or not limited by this side at all.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment enters across this side, so the crossing can only raise
        // t0; a positive one means it leaves, which can only lower t1.
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        // Equal ends pass: a segment that only touches the box at one point still counts as
        // inside.
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

int stamp_stroke(engine::RenderTexture& canvas, engine::Sprite& brush, engine::Vec2 current,
                 engine::Vec2 previous, engine::Vec2 offset, int budget) {
    // Widened before adding, so that a huge touch coordinate plus the offset cannot overflow a
    // float. The offset moves both ends alike, which is why dx and dy below do without it.
    const double cx = static_cast<double>(current.x) + offset.x,
                 cy = static_cast<double>(current.y) + offset.y;
    const double dx = static_cast<double>(previous.x) - current.x;
    const double dy = static_cast<double>(previous.y) - current.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    int stamps = 0;
    // Begun before the checks, and ended after them on every path, so the pair stays balanced even
    // when nothing is stamped.
    canvas.begin();
    // A zero length would be divided by further down. A NaN distance fails d > 0, and testing cx
    // and cy as well catches an offset that is not finite.
    if (d > 0 && std::isfinite(d) && std::isfinite(cx) && std::isfinite(cy) && budget > 0) {
        // The scale, like the last position set below, stays on the brush after the call.
        brush.set_scale(kStampScale);
        // In the units the canvas is shown in (its parent's), like the snapshot it erases.
        const engine::Node* space = canvas.parent();
        // A stamp reaches the canvas when its centre is within half a brush of it.
        const engine::Size b = brush.content_size();
        // Uses the longer side for both axes, so the margin is never too small: a 40 by 30 brush
        // at scale 2 reaches 40 units.
        const double reach = std::max(b.width, b.height) * kStampScale / 2;
        // The canvas, and the screen around it where it covers only part of the screen.
        const engine::Vec2 o = canvas.origin();
        const engine::Size screen = engine::Director::get().design_size();
        // The box is the smallest one around both screen and canvas, widened by the reach. With a
        // 768 wide screen, a canvas from x = 100 to 400 and a reach of 40, it spans -40 to 808.
        const double x0 = std::min(0.0, static_cast<double>(o.x)) - reach;
        const double y0 = std::min(0.0, static_cast<double>(o.y)) - reach;
        const double x1 =
            std::max(static_cast<double>(screen.width), static_cast<double>(o.x) + canvas.width()) + reach;
        const double y1 =
            std::max(static_cast<double>(screen.height), static_cast<double>(o.y) + canvas.height()) + reach;
        double t0 = 0, t1 = 1;
        // t runs from the current touch at 0 to the previous one at 1, so stamp k lies at t = k /
        // d.
        if (clip(cx, cy, cx + dx, cy + dy, x0, y0, x1, y1, t0, t1)) {
            // The stamps k of the whole stroke (k < d) that fall on the clipped part.
            const double last = std::ceil(d) - 1;
            // Rounds inwards to whole stamps: with d = 10, t0 = 0.25 and t1 = 0.75 this gives k 3
            // to 7. The cap at `last` leaves out the previous point itself, so an unclipped d = 10
            // ends at k = 9.
            const double k0 = std::ceil(t0 * d), k1 = std::min(std::floor(t1 * d), last);
            // A short clipped part can fall between two stamps: from 3.2 to 3.8, k0 is 4 and k1 is
            // 3, and nothing is drawn.
            if (k0 <= k1) {
                const double n = k1 - k0 + 1;
                // Over budget, the stamps spread from k0 to k1 with both ends kept: 5000 stamps on
                // a budget of 2048 are 4999 / 2047, about 2.44 units, apart. The max avoids
                // dividing by zero for a budget of 1, which draws k0 alone.
                const double step = n > budget ? (k1 - k0) / std::max(1, budget - 1) : 1;
                // n is converted only when it is within the budget, so a very long stroke cannot
                // overflow the int.
                const int count = n > budget ? budget : static_cast<int>(n);
                for (int i = 0; i < count; ++i) {
                    const double t = (k0 + i * step) / d;
                    brush.set_position(static_cast<float>(cx + t * dx), static_cast<float>(cy + t * dy));
                    // The parent's space is passed along only when the canvas has a parent; there
                    // is no node to refer to otherwise.
                    if (space)
                        canvas.visit(brush, *space);
                    else
                        canvas.visit(brush);
                    ++stamps;
                }
            }
        }
    }
    canvas.end();
    // Counts the stamps really drawn, not the length of the stroke, so a caller can charge them
    // against a budget shared by several moves.
    return stamps;
}

}  // namespace underarm
