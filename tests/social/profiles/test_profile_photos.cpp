// The photo tab of the four profile hosts in a complete client against the scripted service:
// the tab shows the user's photos from the service's photo list and details, pages them with
// its own buttons, offers adding and deleting on the own album only, and fits every device
// profile with long photo titles.

#include "tests/social/profiles/BVProfilesClient.h"
#include "tests/support/BVTableShots.h"

#include "platform/scene/BVSceneProbe.h"
#include "social/presents/BVVPager.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/profiles/BVProfilePhotoTab.h"
#include "ui/modals/BVVModal.h"
#include "ui/modals/BVVModalManager.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVProfilesClient;
using Social::Profiles::BVProfileTabs;

namespace {

// A null node counts as not shown, so the result of a find() without a match can go straight in.
// An expected false therefore passes both for a hidden button and for one that is not in the tree.
bool shows(const Platform::BVNodePtr& n) { return n && n->activeInHierarchy(); }

enum class Host { OwnScreen, InfoScreen, OwnModal, InfoModal };

// For the two modals the name is also the key that open() hands to the modal manager, so it has to
// match the name the modal is registered under. For the screens it serves as a trace label.
const char* nameOf(Host h)
{
    switch (h) {
    case Host::OwnScreen: return "BVSProfile";
    case Host::InfoScreen: return "BVSUserInfo";
    case Host::OwnModal: return "BVVModalProfile";
    case Host::InfoModal: return "BVVModalUserInfo";
    }
    return "";
}

// A client whose user 501 has one photo of its own beside the own user's two.
struct PhotoClient {
    BVProfilesClient c;
    // The script is changed here, before a test signs in, so the client's first requests already
    // meet the added photo and the photo counts.
    explicit PhotoClient(const Platform::BVDeviceProfile& p = Platform::BVDeviceProfile::phonePortrait(),
                         const std::string& title = "Lake")
        : c(p)
    {
        c.locked([&](BV::Test::BVPresentsScript& s) {
            s.photos.push_back({603, 501, "ef_603.png", title});
            // "Lake" doubles as the mark for "leave the other titles alone": with it the own album
            // keeps "Sea" and "Hills". A different title is written over every photo, so all
            // albums lay out the same text.
            if (title != "Lake")
                for (auto& photo : s.photos)
                    photo.title = title;
            return 0;
        });
        // The users' profiles count their photos, as the server's do (an album pages only
        // within that count).
        c.servePopulation(" photo_count=\"2\"", " photo_count=\"1\"");
    }

    // The host's tabs and its node, once its content is open.
    BVProfileTabs* tabs = nullptr;
    // Root for the button paths in pressTab() and for the geometry check. open() sets it together
    // with tabs, which points into the screen or modal without owning it, so neither should be
    // used once that host is closed.
    Platform::BVNodePtr host;

    // Starts the host, then polls until it exists, the client is settled and the profile content
    // reports itself open. The result is false if that state is not reached, and tabs may then be
    // null.
    bool open(Host h)
    {
        c.client.with([&] {
            switch (h) {
            case Host::OwnScreen: c.nav()->gotoScene("BVSProfile"); break;
            case Host::InfoScreen: c.nav()->gotoScene("BVSUserInfo", Models::BVMUser::bvUser(501)); break;
            case Host::OwnModal: Social::Profiles::showOwnProfile(); break;
            case Host::InfoModal: Social::Profiles::showUserInfo(Models::BVMUser::bvUser(501)); break;
            }
        });
        return c.until([&] {
            // Cleared at each poll because one client opens several hosts in turn. Otherwise the
            // tabs of the previous host would satisfy the check below before the requested one has
            // appeared.
            tabs = nullptr;
            host = nullptr;
            if (h == Host::OwnScreen || h == Host::InfoScreen) {
                auto* s = c.top();
                // While one screen gives way to another, the top may still be the earlier one.
                // Testing h beside the cast keeps tabs null until the requested kind of screen is
                // on top.
                if (auto* own = dynamic_cast<Social::Profiles::BVSProfile*>(s); own && h == Host::OwnScreen)
                    tabs = &own->m_tabs;
                if (auto* info = dynamic_cast<Social::Profiles::BVSUserInfo*>(s); info && h == Host::InfoScreen)
                    tabs = &info->m_tabs;
                host = s ? s->node() : nullptr;
            } else {
                auto m = Views::BVVModalManager::manager();
                // Without a manager or a modal of that name this stays null, both casts below give
                // null, and the poll simply tries again.
                auto modal = m ? m->modalGet(nameOf(h)) : nullptr;
                if (auto own = std::dynamic_pointer_cast<Social::Profiles::BVVModalProfile>(modal))
                    tabs = &own->m_tabs;
                if (auto info = std::dynamic_pointer_cast<Social::Profiles::BVVModalUserInfo>(modal))
                    tabs = &info->m_tabs;
                host = modal ? modal->node() : nullptr;
            }
            if (!tabs || !c.settled())
                return false;
            // The content is either the own user's profile or another user's. The cast that does
            // not fit yields null, so one open content of either type is enough.
            auto own = std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfile>(tabs->m_content);
            auto other = std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfileUser>(tabs->m_content);
            return (own && own->m_open) || (other && other->m_open);
        });
    }
    // The photo page is the first child of its place in the tabs. The result is null before open()
    // has found the tabs and while the place is empty, where front() would be undefined.
    Platform::BVNodePtr tab() const
    {
        return tabs && tabs->photoPlace && !tabs->photoPlace->children().empty() ? tabs->photoPlace->children().front()
                                                                                  : nullptr;
    }
    // Null as long as the page is absent, so code that polls for the album has to test the pointer
    // before asking it anything.
    std::shared_ptr<Social::BVVPhotoAlbum> album() const
    {
        auto t = tab();
        return t ? t->component<Social::BVVPhotoAlbum>() : nullptr;
    }
    // The path is resolved below the given node, so a button of the same name elsewhere in the
    // scene is not hit. A null node or an unmatched path returns false instead of crashing.
    bool press(const Platform::BVNodePtr& at, const std::string& path)
    {
        return c.client.with([&] {
            auto n = at ? at->find(path) : nullptr;
            return n && Platform::BVSceneProbe(c.client.scene()).press(n);
        });
    }
    bool pressTab()
    {
        // Screens and modals keep their tab buttons under different parents, and a "Main" child
        // marks a screen. Before open() the host is null, and press() then returns false.
        const bool screen = host && host->find("Main");
        return press(host, screen ? "Main/Tabs/photoTabButton" : "SafeArea/Panel/Tabs/photoTabButton");
    }
    // Opens `h`, presses its photo tab and waits for the album to show its first photo.
    bool showPhotoTab(Host h)
    {
        // The order matters: the button can be found only once the host is open, and the album
        // appears after the press. shown() counts from zero, so 0 is the first photo.
        return open(h) && pressTab() &&
               c.until([&] { return album() && album()->ready() && album()->shown() == 0; });
    }
};

TEST(ProfilePhotos, EachHostsPhotoTabShowsTheUsersPhotosFromTheService)
{
    const struct {
        Host host;
        bool modalKind; // the own-profile modal's album
        size_t photos;
        const char* first;
        // Decides the expected album owner and whether the add and delete buttons are visible.
        bool own;
    } cases[] = {{Host::OwnScreen, false, 2, "Sea", true},
                 {Host::InfoScreen, false, 1, "Lake", false},
                 {Host::OwnModal, true, 2, "Sea", true},
                 {Host::InfoModal, false, 1, "Lake", false}};
    PhotoClient p;
    ASSERT_TRUE(p.c.signIn());
    for (const auto& k : cases) {
        SCOPED_TRACE(nameOf(k.host));
        ASSERT_TRUE(p.showPhotoTab(k.host));
        p.c.client.with([&] {
            const auto& t = *p.tabs;
            // Exactly the photo page and its mark.
            EXPECT_TRUE(shows(t.photoTab));
            EXPECT_TRUE(shows(t.photoSelection));
            for (const auto& page : {t.profileTab, t.giftTab, t.awardTab})
                EXPECT_FALSE(shows(page));
            for (const auto& mark : {t.profileSelection, t.giftSelection, t.awardSelection, t.statSelection, t.historySelection})
                EXPECT_FALSE(shows(mark));
            auto tab = p.tab();
            // The page carries one of two components. Being a modal is not what decides it: the
            // other user's modal expects the plain component, like both screens.
            EXPECT_EQ(tab->component<Social::BVVModalUserPhoto>() != nullptr, k.modalKind);
            EXPECT_EQ(tab->component<Social::BVVUserPhoto>() != nullptr, !k.modalKind);
            auto album = p.album();
            EXPECT_EQ(album->m_user->id(), k.own ? BVProfilesClient::kOwn : 501);
            // An ASSERT inside the lambda leaves the lambda alone. That keeps front() below from
            // running on an empty strip, while the test carries on after with().
            ASSERT_EQ(album->cells().size(), k.photos);
            EXPECT_EQ(album->cells().front()->Label->text(), k.first);
            // The counter is one-based, unlike shown(): the own album reads "Photo 1/2" and that
            // of user 501 "Photo 1/1".
            EXPECT_EQ(album->m_counter->text(), "Photo 1/" + std::to_string(k.photos));
            EXPECT_EQ(album->m_empty->text(), "");
            // Adding and deleting only on the own album.
            EXPECT_EQ(shows(tab->find("AlbumButtons/addButton")), k.own);
            EXPECT_EQ(shows(tab->find("AlbumButtons/delButton")), k.own);
            // Expected in each case, even for user 501, whose single photo leaves nothing to page
            // to.
            EXPECT_TRUE(shows(tab->find("AlbumButtons/nextButton")));
        });
        // Another tab hides the photo page again.
        p.c.client.with([&] { p.tabs->profileTabPress(); });
        EXPECT_FALSE(p.c.client.with([&] { return shows(p.tabs->photoTab); }));
        p.c.client.with([&] {
            // Runs after the screen cases too, as the loop does not tell the kinds apart. A few
            // frames then pass before the next host is opened.
            if (auto m = Views::BVVModalManager::manager())
                m->modalHideAll();
        });
        p.c.client.frames(3);
    }
}

TEST(ProfilePhotos, TheTabsButtonsPageItsOwnStripOnly)
{
    PhotoClient p;
    ASSERT_TRUE(p.c.signIn());
    ASSERT_TRUE(p.showPhotoTab(Host::OwnScreen));
    // The node is fetched once and reused for the later presses, which holds because the same host
    // stays open throughout the test.
    auto tab = p.c.client.with([&] { return p.tab(); });
    ASSERT_TRUE(p.press(tab, "AlbumButtons/nextButton"));
    ASSERT_TRUE(p.c.until([&] { return p.album()->shown() == 1; }));
    p.c.client.with([&] {
        EXPECT_EQ(p.album()->m_counter->text(), "Photo 2/2");
        EXPECT_EQ(p.album()->cells()[1]->Label->text(), "Hills");
    });
    // On the last page the next button stays there.
    ASSERT_TRUE(p.press(tab, "AlbumButtons/nextButton"));
    // An immediate check would still read 1 even if a wrong page change had just begun, so the
    // client gets 60 frames in which such a move would show.
    p.c.client.frames(60);
    EXPECT_EQ(p.c.client.with([&] { return p.album()->shown(); }), 1);
    ASSERT_TRUE(p.press(tab, "AlbumButtons/prevButton"));
    ASSERT_TRUE(p.c.until([&] { return p.album()->shown() == 0; }));
    EXPECT_EQ(p.c.client.with([&] { return p.album()->m_counter->text(); }), "Photo 1/2");
}

TEST(ProfilePhotos, TheOwnTabsDeleteButtonDeletesTheShownPhoto)
{
    PhotoClient p;
    ASSERT_TRUE(p.c.signIn());
    ASSERT_TRUE(p.showPhotoTab(Host::OwnScreen));
    auto tab = p.c.client.with([&] { return p.tab(); });
    ASSERT_TRUE(p.press(tab, "AlbumButtons/delButton"));
    // Waiting for the strip to shrink from two cells to one comes first, so the service's record
    // is read after the deletion has taken effect in the client.
    ASSERT_TRUE(p.c.until([&] { return p.album()->cells().size() == 1; }));
    p.c.client.with([&] {
        EXPECT_EQ(p.album()->m_counter->text(), "Photo 1/1");
        EXPECT_EQ(p.album()->cells().front()->Label->text(), "Hills");
    });
    p.c.locked([](BV::Test::BVPresentsScript& s) {
        EXPECT_EQ(s.deletions.size(), 1u);
        // The request has to name the photo that was on show, the first one. "Hills" moving to the
        // front of the strip confirms the same from the client's side.
        EXPECT_NE(s.deletions.front().find("images=601"), std::string::npos) << s.deletions.front();
        return 0;
    });
}

// The parameter is a device profile name, resolved in the test body, where an unknown name fails
// before it is dereferenced.
class ProfilePhotoGeometry : public ::testing::TestWithParam<std::string> {};

TEST_P(ProfilePhotoGeometry, ThePhotoTabFitsTheDevice)
{
    auto profile = Platform::BVDeviceProfile::byName(GetParam());
    ASSERT_TRUE(profile);
    PhotoClient p(*profile, "Закат над морем у старого маяка, снятый с холма в конце лета");
    ASSERT_TRUE(p.c.signIn());
    for (Host h : {Host::OwnScreen, Host::InfoScreen, Host::OwnModal}) {
        SCOPED_TRACE(nameOf(h));
        ASSERT_TRUE(p.open(h));
        ASSERT_TRUE(p.pressTab());
        // showPhotoTab() is not used here because it does not wait for the client to settle after
        // the tab press. Geometry measured during a movement could report overlaps that do not
        // last.
        ASSERT_TRUE(p.c.until([&] { return p.album() && p.album()->ready() && p.album()->shown() == 0 && p.c.settled(); }));
        p.c.client.frames(6);
        auto violations = p.c.check(p.host);
        EXPECT_TRUE(violations.empty()) << GetParam() << " " << nameOf(h) << ":\n"
                                        << BV::Test::BVGeometryCheck::describe(violations);
        p.c.client.with([&] {
            if (auto m = Views::BVVModalManager::manager())
                m->modalHideAll();
        });
        p.c.client.frames(3);
    }
}

// The names contain hyphens, which googletest does not accept in test names, so a generator
// function supplies the suffix.
INSTANTIATE_TEST_SUITE_P(Profiles, ProfilePhotoGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         Test::profileTestName);

} // namespace
