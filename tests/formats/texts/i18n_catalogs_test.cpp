#include "formats/texts/archive_text.h"
#include "formats/texts/i18n.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace voidhaul::i18n {
namespace {

// Every UI key, grouped by prefix in catalogue order.
const std::vector<std::string> kKeys = {
    "language_name", "commodityexchange_price", "commodityexchange_cost", "commodityexchange_quantity",
    "commodityexchange_credits", "commodityexchange_thankyou", "commodityexchange_nothingtosell",
    "commodityexchange_nothingtobuy", "commodityexchange_insufficientcredit", "commodityexchange_noroomonship",
    "commodityexchange_contrabandrefused", "commodityexchange_stolenrefused", "commodityexchange_hold",
    "softwarebooth_price", "softwarebooth_mode", "softwarebooth_thankyou", "softwarebooth_insufficientcredit",
    "softwarebooth_modebuy", "softwarebooth_modesell", "softwarebooth_moderepair", "softwarebooth_noroomforitem",
    "softwarebooth_notvalid", "softwarebooth_nothingtosell", "softwarebooth_nothingtorepair",
    "softwarebooth_itemrepaired", "softwarebooth_credits", "guildboard_welcomemerchant", "guildboard_welcomemercenary",
    "guildboard_openmercenary", "guildboard_scanningmerchant", "guildboard_scanningmercenary",
    "guildboard_unavailable", "guildboard_nolocalmissions", "guildboard_accepted", "guildboard_joinmerchant",
    "guildboard_joinmercenary", "guildboard_schedulefullmerchant", "guildboard_schedulefullmercenary",
    "guildboard_pagination", "missionterminal_welcome", "missionterminal_unavailable", "missionterminal_accepted",
    "missionterminal_scanning", "missionterminal_schedulefull", "missionterminal_availablemissions",
    "missionterminal_currentmission", "barfixer_label", "barfixer_schedulefull", "barfixer_unavailable",
    "barpatron_label", "missioncategory_patrol", "missioncategory_scout", "missioncategory_defend",
    "missioncategory_cargo", "missioncategory_attack", "missioncategory_bounty", "missioncategory_sabotage",
    "missioncategory_spy", "missioncategory_smuggle", "vendor_noroomonship", "vendor_alreadyowned",
    "vendor_nothingtorepair", "vendor_nothingtosell", "vendor_notenoughcredits", "vendor_ordnanceloaded",
    "vendor_ordnanceremoved", "vendor_turretmounted", "vendor_turretdismounted", "vendor_thankyou",
    "vendor_shipsquantity", "vendor_quantity", "vendor_cost", "vendor_credits", "vendor_hardpoint_outerport",
    "vendor_hardpoint_innerport", "vendor_hardpoint_innerstarboard", "vendor_hardpoint_outerstarboard",
    "vendor_hardpoint_tailturret", "vendor_hardpoint_topturret", "vendor_hardpoint_bottomturret",
    "vendor_hardpoint_turretseat", "vendor_hardpoint_center", "vendor_salesman_hover", "vendor_transactionaborted",
    "vendor_nevermind", "vendor_gunammo", "vendor_cargoaboard", "vendor_repaironly", "vendor_ship",
    "missioncomputer_basetype_pleasure", "missioncomputer_basetype_refinery", "missioncomputer_basetype_mining",
    "missioncomputer_basetype_agricultural", "missioncomputer_basetype_pirate", "missioncomputer_basetype_derelict",
    "missioncomputer_basetype_university", "missioncomputer_basetype_government", "missioncomputer_basetype_industrial",
    "missioncomputer_basetype_military", "missioncomputer_derelictname", "missioncomputer_location",
    "missioncomputer_system", "missioncomputer_quadrant", "missioncomputer_unknown", "missioncomputer_ready",
    "missioncomputer_mission", "missioncomputer_missiontextnotfound_prefix", "missioncomputer_missiontextnotfound_suffix",
    "missioncomputer_nomissions", "missioncomputer_missionstodate", "missioncomputer_bonus",
    "missioncomputer_killstodate", "missioncomputer_cashlabel", "missioncomputer_shiplabel",
    "missioncomputer_killbreakdown", "missioncomputer_totallabel", "missioncomputer_bountieslabel",
    "missioncomputer_piracydemands", "missioncomputer_piracyfenced", "missioncomputer_hostiletag",
    "missioncomputer_neutraltag", "missioncomputer_friendlytag", "missioncomputer_spaceleft",
    "missioncomputer_hiddenleft", "missioncomputer_nocargo", "missioncomputer_cargopage", "missioncomputer_loadgame",
    "missioncomputer_savegameas", "missioncomputer_registerline1", "missioncomputer_registerline2",
    "missioncomputer_entername", "missioncomputer_entercallsign", "missioncomputer_savenotfound",
    "missioncomputer_savedamaged", "missioncomputer_importline1", "missioncomputer_importline2",
    "missioncomputer_yeskey", "missioncomputer_nokey", "missioncomputer_importfailed", "navmap_navprefix",
    "navmap_quadranttitle", "navmap_sectortitle", "navmap_universetitle", "navmap_sectorprefix",
    "navmap_quadrantslabel", "navmap_destinationslabel", "navmap_nosectorselected", "navmap_traveltomid",
    "navmap_unreachablelabel", "navmap_onejump", "navmap_jumpssuffix", "navmap_onemorejump",
    "navmap_moremorejumps", "navmap_needsrefuellinglabel", "navmap_noinfo", "navmap_nomissions",
    "navmap_missionprefix", "navmap_jumptoprefix", "navmap_systemprefix", "navmap_factionprefix",
    "navmap_baseslabel", "navmap_gotoprefix", "navmap_navmid", "navmap_delivercargoprefix", "navmap_basedestroyed",
    "navroute_plotted", "navroute_plottedone", "navroute_refuel", "navroute_refuelone", "navroute_replanned",
    "navroute_cleared", "navroute_here", "navroute_nojumpdrive", "navroute_unreachable", "navroute_selectsystem",
    "navroute_nomission", "navroute_nomap", "navroute_complete", "spaceflight_wing_who", "spaceflight_wing_formup",
    "spaceflight_wing_break", "spaceflight_wing_attacktarget", "spaceflight_wing_helpme", "spaceflight_wing_returnbase",
    "spaceflight_wing_radiosilenceon", "spaceflight_wing_radiosilenceoff", "spaceflight_wing_status",
    "spaceflight_wing_statusdamaged", "spaceflight_wing_none", "spaceflight_wing_notarget", "spaceflight_wing_nothostile",
    "spaceflight_wing_nohelp", "spaceflight_wingmenu_formup", "spaceflight_wingmenu_break", "spaceflight_wingmenu_attacktarget",
    "spaceflight_wingmenu_helpme", "spaceflight_wingmenu_status", "spaceflight_wingmenu_returnbase",
    "spaceflight_wingmenu_radiosilenceon", "spaceflight_wingmenu_radiosilenceoff", "spaceflight_damagereport",
    "spaceflight_subsystem_afterburners", "spaceflight_subsystem_generators", "spaceflight_subsystem_jumpdrive",
    "spaceflight_subsystem_maneuveringjets", "spaceflight_subsystem_shields", "spaceflight_subsystem_targeting",
    "spaceflight_subsystem_thrusters", "spaceflight_notarget", "spaceflight_unknowntarget", "spaceflight_commnevermind",
    "spaceflight_notargetselected", "spaceflight_mfdgunsprefix", "spaceflight_mfdweaponsprefix",
    "spaceflight_mfdnone", "spaceflight_tractorbeam", "spaceflight_nomissiles", "spaceflight_notorpedoes",
    "spaceflight_turretseat", "spaceflight_notavailable", "spaceflight_missioncargo", "spaceflight_creditsprefix",
    "spaceflight_systemlabel", "spaceflight_destinationlabel", "spaceflight_nonelabel", "spaceflight_rangelabel",
    "spaceflight_speedtemplate", "spaceflight_setprefix", "spaceflight_kpsprefix", "spaceflight_nofuel",
    "spaceflight_navpointnear", "spaceflight_hazardnear", "spaceflight_enemynear", "spaceflight_receivingmessage",
    "spaceflight_selectdestination", "spaceflight_ittsrequirestarget", "spaceflight_jumpdriverequiresnavpoint",
    "spaceflight_mp_unavailable", "spaceflight_mp_autopilotunavailable", "spaceflight_mp_nosuchnavpoint",
    "spaceflight_mp_noship", "spaceflight_mp_landingunavailable", "spaceflight_nofirezone", "spaceflight_dockingrefused",
    "spaceflight_commrequestlanding", "spaceflight_landingcleared", "spaceflight_landingdenied",
    "spaceflight_torpedonotdecoded", "spaceflight_missilenotdecoded", "spaceflight_needlock",
    "spaceflight_nomines", "spaceflight_missionprogress_complete", "spaceflight_missionprogress_met",
    "spaceflight_missionprogress_metlandat", "spaceflight_missionprogress_mission", "spaceflight_missionprogress_voided",
    "spaceflight_missionprogress_failed", "spaceflight_missionprogress_bonus", "spaceflight_missionprogress_bonusmissed",
    "spaceflight_missionprogress_bounty", "spaceflight_missionprogress_bountypirate", "spaceflight_missionprogress_bountycapped",
    "spaceflight_mining_depleted", "spaceflight_mining_noequipment", "spaceflight_mining_fullstop",
    "spaceflight_mining_ready", "spaceflight_mining_readyone", "spaceflight_mining_worn", "spaceflight_piracy_demand",
    "spaceflight_piracy_comply", "spaceflight_piracy_run", "spaceflight_piracy_fight", "spaceflight_piracy_standing",
    "spaceflight_piracy_witnessed", "spaceflight_piracy_faction_merchant", "spaceflight_piracy_faction_hunter",
    "spaceflight_piracy_faction_coalition", "spaceflight_piracy_faction_vorrakin", "spaceflight_piracy_faction_militia",
    "spaceflight_piracy_faction_pirate", "spaceflight_piracy_faction_quennaridrone", "spaceflight_piracy_faction_quennariscout",
    "spaceflight_piracy_faction_purist", "spaceflight_missilecameraon", "spaceflight_missilecameraoff",
    "spaceflight_ittsengaged", "spaceflight_ittsdisabled", "spaceflight_hudauto", "spaceflight_hudlock",
    "piracy_guild_title", "piracy_guild_revoked", "piracy_guild_refused", "piracy_guild_fenced",
    "serviceplan_none", "serviceplan_repair", "serviceplan_rearm", "serviceplan_repairrearm",
    "serviceplan_nocharge", "serviceplan_perlanding", "serviceplan_rowlabel", "serviceplan_changed",
    "serviceplan_button", "serviceplan_title", "serviceplan_covers", "serviceplan_where", "serviceplan_prices",
    "serviceplan_short", "serviceplan_currentmark", "serviceplan_repairskipped", "serviceplan_rearmskipped",
    "serviceplan_repairdetail", "serviceplan_rearmdetail", "serviceplan_caption", "refuel_contact",
    "refuel_row", "refuel_tendername", "refuel_dispatched", "refuel_arrived", "refuel_started",
    "refuel_aborted", "refuel_complete", "refuel_cancelhostiles", "refuel_cancelleft", "refuel_cancelautopilot",
    "refuel_cancellost", "refuel_cancelgaveup", "refuel_cancelcredits", "refuel_refusedcombat",
    "refuel_refusedhostiles", "refuel_refusedcredits", "refuel_refusednotender", "refuel_refusedtankfull",
    "refuel_refusedused", "refuel_title", "refuel_shortline", "refuel_shortdetail", "refuel_shortdetailend",
    "portrait_button", "portrait_rowlabel", "portrait_title", "portrait_stockface", "portrait_stockstate",
    "portrait_ok", "portrait_previewstock", "portrait_truecolour", "portrait_palette", "portrait_talksfiles",
    "portrait_talksgenerated", "portrait_blinksfile", "portrait_blinksgenerated", "portrait_still",
    "portrait_markstooclose", "portrait_markswarning", "portrait_folder", "portrait_hint", "portrait_use",
    "portrait_stock", "portrait_openfolder", "portrait_refresh", "portrait_cancel", "portrait_chosen",
    "portrait_chosestock", "portrait_notused", "portrait_folderfailed", "portrait_missingtitle",
    "portrait_missing", "portrait_animate", "portrait_opening", "portrait_mouthwidth", "portrait_resetmarks",
    "portrait_exportframes", "portrait_markshint", "portrait_sampleline", "portrait_exported",
    "portrait_exportfailed", "pilotrename_line", "pilotrename_button", "pilotrename_title", "pilotrename_name",
    "pilotrename_callsign", "pilotrename_rule", "pilotrename_session", "pilotrename_ok", "pilotrename_done",
    "pilotrename_nameempty", "pilotrename_callsignempty", "pilotrename_namelong", "pilotrename_callsignlong",
    "pilotrename_namechar", "pilotrename_callsignchar", "pilotrename_callsignwingman", "conversation_accept",
    "conversation_reject", "bootstrap_tessarine", "bootstrap_vowfire", "pauseplaque_gamepaused",
    "calibration_hold_cancel_hint", "options_settingslink", "controlwheel_ring_top", "controlwheel_ring_navigation",
    "controlwheel_ring_wingmen", "controlwheel_ring_ship", "controlwheel_ring_views", "controlwheel_ring_mfd",
    "controlwheel_ring_weapons", "controlwheel_ring_gungroups", "controlwheel_ring_system", "controlwheel_ring_services",
    "controlwheel_ring_savelist", "controlwheel_context_flight", "controlwheel_context_base",
    "controlwheel_context_navmap", "controlwheel_context_missioncomputer", "controlwheel_context_conversation",
    "controlwheel_context_title", "controlwheel_context_options", "controlwheel_context_session",
    "controlwheel_comms", "controlwheel_autopilot", "controlwheel_jump", "controlwheel_navmap",
    "controlwheel_land", "controlwheel_missionroute", "controlwheel_throttlefull", "controlwheel_throttlezero",
    "controlwheel_wingattack", "controlwheel_winghelp", "controlwheel_wingbreak", "controlwheel_wingform",
    "controlwheel_wingstatus", "controlwheel_wingreturn", "controlwheel_wingsilence", "controlwheel_taunt",
    "controlwheel_jettison", "controlwheel_shieldsup", "controlwheel_shieldsdown", "controlwheel_selfdestruct",
    "controlwheel_viewchase", "controlwheel_viewtheater", "controlwheel_viewmissile", "controlwheel_viewturret1",
    "controlwheel_viewturret2", "controlwheel_viewthirdperson", "controlwheel_hidecockpit", "controlwheel_togglehud",
    "controlwheel_pagedamage", "controlwheel_pagedestination", "controlwheel_pagetarget", "controlwheel_pagecomms",
    "controlwheel_pagecargo", "controlwheel_pageviewobject", "controlwheel_pageweapons", "controlwheel_pageshields",
    "controlwheel_mfdcycleleft", "controlwheel_mfdcycleright", "controlwheel_cycleguns", "controlwheel_cycleordnance",
    "controlwheel_ordnanceback", "controlwheel_countermeasures", "controlwheel_gungroup1", "controlwheel_gungroup2",
    "controlwheel_gungroup3", "controlwheel_gungroup4", "controlwheel_gungroup5", "controlwheel_gungroup6",
    "controlwheel_gungroup7", "controlwheel_gungroup8", "controlwheel_locktarget", "controlwheel_cycletarget",
    "controlwheel_itts", "controlwheel_options", "controlwheel_pause", "controlwheel_settingsoverlay",
    "controlwheel_fullscreen", "controlwheel_quittotitle", "controlwheel_quit", "controlwheel_back",
    "controlwheel_closewindow", "controlwheel_nextregion", "controlwheel_previousregion", "controlwheel_missioncomputer",
    "controlwheel_rightclick", "controlwheel_fleet", "controlwheel_notifications", "controlwheel_shipsforsale",
    "controlwheel_quadrant", "controlwheel_missions", "controlwheel_navinfo", "controlwheel_previous",
    "controlwheel_homequadrant", "controlwheel_plotroute", "controlwheel_mcsave", "controlwheel_mcload",
    "controlwheel_mcfin", "controlwheel_mcman", "controlwheel_mcpower", "controlwheel_pageup",
    "controlwheel_pagedown", "controlwheel_firstpage", "controlwheel_lastpage", "controlwheel_deletesave",
    "controlwheel_skipline", "controlwheel_skiptoanswer", "controlwheel_accept", "controlwheel_reject",
    "controlwheel_commsmore", "controlwheel_comms_hint", "controlwheel_onshow", "controlwheel_confirm",
    "controlwheel_confirmhint", "controlwheel_confirmhint_keys", "controlwheel_confirmhint_touch",
    "controlwheel_paused", "controlwheel_ask_selfdestruct", "controlwheel_ask_quittotitle", "controlwheel_ask_quit",
    "controlwheel_ask_deletesave", "controlwheel_reason_closewindow", "controlwheel_reason_jumppoint",
    "controlwheel_reason_landingzone", "controlwheel_reason_noturret", "controlwheel_reason_notonthisscreen",
    "controlwheel_reason_nothingnow", "controlwheel_reason_nocontacts", "controlwheel_reason_nogungroup",
    "chat_box_all", "chat_box_system", "chat_box_whisper", "chat_line_whisperfrom", "chat_line_whisperto",
    "chat_refused_rate", "chat_refused_muted", "chat_refused_toolong", "chat_refused_empty",
    "chat_refused_badtext", "chat_refused_nosuchpilot", "chat_refused_ambiguous", "chat_refused_off",
    "chat_refused_notadmin", "chat_refused_command", "chat_refused_toself", "chat_refused_muted_long",
    "chat_refused_muted_server", "chat_refused_password", "chat_refused_locked", "chat_refused_noadmin",
    "chat_refused_nosuchban", "chat_refused_usage", "chat_notice_joined", "chat_notice_left",
    "chat_notice_renamed", "chat_notice_muted_you", "chat_notice_unmuted_you", "chat_notice_admin_on",
    "chat_notice_admin_off", "chat_notice_pilot_muted", "chat_notice_pilot_unmuted", "chat_notice_pilot_kicked",
    "chat_notice_pilot_banned", "chat_notice_unbanned", "chat_admin_mark", "chat_help_commands",
    "chat_help_admin", "chat_help_keys", "chat_usage_login", "chat_usage_mute", "chat_usage_unmute",
    "chat_usage_kick", "chat_usage_ban", "chat_usage_unban", "chat_usage_say", "chat_usage_whisper",
    "chat_usage_all", "chat_usage_system", "chat_usage_reply", "chat_usage_ignore", "chat_usage_unignore",
    "chat_unknown_command", "chat_who", "chat_ignored", "chat_unignored", "chat_not_ignored",
    "chat_ignore_self", "chat_no_reply", "chat_comm_pilot", "chat_comm_send",
};

std::string prefix_of(const std::string& key) {
    if (key == "language_name") return key;
    const auto underscore = key.find('_');
    return key.substr(0, underscore + 1);
}

bool has_printf(const std::string& text) { return !archive_text::printf_conversions(text).empty(); }

bool ascii_only(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// Entry lines of a catalogue: neither empty nor a comment.
std::vector<std::string> entry_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line[0] != '#') lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void expect_catalogue_shape(std::string_view text) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
    const auto lines = entry_lines(text);
    EXPECT_EQ(lines.size(), kKeys.size()) << "one line per key, no key twice";
    for (const auto& line : lines) EXPECT_NE(line.find('='), std::string::npos) << line;
}

std::set<std::string> key_set(const std::unordered_map<std::string, std::string>& entries) {
    std::set<std::string> keys;
    for (const auto& [key, text] : entries) keys.insert(key);
    return keys;
}

TEST(EnglishCatalog, HoldsEveryKeyOnceWithTheStatedCounts) {
    ASSERT_EQ(kKeys.size(), 586u);
    const std::string_view text = english_catalog_text();
    expect_catalogue_shape(text);
    EXPECT_TRUE(ascii_only(text));
    const auto entries = parse_catalog(text);
    EXPECT_EQ(key_set(entries), std::set<std::string>(kKeys.begin(), kKeys.end()));

    std::map<std::string, int> per_prefix;
    int line_feeds = 0, conversions = 0, trailing = 0, leading = 0;
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(std::all_of(key.begin(), key.end(),
                                [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }))
            << key;
        ++per_prefix[prefix_of(key)];
        line_feeds += value.find('\n') != std::string::npos;
        conversions += has_printf(value);
        trailing += !value.empty() && value.back() == ' ';
        leading += !value.empty() && value.front() == ' ';
    }
    const std::map<std::string, int> kPerPrefix = {
        {"controlwheel_", 127}, {"spaceflight_", 111}, {"chat_", 61},        {"missioncomputer_", 50},
        {"portrait_", 38},      {"vendor_", 30},       {"navmap_", 26},      {"refuel_", 24},
        {"serviceplan_", 20},   {"pilotrename_", 16},  {"softwarebooth_", 13}, {"guildboard_", 13},
        {"navroute_", 13},      {"commodityexchange_", 12}, {"missioncategory_", 9},
        {"missionterminal_", 7}, {"piracy_", 4},       {"barfixer_", 3},     {"conversation_", 2},
        {"bootstrap_", 2},      {"language_name", 1},  {"barpatron_", 1},    {"pauseplaque_", 1},
        {"calibration_", 1},    {"options_", 1},
    };
    EXPECT_EQ(per_prefix, kPerPrefix);
    EXPECT_EQ(line_feeds, 18);
    EXPECT_EQ(conversions, 87);
    EXPECT_EQ(trailing, 33);
    EXPECT_EQ(leading, 8);
}

TEST(EnglishCatalog, TellingRowsAndEscapes) {
    const struct {
        const char* key;
        const char* text;
    } kRows[] = {
        {"language_name", "English"},
        {"commodityexchange_price", "Price: "},
        {"navroute_plotted", "Route: %d jumps to %s"},
        {"chat_line_whisperfrom", "%s whispers: %s"},
        {"pauseplaque_gamepaused", "Game Paused"},
        {"calibration_hold_cancel_hint", "Tap a button to continue.\nHold a button to cancel."},
        {"bootstrap_tessarine", "TESSARINE"},
        {"bootstrap_vowfire", "VOW FIRE"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(english_text(row.key), row.text);
    }
    EXPECT_NE(english_catalog_text().find("calibration_hold_cancel_hint=Tap a button to continue.\\nHold"),
              std::string_view::npos);
    EXPECT_EQ(english_text("no_such_key"), "");
}

TEST(EnglishCatalog, ClosesWithAReferenceBlockOfCommentsOnly) {
    const std::string_view text = english_catalog_text();
    const auto reference = text.find("# --- Reference only ---");
    ASSERT_NE(reference, std::string_view::npos);
    EXPECT_TRUE(entry_lines(text.substr(reference)).empty());
    EXPECT_NE(text.find("SHIPSTUF.IFF", reference), std::string_view::npos);
    EXPECT_NE(text.find("OPTIONS.IFF", reference), std::string_view::npos);
}

TEST(SpanishCatalog, TranslatesEveryKeyWithTheSameConversions) {
    const std::string_view text = builtin_catalog("es");
    expect_catalogue_shape(text);
    const auto spanish = parse_catalog(text);
    EXPECT_EQ(key_set(spanish), std::set<std::string>(kKeys.begin(), kKeys.end()));
    for (const auto& key : kKeys) {
        SCOPED_TRACE(key);
        const std::string& es = spanish.at(key);
        const std::string english(english_text(key));
        EXPECT_EQ(archive_text::printf_conversions(es), archive_text::printf_conversions(english));
        EXPECT_EQ(es.find('\n') != std::string::npos, english.find('\n') != std::string::npos);
        // The nav route and wingman order plaques draw with a font without accented letters.
        if (key.rfind("navroute_", 0) == 0 || key.rfind("spaceflight_wing", 0) == 0) {
            EXPECT_TRUE(ascii_only(es));
        }
    }
    EXPECT_EQ(spanish.at("language_name"), "Espa\xC3\xB1ol");
    EXPECT_EQ(spanish.at("navroute_plotted"), "Ruta: %d saltos a %s");
    EXPECT_EQ(spanish.at("pauseplaque_gamepaused"), "Juego en pausa");
    EXPECT_EQ(spanish.at("bootstrap_tessarine"), "TESSARINE");
    EXPECT_EQ(spanish.at("bootstrap_vowfire"), "VOW FIRE");
}

}  // namespace
}  // namespace voidhaul::i18n
