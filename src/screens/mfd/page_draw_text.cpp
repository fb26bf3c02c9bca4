// The MFD pages that are text only: damage report, destination, communications, cargo and the
// plain text pages.
#include <algorithm>
#include <cmath>
#include <span>

#include "formats/saves/savegame_cargo.h"
#include "formats/texts/archive_text.h"
#include "formats/texts/i18n.h"
#include "input/graphics_settings.h"
#include "screens/dialogue/flight_comm_menu.h"
#include "screens/mfd/page_draw.h"
#include "screens/mfd/pages.h"
#include "screens/mfd/text_lines.h"

namespace voidhaul::screens {

namespace {

// Translated once, on first use, and kept.
struct PageLabels {
    std::string mission_cargo = i18n::get("spaceflight_missioncargo", "Mission Cargo");
    std::string credits = i18n::get("spaceflight_creditsprefix", "CREDITS : ");
    std::string system = i18n::get("spaceflight_systemlabel", "System");
    std::string destination = i18n::get("spaceflight_destinationlabel", "Destination:");
    std::string none = i18n::get("spaceflight_nonelabel", "NONE");
    std::string range = i18n::get("spaceflight_rangelabel", "Range: ");
};

const PageLabels& labels() {
    static const PageLabels kept;
    return kept;
}

std::span<const cockpit::SoftwarePage> pages_of(const MfdPageContext& page) {
    if (!page.render.software_pages) return {};
    return *page.render.software_pages;
}

struct Layout {
    float x = 4;
    float y = 4;
    float gap = 1;
    float step = 0;
};

Layout layout_of(const MfdPageContext& page, std::string_view tag) {
    const MfdTextLayout l = mfd_text_layout(pages_of(page), tag);
    return {float(l.x), float(l.y), float(l.gap), float(page.line_height) + float(l.gap)};
}

float top(const MfdPageContext& page) { return static_cast<float>(page.box.y1); }
float left(const MfdPageContext& page) { return static_cast<float>(page.box.x1); }

std::int32_t advance_of(const Font& font, std::string_view text) {
    std::int32_t sum = 0;
    for (const char c : text) sum += mfd_char_width(font, static_cast<unsigned char>(c)) + 1;
    return sum;
}

// Cut to fit with "...": the last character goes, then any blanks at the end, until it fits.
std::string shortened_to_fit(std::string text, const Font& font, std::int32_t room) {
    if (mfd_text_width(text, font) <= room) return text;
    while (!text.empty()) {
        text.pop_back();
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (mfd_text_width(text + "...", font) <= room) break;
    }
    return text + "...";
}

// The contact list's row text as lines of at most `per_line` characters, broken at the last
// blank that keeps within them; 0 keeps the text whole.
std::vector<std::string> split_row(std::string rest, std::int32_t per_line) {
    std::vector<std::string> lines;
    if (per_line > 0) {
        const auto n = static_cast<std::size_t>(per_line);
        while (rest.size() >= n) {
            const std::size_t blank = rest.rfind(' ', n);
            const std::size_t cut = blank == std::string::npos ? n : blank;
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        }
    }
    lines.push_back(std::move(rest));
    return lines;
}

void draw_comm_list(const MfdPageContext& page, const std::vector<std::string>& rows, const Layout& l,
                    std::uint8_t colour) {
    const float room = static_cast<float>(page.width) - 2.0f * l.x;
    float r = l.y;
    for (const std::string& row : rows) {
        const std::vector<std::string> lines =
            mfd_wrap_text(row, page.font, static_cast<std::int32_t>(room), 0, 8, 20);
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const float offset = l.y + r + float(page.line_height) + l.step * float(j);
            if (offset > float(page.height)) continue;
            page.text(lines[j], colour, left(page) + 2.0f * l.x + (j > 0 ? 8.0f : 0.0f), top(page) + offset);
        }
        r += l.step * float(lines.size()) + 1.0f;
    }
}

void draw_comm_contacts(const MfdPageContext& page, const std::vector<std::string>& rows, const Layout& l,
                        std::uint8_t colour) {
    const std::int32_t cw = mfd_char_width(page.font, 'A');
    std::int32_t line = 0;
    const auto line_offset = [&] { return float(page.line_height) + l.y + l.step * float(line); };
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::string label = std::to_string(n + 1) + " ";
        std::string rest = rows[n].size() > label.size() ? rows[n].substr(label.size()) : std::string();
        if (line_offset() <= float(page.height)) page.text(label, colour, left(page) + l.x, top(page) + line_offset());
        const std::int32_t x_after = static_cast<std::int32_t>(l.x) + advance_of(page.font, label);
        if (g_iExperienceMode != 0) rest = shortened_to_fit(std::move(rest), page.font, page.width - x_after);
        const std::int32_t per_line = cw > 0 ? (page.width - cw / 4 - x_after) / cw : 0;
        for (std::string& text : split_row(std::move(rest), per_line)) {
            if (line_offset() <= float(page.height))
                page.text(std::move(text), colour, left(page) + float(x_after), top(page) + line_offset());
            ++line;
        }
    }
}

}  // namespace

void draw_damage_report_page(const MfdPageContext& page) {
    const Layout l = layout_of(page, "DMGD");
    const std::uint8_t title = mfd_page_tail_byte(pages_of(page), "DMGD", 6, 107);
    const std::vector<std::string> lines = mfd_lines_for_page(MfdPage::kDamageReport, page.state);
    const std::vector<DamageReportRow> rows = damage_report_rows(page.state);
    const float lh = float(page.line_height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            page.text(lines[0], title, page.centred_left(lines[0]), top(page) + lh + l.y);
            continue;
        }
        const std::int32_t percent = i - 1 < rows.size() ? rows[i - 1].percent : 0;
        page.text(lines[i], mfd_damage_row_colour(pages_of(page), percent), left(page) + l.x,
                  top(page) + float(i + 2) * l.step + lh);
    }
}

void draw_destination_page(const MfdPageContext& page) {
    const Layout l = layout_of(page, "DEST");
    const std::uint8_t label_colour = mfd_page_tail_byte(pages_of(page), "DEST", 10, 42);
    const std::uint8_t value_colour = mfd_page_tail_byte(pages_of(page), "DEST", 11, 35);
    const float x = left(page) + l.x;
    const auto row = [&](float k) { return top(page) + float(page.line_height) + l.y + k * l.step; };

    page.text(labels().system, label_colour, page.centred_left(labels().system), row(1));
    const std::string system = page.player.system_name.value_or(std::string());
    page.text(system, value_colour, page.centred_left(system), row(2));
    page.text(labels().destination, label_colour, x, row(4));

    const std::string destination = page.player.destination_name.value_or(labels().none);
    const std::vector<std::string> lines = mfd_wrap_text(
        destination, page.font, page.width - 2 * static_cast<std::int32_t>(l.x), 5, 8, 20);
    for (std::size_t i = 0; i < lines.size(); ++i)
        page.text(lines[i], value_colour, x + (i == 0 ? 5.0f : 13.0f), row(float(i + 5)));
    const float n = float(lines.size());

    page.text(labels().range, label_colour, x, row(n + 6));
    const std::string range = std::to_string(std::lround(page.player.destination_range)) + "m";
    page.text(range, value_colour, x + float(mfd_text_width(labels().range, page.font)), row(n + 6));

    if (!page.state.nav_notice.empty() && page.now_ns < page.state.nav_notice_until)
        page.text(page.state.nav_notice, value_colour, page.centred_left(page.state.nav_notice), row(n + 8));
}

void draw_comm_page(const MfdPageContext& page) {
    const Layout l = layout_of(page, "COMM");
    const std::uint8_t colour = mfd_comm_text_colour(pages_of(page));
    const std::vector<std::string> rows = comm_menu_rows(page.state.comm_menu);
    if (page.state.comm_menu.stage != 0) {
        draw_comm_list(page, rows, l, colour);
    } else {
        draw_comm_contacts(page, rows, l, colour);
    }
}

void draw_cargo_page(const MfdPageContext& page) {
    const Layout l = layout_of(page, "CRGO");
    const auto pages = pages_of(page);
    const std::uint8_t a = mfd_page_tail_byte(pages, "CRGO", 6, 37);
    const std::uint8_t b = mfd_page_tail_byte(pages, "CRGO", 7, 42);
    const std::uint8_t c = mfd_page_tail_byte(pages, "CRGO", 8, 64);
    static const std::vector<savegame::CargoEntry> kNoCargo;
    const std::vector<savegame::CargoEntry>& cargo = page.player.cargo ? *page.player.cargo : kNoCargo;
    const auto holds = [&](std::int32_t category) {
        return std::any_of(cargo.begin(), cargo.end(),
                           [&](const savegame::CargoEntry& e) { return e.category == category; });
    };
    const float lh = float(page.line_height);
    const float x = left(page) + l.x;
    const std::int32_t category = page.state.cargo_page_category;

    if (category < 0) {
        float row = 0;
        if (holds(-1)) {
            page.text(labels().mission_cargo, a, x, top(page) + lh + l.y);
            row = 1;
        }
        for (std::int32_t k = 1; k <= 10; ++k) {
            const std::int32_t digit = k % 10;
            if (!holds(digit)) continue;
            page.text(std::to_string(digit) + " " + savegame::cargo_category_name(digit), a, x,
                      top(page) + l.step * row + l.y + lh);
            row += 1;
        }
        const std::string credits =
            labels().credits + (page.player.credits ? std::to_string(*page.player.credits) : std::string("?"));
        page.text(credits, c, page.centred_left(credits), static_cast<float>(page.box.y2) - l.gap);
        return;
    }

    const std::string name = savegame::cargo_category_name(category);
    page.text(name, a, page.centred_left(name), top(page) + lh + l.step);
    float row = 3;
    for (const savegame::CargoEntry& entry : cargo) {
        if (entry.category != category) continue;
        std::string label = archive_text::catalog_name(entry.type);
        if (label.empty()) label = entry.name;
        const std::uint8_t colour = entry.hidden ? b : a;
        const float y = top(page) + l.step * row + lh;
        page.text(std::move(label), colour, x, y);
        const std::string quantity = std::to_string(entry.quantity);
        page.text(quantity, colour, static_cast<float>(page.box.x2) - l.x - float(mfd_text_width(quantity, page.font)), y);
        row += 1;
    }
}

void draw_plain_text_page(const MfdPageContext& page, MfdPage page_number) {
    const Layout l = layout_of(page, "DMGD");
    const std::vector<std::string> lines = mfd_lines_for_page(page_number, page.state);
    for (std::size_t k = 0; k < lines.size(); ++k)
        page.plain_text(lines[k], left(page) + l.x, top(page) + l.y + float(page.line_height) + float(k) * l.step);
}

}  // namespace voidhaul::screens
