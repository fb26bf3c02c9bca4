#include "sim/comms/data.h"

#include <algorithm>
#include <exception>

#include "formats/archive/pak.h"
#include "formats/assets/voc.h"
#include "sim/log.h"
#include "sim/vector_math.h"
#include "util/ascii.h"

namespace voidhaul::sim::comms {

namespace {

constexpr std::string_view kAidsFolder = "\\AIDS\\";
constexpr std::string_view kIffSuffix = ".IFF";

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

const aids::DialogueProfile* CommData::find(const std::string& key) const {
    if (key.empty()) return nullptr;
    const auto it = profiles.find(ascii::upper(key));
    return it == profiles.end() ? nullptr : &it->second;
}

float SpeechClipTable::duration(std::uint8_t bank, std::int32_t clip) const {
    if (bank >= banks.size() || clip < 0) return 0.0f;
    const std::vector<float>& row = banks[bank];
    return static_cast<std::size_t>(clip) < row.size() ? row[static_cast<std::size_t>(clip)] : 0.0f;
}

CommData load_comm_data(const std::vector<tre::Entry>& entries, const std::vector<unsigned char>& image) {
    CommData data;
    for (const tre::Entry& entry : entries) {
        const std::string path = ascii::upper(entry.path);
        if (path.find(kAidsFolder) == std::string::npos || !ends_with(path, kIffSuffix)) continue;
        const std::size_t slash = path.rfind('\\');
        const std::string key = path.substr(slash + 1, path.size() - slash - 1 - kIffSuffix.size());
        std::vector<unsigned char> bytes;
        try {
            bytes = tre::extract(image, entry);
        } catch (const std::exception&) {
            continue;
        }
        if (key == "ATTITUDE") {
            data.attitude = aids::parse_attitude_comm_tables(bytes);
            continue;
        }
        if (data.profiles.count(key) != 0) continue;
        aids::DialogueProfile profile = aids::parse_dialogue_profile(bytes);
        if (profile.kind != aids::ProfileKind::kNone) data.profiles.emplace(key, std::move(profile));
    }
    return data;
}

SpeechClipTable speech_clip_table_from_pak(std::span<const std::uint8_t> pak_bytes) {
    SpeechClipTable table;
    std::vector<pak::Entry> outer;
    try {
        outer = pak::parse(pak_bytes);
    } catch (const std::exception&) {
        return table;
    }
    // Nested containers may point back at themselves and entries may share data: one budget
    // for the whole table, and shared data decoded once.
    pak::DecodeBudget budget(pak::archive_budget(pak_bytes.size()));
    pak::SharedEntries banks(pak_bytes, outer, budget);
    table.banks.resize(outer.size());
    for (std::size_t i = 0; i < outer.size(); ++i) {
        try {
            const std::vector<std::uint8_t>& bank = banks.bytes(i);
            const std::vector<pak::Entry> clips = pak::parse(bank);
            budget.charge(clips.size() * pak::kWalkEntryCharge);
            pak::SharedEntries clip_bytes(bank, clips, budget);
            std::vector<float>& row = table.banks[i];
            for (std::size_t j = 0; j < clips.size(); ++j) {
                float seconds = 0.0f;
                try {
                    seconds = voc::duration_s(voc::decode(clip_bytes.bytes(j)));
                } catch (const pak::BudgetExceeded&) {
                    throw;
                } catch (const std::exception&) {
                }
                row.push_back(seconds);
            }
        } catch (const pak::BudgetExceeded& e) {
            log_message(LogSeverity::kWarning, "audio", "SPEECH.PAK: %s; banks %zu and after have no clip lengths",
                        e.what(), i);
            table.banks[i].clear();
            break;
        } catch (const std::exception&) {
            table.banks[i].clear();
        }
    }
    return table;
}

SpeechClipTable load_speech_clip_table(const std::vector<tre::Entry>& entries, const std::vector<unsigned char>& image) {
    const tre::Entry* entry = tre::find_entry(entries, "SPEECH.PAK");
    if (!entry) return {};
    std::vector<unsigned char> bytes;
    try {
        bytes = tre::extract(image, *entry);
    } catch (const std::exception&) {
        return {};
    }
    return speech_clip_table_from_pak(bytes);
}

std::int32_t speech_slot_for_code(std::uint16_t code, std::uint8_t bank) {
    if (code <= 4) return code + 3 * bank;
    if (code <= 7) return code - 5;
    if (code <= 127) return code - 21;
    return code - 119;
}

std::uint8_t category_for_tier(std::uint8_t tier) {
    if (tier <= 1) return kCategoryHostile;
    if (tier == 2) return kCategoryNeutral;
    if (tier <= 4) return kCategoryFriendly;
    return kCategoryNone;
}

std::optional<CommLine> resolve_line(const CommData& data, SpeakerKind kind, std::uint32_t speaker_id,
                                     std::int32_t base_id, const std::string& profile_key, std::uint16_t code,
                                     std::uint8_t category, std::int16_t face, std::uint8_t voice) {
    const aids::DialogueProfile* profile = data.find(profile_key);
    if (!profile) return std::nullopt;
    const bool base = profile->kind == aids::ProfileKind::kBusr;
    const aids::LineBlock* list = nullptr;
    if (base) {
        list = &profile->base_recv;
    } else if (code >= 128) {
        list = &profile->combat;
    } else if (code >= 3) {
        list = &profile->plot_recv;
    } else if (category <= 2) {
        list = &profile->recv[category];
    }
    if (!list) return std::nullopt;
    const aids::DialogueLine* found = aids::find_dialogue_line(*list, code);
    if (!found) return std::nullopt;
    CommLine line;
    line.kind = kind;
    line.speaker_id = speaker_id;
    line.base_id = base_id;
    line.profile_key = ascii::upper(profile_key);
    line.code = code;
    line.category = category;
    line.face = face;
    line.voice = voice;
    line.clip = speech_slot_for_code(code, category <= 2 ? category : 0);
    line.speaker_name = profile->name;
    line.text = found->text;
    line.answer_text = found->text;
    if (!base && code <= 2 && category <= 2 && code < profile->recv[category].size())
        line.answer_text = profile->recv[category][code].text;
    return line;
}

std::uint8_t armour_damage_tier(const ShieldArmourState& state) {
    int worst = 0;
    for (std::size_t f = 0; f < state.armour.size(); ++f) {
        const float capacity = state.armour_capacity[f];
        if (!(capacity > 0.0f)) continue;
        const float lost = capacity - state.armour[f] > 0.0f ? capacity - state.armour[f] : 0.0f;
        const std::int32_t loss = std::min<std::int32_t>(truncate_i32(lost * 100.0f / capacity + 0.5f), 1000);
        const std::int32_t tens = (loss + 9) / 10;
        const int value = tens <= 10 ? tens * 10 : 100;
        if (value > worst) worst = value;
    }
    if (worst == 0) return 0;
    if (worst <= 10) return 1;
    if (worst <= 25) return 2;
    if (worst <= 50) return 3;
    return 4;
}

}  // namespace voidhaul::sim::comms
