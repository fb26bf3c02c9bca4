#include "app/frame/digest.h"

#include "app/startup/command_line.h"

namespace voidhaul::app {

namespace {

// 1 to 20 ASCII digits no larger than `most`, compared digit by digit so nothing overflows.
std::optional<std::uint64_t> bounded_number(const std::string& text, std::uint64_t most) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string refusal(const std::string& name, const char* reason, const std::string& value) {
    return name + ": " + reason + " (got \"" + value + "\")";
}

}  // namespace

bool FrameHarnessOptions::any() const {
    return fixed_step_ns != 0 || max_frames != 0 || digest_selftest_perturb != 0 || seed.has_value() ||
           !input_script.empty() || !frame_digest.empty() || !frame_digest_verbose.empty();
}

FrameHarnessParse parse_frame_harness_options(const std::vector<std::string>& arguments) {
    constexpr const char* kFrameReason = "needs a frame number, 1 to 1000000000";
    constexpr const char* kFileReason = "needs a file";
    FrameHarnessParse parse;
    FrameHarnessOptions& o = parse.options;
    for (const std::string& argument : arguments) {
        if (!is_frame_harness_switch(argument.c_str())) continue;
        const std::size_t cut = argument.find('=');
        const std::string name = argument.substr(0, cut);
        const std::string value = argument.substr(cut + 1);
        const auto frame_number = [&](std::uint64_t& field) {
            const std::optional<std::uint64_t> n = bounded_number(value, 1'000'000'000);
            if (n && *n != 0) field = *n;
            else parse.errors.push_back(refusal(name, kFrameReason, value));
        };
        const auto file = [&](std::string& field) {
            if (!value.empty()) field = value;
            else parse.errors.push_back(refusal(name, kFileReason, value));
        };
        if (name == "--fixed-step-ns") {
            const std::optional<std::uint64_t> n = bounded_number(value, 10'000'000'000ull);
            if (n && *n != 0) o.fixed_step_ns = *n;
            else parse.errors.push_back(refusal(name, "needs a whole number of nanoseconds, 1 to 10000000000", value));
        } else if (name == "--seed") {
            const std::optional<std::uint64_t> n = bounded_number(value, 65535);
            if (n) o.seed = static_cast<std::uint32_t>(*n);
            else parse.errors.push_back(refusal(name, "needs a whole number, 0 to 65535", value));
        } else if (name == "--max-frames") {
            frame_number(o.max_frames);
        } else if (name == "--digest-selftest-perturb") {
            frame_number(o.digest_selftest_perturb);
        } else if (name == "--input-script") {
            file(o.input_script);
        } else if (name == "--frame-digest") {
            file(o.frame_digest);
        } else if (name == "--frame-digest-verbose") {
            file(o.frame_digest_verbose);
        }
    }
    return parse;
}

}  // namespace voidhaul::app
