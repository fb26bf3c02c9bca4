#pragma once

#include <utility>

// A ships mod's silhouette on the MFD pages: stock points moved onto a picture of its own.
namespace voidhaul::mfd_target_silhouette {

// Per axis the point times the new half size over the stock half size (1 when the stock half
// size is not positive), rounded half to even and clamped to -100 ... 100.
std::pair<int, int> scaled_stock_point(int x, int y, int stock_half_width, int stock_half_height, int width,
                                       int height);

}  // namespace voidhaul::mfd_target_silhouette
