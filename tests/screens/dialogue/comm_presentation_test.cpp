#include "screens/dialogue/comm_presentation.h"

#include <gtest/gtest.h>

#include "audio/sample_mixer.h"
#include "fixtures/aids_writer.h"
#include "fixtures/comm_archive_writer.h"
#include "fixtures/shp_writer.h"
#include "fixtures/tre_writer.h"
#include "fixtures/voc_writer.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"

namespace voidhaul::screens {
namespace {

using sim::comms::CommChannel;

// Settings and mixer slots are process-wide: each test starts from the defaults.
struct Presentation : ::testing::Test {
    CommPresentationAssets assets;
    FlightState state;
    std::map<std::int32_t, std::string> names{{12, "Newcastle Refinery Station"}};
    CommPresentationRefs refs;

    void SetUp() override {
        audio::digi_reset_mixer();
        g_bOptionsSoundFxOn = true;
        g_bForceSubtitlesCom = false;
        g_iExperienceMode = 0;
        std::vector<fixtures::FaceRecord> faces{{0, fixtures::write_shp({fixtures::shp_solid_image(1, 10),
                                                                         fixtures::shp_solid_image(2, 11),
                                                                         fixtures::shp_solid_image(3, 12)})}};
        fixtures::TreWriter w;
        w.add("..\\DATA\\AIDS\\MFDFACES.IFF", fixtures::mfd_face_table(faces));
        w.add("..\\DATA\\SOUND\\SPEECH.PAK", fixtures::speech_pak({{fixtures::voc_clip(156, 10), {}}}));
        const fixtures::Bytes image = w.build();
        assets.load(tre::read_entries(image), image);
        refs.assets = &assets;
        refs.body_names = &names;
    }
    void TearDown() override {
        audio::digi_reset_mixer();
        g_bForceSubtitlesCom = false;
        g_bOptionsSoundFxOn = true;
    }

    // Offers the line and lets the channel show it, as the frame step does.
    void show(std::uint8_t voice, std::int32_t clip = 0, sim::comms::SpeakerKind kind = sim::comms::SpeakerKind::kShip) {
        sim::comms::CommLine line;
        line.kind = kind;
        line.speaker_id = 5;
        line.base_id = 12;
        line.speaker_name = "Raider";
        line.face = 0;
        line.voice = voice;
        line.clip = clip;
        line.text = "Die!";
        line.answer_text = "Die!";
        state.comm_channel.force(line);
        state.comm_channel.tick(0.0f, g_bOptionsSoundFxOn, false, {});
    }
};

TEST_F(Presentation, VoiceAndCaptionByLine) {
    struct Case {
        const char* name;
        std::uint8_t voice;
        std::int32_t clip;
        bool sfx;
        bool force_subtitles;
        bool voiced;
        const char* caption;
        float caption_time;
    };
    const Case cases[] = {
        {"voiced, no subtitles", 0, 0, true, false, true, "", 0.0f},
        {"voiced, forced subtitles", 0, 0, true, true, true, "Raider: Die!", 10.0f},
        {"bank 255 is no voice", 255, 0, true, true, false, "Raider: Die!", 3.19921875f},
        {"empty clip", 0, 1, true, false, false, "Raider: Die!", 3.19921875f},
        {"missing clip", 0, 7, true, false, false, "Raider: Die!", 3.19921875f},
        {"sound effects off", 0, 0, false, false, false, "Raider: Die!", 3.19921875f},
        {"mod voice not loaded", 0xFE, 0, true, false, false, "Raider: Die!", 3.19921875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio::digi_reset_mixer();
        state = FlightState{};
        g_bOptionsSoundFxOn = c.sfx;
        g_bForceSubtitlesCom = c.force_subtitles;
        show(c.voice, c.clip);
        EXPECT_TRUE(incoming_comm_page_activate(state, refs));
        EXPECT_EQ(flight_comm_voice_playing(state), c.voiced);
        EXPECT_EQ(state.comm_voice_handle >= 0, c.voiced);
        EXPECT_EQ(state.comm_voice_clip.data.empty(), !c.voiced);
        EXPECT_FLOAT_EQ(state.comm_channel.remaining, c.voiced ? 10.0f : 3.19921875f);
        EXPECT_EQ(state.message_line_text, c.caption);
        EXPECT_FLOAT_EQ(state.message_line_timer, c.caption_time);
        EXPECT_EQ(state.message_line_voiced, c.voiced && c.force_subtitles ? 1 : 0);
        if (c.voiced) {
            const audio::DigiSample* playing = audio::digi_sample_playing(state.comm_voice_handle);
            ASSERT_NE(playing, nullptr);
            EXPECT_EQ(playing->data, state.comm_voice_clip.data.data());  // the bytes stay with the flight
            EXPECT_EQ(playing->group, 1);
            EXPECT_EQ(playing->pan, 0x8000u);
            EXPECT_EQ(playing->volume, 32767);
            EXPECT_EQ(playing->pitch, audio::digi_pitch_for_rate(state.comm_voice_clip.rate));
        }
    }
}

TEST_F(Presentation, TheSameLineAgainChangesNothing) {
    show(0);
    ASSERT_TRUE(incoming_comm_page_activate(state, refs));
    const std::int32_t handle = state.comm_voice_handle;
    state.comm_face_frame = 2;
    EXPECT_TRUE(incoming_comm_page_activate(state, refs));
    EXPECT_EQ(state.comm_voice_handle, handle);
    EXPECT_EQ(audio::DIGISampleGeneration(handle), state.comm_voice_generation);
    EXPECT_EQ(state.comm_face_frame, 2);
    // A newer line ends the page until it is asked for again.
    show(255);
    EXPECT_FALSE(incoming_comm_page_tick(state, refs));
    EXPECT_TRUE(incoming_comm_page_activate(state, refs));
    EXPECT_FALSE(flight_comm_voice_playing(state));
}

TEST_F(Presentation, NoLineNoPage) {
    EXPECT_FALSE(incoming_comm_page_activate(state, refs));
    EXPECT_FALSE(incoming_comm_page_tick(state, refs));
}

TEST_F(Presentation, BaseSpeakersAreNamedFromTheSystem) {
    struct Case {
        const char* name;
        int mode;
        sim::comms::SpeakerKind kind;
        const char* caption;
    };
    const Case cases[] = {
        {"classic base", 0, sim::comms::SpeakerKind::kBase, "Newcastle Refinery Station: Die!"},
        {"enhanced base cut", 1, sim::comms::SpeakerKind::kBase, "Newcastle Refin...: Die!"},
        {"ship keeps its name", 1, sim::comms::SpeakerKind::kShip, "Raider: Die!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = FlightState{};
        g_iExperienceMode = c.mode;
        show(255, 0, c.kind);
        ASSERT_TRUE(incoming_comm_page_activate(state, refs));
        EXPECT_EQ(state.message_line_text, c.caption);
    }
    g_iExperienceMode = 0;
}

TEST_F(Presentation, StockMouthStepsEveryQuarterSecond) {
    show(0);
    ASSERT_TRUE(incoming_comm_page_activate(state, refs));
    EXPECT_TRUE(incoming_comm_page_tick(state, refs));
    EXPECT_EQ(state.comm_face_time, 0.0f);  // 10 s of voice timing, nothing elapsed yet
    state.comm_channel.tick(0.3f, true, true, {});
    EXPECT_TRUE(incoming_comm_page_tick(state, refs));
    EXPECT_EQ(state.comm_face_time, 0.25f);
    const std::uint32_t expected = static_cast<std::uint32_t>((std::uint64_t{kCommRandomSeed} * 48271u) % 2147483647u);
    EXPECT_EQ(state.comm_random_state, expected);
    EXPECT_EQ(state.comm_face_frame, static_cast<std::int32_t>(((expected & 0x7FFFu) * 3u) / 32768u));
    EXPECT_TRUE(incoming_comm_page_tick(state, refs));
    EXPECT_EQ(state.comm_face_time, 0.25f);  // 0.05 s left over: no second step
}

TEST_F(Presentation, ModFacesAreFrameStepped) {
    assets.mod_comm_media.declared_faces[1000] = {4, 3};
    assets.mod_comm_media.faces[1000] = std::vector<shp::Image>(4);
    sim::comms::CommLine line;
    line.face = 1000;
    line.text = "Hi";
    state.comm_channel.force(line);
    state.comm_channel.tick(0.0f, true, false, {});
    ASSERT_TRUE(incoming_comm_page_activate(state, refs));
    EXPECT_TRUE(state.comm_face_stepped);
    EXPECT_EQ(state.comm_face_id, 1000);
    EXPECT_EQ(state.comm_face_frame, 1);
    state.comm_channel.tick(0.5f, true, false, {});
    EXPECT_TRUE(incoming_comm_page_tick(state, refs));
    EXPECT_GE(state.comm_face_frame, 1);
    EXPECT_LE(state.comm_face_frame, 3);
    EXPECT_NE(state.comm_random_state, kCommRandomSeed);
}

TEST_F(Presentation, StoppingLeavesAReusedSlotAlone) {
    show(0);
    ASSERT_TRUE(incoming_comm_page_activate(state, refs));
    const std::int32_t handle = state.comm_voice_handle;
    // The clip finished and the mixer gave its slot to another sound.
    audio::digi_sample_finished(handle);
    const std::uint8_t other[] = {1, 2};
    audio::DigiSample sample;
    sample.data = other;
    sample.length = 2;
    ASSERT_EQ(audio::DIGISampleStart(sample), handle);
    EXPECT_FALSE(flight_comm_voice_playing(state));
    stop_flight_comm_voice(state);
    EXPECT_EQ(state.comm_voice_handle, -1);
    EXPECT_FALSE(audio::DIGISampleDone(handle));  // the other sound plays on
    EXPECT_TRUE(state.comm_voice_clip.data.empty());
}

TEST_F(Presentation, LeavingShipsCutOnlyTheirOwnLines) {
    struct Case {
        const char* name;
        sim::comms::SpeakerKind kind;
        std::uint32_t leaving;
        bool cut;
    };
    const Case cases[] = {
        {"the speaker", sim::comms::SpeakerKind::kShip, 5, true},
        {"another ship", sim::comms::SpeakerKind::kShip, 6, false},
        {"a base speaks", sim::comms::SpeakerKind::kBase, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio::digi_reset_mixer();
        state = FlightState{};
        g_bForceSubtitlesCom = true;
        show(0, 0, c.kind);
        ASSERT_TRUE(incoming_comm_page_activate(state, refs));
        const std::int32_t handle = state.comm_voice_handle;
        flight_comm_cut_speaker(state, c.leaving);
        EXPECT_EQ(state.comm_channel.state == CommChannel::kIdle, c.cut);
        EXPECT_EQ(audio::DIGISampleDone(handle), c.cut);
        EXPECT_EQ(state.message_line_text.empty(), c.cut);
    }
    // After a fly-by every line goes.
    flight_clear_comm_slot_after_flyby(state);
    EXPECT_EQ(state.comm_channel.state, CommChannel::kIdle);
    EXPECT_TRUE(state.message_line_text.empty());
}

TEST_F(Presentation, ScannerStaticLoopsWhileWanted) {
    voc::Sample hiss;
    hiss.rate = 11025;
    hiss.data = {128, 129};
    service_scanner_static_sfx(state, true, &hiss);
    const std::int32_t handle = state.scanner_static_handle;
    ASSERT_GE(handle, 0);
    EXPECT_EQ(audio::digi_sample_playing(handle)->group, 0);
    EXPECT_EQ(audio::digi_sample_playing(handle)->pitch, 0x10000u);
    service_scanner_static_sfx(state, true, &hiss);
    EXPECT_EQ(state.scanner_static_generation, audio::DIGISampleGeneration(handle));  // kept, not restarted
    audio::digi_sample_finished(handle);
    service_scanner_static_sfx(state, true, &hiss);  // ended while wanted: starts again
    EXPECT_FALSE(audio::DIGISampleDone(state.scanner_static_handle));
    g_bOptionsSoundFxOn = false;
    const std::int32_t again = state.scanner_static_handle;
    service_scanner_static_sfx(state, true, &hiss);
    EXPECT_EQ(state.scanner_static_handle, -1);
    EXPECT_TRUE(audio::DIGISampleDone(again));
    service_scanner_static_sfx(state, true, &hiss);
    EXPECT_EQ(state.scanner_static_handle, -1);
}

}  // namespace
}  // namespace voidhaul::screens
