#include "screens/mfd/selector.h"

#include <algorithm>
#include <cstddef>

namespace voidhaul::screens::mfd {
namespace {

constexpr std::size_t kHistoryLimit = 8;

// XT set 1 scancodes 0x00-0x35 to the lower-case character of the key, 0 for none.
constexpr std::array<char, 0x36> kScancodeKeys = {
    0,   0,   '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 0,   0,    //
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', 0,   0,            //
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,                //
    '\\', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/',
};

}  // namespace

std::uint32_t key_for_xt_scancode(unsigned char scancode) {
    return scancode < kScancodeKeys.size() ? static_cast<std::uint32_t>(kScancodeKeys[scancode]) : 0u;
}

void Selector::configure(std::vector<PageDef> pages, std::vector<MfdDef> mfds) {
    pages_ = std::move(pages);
    mfds_ = std::move(mfds);
    states_.assign(mfds_.size(), MfdState{});
}

void Selector::reset() {
    for (MfdState& s : states_) s = MfdState{};
}

bool Selector::valid_page(int page) const { return page >= 0 && static_cast<std::size_t>(page) < pages_.size(); }

bool Selector::in_group(int mfd) const {
    return mfd >= 0 && static_cast<std::size_t>(mfd) < mfds_.size() &&
           static_cast<std::int64_t>(mfds_[static_cast<std::size_t>(mfd)].group) == view_group;
}

bool Selector::shown_elsewhere(int page, int mfd) const {
    for (std::size_t m = 0; m < states_.size(); ++m)
        if (static_cast<int>(m) != mfd && in_group(static_cast<int>(m)) && states_[m].page == page) return true;
    return false;
}

bool Selector::page_allowed(int page) const {
    if (!valid_page(page) || page == hidden_page || view_group < 0 || view_group > 2) return false;
    return pages_[static_cast<std::size_t>(page)].allowed[static_cast<std::size_t>(view_group)];
}

int Selector::target_mfd(int page) const {
    const char side = valid_page(page) ? pages_[static_cast<std::size_t>(page)].side : '\0';
    int first = kNoPage;
    for (std::size_t m = 0; m < mfds_.size(); ++m) {
        if (!in_group(static_cast<int>(m))) continue;
        if (mfds_[m].side == side) return static_cast<int>(m);
        if (first == kNoPage) first = static_cast<int>(m);
    }
    return first;
}

int Selector::page_for_key(std::uint32_t key) const {
    if (key == 0) return kNoPage;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        const std::vector<std::uint32_t>& keys = pages_[p].keys;
        if (page_allowed(static_cast<int>(p)) && std::find(keys.begin(), keys.end(), key) != keys.end())
            return static_cast<int>(p);
    }
    return kNoPage;
}

int Selector::mfd_for_cycle_key(std::uint32_t key) const {
    if (key == 0) return kNoPage;
    for (std::size_t m = 0; m < mfds_.size(); ++m)
        if (in_group(static_cast<int>(m)) && mfds_[m].cycle_key == key) return static_cast<int>(m);
    return kNoPage;
}

int Selector::page_on(int mfd) const {
    return mfd >= 0 && static_cast<std::size_t>(mfd) < states_.size() ? states_[static_cast<std::size_t>(mfd)].page
                                                                      : kNoPage;
}

int Selector::mfd_showing(int page) const {
    if (page < 0) return kNoPage;
    for (std::size_t m = 0; m < states_.size(); ++m)
        if (in_group(static_cast<int>(m)) && states_[m].page == page) return static_cast<int>(m);
    return kNoPage;
}

bool Selector::showing(int page) const { return mfd_showing(page) != kNoPage; }

const std::vector<int>& Selector::history(int mfd) const {
    static const std::vector<int> none;
    return mfd >= 0 && static_cast<std::size_t>(mfd) < states_.size() ? states_[static_cast<std::size_t>(mfd)].history
                                                                      : none;
}

std::vector<int> Selector::view_mfds() const {
    std::vector<int> in_view;
    for (std::size_t m = 0; m < mfds_.size(); ++m)
        if (in_group(static_cast<int>(m))) in_view.push_back(static_cast<int>(m));
    return in_view;
}

void Selector::push_history(int mfd, int page) {
    if (mfd < 0 || static_cast<std::size_t>(mfd) >= states_.size()) return;
    std::vector<int>& h = states_[static_cast<std::size_t>(mfd)].history;
    if (!h.empty() && h.back() == page) return;
    h.push_back(page);
    if (h.size() > kHistoryLimit) h.erase(h.begin());
}

void Selector::pop_until_active(int mfd, PageHost& host) {
    if (mfd < 0 || static_cast<std::size_t>(mfd) >= states_.size()) return;
    MfdState& state = states_[static_cast<std::size_t>(mfd)];
    state.page = kNoPage;
    while (!state.history.empty()) {
        const int page = state.history.back();
        state.history.pop_back();
        if (page < 0 || !page_allowed(page) || shown_elsewhere(page, mfd)) continue;
        state.page = page;
        if (host.activate(page, mfd)) return;
        state.page = kNoPage;
    }
}

int Selector::request(int page, PageHost& host) {
    if (!page_allowed(page) || mfds_.empty()) return 0;
    if (const int shown_on = mfd_showing(page); shown_on != kNoPage) {
        if (host.activate(page, shown_on)) return 1;
        pop_until_active(shown_on, host);
        return 0;
    }
    const int mfd = target_mfd(page);
    if (mfd == kNoPage) return 0;
    MfdState& state = states_[static_cast<std::size_t>(mfd)];
    if (const int old = state.page; old != kNoPage) {
        if (valid_page(old) && pages_[static_cast<std::size_t>(old)].holds) {
            push_history(mfd, page);
            return 2;
        }
        host.deactivate(old, mfd);
        if (!host.finished(old, mfd)) push_history(mfd, old);
    }
    state.page = page;
    if (host.activate(page, mfd)) return 1;
    pop_until_active(mfd, host);
    return 0;
}

bool Selector::cycle(int mfd, PageHost& host) {
    if (!in_group(mfd)) return false;
    MfdState& state = states_[static_cast<std::size_t>(mfd)];
    const int old = state.page;
    if (valid_page(old) && pages_[static_cast<std::size_t>(old)].holds) return false;
    const std::vector<int>& order = mfds_[static_cast<std::size_t>(mfd)].pages;
    const bool every_page = order.empty();
    const int n = static_cast<int>(every_page ? pages_.size() : order.size());
    if (n == 0) return false;
    int pos = kNoPage;
    if (every_page) {
        pos = old;
    } else {
        for (int k = 0; k < n; ++k)
            if (order[static_cast<std::size_t>(k)] == old) pos = k;
    }
    bool old_deactivated = false;
    for (int i = 1; i <= n; ++i) {
        const int at = pos == kNoPage ? i - 1 : (pos + i) % n;
        const int candidate = every_page ? at : order[static_cast<std::size_t>(at)];
        if (!valid_page(candidate) || candidate == old || !pages_[static_cast<std::size_t>(candidate)].cycles ||
            !page_allowed(candidate) || shown_elsewhere(candidate, mfd))
            continue;
        if (old != kNoPage && !old_deactivated) {
            host.deactivate(old, mfd);
            old_deactivated = true;
        }
        state.page = candidate;
        if (host.activate(candidate, mfd)) return true;
        state.page = kNoPage;
    }
    if (old_deactivated) {
        state.page = old;
        if (!host.activate(old, mfd)) pop_until_active(mfd, host);
    }
    return false;
}

bool Selector::withdraw(int page, PageHost& host) {
    const int mfd = mfd_showing(page);
    if (mfd == kNoPage) return false;
    host.deactivate(page, mfd);
    pop_until_active(mfd, host);
    return true;
}

void Selector::tick(PageHost& host) {
    for (std::size_t m = 0; m < states_.size(); ++m) {
        const int mfd = static_cast<int>(m);
        const int page = states_[m].page;
        if (!in_group(mfd) || page == kNoPage) continue;
        if (host.tick(page, mfd)) continue;
        host.deactivate(page, mfd);
        pop_until_active(mfd, host);
    }
}

}  // namespace voidhaul::screens::mfd
