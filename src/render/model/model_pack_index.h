#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// models.json, the optional index of a model pack folder: which .glb file of the folder holds
// the model of each class name.
//   {"format": "voidhauler-model-pack", "version": 1,
//    "hulls": {"<class>": {"file": "<name>.glb"}, ...}, "objects": {...}}
namespace voidhaul::render {

struct ModelPackEntry {
    std::string name;  // upper case
    std::string file;  // as written
};

// The accepted entries of "hulls" then "objects", in document order; nothing when the file is
// refused (the reason in *error). A skipped entry adds one line to *warnings when given.
std::optional<std::vector<ModelPackEntry>> read_model_pack_index(std::string_view text, std::string* error,
                                                                 std::vector<std::string>* warnings);

}  // namespace voidhaul::render
