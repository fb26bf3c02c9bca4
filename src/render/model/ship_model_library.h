#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/model/model_request.h"
#include "render/model/ship_model.h"

// The ship models the mesh pass draws instead of sprites: models of the model pack folder found
// by class key, and model files that ships mods name. A request never blocks: until a model is
// on the GPU it answers null and the model is decoded in the background, one at a time; finished
// models are uploaded at the start of a frame, at most one a frame, and the least recently drawn
// ones are dropped when GPU memory runs over the budget. Main thread only; the load task
// touches nothing of the library, so the library may go while a load runs.
namespace voidhaul::render {

struct ShipModelGpu;

class ShipModelLibrary {
public:
    using MipChains = std::vector<std::vector<ModelImage>>;
    // Returns the uploaded model or null, with the GPU bytes it takes or the error text.
    using UploadFn = std::function<ShipModelGpu*(const ShipModel&, const MipChains&, std::uint64_t*, std::string*)>;
    using ReleaseFn = std::function<void(ShipModelGpu*)>;
    // True when the task was queued to run on another thread.
    using PostFn = std::function<bool(std::function<void()>)>;
    using LogFn = std::function<void(bool warning, const std::string& line)>;

    enum class State { Queued, Loading, Resident, Unavailable, Evicted };

    ShipModelLibrary(std::string pack_folder, UploadFn upload, ReleaseFn release, PostFn post, LogFn log,
                     std::uint64_t budget_bytes);
    // Releases every resident model; a load in flight is cancelled, not waited for.
    ~ShipModelLibrary();
    ShipModelLibrary(const ShipModelLibrary&) = delete;
    ShipModelLibrary& operator=(const ShipModelLibrary&) = delete;

    // The resident model of a class key, or null (the key is queued when it has to load).
    ShipModelGpu* model(const std::string& key);
    // The same for a ships mod's model file, a path relative to the mod's folder. A path that
    // is absolute, climbs out with "..", or is empty makes the model unavailable at once.
    ShipModelGpu* model_file(const std::string& path, const std::string& mod_folder);
    // The pack's model of first_key, else the mod's model file, else the pack's fallback_key.
    ShipModelGpu* model_for(const ShipModelRequest& request);

    // Once a frame before the frame's requests: takes a finished load (uploading it), starts
    // the next one, evicts over the budget and forgets stale detail-level memories.
    void begin_frame();
    std::int32_t choose_lod(std::uint64_t object_key, float projected_size, std::int32_t lod_count);

    std::uint32_t resident_count() const;
    std::uint64_t resident_bytes() const;
    bool loading() const;

    // Pack lookup.
    bool pack_has(const std::string& key);
    std::string path_of(const std::string& key) const;
    const std::string& pack_folder() const { return pack_folder_; }

    // For tests: the state of a key's entry, if it has one.
    std::optional<State> state_of(const std::string& key) const;
    std::uint64_t frame() const { return frame_; }

    struct Job;

private:
    struct Entry {
        State state = State::Queued;
        ShipModelGpu* gpu = nullptr;
        std::uint64_t bytes = 0;
        std::uint64_t last_used = 0;
        // A ships mod's file: its folder and its path inside it.
        std::string mod_folder;
        std::string mod_file;
    };
    struct LodMemory {
        std::int32_t lod = 0;
        std::uint64_t frame = 0;
    };

    void read_index();
    ShipModelGpu* answer(Entry& entry, const std::string& key);
    void start_next();
    void finish(const std::string& key, Job& job);
    std::string label_of(const std::string& key) const;
    void log(bool warning, const std::string& line) const;

    std::string pack_folder_;
    UploadFn upload_;
    ReleaseFn release_;
    PostFn post_;
    LogFn log_;
    std::uint64_t budget_ = 0;

    bool index_read_ = false;
    bool index_present_ = false;
    bool pack_usable_ = true;
    std::unordered_map<std::string, std::string> index_;
    std::unordered_map<std::string, bool> exists_;

    std::unordered_map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    std::string job_key_;
    std::shared_ptr<Job> job_;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::uint64_t, LodMemory> lod_memories_;
};

// "1.5 MB": bytes / 1,048,576 with one decimal.
std::string megabytes(std::uint64_t bytes);

}  // namespace voidhaul::render
