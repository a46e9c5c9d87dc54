// The award, gift, present and album screens and the contacts gift panel full of the scripted
// service's records, long Cyrillic texts among them, in each device profile.

#include "tests/social/presents/BVPresentsClient.h"
#include "tests/support/BVTableShots.h"

#include "model/users/BVMUser.h"
#include "platform/scene/BVTemplate.h"
#include "social/presents/BVPresentScreens.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVVLayout.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVGeometryCheck;
using BV::Test::BVPresentsClient;

namespace {

// One text stands in every award, gift and photo record, so each screen is measured with rows as
// long as this.
const std::string kLong = "Поздравляю с победой в турнире выходного дня, так держать!";

// The test parameter is the name of a device profile, and SetUp() gives each test its own
// signed-in client for it. The tests then fill one screen after another through open() and measure
// each with expectFits().
class PresentsGeometry : public ::testing::TestWithParam<std::string> {
protected:
    // Null until SetUp() has found the profile, because the client needs the profile to be built.
    std::unique_ptr<BVPresentsClient> c;
    void SetUp() override
    {
        auto profile = Platform::BVDeviceProfile::byName(GetParam());
        ASSERT_TRUE(profile);
        c = std::make_unique<BVPresentsClient>(*profile);
        // The records get their long texts before signIn(), so no screen can have asked for the
        // short ones.
        c->locked([](BV::Test::BVPresentsScript& s) {
            for (auto& r : s.awards)
                r.info = kLong;
            for (auto& r : s.gifts)
                r.info = kLong;
            for (auto& p : s.photos)
                p.title = kLong;
            return 0;
        });
        // A fatal failure here makes gtest skip the test body, so the tests can take a signed-in
        // client for granted.
        ASSERT_TRUE(c->signIn());
    }
    // Runs four frames before measuring, so that a layout changed just before the call has been
    // applied. A misfit is a non-fatal failure, so the later screens of the same test are still
    // measured.
    void expectFits(const char* what, const Platform::BVNodePtr& node)
    {
        c->client.frames(4);
        auto violations = c->check(node);
        EXPECT_TRUE(violations.empty()) << GetParam() << " " << what << ":\n" << BVGeometryCheck::describe(violations);
    }
    // Gives null when there is no scene or it has no layout yet. The lookup runs inside with(),
    // like the other reads of the scene here.
    Platform::BVNodePtr layoutOf(Views::BVVSceneBase* s)
    {
        return c->client.with([&] { return s && s->layout() ? s->layout()->node() : nullptr; });
    }
    // Goes to the named scene for the signed-in user, then polls until the top scene is a Screen,
    // `filled` accepts it and the client has settled. A timeout is recorded as a failure, and the
    // result is then whatever the last poll saw, so callers still test it for null before using
    // it.
    template <class Screen>
    Screen* open(const char* name, const std::function<bool(Screen*)>& filled)
    {
        c->client.with([&] { c->nav()->gotoScene(name, Models::BVMUser::bvMe()); });
        Screen* s = nullptr;
        EXPECT_TRUE(c->until([&] {
            s = c->topAs<Screen>();
            return s && filled(s) && c->settled();
        })) << name << " did not fill";
        return s;
    }
};

TEST_P(PresentsGeometry, ScreensFullOfRecordsFitTheDevice)
{
    // The wait is for two cells, so the list is measured with its records in and not while it is
    // still empty.
    auto* awards = open<Social::BVSUserAward>(Social::BVSUserAward::sceneName, [](Social::BVSUserAward* s) {
        return s->m_list && s->m_list->cellCount() == 2;
    });
    ASSERT_TRUE(awards);
    expectFits("BVSUserAward", layoutOf(awards));

    auto* gifts = open<Social::BVSUserGift>(Social::BVSUserGift::sceneName, [](Social::BVSUserGift* s) {
        return s->m_list && s->m_list->cellCount() == 2;
    });
    ASSERT_TRUE(gifts);
    expectFits("BVSUserGift", layoutOf(gifts));
    // Each row says which gift it is once its details came (a row left on its loader had no words).
    EXPECT_TRUE(c->until([&] {
        return c->client.with([&] {
            // A label counts only when it is active in the hierarchy and has text, so a name
            // filled in under a hidden parent does not pass. Both rows must qualify.
            int32_t named = 0;
            for (auto& cell : gifts->node()->componentsInChildren<Social::BVVUserGiftCell>(false))
                named += cell->nameLabel && cell->nameLabel->node()->activeInHierarchy() &&
                                 !cell->nameLabel->text().empty()
                             ? 1
                             : 0;
            return named == 2;
        });
    })) << GetParam() << " the gift rows show no names";

    auto* presents = open<Social::BVSUserPresent>(Social::BVSUserPresent::sceneName, [](Social::BVSUserPresent* s) {
        return s->m_view && s->m_view->m_giftsView.size() == 5;
    });
    ASSERT_TRUE(presents);
    expectFits("BVSUserPresent", layoutOf(presents));

    auto* album = open<Social::BVSUserPhoto>(Social::BVSUserPhoto::sceneName,
                                             [](Social::BVSUserPhoto* s) { return s->m_album && s->m_album->ready(); });
    ASSERT_TRUE(album);
    expectFits("BVSUserPhoto", layoutOf(album));

    // The panel is no scene of its own: it is built from its template and hung under the album
    // that is still open, so it is laid out inside a live screen.
    std::shared_ptr<Social::BVVContactsGiftPanel> panel;
    c->client.with([&] {
        auto n = Platform::BVTemplateLibrary::current().get("ContactsGiftPanel")->build();
        album->node()->addChild(n);
        panel = n->component<Social::BVVContactsGiftPanel>();
    });
    c->client.frames(2);
    // The user is set before the panel opens, and the two frames above let the new node join the
    // scene first.
    c->client.with([&] {
        panel->setGiftUser(Models::BVMUser::bvUser(320));
        panel->openPanelGifts();
    });
    ASSERT_TRUE(c->until([&] { return panel->m_giftsView.size() == 5; }));
    expectFits("ContactsGiftPanel", panel->node());
}

// The profiles' award and gift tabs, filled, each of their pages in turn, and by the mouse.
TEST_P(PresentsGeometry, TheProfileTabsFitTheDeviceOnEveryPage)
{
    auto* s = open<Social::BVSUserAward>(Social::BVSUserAward::sceneName, [](Social::BVSUserAward* s) {
        return s->m_list && s->m_list->cellCount() == 2;
    });
    ASSERT_TRUE(s);
    // The layout of the whole screen is measured for every tab page below, so a page that pushes
    // past its host is seen as well.
    auto place = layoutOf(s);
    std::shared_ptr<Social::BVVUserAwardAchieves> awards;
    std::shared_ptr<Social::BVVUserGiftPresent> gifts;
    Platform::BVNodePtr host;
    c->client.with([&] {
        // Where a profile puts its tab pages: the screen's content area.
        host = s->m_list->node()->parent();
        // The list is switched off and not removed: its parent is the host, and the tab pages take
        // its place there.
        s->m_list->node()->setActive(false);
        auto a = Platform::BVTemplateLibrary::current().get("UserAwardAchieves")->build();
        host->addChild(a);
        awards = a->component<Social::BVVUserAwardAchieves>();
    });
    ASSERT_TRUE(awards);
    c->client.frames(2);
    c->client.with([&] {
        auto me = Models::BVMUser::bvMe();
        // The page gets its user before the statistics are asked for; the wait below needs both
        // the two achievement cells and the statistics cells.
        awards->setUser(me, s);
        me->queryAwardStat();
    });
    ASSERT_TRUE(c->until([&] { return awards->cellCount() == 2 && !awards->m_awardStatsCell.empty() && c->settled(); }))
        << "the award tab did not fill";
    expectFits("UserAwardAchieves achievements", place);
    // A new probe is made for each press, over the scene the client has at that moment.
    auto probe = [&] { return Platform::BVSceneProbe(c->client.scene()); };
    c->client.with([&] { EXPECT_TRUE(probe().press(awards->node()->find("Tabs/awardsTabButton"))); });
    c->client.frames(2);
    // Both flags are read, since a tab that opens its page without closing the other would leave
    // the two on top of each other.
    EXPECT_TRUE(c->client.with([&] { return awards->awardsTab->activeSelf() && !awards->achievesTab->activeSelf(); }));
    expectFits("UserAwardAchieves awards", place);

    c->client.with([&] {
        // The award page goes off before the gift page joins the same host, so the two are never
        // measured together.
        awards->node()->setActive(false);
        auto g = Platform::BVTemplateLibrary::current().get("UserGiftPresent")->build();
        host->addChild(g);
        gifts = g->component<Social::BVVUserGiftPresent>();
    });
    ASSERT_TRUE(gifts);
    c->client.frames(2);
    c->client.with([&] {
        auto me = Models::BVMUser::bvMe();
        gifts->setUser(me, s);
        me->queryGiftStat();
    });
    ASSERT_TRUE(c->until([&] {
        return gifts->GiftsPlace->children().size() >= 3 && !gifts->m_giftStatsCell.empty() &&
               gifts->m_giftsView.size() == 5 && c->settled();
    })) << "the gift tab did not fill";
    expectFits("UserGiftPresent gifts", place);
    // Pairs a tab button's node name with the member that holds the page it should open, so one
    // loop can serve all the tabs.
    struct Page {
        const char* button;
        Platform::BVNodePtr Social::BVVUserGiftPresent::*page;
    };
    // The gifts page has been measured above, so its button comes last: that press shows that the
    // way back from another page works too.
    for (const auto& p : {Page{"gifts2TabButton", &Social::BVVUserGiftPresent::gifts2Tab},
                          Page{"presentsTabButton", &Social::BVVUserGiftPresent::presentsTab},
                          Page{"giftsTabButton", &Social::BVVUserGiftPresent::giftsTab}}) {
        c->client.with([&] { EXPECT_TRUE(probe().press(gifts->node()->find(std::string("Tabs/") + p.button))); });
        c->client.frames(2);
        // std::shared_ptr has no ->* operator, so the pointer is dereferenced before the member
        // pointer is applied.
        EXPECT_TRUE(c->client.with([&] { return ((*gifts).*(p.page))->activeSelf(); })) << p.button;
        expectFits((std::string("UserGiftPresent ") + p.button).c_str(), place);
    }
}

// The profile names contain hyphens, which gtest does not accept in test names, hence the name
// function as the last argument.
INSTANTIATE_TEST_SUITE_P(Profiles, PresentsGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         Test::profileTestName);

} // namespace
