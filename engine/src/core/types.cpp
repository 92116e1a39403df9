/*
 * Implements the 2D geometry maths: vector length, a clockwise rotation matrix, matrix inversion,
 * and the box around a transformed rectangle.
 */
#include "engine/types.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

// The angle is negated because positive angles turn counter-clockwise in a y-up system. For 90
// degrees, cs is 0 and sn is -1, which gives 0, -1, 1, 0.
Transform Transform::rotation_cw(float degrees) {
    const double r = -static_cast<double>(degrees) * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0, 0};
}

Transform Transform::inverse() const {
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // A matrix that flattens the plane, such as a zero scale, has no inverse. Callers get identity
    // and no error.
    if (std::abs(det) < 1e-12) return identity();
    const double id = 1.0 / det;
    Transform r;
    r.a = static_cast<float>(d * id);
    r.b = static_cast<float>(-b * id);
    r.c = static_cast<float>(-c * id);
    r.d = static_cast<float>(a * id);
    r.tx = static_cast<float>((static_cast<double>(c) * ty - static_cast<double>(d) * tx) * id);
    r.ty = static_cast<float>((static_cast<double>(b) * tx - static_cast<double>(a) * ty) * id);
    return r;
}

// A rotated rectangle is no longer axis-aligned, so this returns the box around its four corners.
Rect Transform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2(r.min_x(), r.min_y())), apply(Vec2(r.max_x(), r.min_y())),
                       apply(Vec2(r.min_x(), r.max_y())), apply(Vec2(r.max_x(), r.max_y()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
