// The profile screens in the shape of a phone-upright window on a short desktop (286 units wide):
// the own profile and another user's, each page the tabs open, pass the geometry checks (every
// tab and button on the screen and large enough, no text cut or over another).

#include "tests/social/profiles/BVProfilesClient.h"

#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/profiles/BVProfileHosts.h"
#include "social/profiles/BVProfileOwnHosts.h"
#include "ui/modals/BVVModalManager.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVProfilesClient;

namespace {

// Opens the own profile, another user's profile and the two profile modals in a narrow, short
// window, and checks each page they show. Each test signs a client in and gives checkPages an
// ordered list of pages together with a function that finds the node to measure. checkPages opens
// a page, waits until it is filled and settled, then applies the shared geometry check and
// pastTheSides, which looks for text and buttons beyond the left or right edge. The pages of a
// list share one client, so each is opened from the state the page before it left.
Platform::BVDeviceProfile shortWindow()
{
    auto p = Platform::BVDeviceProfile::phonePortrait();
    p.widthPx = 286;
    p.heightPx = 620;
    // The safe area is set to the whole 286 by 620 window and the cutouts are emptied, because
    // those of the phone preset were measured for the preset's own size.
    p.safeArea = {0.0f, 0.0f, 286.0f, 620.0f};
    p.cutouts.clear();
    return p;
}

// One step for checkPages: open runs inside the client, filled is polled until it holds, and what
// labels the failures. filled must tell this page from the one before it, or the checks would
// measure the old page.
struct Page {
    const char* what;
    std::function<void(BVProfilesClient&)> open;
    std::function<bool(BVProfilesClient&)> filled;
};

// The geometry checks judge what a list's mask leaves; a list that scrolls only up and down
// hides for good what runs past its sides, so every text and button must lie across the width.
std::string pastTheSides(const Platform::BVNodePtr& screen)
{
    // Gathers a line for each offender instead of stopping at the first; an empty string means
    // that everything lies within the width.
    std::string out;
    const auto whole = screen->worldRect();
    screen->visit(false, [&](const Platform::BVNode& n) {
        auto l = n.component<Platform::BVLabel>();
        // Only labels with text and selectable controls count, so a container or an empty label
        // may overhang without being reported.
        const bool shown = (l && !l->text().empty()) || n.component<Platform::BVSelectable>();
        const auto r = n.worldRect();
        // Half a unit of rounding is allowed on either side. On a screen from 0 to 286, a right
        // edge at 286.4 passes and one at 286.7 is reported, though the message cuts it to 286.
        if (shown && (r.x < whole.x - 0.5f || r.x + r.width > whole.x + whole.width + 0.5f))
            out += n.path() + " from x " + std::to_string(int(r.x)) + " to " + std::to_string(int(r.x + r.width)) + "\n";
        return true;
    });
    return out;
}

// The screen comes as a function, not a node, because a modal's node exists only after its page
// has been opened; it is asked for again at each measurement.
void checkPages(BVProfilesClient& c, const std::function<Platform::BVNodePtr()>& screen, const std::vector<Page>& pages)
{
    for (const auto& p : pages) {
        c.client.with([&] { p.open(c); });
        // A page that never fills ends checkPages here, and the later pages of the list are not
        // tried. A geometry fault below is only an EXPECT, so the remaining pages still get their
        // turn.
        ASSERT_TRUE(c.until([&] { return p.filled(c) && c.settled(); })) << p.what;
        c.client.frames(4);
        auto violations = c.check(c.client.with(screen));
        EXPECT_TRUE(violations.empty()) << p.what << ":\n" << BV::Test::BVGeometryCheck::describe(violations);
        // Comparing with an empty string, not testing for emptiness, makes a failure print the
        // paths and edges of the offending nodes.
        EXPECT_EQ(c.client.with([&] { return pastTheSides(screen()); }), "") << p.what;
    }
}

TEST(ProfileShortWindow, TheOwnProfilesPagesFitAndCanBePressed)
{
    BVProfilesClient c(shortWindow());
    ASSERT_TRUE(c.signIn()) << "not signed in";
    c.openOwn();
    ASSERT_TRUE(c.until([&] { return c.ownContent() && c.ownContent()->m_open && c.settled(); }));
    // The first page needs no press: openOwn has shown it and the wait above has seen it open, so
    // its open function does nothing.
    checkPages(c, [&] { return c.own()->node(); },
               {{"profile", [](BVProfilesClient&) {}, [](BVProfilesClient& c) { return c.ownContent()->m_open; }},
                {"statistics", [](BVProfilesClient& c) { c.own()->statTabPress(); },
                 [](BVProfilesClient& c) { return c.ownContent()->m_isStat; }},
                {"history", [](BVProfilesClient& c) { c.own()->historyTabPress(); },
                 [](BVProfilesClient& c) { return !c.ownContent()->m_historyCell.empty(); }},
                {"awards", [](BVProfilesClient& c) { c.own()->m_tabs.awardTabPress(); },
                 [](BVProfilesClient& c) {
                     // Its cells made and filled: a name shown.
                     auto name = c.own()->m_tabs.awardTab->find("awardPlace");
                     // The visitor goes on only while no name with text has been found; a cell
                     // that exists but is still blank does not count as filled.
                     bool named = false;
                     if (name)
                         name->visit(false, [&](const Platform::BVNode& n) {
                             auto l = n.component<Platform::BVLabel>();
                             named = named || (n.name() == "awardNameLabel" && l && !l->text().empty());
                             return !named;
                         });
                     return named;
                 }},
                {"photos", [](BVProfilesClient& c) { c.own()->photoTabPress(); },
                 [](BVProfilesClient& c) {
                     // The album is looked up afresh on each poll, as the place has no child until
                     // the tab has built one; until then the answer is null and the wait goes on.
                     auto& place = c.own()->m_tabs.photoPlace;
                     auto album = place && !place->children().empty()
                                      ? place->children().front()->component<Social::BVVPhotoAlbum>()
                                      : nullptr;
                     return album && album->ready();
                 }}});
}

TEST(ProfileShortWindow, AnotherUsersPagesFitAndCanBePressed)
{
    BVProfilesClient c(shortWindow());
    ASSERT_TRUE(c.signIn()) << "not signed in";
    c.open(501);
    ASSERT_TRUE(c.until([&] { return c.content() && c.content()->m_open && c.settled(); }));
    // The order matters: the opponents page is reached by a touch on the profile's content, not by
    // a tab of the screen, so it follows the statistics page.
    checkPages(c, [&] { return c.info()->node(); },
               {{"profile", [](BVProfilesClient&) {}, [](BVProfilesClient& c) { return c.content()->giftButton->interactable(); }},
                {"statistics", [](BVProfilesClient& c) { c.info()->statTabPress(); },
                 [](BVProfilesClient& c) { return !c.content()->m_statCell.empty(); }},
                {"opponents", [](BVProfilesClient& c) { c.content()->onGameStatTouch(); },
                 [](BVProfilesClient& c) { return !c.content()->m_gameStatCell.empty(); }},
                {"history", [](BVProfilesClient& c) { c.info()->historyTabPress(); },
                 [](BVProfilesClient& c) { return !c.content()->m_historyCell.empty(); }}});
}

// On a modal's panel, inset from the window's edges, two buttons abreast have less still.
TEST(ProfileShortWindow, TheProfileModalsFitAndCanBePressed)
{
    using Social::Profiles::BVVModalProfile;
    using Social::Profiles::BVVModalUserInfo;
    BVProfilesClient c(shortWindow());
    ASSERT_TRUE(c.signIn()) << "not signed in";
    // Gives the own profile's modal first, then the other user's, and null when neither is open.
    // The wait between the two halves of the test relies on that null.
    auto modalNode = [] {
        auto m = Views::BVVModalManager::manager();
        auto own = m ? m->modalGet(BVVModalProfile::ClassName) : nullptr;
        auto other = m ? m->modalGet(BVVModalUserInfo::ClassName) : nullptr;
        return own ? own->node() : other ? other->node() : nullptr;
    };
    checkPages(c, modalNode,
               {{"the own profile's modal", [](BVProfilesClient&) { Social::Profiles::showOwnProfile(); },
                 [](BVProfilesClient&) {
                     // Any link of this chain may still be null while the modal is being built, so
                     // each is tested before the next is used, and a null simply means not filled
                     // yet.
                     auto m = Views::BVVModalManager::manager();
                     auto own = m ? std::dynamic_pointer_cast<BVVModalProfile>(m->modalGet(BVVModalProfile::ClassName)) : nullptr;
                     auto page = own ? std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfile>(own->m_tabs.m_content) : nullptr;
                     return page && page->m_open;
                 }}});
    c.client.with([] {
        auto m = Views::BVVModalManager::manager();
        std::dynamic_pointer_cast<BVVModalProfile>(m->modalGet(BVVModalProfile::ClassName))->onClosePress();
    });
    // The own modal must be gone before the second round, since modalNode prefers it and would
    // measure it in place of the other user's.
    ASSERT_TRUE(c.until([&] { return c.client.with(modalNode) == nullptr; }));
    checkPages(c, modalNode,
               {{"another user's modal", [](BVProfilesClient&) { Social::Profiles::showUserInfo(Models::BVMUser::bvUser(502)); },
                 [](BVProfilesClient&) {
                     auto m = Views::BVVModalManager::manager();
                     auto info = m ? std::dynamic_pointer_cast<BVVModalUserInfo>(m->modalGet(BVVModalUserInfo::ClassName)) : nullptr;
                     auto page = info ? std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfileUser>(info->m_tabs.m_content) : nullptr;
                     // An open page is not enough here: the title gets its text separately, and
                     // measuring before it arrives would leave the nick out of the checks.
                     return page && page->m_open && !info->m_title->text().empty();
                 }}});
}

} // namespace
