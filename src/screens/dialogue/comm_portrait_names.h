#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

// The speakers whose comm portrait previews a base-scene sprite opens on a Ctrl-click.
namespace voidhaul::screens {

// The characters met in bars; their previews are built once per bar background.
inline const std::set<std::string> kCommPortraitBarNpcNames{"fenno", "wenna", "ulvar",    "brodd",
                                                            "oska",  "pellacot", "ysold", "mirela"};
// From a base-scene sprite's character type to its speaker.
inline const std::map<std::uint8_t, std::string> kCommPortraitSpriteTypeNames{
    {0, "fenno"}, {1, "wenna"}, {2, "ulvar"}, {3, "brodd"}, {4, "oska"},
    {5, "pellacot"}, {6, "ysold"}, {7, "mirela"}, {198, "kessan"}};

}  // namespace voidhaul::screens
