#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Which page each MFD of a cockpit shows. The selector knows pages only by their index in its
// page list and leaves what a page does when it shows, runs or leaves to a PageHost. Only the
// MFDs of the current view group take part; the others keep their state until their group is
// current again. Main thread.
namespace voidhaul::screens::mfd {

inline constexpr int kNoPage = -1;  // no page, and no MFD

struct PageDef {
    char side = 'l';                   // the MFD side the page prefers, 'l' or 'r'
    std::vector<std::uint32_t> keys;   // key codes that select the page
    std::array<bool, 3> allowed{};     // may show while view group 0, 1 or 2 is current
    bool holds = false;                // its MFD neither cycles nor gives it up to a request
    bool cycles = true;                // reachable with the MFD's cycle key
};

struct MfdDef {
    std::uint32_t group = 0;      // view group 0, 1 or 2
    std::uint32_t cycle_key = 0;  // 0 for none
    char side = 'l';
    std::vector<int> pages;       // cycle order; empty means every page in index order
};

class PageHost {
public:
    virtual ~PageHost() = default;
    // The page was put on the MFD (or asked for again there); false takes it off again.
    virtual bool activate(int page, int mfd) = 0;
    virtual void deactivate(int page, int mfd) = 0;
    // Once a frame for each shown page of the current group; false ends the page.
    virtual bool tick(int page, int mfd) = 0;
    // A page being replaced that has ended for good stays out of the history.
    virtual bool finished(int /*page*/, int /*mfd*/) const { return false; }
};

// The key code of a stock (XT set 1) scancode, 0 for none.
std::uint32_t key_for_xt_scancode(unsigned char scancode);

class Selector {
public:
    struct MfdState {
        int page = kNoPage;
        std::vector<int> history;  // oldest first, at most 8
    };

    // Every MFD comes back empty; view group and hidden page are kept. Nothing is activated.
    void configure(std::vector<PageDef> pages, std::vector<MfdDef> mfds);
    // Every MFD empty, without telling a host.
    void reset();

    bool page_allowed(int page) const;
    int target_mfd(int page) const;
    int page_for_key(std::uint32_t key) const;
    int mfd_for_cycle_key(std::uint32_t key) const;
    int page_on(int mfd) const;
    bool showing(int page) const;
    int mfd_showing(int page) const;
    const std::vector<int>& history(int mfd) const;
    const std::vector<PageDef>& page_defs() const { return pages_; }
    // The MFDs of the current view group, ascending.
    std::vector<int> view_mfds() const;

    // 0 refused or failed, 1 shown, 2 queued behind a holding page.
    int request(int page, PageHost& host);
    // True when a new page was activated on the MFD.
    bool cycle(int mfd, PageHost& host);
    // Takes the page off the first MFD of the current group that shows it; true when it was shown.
    bool withdraw(int page, PageHost& host);
    void tick(PageHost& host);

    void push_history(int mfd, int page);
    void pop_until_active(int mfd, PageHost& host);

    // Set by the flight before it drives the selector each frame.
    int view_group = 0;         // outside 0..2 no page is allowed
    int hidden_page = kNoPage;  // never allowed

private:
    bool valid_page(int page) const;
    bool in_group(int mfd) const;
    bool shown_elsewhere(int page, int mfd) const;

    std::vector<PageDef> pages_;
    std::vector<MfdDef> mfds_;
    std::vector<MfdState> states_;  // one per MFD
};

}  // namespace voidhaul::screens::mfd
