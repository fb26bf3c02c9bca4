#include "screens/dialogue/comm_presentation.h"

#include <utility>

#include "audio/sample_mixer.h"
#include "game/bases/comm_caption_name.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"

namespace voidhaul::screens {
namespace {

using sim::comms::CommChannel;

constexpr float kMouthStep = 0.25f;

std::uint32_t next_random(std::uint32_t& state) {
    state = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * 48271u) % 2147483647u);
    return state;
}

bool slot_still_ours(std::int32_t handle, std::int32_t generation) {
    return handle >= 0 && audio::DIGISampleGeneration(handle) == generation;
}

void stop_slot(std::int32_t& handle, std::int32_t generation) {
    if (slot_still_ours(handle, generation)) audio::DIGIStopSample(handle);
    handle = -1;
}

// Starts the sample on the mixer; -1 when it could not start.
std::int32_t start_sample(const voc::Sample& sample, int group, std::int32_t& generation) {
    audio::DigiSample digi;
    digi.data = sample.data.data();
    digi.length = sample.data.size();
    digi.volume = 32767;
    digi.pan = 0x8000;
    digi.repeat = 0;
    digi.pitch = audio::digi_pitch_for_rate(sample.rate);
    digi.group = group;
    const int handle = audio::DIGISampleStart(digi);
    if (handle >= 0) generation = audio::DIGISampleGeneration(handle);
    return handle;
}

void clear_caption(FlightState& state) {
    state.message_line_text.clear();
    state.message_line_timer = 0.0f;
    state.message_line_voiced = 0;
}

void clear_line(FlightState& state) {
    state.comm_channel.clear();
    stop_flight_comm_voice(state);
    clear_caption(state);
}

}  // namespace

bool incoming_comm_page_activate(FlightState& state, const CommPresentationRefs& refs) {
    CommChannel& channel = state.comm_channel;
    if (channel.state != CommChannel::kShowing) return false;
    if (channel.started == state.comm_face_serial) return true;
    const sim::comms::CommLine& line = channel.line;
    state.comm_face_serial = channel.started;

    const game::ModCommMedia* media = refs.assets ? &refs.assets->mod_comm_media : nullptr;
    const std::int32_t face = media ? media->face_to_show(line.face) : line.face;
    state.comm_face_id = static_cast<std::int16_t>(face);
    state.comm_face_frame = 0;
    state.comm_face_time = 0.0f;
    state.comm_face_stepped = static_cast<std::int16_t>(face) > 999;
    if (state.comm_face_stepped) {
        state.comm_face_animation = game::af2_face_start(media ? media->overlay_count(face) : 0);
        state.comm_face_frame = state.comm_face_animation.frame;
    }

    const auto bank = static_cast<std::int8_t>(line.voice);
    bool voiced = g_bOptionsSoundFxOn && bank != -1 && refs.assets != nullptr &&
                  (bank <= -2 ? media->clip(bank, line.clip) != nullptr : !refs.assets->voice_banks.empty());
    if (voiced) {
        voc::Sample clip = refs.assets->speech_clip(bank, line.clip);
        stop_flight_comm_voice(state);
        voiced = false;
        if (!clip.data.empty()) {
            state.comm_voice_clip = std::move(clip);
            const std::int32_t handle = start_sample(state.comm_voice_clip, 1, state.comm_voice_generation);
            if (handle >= 0) {
                state.comm_voice_handle = handle;
                channel.begin_voice();
                clear_caption(state);
                voiced = true;
            } else {
                state.comm_voice_clip = {};
            }
        }
    }

    const std::int32_t speaker = line.kind == sim::comms::SpeakerKind::kBase ? line.base_id
                                                                              : static_cast<std::int32_t>(line.speaker_id);
    const std::string name = game::comm_caption_name(line.kind, speaker, refs.body_names, refs.body_names_2,
                                                     line.speaker_name, g_iExperienceMode == 0);
    const std::string caption = name + ": " + (voiced ? line.answer_text : line.text);
    if (voiced) {
        if (g_bForceSubtitlesCom) {
            state.message_line_text = caption;
            state.message_line_timer = channel.remaining;
            state.message_line_voiced = 1;
        }
    } else {
        stop_flight_comm_voice(state);
        state.message_line_text = caption;
        state.message_line_timer = channel.remaining;
        state.message_line_voiced = 0;
    }
    log_message(Debug, "comms", "line from %s (%s code 0x%02X, face %d, voice %d slot %d): %s \"%s\"", name.c_str(),
                line.profile_key.c_str(), static_cast<unsigned>(line.code), static_cast<int>(line.face),
                static_cast<int>(line.voice), static_cast<int>(line.clip), voiced ? "voiced" : "caption",
                line.text.c_str());
    return true;
}

bool incoming_comm_page_tick(FlightState& state, const CommPresentationRefs& refs) {
    const CommChannel& channel = state.comm_channel;
    if (channel.state != CommChannel::kShowing || channel.started != state.comm_face_serial) return false;
    const std::int32_t face = state.comm_face_id;
    if (state.comm_face_stepped) {
        const std::int32_t overlays = refs.assets ? refs.assets->mod_comm_media.overlay_count(face) : 0;
        game::af2_face_step(state.comm_face_animation, channel.elapsed, overlays, [&state](std::int32_t n) {
            if (n <= 0) return 0;
            const std::uint32_t r = next_random(state.comm_random_state);
            return static_cast<std::int32_t>((r - 1) % static_cast<std::uint32_t>(n) + 1);
        });
        state.comm_face_frame = state.comm_face_animation.frame;
        return true;
    }
    const std::vector<shp::Image>* frames = refs.assets ? refs.assets->face_frames(face) : nullptr;
    if (frames && sim::comms::kCommVoiceSeconds - channel.remaining - state.comm_face_time >= kMouthStep) {
        state.comm_face_time += kMouthStep;
        const std::uint32_t r = next_random(state.comm_random_state);
        state.comm_face_frame = static_cast<std::int32_t>(((r & 0x7FFFu) * frames->size()) / 32768u);
    }
    return true;
}

bool flight_comm_voice_playing(const FlightState& state) {
    return slot_still_ours(state.comm_voice_handle, state.comm_voice_generation) &&
           !audio::DIGISampleDone(state.comm_voice_handle);
}

void stop_flight_comm_voice(FlightState& state) {
    stop_slot(state.comm_voice_handle, state.comm_voice_generation);
    // Stopped, finished or its slot reused by another sound: nothing reads the bytes now.
    state.comm_voice_clip = {};
}

void flight_comm_cut_speaker(FlightState& state, std::uint32_t object_id) {
    const CommChannel& channel = state.comm_channel;
    if (channel.state == CommChannel::kIdle) return;
    if (channel.line.kind != sim::comms::SpeakerKind::kShip || channel.line.speaker_id != object_id) return;
    clear_line(state);
}

void flight_clear_comm_slot_after_flyby(FlightState& state) {
    if (state.comm_channel.state != CommChannel::kIdle) clear_line(state);
}

void service_scanner_static_sfx(FlightState& state, bool wanted, const voc::Sample* sound) {
    const bool playing = slot_still_ours(state.scanner_static_handle, state.scanner_static_generation) &&
                         !audio::DIGISampleDone(state.scanner_static_handle);
    if (playing) {
        if (!(wanted && g_bOptionsSoundFxOn)) stop_flight_scanner_static_sfx(state);
        return;
    }
    state.scanner_static_handle = -1;
    if (wanted && g_bOptionsSoundFxOn && sound && !sound->data.empty())
        state.scanner_static_handle = start_sample(*sound, 0, state.scanner_static_generation);
}

void stop_flight_scanner_static_sfx(FlightState& state) {
    stop_slot(state.scanner_static_handle, state.scanner_static_generation);
}

}  // namespace voidhaul::screens
