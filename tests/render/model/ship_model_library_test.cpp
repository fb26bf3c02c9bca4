#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "fixtures/glb_builder.h"
#include "render/model/ship_model_gpu.h"
#include "render/model/ship_model_library.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

using render::ShipModelLibrary;
using State = ShipModelLibrary::State;

fixtures::Bytes cube_model(int lods = 1) {
    fixtures::GlbBuilder b;
    const int cube = fixtures::add_cube(b);
    const int tri = fixtures::add_triangle(b);
    b.node({{"mesh", cube}});
    b.node({{"mesh", tri}});
    b.scene({0});
    if (lods > 1) b.scene({1}, "LOD1");
    return b.build();
}

fixtures::Bytes textured_model() {
    for (auto& c : fixtures::good_glb_cases())
        if (c.name == "textured cube") return c.bytes;
    return {};
}

// The library's callbacks, all fake: uploads make plain records that count their bytes, tasks
// wait in a queue until the test runs them (on this thread or another).
struct Harness {
    test::TempDir dir;
    std::vector<std::pair<bool, std::string>> lines;
    std::vector<std::function<void()>> posted;
    bool refuse_posts = false;
    std::uint64_t model_bytes = 1000;
    std::string upload_error;  // non-empty: uploads fail with it
    int uploads = 0;
    std::vector<const ShipModelLibrary::MipChains*> seen_chains;
    std::vector<std::size_t> chain_levels;
    std::vector<std::size_t> image_bytes_at_upload;
    std::map<render::ShipModelGpu*, bool> alive;

    std::unique_ptr<ShipModelLibrary> make(std::uint64_t budget = 1u << 30) {
        return std::make_unique<ShipModelLibrary>(
            dir.dir() + "pack",
            [this](const render::ShipModel& m, const ShipModelLibrary::MipChains& chains, std::uint64_t* bytes,
                   std::string* error) -> render::ShipModelGpu* {
                ++uploads;
                for (const auto& c : chains) chain_levels.push_back(c.size());
                for (const auto& img : m.images) image_bytes_at_upload.push_back(img.rgba.size());
                if (!upload_error.empty()) {
                    *error = upload_error;
                    return nullptr;
                }
                *bytes = model_bytes;
                auto* g = new render::ShipModelGpu();
                g->radius = m.bounds.radius;
                alive[g] = true;
                return g;
            },
            [this](render::ShipModelGpu* g) {
                EXPECT_TRUE(alive[g]);
                alive[g] = false;
                delete g;
            },
            [this](std::function<void()> task) {
                if (refuse_posts) return false;
                posted.push_back(std::move(task));
                return true;
            },
            [this](bool warning, const std::string& line) { lines.emplace_back(warning, line); }, budget);
    }

    void write(const std::string& relative, const fixtures::Bytes& bytes) { dir.write("pack/" + relative, bytes); }
    // A frame start that starts the queued load, the load, and the frame start that takes it.
    void load(ShipModelLibrary& lib) {
        lib.begin_frame();
        run_posted();
        lib.begin_frame();
    }
    void run_posted() {
        std::vector<std::function<void()>> tasks = std::move(posted);
        posted.clear();
        for (auto& t : tasks) t();
    }
    bool logged(bool warning, const std::string& line) const {
        for (const auto& l : lines)
            if (l.first == warning && l.second == line) return true;
        return false;
    }
    int live_models() const {
        int n = 0;
        for (const auto& [g, on] : alive) n += on ? 1 : 0;
        return n;
    }
};

TEST(ShipModelLibrary, ARequestLoadsInTheBackgroundAndUploadsAtAFrameStart) {
    Harness h;
    h.write("RUVER.glb", cube_model(2));
    auto lib = h.make();
    EXPECT_EQ(lib->model("RUVER"), nullptr);  // frame 1: queued
    EXPECT_EQ(lib->state_of("RUVER"), State::Queued);
    EXPECT_TRUE(lib->loading());
    EXPECT_TRUE(h.posted.empty());
    lib->begin_frame();  // starts the load
    ASSERT_EQ(h.posted.size(), 1u);
    EXPECT_EQ(lib->state_of("RUVER"), State::Loading);
    EXPECT_EQ(lib->model("RUVER"), nullptr);
    lib->begin_frame();  // not finished yet: nothing taken
    EXPECT_EQ(h.uploads, 0);
    h.run_posted();
    lib->begin_frame();
    EXPECT_EQ(h.uploads, 1);
    EXPECT_FALSE(lib->loading());
    render::ShipModelGpu* g = lib->model("RUVER");
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->radius, std::sqrt(0.75f));
    EXPECT_EQ(lib->resident_count(), 1u);
    EXPECT_EQ(lib->resident_bytes(), 1000u);
    const std::string path = h.dir.dir() + "pack/RUVER.glb";
    EXPECT_TRUE(h.logged(false, "ship meshes: model RUVER loaded from " + path +
                                    ": 2 LODs (12/1 triangles), 0 textures, 0.0 MB on the GPU"));
    EXPECT_TRUE(h.logged(false, "ship meshes: no models.json in " + h.dir.dir() +
                                    "pack/; a ship class's model is <CLASS>.glb there"));
    lib.reset();
    EXPECT_EQ(h.live_models(), 0);
}

TEST(ShipModelLibrary, MipChainsAreBuiltBeforeTheUploadAndThePixelsHeldOnce) {
    Harness h;
    h.write("TEX.glb", textured_model());
    auto lib = h.make();
    lib->model("TEX");
    h.load(*lib);
    ASSERT_EQ(h.chain_levels, (std::vector<std::size_t>{4}));  // 8 x 4 down to 1 x 1
    EXPECT_EQ(h.image_bytes_at_upload, (std::vector<std::size_t>{0}));
    EXPECT_NE(lib->model("TEX"), nullptr);
}

TEST(ShipModelLibrary, TwoRequestsBeforeTheLoadQueueItOnce) {
    Harness h;
    h.write("A.glb", cube_model());
    auto lib = h.make();
    lib->model("A");
    lib->model("A");
    lib->begin_frame();
    EXPECT_EQ(h.posted.size(), 1u);
    h.run_posted();
    lib->begin_frame();
    EXPECT_EQ(h.posted.size(), 0u);
    EXPECT_EQ(h.uploads, 1);
}

TEST(ShipModelLibrary, OneLoadAtATimeOneUploadAFrame) {
    Harness h;
    for (const char* k : {"A", "B", "C"}) h.write(std::string(k) + ".glb", cube_model());
    auto lib = h.make();
    for (const char* k : {"A", "B", "C"}) lib->model(k);
    lib->begin_frame();
    EXPECT_EQ(h.posted.size(), 1u);
    lib->begin_frame();
    EXPECT_EQ(h.posted.size(), 1u);  // still the first in flight
    h.run_posted();
    lib->begin_frame();  // takes A, starts B
    EXPECT_EQ(h.uploads, 1);
    EXPECT_EQ(h.posted.size(), 1u);
    h.run_posted();
    h.load(*lib);
    EXPECT_EQ(h.uploads, 3);
    EXPECT_EQ(lib->resident_count(), 3u);
}

TEST(ShipModelLibrary, RefusedPostsRunInlineAndLandAtTheNextFrame) {
    Harness h;
    h.refuse_posts = true;
    h.write("A.glb", cube_model());
    auto lib = h.make();
    lib->model("A");
    lib->begin_frame();
    EXPECT_EQ(h.uploads, 0);
    EXPECT_EQ(lib->model("A"), nullptr);
    lib->begin_frame();
    EXPECT_EQ(h.uploads, 1);
    EXPECT_NE(lib->model("A"), nullptr);
}

TEST(ShipModelLibrary, Budget) {
    Harness h;
    for (const char* k : {"A", "B"}) h.write(std::string(k) + ".glb", cube_model());
    h.model_bytes = 600;
    auto lib = h.make(1000);
    const auto load = [&](const char* key) {
        lib->model(key);
        lib->begin_frame();
        h.run_posted();
        lib->begin_frame();
    };
    load("A");
    // A model asked for every frame is never evicted, even alone over the budget.
    h.model_bytes = 1200;
    auto big = h.make(1000);
    big->model("A");
    h.load(*big);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(big->model("A"), nullptr);
        big->begin_frame();
    }
    EXPECT_EQ(big->resident_count(), 1u);
    // Unused for a frame it goes; the line names the budget.
    big->begin_frame();
    EXPECT_EQ(big->resident_count(), 0u);
    EXPECT_EQ(big->state_of("A"), State::Evicted);
    EXPECT_TRUE(h.logged(false, "ship meshes: model A dropped (the model memory budget of 0.0 MB is full); it loads "
                                "again when a ship needs it"));

    // Exactly the budget: nothing goes.
    h.model_bytes = 400;
    load("B");
    EXPECT_EQ(lib->resident_bytes(), 1000u);
    lib->begin_frame();
    lib->begin_frame();
    EXPECT_EQ(lib->resident_count(), 2u);
}

TEST(ShipModelLibrary, AnEvictedModelLoadsAgainWhenAsked) {
    Harness h;
    h.write("A.glb", cube_model());
    h.write("B.glb", cube_model());
    h.model_bytes = 700;
    auto lib = h.make(1000);
    lib->model("A");
    h.load(*lib);  // A resident
    lib->model("B");
    h.load(*lib);  // B resident and used in this frame; A, the older, goes
    EXPECT_EQ(lib->state_of("A"), State::Evicted);
    EXPECT_EQ(lib->state_of("B"), State::Resident);
    EXPECT_EQ(lib->model("A"), nullptr);
    EXPECT_EQ(lib->state_of("A"), State::Queued);
    h.load(*lib);
    EXPECT_NE(lib->model("A"), nullptr);
    EXPECT_EQ(h.uploads, 3);
    int loaded_lines = 0;
    for (const auto& l : h.lines) loaded_lines += l.second.starts_with("ship meshes: model A loaded") ? 1 : 0;
    EXPECT_EQ(loaded_lines, 2);
    lib.reset();
    EXPECT_EQ(h.live_models(), 0);
}

TEST(ShipModelLibrary, FailedLoadsStayUnavailable) {
    Harness h;
    h.write("BAD.glb", fixtures::Bytes{1, 2, 3});
    h.write("GOOD.glb", cube_model());
    auto lib = h.make();
    const std::string pack = h.dir.dir() + "pack/";
    // Not in the pack: unavailable at once, never loaded.
    EXPECT_EQ(lib->model("NONE"), nullptr);
    EXPECT_EQ(lib->state_of("NONE"), State::Unavailable);
    lib->model("BAD");
    h.load(*lib);
    EXPECT_EQ(lib->state_of("BAD"), State::Unavailable);
    EXPECT_TRUE(h.logged(true, "ship meshes: model BAD (" + pack + "BAD.glb): not a .glb: shorter than its header; "
                               "its ships stay sprites"));
    // A mod's file that is missing.
    h.dir.write("mod/readme.txt", "x");
    lib->model_file("missing.glb", h.dir.dir() + "mod");
    h.load(*lib);
    EXPECT_TRUE(h.logged(true, "ship meshes: model of a ships mod (" + h.dir.dir() +
                                   "mod/missing.glb): the file cannot be read; its ships stay sprites"));
    // A failed upload.
    h.upload_error = "a buffer or texture could not be created (no memory)";
    lib->model("GOOD");
    h.load(*lib);
    EXPECT_EQ(lib->state_of("GOOD"), State::Unavailable);
    EXPECT_TRUE(h.logged(true, "ship meshes: model GOOD (" + pack + "GOOD.glb) could not be uploaded: a buffer or "
                               "texture could not be created (no memory); its ships stay sprites"));
    EXPECT_EQ(lib->model("GOOD"), nullptr);
    EXPECT_TRUE(h.posted.empty());
}

// A ships mod's model file is opened only inside the mod's folder.
TEST(ShipModelLibrary, ModFilesStayInTheirFolder) {
    Harness h;
    h.dir.write("mod/ship.glb", cube_model());
    h.dir.write("outside.glb", cube_model());
    std::filesystem::create_symlink(h.dir.path() / "outside.glb", h.dir.path() / "mod/link.glb");
    const std::string mod = h.dir.dir() + "mod";
    auto lib = h.make();
    const std::string absolute = h.dir.dir() + "outside.glb";
    EXPECT_EQ(lib->model_file(absolute, mod), nullptr);
    EXPECT_EQ(lib->model_file("../outside.glb", mod), nullptr);
    EXPECT_EQ(lib->model_file("ship.glb", ""), nullptr);
    EXPECT_TRUE(h.logged(true, "ship meshes: model of a ships mod (" + mod + "/" + absolute +
                                   "): the path is an absolute path; its ships stay sprites"));
    EXPECT_TRUE(h.logged(true, "ship meshes: model of a ships mod (" + mod +
                                   "/../outside.glb): the path climbs out of the mod's folder ('..'); its ships stay "
                                   "sprites"));
    EXPECT_TRUE(h.logged(true, "ship meshes: model of a ships mod (ship.glb): the path has no mod folder; its ships "
                               "stay sprites"));
    lib->begin_frame();
    EXPECT_TRUE(h.posted.empty());  // nothing of these is ever opened

    lib->model_file("link.glb", mod);
    h.load(*lib);
    EXPECT_TRUE(h.logged(true, "ship meshes: model of a ships mod (" + mod +
                                   "/link.glb): the path leads outside the mod's folder; its ships stay sprites"));
    EXPECT_EQ(h.uploads, 0);

    lib->model_file("ship.glb", mod);
    h.load(*lib);
    EXPECT_NE(lib->model_file("ship.glb", mod), nullptr);
    EXPECT_TRUE(h.logged(false, "ship meshes: model of a ships mod loaded from " + mod +
                                    "/ship.glb: 1 LODs (12 triangles), 0 textures, 0.0 MB on the GPU"));
    EXPECT_EQ(lib->model_file(absolute, mod), nullptr);
    int refusals = 0;
    for (const auto& l : h.lines) refusals += l.second.find("is an absolute path") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refusals, 1);
}

// The file's size is checked before anything is read: 128 MiB and one byte are refused.
TEST(ShipModelLibrary, FilesOverTheSizeLimitAreRefusedUnread) {
    Harness h;
    h.write("HUGE.glb", cube_model());
    const std::string path = h.dir.dir() + "pack/HUGE.glb";
    ASSERT_EQ(::truncate(path.c_str(), 134217729), 0);  // sparse: costs no disk
    auto lib = h.make();
    lib->model("HUGE");
    h.load(*lib);
    EXPECT_TRUE(h.logged(true, "ship meshes: model HUGE (" + path +
                                   "): the file is larger than the model size limit; its ships stay sprites"));
}

TEST(ShipModelLibrary, RequestsPreferThePackThenTheModFileThenTheFallback) {
    Harness h;
    h.write("VARIANT.glb", cube_model());
    h.write("HULL.glb", cube_model(2));
    h.dir.write("mod/own.glb", cube_model());
    const std::string mod = h.dir.dir() + "mod";
    auto lib = h.make();
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            lib->begin_frame();
            h.run_posted();
        }
    };
    render::ShipModelRequest pack_first{"VARIANT", "own.glb", "HULL", mod};
    lib->model_for(pack_first);
    settle();
    EXPECT_EQ(lib->model_for(pack_first), lib->model("VARIANT"));
    render::ShipModelRequest mod_file{"NOPE", "own.glb", "HULL", mod};
    lib->model_for(mod_file);
    settle();
    EXPECT_NE(lib->model_for(mod_file), nullptr);
    EXPECT_EQ(lib->model_for(mod_file), lib->model_file("own.glb", mod));
    render::ShipModelRequest fallback{"NOPE", "", "HULL", ""};
    lib->model_for(fallback);
    settle();
    EXPECT_EQ(lib->model_for(fallback), lib->model("HULL"));
    EXPECT_NE(lib->model("HULL"), nullptr);
    EXPECT_EQ(lib->model_for({}), nullptr);
}

TEST(ShipModelLibrary, LevelOfDetailMemory) {
    Harness h;
    auto lib = h.make();
    // Created before the first frame start: level 0 counts as the previous level.
    EXPECT_EQ(lib->choose_lod(7, 43, 3), 0);
    lib->begin_frame();
    EXPECT_EQ(lib->choose_lod(7, 43, 3), 0);  // remembered 0 last frame: 43 is over 40
    EXPECT_EQ(lib->choose_lod(8, 30, 3), 1);
    lib->begin_frame();
    EXPECT_EQ(lib->choose_lod(8, 43, 3), 1);  // from 1, LOD0 needs 46
    lib->begin_frame();
    lib->begin_frame();
    EXPECT_EQ(lib->choose_lod(8, 43, 3), 0);  // two frames without a choice: no previous level
    lib->begin_frame();
    EXPECT_EQ(lib->choose_lod(9, 15, 3), 1);
    lib->begin_frame();
    EXPECT_EQ(lib->choose_lod(9, 13, 3), 2);
    lib->begin_frame();
    EXPECT_EQ(lib->choose_lod(9, 15, 3), 2);  // from 2, LOD2 holds below 16.1
}

TEST(ShipModelLibrary, Megabytes) {
    EXPECT_EQ(render::megabytes(1572864), "1.5 MB");
    EXPECT_EQ(render::megabytes(268435456), "256.0 MB");
    EXPECT_EQ(render::megabytes(0), "0.0 MB");
}

// Destroying the library while its load runs returns at once; the task finishes on its own
// and its results are thrown away. Run under ThreadSanitizer as well.
TEST(ShipModelLibrary, DestroyedDuringALoad) {
    Harness h;
    h.write("A.glb", textured_model());
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    std::atomic<bool> finished{false};
    std::thread worker;
    {
        auto lib = std::make_unique<ShipModelLibrary>(
            h.dir.dir() + "pack", nullptr, nullptr,
            [&](std::function<void()> task) {
                worker = std::thread([&, task = std::move(task)] {
                    std::unique_lock<std::mutex> lock(m);
                    cv.wait(lock, [&] { return go; });
                    lock.unlock();
                    task();
                    finished = true;
                });
                return true;
            },
            nullptr, 1000);
        lib->model("A");
        lib->begin_frame();
        ASSERT_TRUE(worker.joinable());
        lib.reset();  // the task has not even started
    }
    {
        std::lock_guard<std::mutex> lock(m);
        go = true;
    }
    cv.notify_all();
    worker.join();
    EXPECT_TRUE(finished);
}

TEST(ShipModelLibrary, ConcurrentLoadsOnRealThreads) {
    Harness h;
    for (int i = 0; i < 6; ++i) h.write("M" + std::to_string(i) + ".glb", i % 2 ? textured_model() : cube_model(2));
    std::vector<std::thread> threads;
    auto lib = std::make_unique<ShipModelLibrary>(
        h.dir.dir() + "pack",
        [&](const render::ShipModel&, const ShipModelLibrary::MipChains&, std::uint64_t* bytes, std::string*) {
            *bytes = 10;
            return new render::ShipModelGpu();
        },
        [](render::ShipModelGpu* g) { delete g; },
        [&](std::function<void()> task) {
            threads.emplace_back(std::move(task));
            return true;
        },
        [](bool, const std::string&) {}, 1000);
    for (int frame = 0; frame < 400 && lib->resident_count() < 6; ++frame) {
        for (int i = 0; i < 6; ++i) lib->model("M" + std::to_string(i));
        lib->begin_frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(lib->resident_count(), 6u);
    // One more request starts a load that the library's end then cancels.
    h.write("LATE.glb", textured_model());
    lib->model("LATE");
    lib->begin_frame();
    lib.reset();
    for (auto& t : threads) t.join();
}

}  // namespace
}  // namespace voidhaul
