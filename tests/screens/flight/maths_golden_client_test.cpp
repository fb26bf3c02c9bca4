#include <gtest/gtest.h>

#include "sim/flight_maths_golden.h"
#include "sim/flight_maths_golden_value.h"

// The same golden run in the client's link set.
namespace voidhaul::screens {
namespace {

TEST(FlightMathsGoldenClient, TurningAimingAndCoolingKeepTheirBits) {
    EXPECT_EQ(sim::testing::flight_maths_golden_text(), sim::testing::kFlightMathsGolden);
}

}  // namespace
}  // namespace voidhaul::screens
