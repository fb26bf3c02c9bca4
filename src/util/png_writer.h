#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/palette_color.h"

// In-memory PNG encoder: 8 bits a sample, no interlacing, filter 0 on every row, one IDAT
// chunk deflated at level 9, so equal inputs give byte-for-byte equal files.
namespace voidhaul::png_writer {

// Colour type 6. rgba: width x height pixels of red, green, blue, alpha, top row first.
// Empty when a size is not positive, the byte count does not match or compression fails.
std::vector<std::uint8_t> png_rgba(int width, int height, const std::vector<std::uint8_t>& rgba);

// Colour type 3. indices: one byte a pixel into palette (1 to 256 entries); alpha gives the
// alpha of the first palette entries (tRNS, left out when empty) and the rest are opaque.
// Empty when any size or index is out of range or compression fails.
std::vector<std::uint8_t> png_indexed(int width, int height, const std::vector<std::uint8_t>& indices,
                                      const std::vector<pal::Color>& palette,
                                      const std::vector<std::uint8_t>& alpha);

// The encoder's steps, for the two entry points above.

// Each row prefixed with its filter type byte 0 (None).
std::vector<std::uint8_t> filtered_rows(std::size_t row_count, std::size_t row_bytes, const std::uint8_t* pixels);

// Signature, IHDR, PLTE and tRNS when not empty, IDAT, IEND. Empty when compression fails.
std::vector<std::uint8_t> assemble(int width, int height, std::uint8_t colour_type,
                                   const std::vector<std::uint8_t>& palette_bytes,
                                   const std::vector<std::uint8_t>& alpha,
                                   const std::vector<std::uint8_t>& filtered);

// Length (big-endian), type, data, CRC-32 of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size);

}  // namespace voidhaul::png_writer
