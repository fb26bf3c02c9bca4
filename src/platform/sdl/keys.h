#pragma once

#include <cstdint>

// The key numbers our event record carries, with SDL's values (scancodes are the USB usage
// numbers, key codes the characters or scancode | 1 << 30), so the code above the SDL layer
// never includes SDL.
namespace voidhaul::platform::sdl {

namespace scancode {
inline constexpr std::int32_t kA = 4;
inline constexpr std::int32_t kB = 5;
inline constexpr std::int32_t kC = 6;
inline constexpr std::int32_t kD = 7;
inline constexpr std::int32_t kF = 9;
inline constexpr std::int32_t kI = 12;
inline constexpr std::int32_t kL = 15;
inline constexpr std::int32_t kM = 16;
inline constexpr std::int32_t kN = 17;
inline constexpr std::int32_t kO = 18;
inline constexpr std::int32_t kP = 19;
inline constexpr std::int32_t kQ = 20;
inline constexpr std::int32_t kR = 21;
inline constexpr std::int32_t kS = 22;
inline constexpr std::int32_t kT = 23;
inline constexpr std::int32_t kW = 26;
inline constexpr std::int32_t kX = 27;
inline constexpr std::int32_t kY = 28;
inline constexpr std::int32_t kReturn = 40;
inline constexpr std::int32_t kEscape = 41;
inline constexpr std::int32_t kBackspace = 42;
inline constexpr std::int32_t kTab = 43;
inline constexpr std::int32_t kSpace = 44;
inline constexpr std::int32_t kGrave = 53;  // the key left of 1
inline constexpr std::int32_t kF5 = 62;
inline constexpr std::int32_t kF7 = 64;
inline constexpr std::int32_t kF10 = 67;
inline constexpr std::int32_t kF11 = 68;
inline constexpr std::int32_t kF12 = 69;
inline constexpr std::int32_t kHome = 74;
inline constexpr std::int32_t kPageUp = 75;
inline constexpr std::int32_t kDelete = 76;
inline constexpr std::int32_t kEnd = 77;
inline constexpr std::int32_t kPageDown = 78;
inline constexpr std::int32_t kRight = 79;
inline constexpr std::int32_t kLeft = 80;
inline constexpr std::int32_t kDown = 81;
inline constexpr std::int32_t kUp = 82;
inline constexpr std::int32_t kKeypadEnter = 88;
inline constexpr std::int32_t kE = 8;
inline constexpr std::int32_t kG = 10;
inline constexpr std::int32_t kH = 11;
inline constexpr std::int32_t kJ = 13;
inline constexpr std::int32_t kU = 24;
inline constexpr std::int32_t kV = 25;
inline constexpr std::int32_t kZ = 29;
inline constexpr std::int32_t k1 = 30;  // the digits 1 to 9 follow in order, then 0
inline constexpr std::int32_t k0 = 39;
inline constexpr std::int32_t kMinus = 45;
inline constexpr std::int32_t kEquals = 46;
inline constexpr std::int32_t kLeftBracket = 47;
inline constexpr std::int32_t kRightBracket = 48;
inline constexpr std::int32_t kBackslash = 49;
inline constexpr std::int32_t kComma = 54;
inline constexpr std::int32_t kPeriod = 55;
inline constexpr std::int32_t kSlash = 56;
inline constexpr std::int32_t kF1 = 58;  // F1 to F12 follow in order
inline constexpr std::int32_t kKeypadMinus = 86;
inline constexpr std::int32_t kKeypadPlus = 87;
inline constexpr std::int32_t kKeypad7 = 95;
inline constexpr std::int32_t kKeypad9 = 97;
inline constexpr std::int32_t kLeftCtrl = 224;
inline constexpr std::int32_t kLeftShift = 225;
inline constexpr std::int32_t kLeftAlt = 226;
inline constexpr std::int32_t kLeftGui = 227;
inline constexpr std::int32_t kRightCtrl = 228;
inline constexpr std::int32_t kRightShift = 229;
inline constexpr std::int32_t kRightAlt = 230;
inline constexpr std::int32_t kRightGui = 231;
inline constexpr std::int32_t kMode = 257;
inline constexpr std::int32_t kCount = 512;
}  // namespace scancode

namespace keycode {
inline constexpr std::int32_t kBackspace = 8;
inline constexpr std::int32_t kTab = 9;
inline constexpr std::int32_t kReturn = 13;
inline constexpr std::int32_t kEscape = 27;
inline constexpr std::int32_t kUp = (1 << 30) | scancode::kUp;
inline constexpr std::int32_t kDown = (1 << 30) | scancode::kDown;
}  // namespace keycode

namespace keymod {
inline constexpr std::uint16_t kLeftShift = 0x0001;
inline constexpr std::uint16_t kRightShift = 0x0002;
inline constexpr std::uint16_t kLeftCtrl = 0x0040;
inline constexpr std::uint16_t kRightCtrl = 0x0080;
inline constexpr std::uint16_t kLeftAlt = 0x0100;
inline constexpr std::uint16_t kRightAlt = 0x0200;
inline constexpr std::uint16_t kLeftGui = 0x0400;
inline constexpr std::uint16_t kRightGui = 0x0800;
inline constexpr std::uint16_t kShift = kLeftShift | kRightShift;
inline constexpr std::uint16_t kCtrl = kLeftCtrl | kRightCtrl;
inline constexpr std::uint16_t kAlt = kLeftAlt | kRightAlt;
inline constexpr std::uint16_t kGui = kLeftGui | kRightGui;
}  // namespace keymod

// Mouse buttons: 1 left, 2 middle, 3 right, 4 and 5 the side buttons; a mask holds bit n-1
// for button n.
inline constexpr std::uint32_t mouse_button_bit(std::uint8_t button) {
    return button >= 1 && button <= 32 ? 1u << (button - 1) : 0u;
}

}  // namespace voidhaul::platform::sdl
