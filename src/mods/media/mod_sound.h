#pragma once

#include "formats/assets/voc.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Mod sounds: WAV files (any format libsndfile reads from memory) and Creative VOC files,
// brought to the game's 8-bit unsigned mono samples. Client side only.
namespace voidhaul::mod_media {

// A decoded sound holds at most this many samples (about six minutes at 22 kHz).
inline constexpr std::uint64_t kMaxSoundSamples = 8388608;

// VOC by its signature, anything else through libsndfile; several channels are averaged.
// Nothing, with the reason in *error, when the bytes hold no sound or too long a one.
std::optional<voc::Sample> decode_sound(std::span<const std::uint8_t> bytes, std::string* error);

// The whole file (at most kMaxMediaFileBytes) decoded with decode_sound; the sample is named
// after the path.
std::optional<voc::Sample> load_sound_file(const std::string& path, std::string* error);

// Each value v becomes 128 + (v - 128) / 2, halved toward zero; rate and name kept.
voc::Sample half_volume(const voc::Sample& sample);

}  // namespace voidhaul::mod_media
