#include "game/mod_records/af2_face.h"

#include <gtest/gtest.h>

#include "game/mod_records/mod_comm_media.h"

namespace voidhaul::game {
namespace {

TEST(Af2Face, StartsAndStepsInWholeTicks) {
    EXPECT_EQ(af2_face_start(3), (Af2FaceState{1, 0.0f}));
    EXPECT_EQ(af2_face_start(0), (Af2FaceState{0, 0.0f}));
    std::vector<std::int32_t> asked;
    std::vector<std::int32_t> answers{2, 5, 3};
    Af2FaceState state = af2_face_start(3);
    af2_face_step(state, 0.1f, 3, [&](std::int32_t n) { asked.push_back(n); return 1; });
    EXPECT_TRUE(asked.empty());
    std::size_t next = 0;
    af2_face_step(state, 0.41f, 3, [&](std::int32_t n) {
        asked.push_back(n);
        return answers[next++];
    });
    EXPECT_EQ(asked, (std::vector<std::int32_t>{6, 6, 6}));
    EXPECT_EQ(state.frame, 3);  // 5 is beyond the talk pictures: held
    Af2FaceState none = af2_face_start(0);
    af2_face_step(none, 1.0f, 0, [&](std::int32_t) { ADD_FAILURE(); return 1; });
    EXPECT_EQ(none.frame, 0);
    EXPECT_GT(none.clock, 0.9f);
}

TEST(ModCommMedia, FaceToShowAndOverlayCount) {
    ModCommMedia media;
    media.declared_faces[1000] = {42, 3};
    EXPECT_EQ(media.face_to_show(7), 7);
    EXPECT_EQ(media.face_to_show(-1), -1);
    EXPECT_EQ(media.face_to_show(1001), -1);
    EXPECT_EQ(media.face_to_show(1000), 42);  // still loading
    media.faces[1000] = std::vector<shp::Image>(4);
    EXPECT_EQ(media.face_to_show(1000), 1000);
    EXPECT_EQ(media.overlay_count(1000), 3);
    EXPECT_EQ(media.overlay_count(1001), 0);
}

}  // namespace
}  // namespace voidhaul::game
