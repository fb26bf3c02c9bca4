#include "mods/hud_style_file.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "game/mod_records/mod_fields.h"
#include "mods/hud_style_values.h"
#include "platform/os/mod_limits.h"
#include "util/json5.h"

namespace voidhaul::hud_style {
namespace {

using mod_fields::fail;
using mod_fields::join;

bool read_style_body(const json::Value& body, const std::string& path, ChaseStyle* chase, HudStyle& style,
                     std::string* error) {
    if (const json::Value* parts = body.find("parts")) {
        if (!read_parts(*parts, join(path, "parts"), chase, style, error)) return false;
    }
    if (const json::Value* brackets = body.find("brackets")) {
        const std::string at = join(path, "brackets");
        if (brackets->kind == json::Value::Kind::Bool) {
            style.brackets.show = brackets->flag;
        } else if (brackets->kind == json::Value::Kind::Object) {
            if (!mod_fields::only_keys(*brackets, {"show", "arm", "colour"}, at, error)) return false;
            if (const json::Value* v = brackets->find("show"); v && !read_bool(*v, join(at, "show"), style.brackets.show, error)) {
                return false;
            }
            std::int32_t n = 0;
            if (const json::Value* v = brackets->find("arm")) {
                if (!read_int(*v, join(at, "arm"), 1, 40, n, error)) return false;
                style.brackets.arm = n;
            }
            if (const json::Value* v = brackets->find("colour")) {
                if (!read_int(*v, join(at, "colour"), 0, 255, n, error)) return false;
                style.brackets.colour = static_cast<std::uint8_t>(n);
            }
        } else {
            return fail(error, at, "expected true, false or { show, arm, colour }");
        }
    }
    if (const json::Value* v = body.find("opacity"); v && !read_opacity(*v, join(path, "opacity"), style.opacity, error)) {
        return false;
    }
    if (const json::Value* v = body.find("page_opacity");
        v && !read_opacity(*v, join(path, "page_opacity"), style.page_opacity, error)) {
        return false;
    }
    if (const json::Value* v = body.find("text_shadow"); v && !read_bool(*v, join(path, "text_shadow"), style.text_shadow, error)) {
        return false;
    }
    return true;
}

}  // namespace

bool parse_hud_style(const json::Value& document, HudStyle& style, std::string* error) {
    if (document.kind != json::Value::Kind::Object) {
        if (error) *error = "expected an object { parts, brackets, opacity, page_opacity, text_shadow, chase }";
        return false;
    }
    if (!mod_fields::only_keys(document, {"parts", "brackets", "opacity", "page_opacity", "text_shadow", "chase"}, "",
                               error)) {
        return false;
    }
    HudStyle read;
    if (!read_style_body(document, "", nullptr, read, error)) return false;
    if (const json::Value* chase = document.find("chase")) {
        if (!read_object(*chase, "chase", "{ parts, brackets, opacity, page_opacity, text_shadow }",
                         {"parts", "brackets", "opacity", "page_opacity", "text_shadow"}, error)) {
            return false;
        }
        auto record = std::make_shared<ChaseStyle>();
        if (!read_style_body(*chase, "chase", record.get(), record->style, error)) return false;
        read.chase = std::move(record);
    }
    style = std::move(read);
    return true;
}

LoadResult load_hud_style_file(const std::string& path, HudStyle& style, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ec) {
        if (error) *error = "file not found";
        return LoadResult::missing;
    }
    std::string text;
    std::string read_error;
    if (!mod_limits::read_limited(path, kMaxStyleFileBytes, "a mod's JSON file", text, &read_error)) {
        if (error) *error = read_error;
        return LoadResult::unreadable;
    }
    std::string parse_error;
    const auto document = json5::parse(text, &parse_error);
    if (!document) {
        if (error) *error = parse_error;
        return LoadResult::unreadable;
    }
    if (!parse_hud_style(*document, style, error)) return LoadResult::invalid;
    return LoadResult::loaded;
}

std::optional<HudStyle> load_user_hud_style(const std::string& root, std::string& warning) {
    warning.clear();
    HudStyle style;
    std::string error;
    switch (load_hud_style_file(root + "content/hud/hud_style.json", style, &error)) {
        case LoadResult::loaded:
            return style;
        case LoadResult::missing:
            return std::nullopt;
        case LoadResult::unreadable:
        case LoadResult::invalid:
            break;
    }
    warning = "content/hud/hud_style.json: " + error + "; the file is not used";
    return std::nullopt;
}

}  // namespace voidhaul::hud_style
