#include "render/model/ship_model_library.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "mods/mod_paths.h"
#include "platform/os/small_file.h"
#include "render/model/model_mips.h"
#include "render/model/ship_model_reader.h"

namespace voidhaul::render {

namespace {

constexpr char kFileKeyMark = '\x01';

// Where one load reads from: a pack file, or a ships mod's file that must stay in its folder.
struct LoadTarget {
    std::string path;
    std::string mod_folder;
    std::string mod_file;
    bool mod = false;
};

}  // namespace

// Shared by the library and its load task; the last holder frees it.
struct ShipModelLibrary::Job {
    std::mutex mutex;
    bool done = false;
    bool cancelled = false;
    std::optional<ShipModel> model;
    MipChains chains;
    std::string error;
};

namespace {

// On a work-pool thread (or inline): touches only its job and its own copies.
void run_load(const std::shared_ptr<ShipModelLibrary::Job>& job, const LoadTarget& target) {
    std::optional<ShipModel> model;
    ShipModelLibrary::MipChains chains;
    std::string error;
    try {
        std::string path = target.path;
        bool readable = true;
        if (target.mod) {
            std::string why;
            const std::optional<std::string> confined = mod_paths::confine(target.mod_folder, target.mod_file, &why);
            if (confined) {
                path = *confined;
            } else {
                error = "the path " + why;
                readable = false;
            }
        }
        const ModelLimits limits = library_model_limits();
        if (readable) {
            // The size is checked before anything is read.
            const platform::SmallFile file = platform::read_small_file(path, std::size_t(limits.max_file_bytes));
            if (file.status == platform::SmallFileStatus::kTooLarge) {
                error = "the file is larger than the model size limit";
            } else if (file.status != platform::SmallFileStatus::kRead) {
                error = "the file cannot be read";
            } else {
                model = read_ship_model(
                    std::span(reinterpret_cast<const std::uint8_t*>(file.text.data()), file.text.size()), &error,
                    limits);
            }
        }
        if (model) {
            for (ModelImage& image : model->images) {
                chains.push_back(build_mip_chain(image));
                // The chain holds the pixels from here on.
                std::vector<std::uint8_t>().swap(image.rgba);
            }
        }
    } catch (const std::exception& e) {
        model.reset();
        chains.clear();
        error = std::string("the load failed: ") + e.what();
    }
    std::lock_guard<std::mutex> lock(job->mutex);
    if (job->cancelled) return;
    try {
        job->model = std::move(model);
        job->chains = std::move(chains);
        job->error = std::move(error);
    } catch (const std::exception& e) {
        job->model.reset();
        job->chains.clear();
        job->error = std::string("the load failed: ") + e.what();
    }
    job->done = true;
}

}  // namespace

std::string megabytes(std::uint64_t bytes) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / 1048576.0);
    return text;
}

ShipModelLibrary::ShipModelLibrary(std::string pack_folder, UploadFn upload, ReleaseFn release, PostFn post, LogFn log,
                                   std::uint64_t budget_bytes)
    : pack_folder_(std::move(pack_folder)),
      upload_(std::move(upload)),
      release_(std::move(release)),
      post_(std::move(post)),
      log_(std::move(log)),
      budget_(budget_bytes) {
    if (!pack_folder_.empty() && pack_folder_.back() != '/' && pack_folder_.back() != '\\') pack_folder_ += '/';
}

ShipModelLibrary::~ShipModelLibrary() {
    if (job_) {
        std::lock_guard<std::mutex> lock(job_->mutex);
        job_->cancelled = true;
        job_->model.reset();
        job_->chains.clear();
    }
    for (auto& [key, entry] : entries_)
        if (entry.gpu && release_) release_(entry.gpu);
}

void ShipModelLibrary::log(bool warning, const std::string& line) const {
    if (log_) log_(warning, line);
}

std::string ShipModelLibrary::label_of(const std::string& key) const {
    return !key.empty() && key[0] == kFileKeyMark ? "of a ships mod" : key;
}

ShipModelGpu* ShipModelLibrary::answer(Entry& entry, const std::string& key) {
    if (entry.state == State::Resident) {
        entry.last_used = frame_;
        return entry.gpu;
    }
    if (entry.state == State::Evicted) {
        entry.state = State::Queued;
        entry.gpu = nullptr;
        entry.bytes = 0;
        entry.last_used = 0;
        queue_.push_back(key);
    }
    return nullptr;
}

ShipModelGpu* ShipModelLibrary::model(const std::string& key) {
    if (key.empty()) return nullptr;
    if (const auto found = entries_.find(key); found != entries_.end()) return answer(found->second, key);
    if (!index_read_) read_index();
    Entry entry;
    if (pack_has(key)) {
        queue_.push_back(key);
    } else {
        entry.state = State::Unavailable;
    }
    entries_.emplace(key, std::move(entry));
    return nullptr;
}

ShipModelGpu* ShipModelLibrary::model_file(const std::string& path, const std::string& mod_folder) {
    if (path.empty()) return nullptr;
    const std::string key = kFileKeyMark + mod_paths::join(mod_folder, path);
    if (const auto found = entries_.find(key); found != entries_.end()) return answer(found->second, key);
    Entry entry;
    entry.mod_folder = mod_folder;
    entry.mod_file = path;
    std::string why;
    if (mod_folder.empty()) why = "has no mod folder";
    if (!why.empty() || !mod_paths::is_confined_relative(path, &why)) {
        entry.state = State::Unavailable;
        log(true, "ship meshes: model of a ships mod (" + path_of(key) + "): the path " + why +
                      "; its ships stay sprites");
    } else {
        queue_.push_back(key);
    }
    entries_.emplace(key, std::move(entry));
    return nullptr;
}

ShipModelGpu* ShipModelLibrary::model_for(const ShipModelRequest& request) {
    if (pack_has(request.first_key)) return model(request.first_key);
    if (!request.model_file.empty()) return model_file(request.model_file, request.model_folder);
    if (!request.fallback_key.empty()) return model(request.fallback_key);
    return nullptr;
}

void ShipModelLibrary::start_next() {
    if (job_) return;
    while (!queue_.empty()) {
        const std::string key = std::move(queue_.front());
        queue_.pop_front();
        const auto found = entries_.find(key);
        if (found == entries_.end() || found->second.state != State::Queued) continue;
        Entry& entry = found->second;
        LoadTarget target;
        target.path = path_of(key);
        target.mod = key[0] == kFileKeyMark;
        target.mod_folder = entry.mod_folder;
        target.mod_file = entry.mod_file;
        auto job = std::make_shared<Job>();
        entry.state = State::Loading;
        job_key_ = key;
        job_ = job;
        std::function<void()> task = [job, target] { run_load(job, target); };
        if (!post_ || !post_(task)) task();
        return;
    }
}

void ShipModelLibrary::finish(const std::string& key, Job& job) {
    Entry& entry = entries_[key];
    const std::string path = path_of(key);
    const std::string label = label_of(key);
    if (!job.model) {
        entry.state = State::Unavailable;
        log(true, "ship meshes: model " + label + " (" + path + "): " + job.error + "; its ships stay sprites");
        return;
    }
    std::uint64_t bytes = 0;
    std::string error;
    ShipModelGpu* gpu = upload_ ? upload_(*job.model, job.chains, &bytes, &error) : nullptr;
    if (!gpu) {
        entry.state = State::Unavailable;
        log(true, "ship meshes: model " + label + " (" + path + ") could not be uploaded: " + error +
                      "; its ships stay sprites");
        return;
    }
    entry.state = State::Resident;
    entry.gpu = gpu;
    entry.bytes = bytes;
    entry.last_used = frame_;
    std::string counts;
    for (const ModelLod& lod : job.model->lods) {
        if (!counts.empty()) counts += "/";
        counts += std::to_string(lod.mesh.indices.size() / 3);
    }
    log(false, "ship meshes: model " + label + " loaded from " + path + ": " + std::to_string(job.model->lods.size()) +
                   " LODs (" + counts + " triangles), " + std::to_string(job.model->images.size()) + " textures, " +
                   megabytes(bytes) + " on the GPU");
}

void ShipModelLibrary::begin_frame() {
    if (job_) {
        bool done = false;
        {
            std::lock_guard<std::mutex> lock(job_->mutex);
            done = job_->done;
        }
        if (done) {
            // Once done is seen the task writes no more: the results are read without the lock.
            std::shared_ptr<Job> job = std::move(job_);
            job_.reset();
            const std::string key = std::move(job_key_);
            job_key_.clear();
            finish(key, *job);
        }
    }
    start_next();

    // Resident models in key order, so equal ages evict in a fixed order.
    std::vector<const std::string*> keys;
    for (const auto& [key, entry] : entries_)
        if (entry.state == State::Resident) keys.push_back(&key);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::vector<ModelCacheUse> uses;
    for (const std::string* key : keys) {
        const Entry& e = entries_.at(*key);
        uses.push_back({e.bytes, e.last_used});
    }
    for (std::size_t i : models_to_evict(uses, frame_, budget_)) {
        Entry& e = entries_.at(*keys[i]);
        if (release_) release_(e.gpu);
        log(false, "ship meshes: model " + label_of(*keys[i]) + " dropped (the model memory budget of " +
                       megabytes(budget_) + " is full); it loads again when a ship needs it");
        e.state = State::Evicted;
        e.gpu = nullptr;
        e.bytes = 0;
        e.last_used = 0;
    }

    std::erase_if(lod_memories_, [this](const auto& item) { return item.second.frame + 120 < frame_; });
    ++frame_;
}

std::int32_t ShipModelLibrary::choose_lod(std::uint64_t object_key, float projected_size, std::int32_t lod_count) {
    LodMemory& memory = lod_memories_[object_key];
    const std::int32_t previous = memory.frame + 1 >= frame_ ? memory.lod : -1;
    const std::int32_t lod = choose_model_lod(projected_size, lod_count, previous);
    memory = {lod, frame_};
    return lod;
}

std::uint32_t ShipModelLibrary::resident_count() const {
    std::uint32_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.state == State::Resident ? 1 : 0;
    return n;
}

std::uint64_t ShipModelLibrary::resident_bytes() const {
    std::uint64_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.state == State::Resident ? entry.bytes : 0;
    return n;
}

bool ShipModelLibrary::loading() const { return job_ != nullptr || !queue_.empty(); }

std::optional<ShipModelLibrary::State> ShipModelLibrary::state_of(const std::string& key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second.state;
}

}  // namespace voidhaul::render
