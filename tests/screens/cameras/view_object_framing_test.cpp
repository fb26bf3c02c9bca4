#include "screens/cameras/view_object_framing.h"

#include <gtest/gtest.h>

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {
namespace {

class ViewObjectFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EncounterHullGpu hull;
        hull.view_object_size = {64, 40};
        hull.view_object_centre = {12.0f, 30.0f};
        ships_.hull_gpu = {EncounterHullGpu{}, hull};
        SpaceBodyPicture planet;
        planet.present = true;
        planet.size = {99.9f, 80.2f};
        planet.centre = {1.0f, 2.0f};
        bodies_.bodies = {planet, SpaceBodyPicture{}};
        GpuDrawItem small, wide;
        small.width = 10.7f;
        small.height = 30.0f;
        wide.width = 25.0f;
        wide.height = 4.0f;
        pictures_ = {{small, wide}, {}};
    }
    std::optional<ViewObjectFraming> frame(const sim::GameObject& o) const {
        return view_object_framing(o, ships_, bodies_, pictures_);
    }

    EncounterShipAssets ships_;
    SystemSpaceBodies bodies_;
    std::vector<std::vector<GpuDrawItem>> pictures_;
};

TEST_F(ViewObjectFramingTest, ShipsBodiesAndPods) {
    sim::NpcShip ship;
    const struct {
        std::int32_t hull;
        std::optional<ViewObjectFraming> want;
    } kShips[] = {{1, ViewObjectFraming{64, 40, {12.0f, 30.0f}}}, {0, std::nullopt}, {2, std::nullopt},
                  {-1, std::nullopt}};
    for (const auto& c : kShips) {
        SCOPED_TRACE(c.hull);
        ship.hull_index = c.hull;
        EXPECT_EQ(frame(ship), c.want);
    }

    sim::NavigableBody body;
    body.body_index = 0;
    EXPECT_EQ(frame(body), (ViewObjectFraming{99, 80, {1.0f, 2.0f}}));
    body.body_index = 1;  // no picture
    EXPECT_EQ(frame(body), std::nullopt);
    body.body_index = 5;
    EXPECT_EQ(frame(body), std::nullopt);

    sim::EjectedPilot pod;
    pod.appearance_index = 0;
    pod.view_object_centre = {3.0f, 4.0f};
    EXPECT_EQ(frame(pod), (ViewObjectFraming{25, 30, {3.0f, 4.0f}}));  // the largest of each
    pod.appearance_index = 1;  // an empty list
    EXPECT_EQ(frame(pod), std::nullopt);
    pod.appearance_index = 7;
    EXPECT_EQ(frame(pod), std::nullopt);

    EXPECT_EQ(frame(sim::GameObject{}), std::nullopt);
}

}  // namespace
}  // namespace voidhaul::screens
