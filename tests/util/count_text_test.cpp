#include "util/count_text.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

TEST(CountText, SingularOnlyForOne) {
    EXPECT_EQ(count_text(1, "missile", "missiles"), "1 missile");
    EXPECT_EQ(count_text(0, "missile", "missiles"), "0 missiles");
    EXPECT_EQ(count_text(24, "torpedo", "torpedoes"), "24 torpedoes");
    EXPECT_EQ(count_text(static_cast<std::size_t>(-1), "x", "xs"), "18446744073709551615 xs");
}

}  // namespace
}  // namespace voidhaul
