#include <gtest/gtest.h>

#include "sim/flight_maths_golden.h"
#include "sim/flight_maths_golden_value.h"

namespace voidhaul::sim {
namespace {

TEST(FlightMathsGolden, TurningAimingAndCoolingKeepTheirBits) {
    EXPECT_EQ(testing::flight_maths_golden_text(), testing::kFlightMathsGolden);
}

}  // namespace
}  // namespace voidhaul::sim
