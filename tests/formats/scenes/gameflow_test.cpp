#include "formats/scenes/gameflow.h"

#include "fixtures/byte_writer.h"
#include "fixtures/gameflow_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul::gameflow {
namespace {

using fixtures::Bytes;
using fixtures::gameflow_base;
using fixtures::gameflow_scene;
using fixtures::gameflow_sprite;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::write_gameflow;

TEST(GameFlowFile, ReadsBasesScenesRulesAndConversations) {
    const GameFlow flow = parse_gameflow(write_gameflow({
        gameflow_base(0x21, 7, Bytes{2, 5, 1, 12},
                      {gameflow_scene(3, {gameflow_sprite(206), gameflow_sprite(4, Bytes{1, 2, 0, 9}, Bytes{5, 6}),
                                          gameflow_sprite(5, std::nullopt, Bytes{4, 7})}),
                       gameflow_scene(8, {gameflow_sprite(206)})}),
        fixtures::gameflow_conversations({"BARTEND", "ABCDEFGH", ""}),
        gameflow_base(0x22, std::nullopt, std::nullopt, {gameflow_scene(1, {gameflow_sprite(2, Bytes{3, 1})})}),
    }));
    ASSERT_EQ(flow.bases.size(), 2u);
    const BaseInfo& a = flow.bases[0];
    EXPECT_EQ(a.base, 0);
    EXPECT_EQ(a.info, 0x21);
    EXPECT_EQ(a.tune, 7);
    EXPECT_EQ(a.effect, (std::vector<std::uint8_t>{2, 5, 1, 12}));
    EXPECT_EQ(a.entry_link, 12);
    EXPECT_EQ(a.concourse_scene, 8);  // the later scene holding sprite 206
    const BaseInfo& b = flow.bases[1];
    EXPECT_EQ(b.base, 1);
    EXPECT_EQ(b.tune, 0);
    EXPECT_TRUE(b.effect.empty());
    EXPECT_FALSE(b.entry_link.has_value());
    EXPECT_FALSE(b.concourse_scene.has_value());

    EXPECT_EQ(flow.scene_tags, (std::vector<GameFlow::SceneTag>{{0, 3, 206}, {0, 3, 4}, {0, 3, 5}, {0, 8, 206}, {1, 1, 2}}));
    ASSERT_EQ(flow.sprite_rules.size(), 2u);
    EXPECT_EQ(flow.sprite_rules[0], (SpriteRule{0, 3, 4, {{1, 2}, {0, 9}}, {5, 6}}));
    EXPECT_EQ(flow.sprite_rules[1], (SpriteRule{1, 1, 2, {{3, 1}}, {}}));
    ASSERT_EQ(flow.plain_effects.size(), 1u);
    EXPECT_EQ(flow.plain_effects[0], (SpriteRule{0, 3, 5, {}, {4, 7}}));
    EXPECT_EQ(flow.conversations, (std::vector<std::string>{"BARTEND", "ABCDEFGH", ""}));

    EXPECT_EQ(find_sprite_rule(flow, 0, 3, 4), &flow.sprite_rules[0]);
    EXPECT_EQ(find_sprite_rule(flow, 0, 3, 5), nullptr);
    EXPECT_EQ(find_plain_effect(flow, 0, 3, 5), &flow.plain_effects[0]);
    EXPECT_EQ(base_info(flow, 1), &flow.bases[1]);
    EXPECT_EQ(base_info(flow, 2), nullptr);
    EXPECT_TRUE(scene_has_records(flow, 0, 8));
    EXPECT_FALSE(scene_has_records(flow, 1, 8));
}

TEST(GameFlowFile, NotLedByGameGivesTheEmptyFlow) {
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"empty", {}},
        {"other form", fixtures::write_iff(iff_form("GAMX", {gameflow_base(1, 1, std::nullopt, {})}))},
        {"chunk before GAME", fixtures::concat({fixtures::write_iff(iff_chunk("JUNK", Bytes{1})),
                                                write_gameflow({gameflow_base(1, 1, std::nullopt, {})})})},
        {"cut header", Bytes{'F', 'O', 'R', 'M', 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GameFlow flow = parse_gameflow(c.file);
        EXPECT_EQ(flow, GameFlow{});
        EXPECT_EQ(base_info(flow, 0), nullptr);
        EXPECT_FALSE(scene_has_records(flow, 0, 0));
    }
}

TEST(GameFlowFile, FormsWithoutInfoAreSkipped) {
    const GameFlow flow = parse_gameflow(write_gameflow({
        gameflow_base(10, std::nullopt, std::nullopt, {}),
        iff_form("MISS", {iff_chunk("TUNE", Bytes{4}), gameflow_scene(1, {gameflow_sprite(1)})}),
        iff_form("MISS", {iff_chunk("INFO", Bytes{}), iff_chunk("INFO", Bytes{5})}),
        gameflow_base(30, std::nullopt, std::nullopt,
                      {iff_form("SCEN", {iff_form("SPRT", {iff_chunk("INFO", Bytes{1})})}),
                       gameflow_scene(2, {iff_form("SPRT", {iff_chunk("REQU", Bytes{1, 1})}), gameflow_sprite(9)})}),
    }));
    ASSERT_EQ(flow.bases.size(), 2u);
    EXPECT_EQ(flow.bases[1].base, 1);
    EXPECT_EQ(flow.bases[1].info, 30);
    EXPECT_EQ(flow.scene_tags, (std::vector<GameFlow::SceneTag>{{1, 2, 9}}));
    EXPECT_TRUE(flow.sprite_rules.empty());
}

TEST(GameFlowFile, RequirementAndEffectSizes) {
    const struct {
        const char* name;
        std::optional<Bytes> requ;
        std::optional<Bytes> efct;
        std::size_t rules;
        std::size_t plain;
        std::vector<Requirement> requirements;
    } kCases[] = {
        {"odd REQU drops its last byte", Bytes{1, 2, 9}, Bytes{1}, 1, 0, {{1, 2}}},
        {"short REQU falls back to the effect", Bytes{1}, Bytes{4, 7}, 0, 1, {}},
        {"REQU without EFCT", Bytes{0, 3}, std::nullopt, 1, 0, {{0, 3}}},
        {"neither", std::nullopt, Bytes{4}, 0, 0, {}},
        {"nothing", std::nullopt, std::nullopt, 0, 0, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GameFlow flow =
            parse_gameflow(write_gameflow({gameflow_base(1, 0, std::nullopt, {gameflow_scene(0, {gameflow_sprite(3, c.requ, c.efct)})})}));
        ASSERT_EQ(flow.sprite_rules.size(), c.rules);
        EXPECT_EQ(flow.plain_effects.size(), c.plain);
        EXPECT_EQ(flow.scene_tags.size(), 1u);
        if (c.rules == 1) {
            EXPECT_EQ(flow.sprite_rules[0].requirements, c.requirements);
            EXPECT_EQ(flow.sprite_rules[0].effect, c.efct.value_or(Bytes{}));
        }
    }
}

TEST(GameFlowFile, BaseEffectsAndEntryLinks) {
    const struct {
        const char* name;
        Bytes efct;
        std::vector<std::uint8_t> effect;
        std::optional<std::uint8_t> link;
    } kCases[] = {
        {"second pair", {2, 5, 1, 12}, {2, 5, 1, 12}, 12},
        {"odd offsets do not count", {2, 1, 9, 1, 1, 3}, {2, 1, 9, 1, 1, 3}, 3},
        {"first pair wins", {1, 4, 1, 5}, {1, 4, 1, 5}, 4},
        {"no code 1", {2, 1, 3}, {2, 1, 3}, std::nullopt},
        {"too short", {1}, {}, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GameFlow flow = parse_gameflow(write_gameflow({gameflow_base(1, 0, c.efct, {})}));
        ASSERT_EQ(flow.bases.size(), 1u);
        EXPECT_EQ(flow.bases[0].effect, c.effect);
        EXPECT_EQ(flow.bases[0].entry_link, c.link);
    }
}

TEST(GameFlowFile, ConversationSlots) {
    const GameFlow flow = parse_gameflow(write_gameflow({
        iff_form("CONV", {iff_chunk("DATA", fixtures::ByteWriter().fixed_str("ONE", 8).fixed_str("TWO", 8).fill(4, 'X').take()),
                          iff_chunk("INFO", Bytes(8, 'Y')), iff_chunk("DATA", Bytes(7, 'Z'))}),
        iff_form("CONV", {iff_chunk("DATA", fixtures::ByteWriter().fixed_str("THREE", 8).take())}),
    }));
    EXPECT_EQ(flow.conversations, (std::vector<std::string>{"ONE", "TWO", "THREE"}));
}

TEST(GameFlowFile, TruncatedFilesNeverThrow) {
    const Bytes file = write_gameflow({
        gameflow_base(0x21, 7, Bytes{2, 5, 1, 12}, {gameflow_scene(3, {gameflow_sprite(4, Bytes{1, 2}, Bytes{5, 6})})}),
        fixtures::gameflow_conversations({"BARTEND"}),
    });
    for (std::size_t n = 0; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        const GameFlow flow = parse_gameflow(fixtures::truncated(file, n));
        EXPECT_LE(flow.bases.size(), 1u);
    }
}

}  // namespace
}  // namespace voidhaul::gameflow
