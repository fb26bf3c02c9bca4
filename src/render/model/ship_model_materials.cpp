// Materials and their base colour pictures: the name, base colour factor, one base colour
// texture on coordinate set 0, alpha mode and cutoff, double-sidedness. Pictures must be
// embedded in the binary chunk; each glTF image is decoded once, whatever uses it.
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "mods/media/mod_media.h"
#include "render/model/ship_model_reader_internal.h"

namespace voidhaul::render::glb {

namespace {

// stb_image also knows formats whose decoders see little use (TGA has no signature at all);
// only PNG, JPEG and BMP are handed to it.
bool known_signature(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= sizeof kPng && std::memcmp(b.data(), kPng, sizeof kPng) == 0) return true;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return true;
    return b.size() >= 2 && b[0] == 'B' && b[1] == 'M';
}

std::string stb_reason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "unknown reason";
}

bool is_png(std::span<const std::uint8_t> b) { return b.size() >= 8 && b[0] == 0x89 && b[1] == 'P'; }

}  // namespace

void Reader::read_materials(ShipModel& model) {
    const json::List<json::Value>& materials = array_member(root_, "materials");
    if (materials.size() > limits_.max_materials)
        fail("more than " + std::to_string(limits_.max_materials) + " materials");
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const json::Value& m = materials[i];
        const std::string where = place("material", std::int64_t(i));
        ModelMaterial out;
        if (m.kind == json::Value::Kind::Object) {
            const json::Value* name = m.find("name");
            if (const json::Text* text = name ? name->as_string() : nullptr) out.name = text->str();

            if (const json::Value* pbr = m.find("pbrMetallicRoughness")) {
                double factor[4];
                if (number_array(*pbr, "baseColorFactor", where, 4, factor))
                    for (int c = 0; c < 4; ++c) out.base_colour[c] = float(std::clamp(factor[c], 0.0, 1.0));
                if (const json::Value* texture = pbr->find("baseColorTexture")) {
                    const std::string texture_where = where + ".baseColorTexture";
                    if (int_member(*texture, "texCoord", texture_where, 0, false) == 0) {
                        const std::int64_t index = int_member(*texture, "index", texture_where, 0, true);
                        const json::List<json::Value>& textures = array_member(root_, "textures");
                        if (std::uint64_t(index) >= textures.size())
                            fail(where + ": " + place("texture", index) + " does not exist");
                        const std::int64_t source =
                            int_member(textures[std::size_t(index)], "source", place("texture", index), 0, true);
                        out.image = image_of(source, where);
                    }
                }
            }

            if (const json::Value* mode = m.find("alphaMode")) {
                const json::Text* text = mode->as_string();
                if (!text) fail(where + ": 'alphaMode' is not a string");
                if (*text == "OPAQUE") out.alpha_mode = 0;
                else if (*text == "MASK") out.alpha_mode = 1;
                else if (*text == "BLEND") out.alpha_mode = 2;
                else fail(where + ": alphaMode '" + text->str() + "' is not OPAQUE, MASK or BLEND");
            }
            if (const json::Value* cutoff = m.find("alphaCutoff")) {
                const std::optional<double> v = finite_number(*cutoff);
                if (!v) fail(where + ".alphaCutoff is not a finite number");
                out.alpha_cutoff = float(std::clamp(*v, 0.0, 1.0));
            }
            if (const json::Value* sides = m.find("doubleSided")) out.double_sided = sides->as_bool().value_or(false);
        }
        model.materials.push_back(std::move(out));
    }
    material_count_ = std::int64_t(materials.size());
}

std::int32_t Reader::image_of(std::int64_t source, const std::string& where) {
    if (const auto known = image_positions_.find(source); known != image_positions_.end()) return known->second;
    const json::List<json::Value>& images = array_member(root_, "images");
    if (std::uint64_t(source) >= images.size()) fail(where + ": " + place("image", source) + " does not exist");
    if (images_.size() >= limits_.max_images) fail("more than " + std::to_string(limits_.max_images) + " images");
    const std::string image_place = place("image", source);
    const json::Value& image = images[std::size_t(source)];
    if (image.find("uri")) fail(image_place + ": an image outside the .glb (uri) is not read");
    const ViewSpan view = buffer_view(int_member(image, "bufferView", image_place, 0, true), image_place);
    if (view.length > 2147483647u) fail(image_place + ": too large");

    const auto bytes = bin_.subspan(std::size_t(view.offset), std::size_t(view.length));
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!known_signature(bytes))
        fail(image_place + ": not a PNG or JPEG image stb_image can read (unknown image type)");
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        fail(image_place + ": not a PNG or JPEG image stb_image can read (" + stb_reason() + ")");
    // The size is checked from the header, so an oversized picture costs no decoding.
    if (w < 1 || h < 1 || std::max(w, h) > limits_.max_texture_side)
        fail(image_place + ": " + std::to_string(w) + "x" + std::to_string(h) + " is over the " +
             std::to_string(limits_.max_texture_side) + " texel side limit");
    // stb_image sizes its buffers from what a PNG states: a chunk or a deflate stream that
    // claims too much is refused before it is decoded.
    if (is_png(bytes)) {
        if (const std::string fault = mod_media::png_stream_fault(bytes, std::uint64_t(w), std::uint64_t(h));
            !fault.empty())
            fail(image_place + ": could not be decoded (" + fault + ")");
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) fail(image_place + ": could not be decoded (" + stb_reason() + ")");
    const std::unique_ptr<stbi_uc, void (*)(void*)> owned(pixels, stbi_image_free);

    ModelImage picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    images_.push_back(std::move(picture));
    const auto position = static_cast<std::int32_t>(images_.size() - 1);
    image_positions_.emplace(source, position);
    return position;
}

}  // namespace voidhaul::render::glb
