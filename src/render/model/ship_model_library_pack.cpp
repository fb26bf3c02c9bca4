// The library's pack lookup: models.json read once on first need, or a plain folder of
// <CLASS>.glb files whose existence is probed once per key.
#include <fcntl.h>
#include <unistd.h>


#include "platform/os/small_file.h"
#include "render/model/model_pack_index.h"
#include "render/model/ship_model.h"
#include "render/model/ship_model_library.h"

namespace voidhaul::render {

void ShipModelLibrary::read_index() {
    index_read_ = true;
    const std::string path = pack_folder_ + "models.json";
    const platform::SmallFile file =
        platform::read_small_file(path, std::size_t(library_model_limits().max_file_bytes));
    if (file.status == platform::SmallFileStatus::kTooLarge) {
        index_present_ = true;
        pack_usable_ = false;
        log(true, "ship meshes: " + path + " is larger than the " + megabytes(library_model_limits().max_file_bytes) +
                      " file limit; no ship models are used");
        return;
    }
    if (file.status != platform::SmallFileStatus::kRead) {
        log(false, "ship meshes: no models.json in " + pack_folder_ + "; a ship class's model is <CLASS>.glb there");
        return;
    }
    index_present_ = true;
    std::string error;
    std::vector<std::string> warnings;
    const std::optional<std::vector<ModelPackEntry>> rows = read_model_pack_index(file.text, &error, &warnings);
    for (const std::string& warning : warnings) log(true, "ship meshes: " + path + ": " + warning);
    if (!rows) {
        pack_usable_ = false;
        log(true, "ship meshes: " + path + " " + error + "; no ship models are used");
        return;
    }
    std::string names;
    for (const ModelPackEntry& row : *rows) {
        index_[row.name] = row.file;
        if (!names.empty()) names += ' ';
        names += row.name;
    }
    log(false, "ship meshes: model pack " + pack_folder_ + ": " + std::to_string(index_.size()) + " models (" + names +
                   ")");
}

bool ShipModelLibrary::pack_has(const std::string& key) {
    if (key.empty()) return false;
    if (!index_read_) read_index();
    if (!pack_usable_) return false;
    if (index_present_) return index_.count(key) != 0;
    if (key.find_first_of("/\\:") != std::string::npos) return false;
    if (const auto known = exists_.find(key); known != exists_.end()) return known->second;
    // Only opened, never read; O_NONBLOCK so a FIFO of that name cannot stall the frame.
    const int fd = ::open((pack_folder_ + key + ".glb").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) ::close(fd);
    exists_.emplace(key, fd >= 0);
    return fd >= 0;
}

std::string ShipModelLibrary::path_of(const std::string& key) const {
    if (!key.empty() && key[0] == '\x01') return key.substr(1);
    if (const auto found = index_.find(key); found != index_.end()) return pack_folder_ + found->second;
    return pack_folder_ + key + ".glb";
}

}  // namespace voidhaul::render
