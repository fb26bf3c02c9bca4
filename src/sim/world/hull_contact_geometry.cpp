#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "sim/world/hull_contacts.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

Vector3 centre_of(const SubVolume& box) { return (box.min + box.max) * 0.5f; }

// Box indices ordered by the distance of their world centres from `to`, nearest first.
std::vector<std::size_t> nearest_first(const std::vector<SubVolume>& boxes, const Vector3& pos, const Matrix3x3& orient,
                                       const Vector3& to, std::vector<Vector3>& world_centres) {
    std::vector<float> d(boxes.size());
    world_centres.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        world_centres[i] = pos + to_world(orient, centre_of(boxes[i]));
        d[i] = distance(world_centres[i], to);
    }
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return d[a] < d[b]; });
    return order;
}

int outcode(const Vector3& p, const SubVolume& box) {
    int code = 0;
    if (p.x > box.max.x) code |= 32;
    if (p.x < box.min.x) code |= 16;
    if (p.y > box.max.y) code |= 8;
    if (p.y < box.min.y) code |= 4;
    if (p.z > box.max.z) code |= 2;
    if (p.z < box.min.z) code |= 1;
    return code;
}

float axis(const Vector3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

// Moves `p` along the edge from `q` onto the plane `value` of axis `a`; false when the edge
// is parallel to that plane. The coordinate on that axis is set exactly, so rounding cannot
// leave the point just outside the plane it was clipped to.
bool clip_to(Vector3& p, const Vector3& q, int a, float value) {
    const float dp = axis(p, a);
    const float dq = axis(q, a);
    if (dp == dq) return false;
    const float t = (value - dq) / (dp - dq);
    p = q + (p - q) * t;
    (a == 0 ? p.x : a == 1 ? p.y : p.z) = value;
    return true;
}

bool edge_meets(Vector3 first, Vector3 second, const SubVolume& box) {
    for (int test = 0; test < 8; ++test) {
        const int c1 = outcode(first, box);
        const int c2 = outcode(second, box);
        if (c1 == 0 || c2 == 0) return true;
        if ((c1 & c2) != 0) return false;
        // The second end moves onto the plane of its own first set bit: that part of the edge
        // lies outside the box, so what is left still holds any part inside it.
        int a = 0;
        float value = 0.0f;
        if (c2 & 32) {
            a = 0, value = box.max.x;
        } else if (c2 & 16) {
            a = 0, value = box.min.x;
        } else if (c2 & 8) {
            a = 1, value = box.max.y;
        } else if (c2 & 4) {
            a = 1, value = box.min.y;
        } else if (c2 & 2) {
            a = 2, value = box.max.z;
        } else {
            a = 2, value = box.min.z;
        }
        if (!clip_to(second, first, a, value)) return false;
    }
    return false;
}

}  // namespace

bool box_edges_meet_box(const SubVolume& box1, const Matrix3x3& orient1, const Vector3& pos1, const SubVolume& box2,
                        const Matrix3x3& orient2, const Vector3& pos2) {
    const auto into2 = [&](const Vector3& local1) { return to_local(orient2, pos1 + to_world(orient1, local1) - pos2); };
    const Vector3& lo = box1.min;
    const Vector3& hi = box1.max;
    const std::array<float, 2> ys{lo.y, hi.y};
    const std::array<float, 2> zs{lo.z, hi.z};
    const std::array<float, 2> xs{lo.x, hi.x};
    for (const float y : ys) {
        for (const float z : zs) {
            if (edge_meets(into2({hi.x, y, z}), into2({lo.x, y, z}), box2)) return true;
        }
    }
    for (const float x : xs) {
        for (const float z : zs) {
            if (edge_meets(into2({x, hi.y, z}), into2({x, lo.y, z}), box2)) return true;
        }
    }
    for (const float x : xs) {
        for (const float y : ys) {
            if (edge_meets(into2({x, y, hi.z}), into2({x, y, lo.z}), box2)) return true;
        }
    }
    return false;
}

HullContactFacings hull_contact_facings(const Vector3& pos_a, const Matrix3x3& orient_a,
                                        const std::vector<SubVolume>& boxes_a, const Vector3& pos_b,
                                        const Matrix3x3& orient_b, const std::vector<SubVolume>& boxes_b) {
    if (boxes_a.empty() || boxes_b.empty()) return {true, 0, 0};
    std::vector<Vector3> centres_a;
    std::vector<Vector3> centres_b;
    const std::vector<std::size_t> order_a = nearest_first(boxes_a, pos_a, orient_a, pos_b, centres_a);
    const std::vector<std::size_t> order_b = nearest_first(boxes_b, pos_b, orient_b, pos_a, centres_b);
    for (const std::size_t i : order_a) {
        const SubVolume& a = boxes_a[i];
        const float reach_a = length(a.max - a.min) * 0.5f;
        for (const std::size_t j : order_b) {
            const SubVolume& b = boxes_b[j];
            if (distance(centres_a[i], centres_b[j]) > reach_a + length(b.max - b.min) * 0.5f) continue;
            if (box_edges_meet_box(a, orient_a, pos_a, b, orient_b, pos_b) ||
                box_edges_meet_box(b, orient_b, pos_b, a, orient_a, pos_a)) {
                return {true, a.facing, b.facing};
            }
        }
    }
    return {};
}

SphereHullContact sphere_hull_contact(const Vector3& centre, const Matrix3x3& orient, const std::vector<SubVolume>& boxes,
                                      const Vector3& position, float radius) {
    const Vector3 l = to_local(orient, centre - position);
    std::vector<float> d(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) d[i] = distance(l, centre_of(boxes[i]));
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return d[a] < d[b]; });
    for (const std::size_t i : order) {
        const SubVolume& box = boxes[i];
        if (d[i] > length(box.max - box.min) * 0.5f + radius) continue;
        const bool inside = l.x >= box.min.x - radius && l.x <= box.max.x + radius && l.y >= box.min.y - radius &&
                            l.y <= box.max.y + radius && l.z >= box.min.z - radius && l.z <= box.max.z + radius;
        if (inside) return {true, box.facing};
    }
    return {};
}

bool classic_grid_pair_tested(const Vector3& pos_a, float radius_a, const Vector3& pos_b, float radius_b,
                              const Vector3& centre) {
    constexpr float kReach = 65535.992f;
    const bool large_a = radius_a > 256.0f;
    const bool large_b = radius_b > 256.0f;
    if (large_a) {
        if (!(fast_length(centre - pos_a) < kReach)) return false;
        return !large_b || fast_length(centre - pos_b) < kReach;
    }
    if (large_b) return fast_length(centre - pos_b) < kReach;
    const auto cell = [](float coordinate, float middle) {
        const double offset = std::floor(static_cast<double>(coordinate) - static_cast<double>(middle));
        const double clamped = std::clamp(offset + 1152.0, 0.0, 2047.0);
        return static_cast<int>(clamped) / 256;
    };
    const int ax = cell(pos_a.x, centre.x);
    const int ay = cell(pos_a.y, centre.y);
    const int bx = cell(pos_b.x, centre.x);
    const int by = cell(pos_b.y, centre.y);
    const bool b_higher = bx + 8 * by >= ax + 8 * ay;
    const int dx = b_higher ? bx - ax : ax - bx;
    const int dy = b_higher ? by - ay : ay - by;
    return (dy == 0 && (dx == 0 || dx == 1)) || (dy == 1 && (dx == 0 || dx == 1));
}

}  // namespace voidhaul::sim
