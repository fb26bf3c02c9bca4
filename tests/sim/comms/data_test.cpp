#include "sim/comms/data.h"

#include <gtest/gtest.h>

#include "fixtures/comm_archive_writer.h"
#include "fixtures/pak_writer.h"
#include "fixtures/tre_writer.h"
#include "fixtures/voc_writer.h"
#include "formats/archive/tre.h"
#include "sim/sim_test_support.h"
#include "util/ascii.h"

namespace voidhaul::sim::comms {
namespace {

using fixtures::Bytes;
using fixtures::DialogueSpec;

DialogueSpec pilot(std::string name) {
    DialogueSpec s;
    s.name = std::move(name);
    s.voice = 5;
    s.face_count = 8;
    s.alt_voice_faces = 2;
    s.first_face = 40;
    s.answers[0] = {{0, "f0"}, {1, "f1"}, {2, "f2"}};
    s.answers[1] = {{0, "n0"}, {1, "n1"}, {2, "n2"}};
    s.answers[2] = {{2, "h2"}, {0, "h0"}};
    s.menus[0] = {{0, "go away"}, {2, "hello"}};
    s.combat = {{128, "hurt"}, {140, "combat 140"}};
    s.plot_answers = {{6, "plot six"}, {24, "plot twenty-four"}};
    s.reply_ticks = 3;
    return s;
}

struct Archive {
    Bytes image;
    std::vector<tre::Entry> entries;
};

Archive archive(const std::vector<std::pair<std::string, Bytes>>& files) {
    fixtures::TreWriter w;
    for (const auto& [path, bytes] : files) w.add(path, bytes);
    Archive a;
    a.image = w.build();
    a.entries = tre::read_entries(a.image);
    return a;
}

// The synthetic archive: pilot and base profiles under \AIDS\, attitude tables and a speech
// container of two banks.
Archive comm_archive() {
    DialogueSpec base;
    base.form = "BUSR";
    base.name = "Perry Naval Base";
    base.base_answers = {{3, "cleared to land"}};
    base.base_menus = {{{3, "request landing"}}, {{4, "thanks"}}};
    DialogueSpec second = pilot("Second");
    std::array<std::uint8_t, 27> disposition{};
    disposition.fill(7);
    return archive({
        {"..\\DATA\\AIDS\\RALGHA.IFF", fixtures::dialogue_file(pilot("Ralgha"))},
        {"..\\DATA\\AIDS\\PERRY.IFF", fixtures::dialogue_file(base)},
        {"..\\DATA\\AIDS\\ATTITUDE.IFF", fixtures::attitude_file({11, 41, 12, 21, 31, 51}, disposition)},
        {"..\\DATA\\OTHER\\AIDS\\RALGHA.IFF", fixtures::dialogue_file(second)},
        {"..\\DATA\\AIDS\\EMPTY.IFF", fixtures::dialogue_file([] {
             DialogueSpec none;
             none.form = "XXXX";
             return none;
         }())},
        {"..\\DATA\\AIDS\\NOTES.TXT", fixtures::bytes_of("not a profile")},
        {"..\\DATA\\SOUND\\SPEECH.PAK",
         fixtures::speech_pak({{fixtures::voc_clip(156, 5000), fixtures::voc_clip(56, 100)}, {fixtures::voc_clip(0, 10)}})},
    });
}

TEST(CommData, LoadsProfilesAndAttitudeFromTheArchive) {
    const Archive a = comm_archive();
    const CommData data = load_comm_data(a.entries, a.image);
    EXPECT_EQ(data.profiles.size(), 2u);
    ASSERT_NE(data.find("ralgha"), nullptr);
    EXPECT_EQ(data.find("ralgha")->name, "Ralgha");  // the first of two files of one name
    EXPECT_EQ(data.find("Perry")->kind, aids::ProfileKind::kBusr);
    EXPECT_EQ(data.find(""), nullptr);
    EXPECT_EQ(data.find("EMPTY"), nullptr);
    EXPECT_EQ(data.find("ATTITUDE"), nullptr);
    EXPECT_EQ(data.attitude.speak_chances, (std::array<std::uint8_t, 6>{11, 41, 12, 21, 31, 51}));
    EXPECT_EQ(data.attitude.disposition[26], 7);

    const CommData empty = load_comm_data({}, {});
    EXPECT_TRUE(empty.profiles.empty());
    EXPECT_EQ(empty.attitude.speak_chances, (std::array<std::uint8_t, 6>{10, 40, 10, 20, 30, 50}));
    EXPECT_EQ(empty.attitude.disposition[3], 30);
}

TEST(SpeechClips, DurationsPerBankAndClip) {
    const Archive a = comm_archive();
    const SpeechClipTable table = load_speech_clip_table(a.entries, a.image);
    ASSERT_EQ(table.banks.size(), 2u);
    EXPECT_FLOAT_EQ(table.duration(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(table.duration(0, 1), 0.02f);
    EXPECT_FLOAT_EQ(table.duration(1, 0), 10.0f / 3906.0f);
    EXPECT_EQ(table.duration(0, -1), 0.0f);
    EXPECT_EQ(table.duration(0, 2), 0.0f);
    EXPECT_EQ(table.duration(9, 0), 0.0f);
    EXPECT_TRUE(load_speech_clip_table({}, {}).banks.empty());
}

TEST(SpeechClips, ABadBankOrClipCostsOnlyItself) {
    const Bytes good_bank = fixtures::write_pak({fixtures::pak_stored(fixtures::voc_clip(156, 100)),
                                                 fixtures::pak_stored(fixtures::bytes_of("not a voc")),
                                                 fixtures::pak_pkware({1, 2, 3})});
    const struct {
        const char* name;
        Bytes pak;
        std::vector<std::vector<float>> banks;
    } kCases[] = {
        {"a bank that is no container", fixtures::write_pak({fixtures::pak_stored({1, 2, 3}), fixtures::pak_stored(good_bank)}),
         {{}, {0.01f, 0.0f, 0.0f}}},
        {"a bank that cannot be extracted",
         fixtures::write_pak({fixtures::pak_pkware({9, 9, 9}), fixtures::pak_stored(good_bank)}),
         {{}, {0.01f, 0.0f, 0.0f}}},
        {"outer table unreadable", Bytes{1, 2}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const SpeechClipTable table = speech_clip_table_from_pak(c.pak);
        ASSERT_EQ(table.banks.size(), c.banks.size());
        for (std::size_t i = 0; i < c.banks.size(); ++i) {
            ASSERT_EQ(table.banks[i].size(), c.banks[i].size());
            for (std::size_t k = 0; k < c.banks[i].size(); ++k) EXPECT_FLOAT_EQ(table.banks[i][k], c.banks[i][k]);
        }
    }
}

// Banks that all name one compressed bank decode to more than SPEECH.PAK's budget: the banks
// read before it was spent keep their clips, the rest have none, and one WARNING names the file.
TEST(SpeechClips, BanksPastTheTablesBudgetHaveNoClipsAndOneWarning) {
    sim::testing::SimLogCapture log;
    const Bytes bank = fixtures::write_pak({fixtures::pak_stored(fixtures::voc_clip(156, 1 << 20))});
    const SpeechClipTable table = speech_clip_table_from_pak(fixtures::write_pak_of_repeats(fixtures::pak_lzw(bank), 40));
    ASSERT_EQ(table.banks.size(), 80u);
    std::size_t first_empty = 0;
    while (first_empty < table.banks.size() && !table.banks[first_empty].empty()) first_empty += 2;
    ASSERT_GT(first_empty, 0u);
    ASSERT_LT(first_empty, table.banks.size());
    for (std::size_t i = 0; i < table.banks.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < first_empty && i % 2 == 0) {
            ASSERT_EQ(table.banks[i].size(), 1u);
            EXPECT_GT(table.banks[i][0], 0.0f);
        } else {
            EXPECT_TRUE(table.banks[i].empty());
        }
    }
    const std::string warning = "SPEECH.PAK: pak: entries decode to more than the size limit; banks " +
                                std::to_string(first_empty) + " and after have no clip lengths";
    int warnings = 0;
    for (const auto& line : log.lines()) {
        if (line.severity != static_cast<int>(LogSeverity::kWarning)) continue;
        ++warnings;
        EXPECT_EQ(line.category, "audio");
        EXPECT_EQ(line.text, warning);
    }
    EXPECT_EQ(warnings, 1);
}

TEST(CommLines, ResolveFromTheRightList) {
    const Archive a = comm_archive();
    const CommData data = load_comm_data(a.entries, a.image);
    const struct {
        const char* name;
        std::string key;
        std::uint16_t code;
        std::uint8_t category;
        bool found;
        std::int32_t clip;
        const char* text;
        const char* answer;
    } kCases[] = {
        {"code 1 in category 3", "RALGHA", 1, 3, false, 0, "", ""},
        {"code 140 in category 3: combat list", "ralgha", 140, 3, true, 21, "combat 140", "combat 140"},
        {"code 2, category 1", "RALGHA", 2, 1, true, 5, "n2", "n2"},
        {"code 6: plot list", "RALGHA", 6, 0, true, 1, "plot six", "plot six"},
        {"code 24: plot list", "RALGHA", 24, 2, true, 3, "plot twenty-four", "plot twenty-four"},
        {"code 2 hostile: no third entry, its own text", "RALGHA", 2, 2, true, 8, "h2", "h2"},
        {"code 0 hostile: the answer at position 0", "RALGHA", 0, 2, true, 6, "h0", "h2"},
        {"code 1 hostile: absent", "RALGHA", 1, 2, false, 0, "", ""},
        {"a base answers every code from its list", "PERRY", 3, 1, true, 6, "cleared to land", "cleared to land"},
        {"unknown key", "NOBODY", 0, 0, false, 0, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto line = resolve_line(data, SpeakerKind::kShip, 7, -1, c.key, c.code, c.category, 41, 5);
        ASSERT_EQ(line.has_value(), c.found);
        if (!line) continue;
        EXPECT_EQ(line->clip, c.clip);
        EXPECT_EQ(line->text, c.text);
        EXPECT_EQ(line->answer_text, c.answer);
        EXPECT_EQ(line->profile_key, ascii::upper(c.key));
        EXPECT_EQ(line->category, c.category);
        EXPECT_EQ(line->face, 41);
        EXPECT_EQ(line->speaker_id, 7u);
    }
}

TEST(CommLines, SlotsCategoriesAndArmourTiers) {
    EXPECT_EQ(speech_slot_for_code(2, 1), 5);
    EXPECT_EQ(speech_slot_for_code(6, 2), 1);
    EXPECT_EQ(speech_slot_for_code(24, 0), 3);
    EXPECT_EQ(speech_slot_for_code(140, 0), 21);
    const std::uint8_t kCategories[] = {2, 2, 1, 0, 0, 3, 3};
    for (std::uint8_t tier = 0; tier < 7; ++tier) EXPECT_EQ(category_for_tier(tier), kCategories[tier]);

    const struct {
        float armour;
        std::uint8_t tier;
    } kTiers[] = {{100, 0}, {95, 1}, {90, 1}, {80, 2}, {75, 3}, {51, 3}, {49, 4}, {0, 4}, {-5000, 4}};
    for (const auto& c : kTiers) {
        SCOPED_TRACE(c.armour);
        ShieldArmourState s;
        s.armour.fill(100.0f);
        s.armour_capacity.fill(100.0f);
        s.armour[2] = c.armour;
        EXPECT_EQ(armour_damage_tier(s), c.tier);
    }
    EXPECT_EQ(armour_damage_tier(ShieldArmourState{}), 0);
}

}  // namespace
}  // namespace voidhaul::sim::comms
