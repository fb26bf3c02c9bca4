#include "screens/space/system_bodies.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <string>

#include "formats/archive/pak.h"
#include "formats/assets/appearance.h"
#include "formats/saves/savegame_bases.h"
#include "platform/logging/client_log.h"
#include "render/cpu_image.h"
#include "render/upload_batch.h"
#include "screens/cameras/view_rules.h"
#include "screens/combat/weapon_aim.h"
#include "sim/world/flight_objects.h"
#include "sim/values/rng.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr float kStarDistance = 20000.0f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr std::int32_t kJumpNearDepth = 16;
constexpr long kJumpNearScaleCap = 2048;
// (slot, count), 200 stars in all.
constexpr std::array<std::pair<int, int>, 7> kStrsWeightedTable{
    {{0, 10}, {1, 10}, {2, 30}, {3, 10}, {4, 60}, {5, 45}, {6, 35}}};

GpuDrawItem picture_item(gpu::Texture* texture, const render::RgbaImage& picture) {
    GpuDrawItem item;
    item.texture = texture;
    item.width = static_cast<float>(picture.width);
    item.height = static_cast<float>(picture.height);
    return item;
}

GpuDrawItem upload_item(gpu::Device* device, const render::RgbaImage& picture, std::vector<gpu::Texture*>& textures) {
    gpu::Texture* texture = device ? upload_texture(device, picture) : nullptr;
    if (texture) textures.push_back(texture);
    return picture_item(texture, picture);
}

std::optional<std::vector<std::uint8_t>> appearance_bytes(const std::vector<tre::Entry>& archive,
                                                          const std::vector<std::uint8_t>& bytes,
                                                          const std::string& name) {
    const tre::Entry* entry = tre::find_entry(archive, "APPEARNC\\" + name + ".IFF");
    if (!entry) return std::nullopt;
    try {
        return tre::extract(bytes, *entry);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

sim::Rng& star_generator() {
    static sim::Rng rng([] {
        std::random_device device("default");
        return static_cast<std::uint32_t>(device());
    }());
    return rng;
}

struct RngBits {
    sim::Rng& rng;
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()() { return rng.next(); }
};

std::optional<BaseBodyGpu> build_base_body(gpu::Device* device, const std::vector<tre::Entry>& archive,
                                           const std::vector<std::uint8_t>& archive_bytes,
                                           const pal::Palette& palette, const std::vector<skeleton::Entry>& skeletons,
                                           const std::string& appearance, const sim::Vector3& position,
                                           std::vector<gpu::Texture*>& textures, bool random_spin) {
    const std::optional<std::vector<std::uint8_t>> bytes = appearance_bytes(archive, archive_bytes, appearance);
    if (!bytes) return std::nullopt;
    const appearance::BodyAppearance parsed = appearance::parse_attached_body_appearance(*bytes);
    if (parsed.images.empty()) return std::nullopt;
    BaseBodyGpu body;
    body.item = upload_item(device, render::image_to_rgba(shp::composite_mosaic(parsed.images), palette), textures);
    body.appearance = appearance;
    if (const skeleton::Entry* entry = skeleton::entry_for_index(skeletons, appearance::parse_skeleton_index(*bytes)))
        body.display_name = entry->name;
    if (body.display_name.empty()) body.display_name = base_display_name(appearance);
    for (const shp::Image& image : parsed.images) {
        body.max_frame_w = std::max(body.max_frame_w, static_cast<float>(std::abs(image.right - image.left) + 1));
        body.max_frame_h = std::max(body.max_frame_h, static_cast<float>(std::abs(image.bottom - image.top) + 1));
    }
    body.reference_size_px = static_cast<std::int32_t>(parsed.size);
    body.distance_offset = static_cast<std::int32_t>(parsed.radius);
    body.position = position;
    if (random_spin) body.spin_deg = sim::rand15(sim::global_rng()) * 360 / 32768;
    const std::vector<shp::Image> icons = appearance::parse_mfd_target_frames(*bytes);
    if (!icons.empty() && render::is_plausible_mfd_target_icon(icons.front())) body.target_icon = icons.front();
    return body;
}

sim::Vector3 viewer_up(const sim::GameObject& viewer) { return viewer.orientation.row(1); }

// The frame centred on the point, at its own size.
GpuDrawItem centred(GpuDrawItem item, float x, float y) {
    item.x = x - item.width / 2;
    item.y = y - item.height / 2;
    return item;
}

void append_body(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer, const cockpit::HudRegion& region,
                 const BaseBodyGpu& body, const ViewProjection& projection, std::vector<BaseBillboard>* billboards) {
    if (!body.present || !body.intact) return;
    const sim::Vector3 d = body.position - viewer.position;
    if (static_cast<std::int64_t>(approximate_distance(d)) >= projection.far_depth) return;
    if (body.item.width <= 0 || body.item.height <= 0) return;
    const long scale = world_sprite_scale_fixed(body.reference_size_px, body.distance_offset, sim::length(d),
                                                projection.scale);
    if (scale <= 0) return;
    const ProjectedSprite p = project_world_sprite(viewer, body.position, 0.0f, 0.0f, region, projection.scale);
    if (!p.visible) return;
    const float w = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(body.item.width));
    const float h = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(body.item.height));
    if (w < 1.0f || h < 1.0f) return;
    GpuDrawItem item = body.item;
    item.width = w;
    item.height = h;
    item = centred(item, p.x, p.y);
    body.forward = sim::normalized(d);
    body.right = sim::normalized(sim::cross(body.forward, body.up));
    body.up = sim::normalized(sim::cross(body.right, body.forward));
    item.rotation = billboard_rotation(viewer_up(viewer), body.up, body.right, body.spin_deg);
    if (billboards)
        billboards->push_back({&body, item});
    else
        out.push_back(item);
}

}  // namespace

StarFieldGpuAssets star_field_slots(gpu::Device* device, const std::vector<std::uint8_t>& stars_pak,
                                    const pal::Palette& palette, std::vector<gpu::Texture*>& textures) {
    StarFieldGpuAssets assets;
    std::string refusal;
    const std::vector<pak::Leaf> leaves = pak::walk(stars_pak, {}, &refusal);
    if (!refusal.empty()) log_message(Warning, "render", "STARS.PAK: %s; the star field is not shown", refusal.c_str());
    for (const pak::Leaf& leaf : leaves) {
        if (leaf.path.empty() || leaf.path.front() < 0 || leaf.path.front() >= static_cast<int>(kStarSlots)) continue;
        const shp::Image image = shp::decode_image(leaf.bytes, 0);
        if (image.pixels.empty()) continue;
        assets.slots[static_cast<std::size_t>(leaf.path.front())] =
            upload_item(device, render::image_to_rgba(image, palette), textures);
    }
    return assets;
}

std::vector<StarFieldStar> place_stars(sim::Rng& rng) {
    std::vector<StarFieldStar> stars;
    RngBits bits{rng};
    for (const auto& [slot, count] : kStrsWeightedTable) {
        for (int i = 0; i < count && stars.size() < kStarCount; ++i) {
            const float u1 = std::generate_canonical<float, 24>(bits);
            const float u2 = std::generate_canonical<float, 24>(bits);
            const float u3 = std::generate_canonical<float, 24>(bits);
            const sim::Vector3 v{2 * u1 - 1, 2 * u2 - 1, 2 * u3 - 1};
            const float l = sim::length(v);
            stars.push_back({slot, l <= 1e-6f ? sim::Vector3{} : v * (kStarDistance / l)});
        }
    }
    return stars;
}

StarFieldGpuAssets upload_star_field(gpu::Device* device, const std::vector<std::uint8_t>& stars_pak,
                                     const pal::Palette& palette, std::vector<gpu::Texture*>& textures) {
    StarFieldGpuAssets assets = star_field_slots(device, stars_pak, palette, textures);
    assets.stars = place_stars(star_generator());
    return assets;
}

JumpMarkerGpuAssets upload_jump_marker(gpu::Device* device, const std::vector<std::uint8_t>& jump_iff,
                                       const pal::Palette& palette, const haze::HazeTable& haze,
                                       std::vector<gpu::Texture*>& textures) {
    const appearance::BodyAppearance parsed = appearance::parse_attached_body_appearance(jump_iff);
    JumpMarkerGpuAssets assets;
    assets.reference_size_px = static_cast<std::int32_t>(parsed.size);
    assets.distance_offset = static_cast<std::int32_t>(parsed.radius);
    for (const shp::Image& image : parsed.images)
        assets.frames.push_back(upload_item(device, render::image_to_rgba_haze(image, palette, haze), textures));
    return assets;
}

SystemSpaceBodies rebuild_system_space_bodies(gpu::Device* device, const std::vector<tre::Entry>& archive,
                                              const std::vector<std::uint8_t>& archive_bytes,
                                              const pal::Palette& palette, const sectors::System& system,
                                              const std::vector<skeleton::Entry>& skeletons,
                                              const std::vector<RuinPlacement>& ruins) {
    SystemSpaceBodies bodies;
    for (const sectors::SunsRecord& record : system.suns) {
        const std::optional<std::vector<std::uint8_t>> bytes = appearance_bytes(archive, archive_bytes, record.body);
        if (!bytes) continue;
        const appearance::BodyAppearance parsed = appearance::parse_attached_body_appearance(*bytes);
        if (parsed.images.empty()) continue;
        SunsBodyGpu sun;
        sun.position = sim::Vector3{static_cast<float>(record.x), static_cast<float>(record.y),
                                    static_cast<float>(record.z)} * 50.0f;
        const float l = sim::length(sun.position);
        if (l >= 0.001f) {
            sun.forward = sun.position * (1.0f / l);
            sun.right = sim::normalized(sim::cross(sun.forward, {1, 0, 0}));
            sun.up = sim::normalized(sim::cross(sun.right, sun.forward));
        }
        for (const shp::Image& image : parsed.images)
            sun.frames.push_back(upload_item(device, render::image_to_rgba(image, palette), bodies.sun_textures));
        sun.spin_deg = record.extra;
        bodies.suns.push_back(std::move(sun));
    }
    for (std::size_t i = 0; i < system.bases.size(); ++i) {
        const sectors::BaseRecord& record = system.bases[i];
        const sim::Vector3 at{static_cast<float>(record.x), static_cast<float>(record.y), static_cast<float>(record.z)};
        std::optional<BaseBodyGpu> body = build_base_body(device, archive, archive_bytes, palette, skeletons,
                                                          record.name, at, bodies.body_textures, true);
        if (!body) continue;
        body->index = static_cast<std::int32_t>(i);
        bodies.bases.push_back(std::move(*body));
    }
    for (const RuinPlacement& ruin : ruins) {
        std::optional<BaseBodyGpu> body = build_base_body(device, archive, archive_bytes, palette, skeletons,
                                                          ruin.appearance, ruin.position, bodies.body_textures, false);
        if (!body) continue;
        body->index = ruin.id;
        body->present = false;
        bodies.ruins.push_back(std::move(*body));
    }
    return bodies;
}

std::string base_display_name(const std::string& appearance) {
    static const std::array<std::pair<const char*, int>, 5> kPatterns{
        {{"PLEASURE", 1}, {"REFIN", 2}, {"MIN", 3}, {"AGRI", 4}, {"PIRATE", 5}}};
    for (const auto& [pattern, type] : kPatterns) {
        if (appearance.find(pattern) == std::string::npos) continue;
        const std::string& text = savegame::base_type_descriptor(type);
        if (!text.empty()) return text;
    }
    std::string name = appearance;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i == 0 && c >= 'a' && c <= 'z') name[i] = static_cast<char>(c - 'a' + 'A');
        if (i > 0 && c >= 'A' && c <= 'Z') name[i] = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

void spawn_navigable_bodies(sim::World& world, const SystemSpaceBodies& bodies, const sectors::System& system) {
    for (std::size_t i = 0; i < bodies.bases.size(); ++i) {
        const BaseBodyGpu& body = bodies.bases[i];
        if (!body.present) continue;
        auto object = std::make_unique<sim::NavigableBody>();
        object->position = body.position;
        object->body_index = static_cast<std::int32_t>(i);
        object->name = body.display_name;
        object->base_id = body.index;
        if (body.index >= 0 && static_cast<std::size_t>(body.index) < system.bases.size()) {
            const std::size_t cast = system.bases[static_cast<std::size_t>(body.index)].cast_index;
            if (cast < system.cast.size()) object->cast_name = system.cast[cast];
        }
        world.add(std::move(object));
    }
}

void release_system_space_body_textures(gpu::Device* device, SystemSpaceBodies& bodies) {
    for (gpu::Texture* texture : bodies.sun_textures) gpu::release_texture(device, texture);
    for (gpu::Texture* texture : bodies.body_textures) gpu::release_texture(device, texture);
    bodies = SystemSpaceBodies{};
}

float approximate_distance(const sim::Vector3& d) {
    std::array<float, 3> v{std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
    std::sort(v.begin(), v.end(), [](float a, float b) { return a > b; });
    return v[0] + v[1] / 4 + v[1] / 8 - v[1] / 32 + v[2] / 4;
}

float billboard_rotation(const sim::Vector3& viewer_up, const sim::Vector3& up, const sim::Vector3& right,
                         std::int32_t spin_deg) {
    const int angle =
        static_cast<int>(std::floor(std::atan2(sim::dot(viewer_up, up), sim::dot(viewer_up, right)) * kDegreesPerRadian));
    return static_cast<float>((spin_deg - angle) % 360);
}

std::optional<ProjectedBodySprite> project_base_body_sprite(const sim::GameObject& viewer, const BaseBodyGpu& body,
                                                            const cockpit::HudRegion& region,
                                                            const ViewProjection& projection) {
    if (body.item.width <= 0 || body.item.height <= 0) return std::nullopt;
    const long scale = world_sprite_scale_fixed(body.reference_size_px, body.distance_offset,
                                                sim::length(body.position - viewer.position), projection.scale);
    if (scale <= 0) return std::nullopt;
    const ProjectedSprite p = project_world_sprite(viewer, body.position, 0.0f, 0.0f, region, projection.scale);
    if (!p.visible) return std::nullopt;
    const float s = static_cast<float>(scale);
    ProjectedBodySprite out;
    out.x = p.x;
    out.y = p.y;
    out.w = world_sprite_scaled_width_px(s, static_cast<int>(body.item.width));
    out.h = world_sprite_scaled_width_px(s, static_cast<int>(body.item.height));
    out.bracket_w = body.max_frame_w > 0 ? 2 * world_sprite_scaled_width_px(s, static_cast<int>(body.max_frame_w)) : out.w;
    out.bracket_h = body.max_frame_h > 0 ? 2 * world_sprite_scaled_width_px(s, static_cast<int>(body.max_frame_h)) : out.h;
    if (out.w < 1.0f || out.h < 1.0f) return std::nullopt;
    return out;
}

void append_space_background_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                        const cockpit::HudRegion& region, const StarFieldGpuAssets& stars,
                                        const SystemSpaceBodies& bodies, const JumpMarkerGpuAssets& jump,
                                        const sectors::System* system, std::uint64_t clock_ns,
                                        std::vector<GpuDrawItem>* jump_items, const ViewProjection& projection,
                                        std::vector<float>* jump_depths, std::vector<BaseBillboard>* billboards) {
    const float focal = projection.scale;
    for (const StarFieldStar& star : stars.stars) {
        if (star.slot < 0 || static_cast<std::size_t>(star.slot) >= kStarSlots) continue;
        const GpuDrawItem& slot = stars.slots[static_cast<std::size_t>(star.slot)];
        if (!slot.texture) continue;
        const ProjectedSprite p =
            project_world_sprite(viewer, viewer.position + star.direction, 0.0f, 0.0f, region, focal);
        if (p.visible) out.push_back(centred(slot, p.x, p.y));
    }
    const std::uint64_t t = clock_ns / 100000000u;
    for (const SunsBodyGpu& sun : bodies.suns) {
        if (sun.frames.empty()) continue;
        const ProjectedSprite p = project_world_sprite(viewer, viewer.position + sun.position, 0.0f, 0.0f, region, focal);
        if (!p.visible) continue;
        GpuDrawItem item = centred(sun.frames[t % sun.frames.size()], p.x, p.y);
        item.rotation = billboard_rotation(viewer_up(viewer), sun.up, sun.right, sun.spin_deg);
        out.push_back(item);
    }
    for (const BaseBodyGpu& body : bodies.bases) append_body(out, viewer, region, body, projection, billboards);
    for (const BaseBodyGpu& body : bodies.ruins) append_body(out, viewer, region, body, projection, billboards);

    if (!system || jump.frames.empty() || bodies.jump_points.empty()) return;
    const GpuDrawItem& frame = jump.frames[t % jump.frames.size()];
    if (frame.width <= 0) return;
    const auto emit = [&](const GpuDrawItem& item, float depth) {
        if (jump_items) {
            jump_items->push_back(item);
            if (jump_depths) jump_depths->push_back(depth);
        } else {
            out.push_back(item);
        }
    };
    for (const sim::Vector3& point : bodies.jump_points) {
        const sim::Vector3 d = point - viewer.position;
        if (approximate_distance(d) <= static_cast<float>(jump.distance_offset)) {
            long scale = static_cast<long>(std::trunc(focal)) * jump.reference_size_px;
            if (scale <= 0) continue;
            scale = std::min(scale, kJumpNearScaleCap);
            GpuDrawItem item = frame;
            item.width = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(frame.width));
            item.height = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(frame.height));
            emit(centred(item, (region.x1 + region.x2) * 0.5f, (region.y1 + region.y2) * 0.5f), kJumpNearDepth);
            continue;
        }
        const float dist = sim::length(d);
        if (dist > kJumpMarkerFarLimit) continue;
        const long scale = world_sprite_scale_fixed(jump.reference_size_px, jump.distance_offset, dist, focal);
        if (scale <= 0) continue;
        const ProjectedSprite p = project_world_sprite(viewer, point, 0.0f, 0.0f, region, focal);
        if (!p.visible) continue;
        GpuDrawItem item = frame;
        item.width = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(frame.width));
        item.height = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(frame.height));
        emit(centred(item, p.x, p.y), dist - static_cast<float>(jump.distance_offset));
    }
}

}  // namespace voidhaul::screens
