#include "hostile/hostile_readers.h"

#include "formats/tables/aids.h"
#include "formats/assets/appearance.h"
#include "formats/texts/archive_text.h"
#include "formats/assets/cockpit.h"
#include "formats/assets/cockpit_views.h"
#include "formats/tables/comodtyp.h"
#include "formats/assets/cu.h"
#include "formats/scenes/director_script.h"
#include "formats/tables/energy.h"
#include "formats/assets/faces.h"
#include "formats/scenes/gameflow.h"
#include "formats/tables/guns.h"
#include "formats/assets/haze.h"
#include "formats/archive/chunk_reader.h"
#include "formats/archive/lzw.h"
#include "formats/tables/maneuver.h"
#include "formats/scenes/midgames.h"
#include "formats/missions/mission.h"
#include "formats/assets/navmap.h"
#include "formats/archive/pak.h"
#include "formats/assets/pal.h"
#include "formats/texts/pfc.h"
#include "formats/assets/plaques.h"
#include "formats/missions/plotmsns.h"
#include "formats/tables/quadrant.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_damage.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_ship_state.h"
#include "formats/saves/savegame_tree.h"
#include "formats/scenes/scene.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "formats/tables/shields.h"
#include "formats/tables/shipart.h"
#include "formats/tables/shiptype.h"
#include "formats/assets/shp.h"
#include "formats/assets/skeleton.h"
#include "formats/tables/targetng.h"
#include "formats/texts/text_codec.h"
#include "formats/archive/tre.h"
#include "game/session/guild_office.h"
#include "game/new_game/seed.h"
#include "game/session/tessarine_import.h"
#include "sim/comms/data.h"

#include <sstream>
#include <stdexcept>

namespace voidhaul::hostile {

namespace {

using Span = std::span<const std::uint8_t>;

// A number from any result, so the call is not optimised away.
template <typename T>
std::size_t weight(const T& value) {
    if constexpr (requires { value.size(); }) {
        return value.size();
    } else if constexpr (requires { value.has_value(); }) {
        return value.has_value() ? 1 : 0;
    } else {
        return sizeof value;
    }
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word == "_" ? std::string("CAT ") : word);
    return out;
}

Reader iff(std::string name, std::string root, const std::string& tags, std::function<std::size_t(Span)> run) {
    return Reader{std::move(name), std::move(root), split(tags), {},
                  [run = std::move(run)](const Bytes& b) { return run(Span(b)); }};
}

Reader special(std::string name, const std::string& inputs, std::function<std::size_t(const Bytes&)> run) {
    return Reader{std::move(name), "", {}, split(inputs), std::move(run)};
}

// Readers that throw for bad data count as done: the error is their answer.
template <typename F>
std::size_t catching(F&& f) {
    try {
        return f();
    } catch (const std::exception&) {
        return 0;
    }
}

const char* kAidsTags = "AIDS ATTD BUSR CMBT CNST DISP FACE FNAM FRND HOST INFO LIST MNUM MNVR MSGS NEUT PLOT PUSR "
                        "RECV SEND SHAP TABL THRD TIME TUSR XCHG";
const char* kAppearanceTags = "APPR BM3D BMAP BURN INFO MFDS SCOR SHAP SKEL TARG VSHP WEAP";
const char* kCockpitTags = "ASPD AUTO CDMG CHUD CRSS DATA DIAL ENER FUEL GUNS HSFT INFO ITTS NAVI RADR SHAP SHLD SOFT "
                           "SPRT SSPD STND TRGT TRRT VIEW WEAP";
const char* kViewsTags = "AMFD BACK CHUD CMFD FRNT HINF INFO LEFT OFFS OPTN RITE SHAP SOFT STND TPLT TUR1 TUR2";
const char* kArchiveTextTags = "BASE COMD COMM CRGO DATA INFO LABL QUAD SNUM STRG SYST TABL UNIV";
const char* kComodtypTags = "AVAL COMD COMM COST DEST FROM INFO ITRN LABL MDAT SELL SHAP";
const char* kFacesTags = "DATA DEFS EYES FACE HAND HEAD INFO MOTH NEWF PALT RNDF RNDM SHAP UNIF XPRS";
const char* kShiptypeTags = "ARMR COOL CRGO DATA ENER FITE GUNS INFO LNCH MISL SHBO SHLD SPEE THRU TRRT WEAP";
const char* kSaveTags = "REAL FITE CTRL WEAP GUNS LNCH MISL ENER INFO DAMG MOBI SHLD ARMR TRGT CRGO CRGI DATA JDRV "
                        "TRRT REPR COOL SHBO SPEE THRU AFTB ECMS NAVQ";

Bytes real_flood(std::size_t size) {
    const std::vector<std::string> tags = split(kSaveTags);
    IffBuilder b(size + 64);
    b.open_form("REAL");
    b.open_form("FITE");
    for (std::size_t i = 0; b.size() + 64 <= size; ++i) {
        if (i % 64 == 0) {
            b.open_form(tags[(i / 64) % tags.size()]);
            for (std::size_t k = 0; k < 62; ++k) b.chunk(tags[k % tags.size()], 0, 0);
            b.close_form();
        }
    }
    return b.take();
}

}  // namespace

std::vector<std::string> special_names() {
    return {"zeros",          "bytes-01",         "pak-alternating",   "pak-alternating-05", "pak-lzw",
            "pak-copies-pfc", "pak-copies-names", "opening-alternating", "opening-lzw",       "save-shared",
            "save-shared-far", "real-flood",      "real-flood-padded", "save-ship-64k",      "pfc-markers",
            "pfc-zeros",      "pfc-questions",    "lzw-bomb",          "tre-records",        "shp-table",
            "pak-alias-999",  "pak-alias-40",     "opening-alias-999", "iff-overlap-48k"};
}

bool is_small_input(const std::string& name) {
    return name == "pak-alias-999" || name == "pak-alias-40" || name == "opening-alias-999" || name == "iff-overlap-48k";
}

Bytes make_special(const std::string& name, std::size_t size) {
    if (name == "zeros") return Bytes(size, 0);
    if (name == "bytes-01") return Bytes(size, 1);
    if (name == "pak-alternating") return pak_alternating(size, 0);
    if (name == "pak-alternating-05") return pak_alternating(size, 5);
    if (name == "pak-lzw") return pak_lzw_bomb(size);
    if (name == "pak-copies-pfc") return pak_of_copies(size, Bytes(4, 0x08));
    if (name == "pak-copies-names") return pak_of_copies(size, Bytes{'A', 'B', 0, 0});
    if (name == "opening-alternating") return tre_archive({{"OPENING.PAK", pak_alternating(size, 'x')}});
    if (name == "opening-lzw") return tre_archive({{"OPENING.PAK", pak_lzw_bomb(size)}});
    // The fixed-size reproducers: PAKs of a few kilobytes whose entries all name one stream, and
    // 48,000 bytes of FORM pairs whose inner FORM claims the rest of the file.
    if (name == "pak-alias-999") return pak_of_aliases(999, 3838 * 3839 / 2);
    if (name == "pak-alias-40") return pak_of_aliases(40, 16 * 1024 * 1024 - 64);
    if (name == "opening-alias-999") return tre_archive({{"OPENING.PAK", pak_of_aliases(999, 3838 * 3839 / 2)}});
    if (name == "iff-overlap-48k") return iff_shape("overlap", "ROOT", {}, 48000);
    if (name == "save-shared") return save_with_shared_missions(size, 8000, false);
    if (name == "save-shared-far") return save_with_shared_missions(size, 1000, true);
    if (name == "real-flood") return real_flood(size);
    if (name == "real-flood-padded") {
        Bytes padded(350, 0);
        const Bytes real = real_flood(size - 350);
        padded.insert(padded.end(), real.begin(), real.end());
        return padded;
    }
    if (name == "save-ship-64k") return save_with_ship_record(real_flood(60000));
    if (name == "pfc-markers") return Bytes(size, 0x05);
    if (name == "pfc-zeros") return Bytes(size, 0x00);
    if (name == "pfc-questions") return Bytes(size, 0x07);
    if (name == "lzw-bomb") return lzw_bomb_stream(64 * 1024 * 1024);
    if (name == "tre-records") {
        Bytes b(size, 0);
        const std::uint32_t count = static_cast<std::uint32_t>((size - 8) / 74);
        for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(count >> (8 * i));
        for (std::uint32_t j = 0; j < count; ++j) b[8 + 74 * std::size_t{j} + 1] = 'A';
        return b;
    }
    if (name == "shp-table") {
        // u32 size, then a table of u24 offsets + flag bytes: every entry points at offset 8.
        Bytes b(size, 0);
        for (std::size_t at = 4; at + 4 <= size / 2; at += 4) b[at] = 8;
        return b;
    }
    throw std::invalid_argument("unknown input " + name);
}

const std::vector<Reader>& readers() {
    static const std::vector<Reader> list = [] {
        using namespace voidhaul;
        std::vector<Reader> r;
        // Containers, encodings and pictures.
        r.push_back(special("tre::read_entries", "tre-records zeros bytes-01",
                            [](const Bytes& b) { return catching([&] { return weight(tre::read_entries(b)); }); }));
        r.push_back(special("tre::EntryIndex", "tre-records", [](const Bytes& b) {
            return catching([&] {
                const auto entries = tre::read_entries(b);
                const tre::EntryIndex index(entries);
                return std::size_t{index.find("A") != nullptr};
            });
        }));
        r.push_back(special("pak::parse", "pak-alternating pak-lzw zeros bytes-01",
                            [](const Bytes& b) { return catching([&] { return weight(pak::parse(b)); }); }));
        r.push_back(special("pak::extract", "pak-lzw pak-alternating", [](const Bytes& b) {
            return catching([&] { return weight(pak::extract(b, pak::parse(b).front())); });
        }));
        r.push_back(special("pak::walk", "pak-alternating pak-lzw pak-copies-names zeros pak-alias-999 pak-alias-40",
                            [](const Bytes& b) { return weight(pak::walk(b)); }));
        // Every entry, as a reader of all of them takes them: shared data decoded once, one budget.
        r.push_back(special("pak::SharedEntries", "pak-alternating pak-lzw pak-alias-999 pak-alias-40", [](const Bytes& b) {
            return catching([&] {
                const std::vector<pak::Entry> entries = pak::parse(b);
                pak::DecodeBudget budget(pak::archive_budget(b.size()));
                pak::SharedEntries shared(b, entries, budget);
                std::size_t n = 0;
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    try {
                        n += shared.bytes(i).size();
                    } catch (const pak::BudgetExceeded&) {
                        throw;
                    } catch (const std::exception&) {
                    }
                }
                return n;
            });
        }));
        r.push_back(special("lzw::decode", "lzw-bomb bytes-01 zeros",
                            [](const Bytes& b) { return weight(lzw::decode(b.data(), b.size(), pak::kMaxEntryOutput)); }));
        r.push_back(special("shp::parse_shp", "shp-table zeros bytes-01",
                            [](const Bytes& b) { return weight(shp::parse_shp(b)); }));
        r.push_back(special("shp::parse_vshp_frames", "shp-table zeros bytes-01",
                            [](const Bytes& b) { return weight(shp::parse_vshp_frames(b)); }));
        r.push_back(special("shp::decode_image", "zeros bytes-01",
                            [](const Bytes& b) { return weight(shp::decode_image(b, 8).pixels); }));
        r.push_back(special("shp::parse_offset_table", "shp-table zeros",
                            [](const Bytes& b) { return weight(shp::parse_offset_table(b, 0)); }));
        r.push_back(special("pal::load_palette_bytes", "zeros bytes-01",
                            [](const Bytes& b) { return weight(pal::load_palette_bytes(b)); }));
        r.push_back(special("pal::load_palette_patch", "zeros bytes-01",
                            [](const Bytes& b) { return weight(pal::load_palette_patch(b).colours); }));
        r.push_back(special("scene::decode_ship_frames", "zeros bytes-01 shp-table",
                            [](const Bytes& b) { return weight(scene::decode_ship_frames(b, 0)); }));
        r.push_back(special("text_codec::decode", "bytes-01", [](const Bytes& b) {
            return text_codec::decode(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), 0).size();
        }));
        // Conversations, playlists and the opening order: every PAK entry extracted.
        r.push_back(special("pfc::parse", "pfc-markers pfc-zeros pfc-questions", [](const Bytes& b) {
            return weight(pfc::parse(b, pfc::Dialect::conversation).records) + weight(pfc::parse(b, pfc::Dialect::fixer).records);
        }));
        r.push_back(special("pfc::parse_fixer_pak", "pak-alternating-05 pak-lzw pak-copies-pfc pak-alias-999 pak-alias-40",
                            [](const Bytes& b) { return catching([&] { return weight(pfc::parse_fixer_pak(b)); }); }));
        r.push_back(special("midgames::parse_playlist", "pak-alternating pak-lzw pak-copies-names pak-alias-999 pak-alias-40",
                            [](const Bytes& b) { return catching([&] { return weight(midgames::parse_playlist(b)); }); }));
        r.push_back(special("directorscript::parse_opening_order", "opening-alternating opening-lzw opening-alias-999", [](const Bytes& b) {
            return catching([&] { return weight(directorscript::parse_opening_order(b, tre::read_entries(b))); });
        }));
        r.push_back(special("comms::speech_clip_table_from_pak", "pak-alternating pak-lzw pak-alias-999 pak-alias-40",
                            [](const Bytes& b) { return weight(sim::comms::speech_clip_table_from_pak(b).banks); }));
        r.push_back(special("game::parse_new_game_seed", "pak-alias-999",
                            [](const Bytes& b) { return weight(game::parse_new_game_seed(b)); }));
        // The whole IFF tree as the readers descend it (a FORM's children cut at its end).
        // The whole IFF tree as the readers descend it (iff::children_of cuts a child at its
        // parent's end).
        r.push_back(special("iff::children_of (whole tree)", "iff-overlap-48k zeros", [](const Bytes& b) {
            std::size_t chunks = 0;
            std::vector<iff::Chunk> forms;
            const auto visit = [&](const iff::ChunkList& list) {
                for (const iff::Chunk& c : list) {
                    ++chunks;
                    if (c.is_form) forms.push_back(c);
                }
            };
            visit(iff::top_level(b));
            while (!forms.empty()) {
                const iff::Chunk form = std::move(forms.back());
                forms.pop_back();
                visit(iff::children_of(b, form));
            }
            return chunks;
        }));
        // Saves.
        r.push_back(special("savegame::read_save_entry",
                            "save-shared save-shared-far real-flood-padded save-ship-64k zeros bytes-01",
                            [](const Bytes& b) { return weight(savegame::read_save_entry(b)); }));
        r.push_back(special("savegame::save_damage", "save-shared save-shared-far save-ship-64k zeros",
                            [](const Bytes& b) { return weight(savegame::save_damage(b)); }));
        r.push_back(special("savegame::read_ship_state", "real-flood zeros",
                            [](const Bytes& b) { return weight(savegame::read_ship_state(b)); }));
        r.push_back(special("savegame::parse_iff_blob", "real-flood",
                            [](const Bytes& b) { return weight(savegame::parse_iff_blob(b)); }));
        r.push_back(special("game::import_tessarine_save", "save-shared save-shared-far save-ship-64k zeros",
                            [](const Bytes& b) { return weight(game::import_tessarine_save(b, b, {})); }));
        r.push_back(iff("savegame::parse_cargo_canister_classes", "SYST", "SYST TABL CRGO INFO FOOD",
                        [](Span b) { return weight(savegame::parse_cargo_canister_classes(b)); }));
        // Missions and stock tables.
        r.push_back(iff("mission::read_mission", "MSSN", "MSSN TEXT PAYS CARG TYPE JUMP SCRP CAST FLAG PROG PART PLAY SCEN",
                        [](Span b) { return weight(mission::read_mission(b)); }));
        r.push_back(iff("plotmsns::parse_plotmsns", "MSNS", "MSNS TABL MISN",
                        [](Span b) { return weight(plotmsns::parse_plotmsns(b)); }));
        r.push_back(iff("game::parse_guild_info_table", "INFO", "INFO TABL CONV",
                        [](Span b) { return weight(game::parse_guild_info_table(b)); }));
        r.push_back(iff("sectors::iter_systems", "SECT", "TABL BASE CAST FLAG JUMP LABL OJMP PROG RACE SCEN SPHR SUNS WAND",
                        [](Span b) { return catching([&] { return weight(sectors::iter_systems(b)); }); }));
        r.push_back(iff("sectors::parse_team_formations", "TEAM", "TEAM FRMN",
                        [](Span b) { return weight(sectors::parse_team_formations(b)); }));
        r.push_back(iff("quadrant::iter_quadrants", "UNIV", "UNIV QUAD SYST BASE INFO",
                        [](Span b) { return catching([&] { return weight(quadrant::iter_quadrants(b)); }); }));
        r.push_back(iff("navmap::parse_navmap", "NMAP",
                        "NMAP BASN BASS BTTN COLR DATA GRID INFO MAIN MOUS NAVI NEXT OBJE QUAD SHAP STRG VARS WNDW",
                        [](Span b) { return catching([&] { return weight(navmap::parse_navmap(b)); }); }));
        r.push_back(iff("scene::iter_scenes", "OPTS",
                        "TABL BACK CLCK CORD FORE INFO LABL LOOK PALT RECT REGN SEQU SHAP SHIP SPRT",
                        [](Span b) { return catching([&] { return weight(scene::iter_scenes(b)); }); }));
        r.push_back(iff("gameflow::parse_gameflow", "GAME", "GAME CONV DATA EFCT INFO MISS REQU SCEN SPRT TUNE",
                        [](Span b) { return weight(gameflow::parse_gameflow(b)); }));
        r.push_back(iff("directorscript::parse_director_file", "MOVI",
                        "MOVI ACTS AFTR BFOR CLRC FILD FILE FRAM SCEN SPED SPRI",
                        [](Span b) { return weight(directorscript::parse_director_file("X", b)); }));
        r.push_back(iff("midgames::parse_manifest", "MIDG", "MIDG TABL FNAM",
                        [](Span b) { return weight(midgames::parse_manifest(b)); }));
        r.push_back(iff("midgames::parse_ship2chr", "MIDG", "MIDG INFO",
                        [](Span b) { return weight(midgames::parse_ship2chr(b)); }));
        r.push_back(iff("cu::parse_cu_iff", "FILE", "FILE CUBG NEWC PALT SHAP",
                        [](Span b) { return weight(cu::parse_cu_iff(b, pal::Palette{})); }));
        r.push_back(iff("haze::parse_haze", "HAZE", "HAZE INFO",
                        [](Span b) { return weight(haze::parse_haze(b, "HAZE")); }));
        r.push_back(iff("haze::parse_haze_row", "HAZE", "HAZE INFO", [](Span b) {
            haze::RemapRow row{};
            return std::size_t{haze::parse_haze_row(b, "HAZE", row)};
        }));
        r.push_back(iff("haze::parse_beam_line_info", "HAZE", "HAZE INFO",
                        [](Span b) { return weight(haze::parse_beam_line_info(b, "HAZE")); }));
        r.push_back(iff("comodtyp::parse_comodtyp", "COMD", kComodtypTags,
                        [](Span b) { return catching([&] { return weight(comodtyp::parse_comodtyp(b)); }); }));
        r.push_back(iff("comodtyp::parse_mission_destination_tables", "MDAT", kComodtypTags, [](Span b) {
            return catching([&] { return weight(comodtyp::parse_mission_destination_tables(b)); });
        }));
        r.push_back(iff("comodtyp::parse_commodity_icons", "COMD", kComodtypTags,
                        [](Span b) { return catching([&] { return weight(comodtyp::parse_commodity_icons(b)); }); }));
        r.push_back(iff("faces::parse_faces_iff", "FACE", kFacesTags, [](Span b) { return weight(faces::parse_faces_iff(b)); }));
        r.push_back(iff("faces::parse_faces_random_templates", "FACE", kFacesTags,
                        [](Span b) { return weight(faces::parse_faces_random_templates(b)); }));
        r.push_back(iff("faces::parse_faces_palt_bytes", "FACE", kFacesTags,
                        [](Span b) { return weight(faces::parse_faces_palt_bytes(b)); }));
        r.push_back(iff("faces::parse_eye_expressions", "FACE", kFacesTags,
                        [](Span b) { return weight(faces::parse_eye_expressions(b)); }));
        r.push_back(iff("faces::parse_eyes_defs", "EYES", kFacesTags, [](Span b) { return weight(faces::parse_eyes_defs(b)); }));
        r.push_back(iff("guns::parse_guns_catalog", "GUNS", "GUNS ITTS LNCH MISL TABL UNIT WEAP",
                        [](Span b) { return weight(guns::parse_guns_catalog(b)); }));
        r.push_back(iff("guns::parse_weapons_catalog", "WEAP", "GUNS ITTS LNCH MISL TABL UNIT WEAP",
                        [](Span b) { return weight(guns::parse_weapons_catalog(b)); }));
        r.push_back(iff("guns::parse_itts_gun_colors", "ITTS", "GUNS ITTS LNCH MISL TABL UNIT WEAP",
                        [](Span b) { return weight(guns::parse_itts_gun_colors(b)); }));
        r.push_back(iff("energy::parse_generator_components", "SYST", "SYST GNRT DAMG INFO NAME",
                        [](Span b) { return weight(energy::parse_generator_components(b)); }));
        r.push_back(iff("shields::parse_shield_tiers", "SYST", "SYST TABL DAMG INFO",
                        [](Span b) { return weight(shields::parse_shield_tiers(b)); }));
        r.push_back(iff("maneuver::parse_maneuver_iff", "COND", "COND INFO MNVR MORL",
                        [](Span b) { return weight(maneuver::parse_maneuver_iff(b)); }));
        r.push_back(special("maneuver::parse_mnvr_chunk", "zeros bytes-01",
                            [](const Bytes& b) { return weight(maneuver::parse_mnvr_chunk(b, 0, b.size())); }));
        r.push_back(iff("aids::parse_attitude_comm_tables", "ATTD", kAidsTags,
                        [](Span b) { return weight(aids::parse_attitude_comm_tables(b)); }));
        r.push_back(iff("aids::parse_attitude_skill_thresholds", "ATTD", kAidsTags,
                        [](Span b) { return weight(aids::parse_attitude_skill_thresholds(b)); }));
        r.push_back(iff("aids::parse_aids_profile", "AIDS", kAidsTags, [](Span b) { return weight(aids::parse_aids_profile(b)); }));
        r.push_back(iff("aids::parse_dialogue_profile", "AIDS", kAidsTags,
                        [](Span b) { return weight(aids::parse_dialogue_profile(b)); }));
        r.push_back(iff("aids::parse_mfd_face_table", "FACE", kAidsTags,
                        [](Span b) { return weight(aids::parse_mfd_face_table(b)); }));
        r.push_back(iff("skeleton::parse_skeletons", "REAL",
                        "REAL SKEL ARMR DPOT EXTN GUID GUNS INFO LNCH POSG SHIP TABL TANG WEAP",
                        [](Span b) { return weight(skeleton::parse_skeletons(b)); }));
        r.push_back(iff("plaques::parse_plaques", "PLAQ", "PLAQ FONT INFO SHAP TINY WIDE",
                        [](Span b) { return weight(plaques::parse_plaques(b)); }));
        r.push_back(iff("targetng::decode_radar_types", "SYST", "SYST TRGT DAMG INFO NAME RADR SHAP",
                        [](Span b) { return weight(targetng::decode_radar_types(b)); }));
        r.push_back(iff("shipart::decode_appearance", "SHIP",
                        "APPR CLNK COST FIGH GUNS GUNT INFO LABL MISC MRCH SCAT SHAP SHPM SOFT TUGS", [](Span b) {
                            return catching([&] { return weight(shipart::decode_appearance(b, shipart::Category{0}).pixels); });
                        }));
        r.push_back(iff("shipart::decode_guns", "SHIP",
                        "APPR CLNK COST FIGH GUNS GUNT INFO LABL MISC MRCH SCAT SHAP SHPM SOFT TUGS", [](Span b) {
                            return catching([&] { return weight(shipart::decode_guns(b, shipart::Category{0})); });
                        }));
        r.push_back(iff("shipart::decode_scanners", "SHIP",
                        "APPR CLNK COST FIGH GUNS GUNT INFO LABL MISC MRCH SCAT SHAP SHPM SOFT TUGS", [](Span b) {
                            return catching([&] { return weight(shipart::decode_scanners(b, shipart::Category{0})); });
                        }));
        r.push_back(iff("shipart::decode_equipment_catalog", "SHPS", "COST INFO LABL MISC SHAP SOFT GUNS SHPM", [](Span b) {
            return catching([&] { return weight(shipart::decode_equipment_catalog(b)); });
        }));
        r.push_back(iff("shipart::decode_software_catalog", "SHPS", "COST INFO LABL MISC SHAP SOFT GUNS SHPM", [](Span b) {
            return catching([&] { return weight(shipart::decode_software_catalog(b)); });
        }));
        for (const auto& [label, run] : std::vector<std::pair<const char*, std::function<std::size_t(Span)>>>{
                 {"shiptype::parse_shield_stats", [](Span b) { return weight(shiptype::parse_shield_stats(b)); }},
                 {"shiptype::parse_improvers", [](Span b) { return weight(shiptype::parse_improvers(b)); }},
                 {"shiptype::parse_gun_mounts", [](Span b) { return weight(shiptype::parse_gun_mounts(b)); }},
                 {"shiptype::parse_launcher_mounts", [](Span b) { return weight(shiptype::parse_launcher_mounts(b)); }},
                 {"shiptype::parse_missile_ammo", [](Span b) { return weight(shiptype::parse_missile_ammo(b)); }},
                 {"shiptype::parse_turret_kinds", [](Span b) { return weight(shiptype::parse_turret_kinds(b)); }},
                 {"shiptype::parse_energy_components", [](Span b) { return weight(shiptype::parse_energy_components(b)); }},
                 {"shiptype::parse_cargo_manifest", [](Span b) { return weight(shiptype::parse_cargo_manifest(b)); }},
             }) {
            r.push_back(iff(label, "FITE", kShiptypeTags, run));
        }
        for (const auto& [label, run] : std::vector<std::pair<const char*, std::function<std::size_t(Span)>>>{
                 {"appearance::parse_ship_appearance", [](Span b) { return weight(appearance::parse_ship_appearance(b)); }},
                 {"appearance::parse_attached_body_appearance",
                  [](Span b) { return weight(appearance::parse_attached_body_appearance(b)); }},
                 {"appearance::parse_skeleton_index", [](Span b) { return weight(appearance::parse_skeleton_index(b)); }},
                 {"appearance::parse_afterburner_frames", [](Span b) { return weight(appearance::parse_afterburner_frames(b)); }},
                 {"appearance::parse_mfd_target_frames", [](Span b) { return weight(appearance::parse_mfd_target_frames(b)); }},
                 {"appearance::parse_mfd_weapons_silhouette",
                  [](Span b) { return weight(appearance::parse_mfd_weapons_silhouette(b)); }},
             }) {
            r.push_back(iff(label, "APPR", kAppearanceTags, run));
        }
        for (const auto& [label, run] : std::vector<std::pair<const char*, std::function<std::size_t(Span)>>>{
                 {"cockpit::decode_radar_box", [](Span b) { return weight(cockpit::decode_radar_box(b)); }},
                 {"cockpit::decode_autopilot_light", [](Span b) { return weight(cockpit::decode_autopilot_light(b)); }},
                 {"cockpit::decode_energy_gauge", [](Span b) { return weight(cockpit::decode_energy_gauge(b, 0)); }},
                 {"cockpit::decode_fuel_gauge", [](Span b) { return weight(cockpit::decode_fuel_gauge(b)); }},
                 {"cockpit::decode_shield_gauge", [](Span b) { return weight(cockpit::decode_shield_gauge(b)); }},
                 {"cockpit::decode_target_box_gauge", [](Span b) { return weight(cockpit::decode_target_box_gauge(b)); }},
                 {"cockpit::decode_hud_marker",
                  [](Span b) { return weight(cockpit::decode_hud_marker(b, cockpit::HudMarker::crosshair)); }},
                 {"cockpit::decode_itts_pip", [](Span b) { return weight(cockpit::decode_itts_pip(b)); }},
                 {"cockpit::decode_set_speed_label", [](Span b) { return weight(cockpit::decode_set_speed_label(b)); }},
                 {"cockpit::decode_dial_speed_label_box",
                  [](Span b) { return weight(cockpit::decode_dial_speed_label_box(b, cockpit::SpeedLabel::set)); }},
                 {"cockpit::decode_turret_mounts", [](Span b) { return weight(cockpit::decode_turret_mounts(b)); }},
                 {"cockpit::decode_cdmg_sparks", [](Span b) { return weight(cockpit::decode_cdmg_sparks(b)); }},
             }) {
            r.push_back(iff(label, "CKPT", kCockpitTags, run));
        }
        r.push_back(iff("cockpit::decode_weapons_mfd_art", "SOFT", kCockpitTags,
                        [](Span b) { return weight(cockpit::decode_weapons_mfd_art(b)); }));
        for (const auto& [label, run] : std::vector<std::pair<const char*, std::function<std::size_t(Span)>>>{
                 {"cockpit::decode_view", [](Span b) { return weight(cockpit::decode_view(b, cockpit::View::front)); }},
                 {"cockpit::decode_hud_regions", [](Span b) { return weight(cockpit::decode_hud_regions(b)); }},
                 {"cockpit::decode_view_projection_offsets",
                  [](Span b) { return weight(cockpit::decode_view_projection_offsets(b)); }},
                 {"cockpit::decode_mfd_slots", [](Span b) { return weight(cockpit::decode_mfd_slots(b)); }},
                 {"cockpit::decode_mfd_boxes", [](Span b) { return weight(cockpit::decode_mfd_boxes(b)); }},
             }) {
            r.push_back(iff(label, "CKPT", kViewsTags, run));
        }
        r.push_back(iff("cockpit::decode_software_pages", "SOFT", kViewsTags,
                        [](Span b) { return weight(cockpit::decode_software_pages(b)); }));
        // The archive texts: every stock text file the loader asks for gets the same bytes.
        r.push_back(iff("archive_text::read_archive", "UNIV", kArchiveTextTags, [](Span b) {
            const archive_text::Loader loader = [&](const char*) {
                return std::optional<std::vector<unsigned char>>(std::vector<unsigned char>(b.begin(), b.end()));
            };
            std::vector<std::string> warnings;
            const archive_text::ArchiveText text = archive_text::read_archive(loader, warnings);
            return warnings.size() + sizeof text;
        }));
        r.push_back(iff("archive_text::parse_strg", "STRG", kArchiveTextTags, [](Span b) {
            return weight(archive_text::parse_strg(std::vector<unsigned char>(b.begin(), b.end())));
        }));
        return r;
    }();
    return list;
}

}  // namespace voidhaul::hostile
