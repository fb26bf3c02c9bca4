#include "render/model/model_pack_index.h"

#include "render/model/model_request.h"
#include "util/ascii.h"
#include "util/json.h"

namespace voidhaul::render {

namespace {

// A plain file name of the pack folder: no path, no drive, longer than ".glb" alone.
bool is_pack_file_name(std::string_view file) {
    if (file.size() <= 4 || file.find_first_of("/\\:") != std::string_view::npos) return false;
    return ascii::iequals(file.substr(file.size() - 4), ".glb");
}

}  // namespace

std::optional<std::vector<ModelPackEntry>> read_model_pack_index(std::string_view text, std::string* error,
                                                                 std::vector<std::string>* warnings) {
    const auto refuse = [error](std::string reason) -> std::optional<std::vector<ModelPackEntry>> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::string parse_error;
    const std::optional<json::Value> doc = json::parse(text, &parse_error);
    if (!doc) return refuse("does not parse: " + parse_error);
    if (doc->kind != json::Value::Kind::Object) return refuse("is not a JSON object");
    const json::Value* format = doc->find("format");
    const json::Text* format_text = format ? format->as_string() : nullptr;
    if (!format_text || *format_text != "voidhauler-model-pack") return refuse("format is not 'voidhauler-model-pack'");
    const json::Value* version = doc->find("version");
    if (!version || version->kind != json::Value::Kind::Number || version->as_int64() != 1)
        return refuse("version is not 1");
    const json::Value* hulls = doc->find("hulls");
    const json::Value* objects = doc->find("objects");
    if (hulls && hulls->kind != json::Value::Kind::Object) return refuse("'hulls' is not an object");
    if (objects && objects->kind != json::Value::Kind::Object) return refuse("'objects' is not an object");
    if (!hulls && !objects) return refuse("has neither 'hulls' nor 'objects'");

    std::vector<ModelPackEntry> rows;
    const auto walk = [&](const json::Value* map, const char* map_name) {
        if (!map) return;
        for (const json::Member& m : map->members) {
            const json::Value* file = m.second.kind == json::Value::Kind::Object ? m.second.find("file") : nullptr;
            const json::Text* file_text = file ? file->as_string() : nullptr;
            if (!m.first.empty() && file_text && is_pack_file_name(*file_text)) {
                rows.push_back({upper(m.first), file_text->str()});
            } else if (warnings) {
                warnings->push_back(std::string(map_name) + "." + m.first.str() +
                                    ".file is not a .glb file name in the pack folder; skipped");
            }
        }
    };
    walk(hulls, "hulls");
    walk(objects, "objects");
    return rows;
}

}  // namespace voidhaul::render
