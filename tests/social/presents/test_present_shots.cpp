// Pictures of the award, gift, present and album screens as a person sees them, drawn in a
// window (run under xvfb-run) and read back: each cell on screen shows where the list put it.
// BV_SHOTS_DIR keeps them.
#ifdef BV_PRESENTS_WINDOW

#include "tests/social/presents/BVPresentsClient.h"
#include "tests/support/BVShotPixels.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include "model/users/BVMUser.h"
#include "platform/scene/BVTemplate.h"
#include "social/presents/BVPresentScreens.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace BV;

namespace {

// The parameter is a device profile's name. It picks the profile and also ends each picture's file
// name, so the runs of two profiles write different files into one folder.
class PresentShots : public ::testing::TestWithParam<const char*> {};

// One signed-in client and one window serve all the screens in turn. An ASSERT inside one of the
// lambdas below leaves only that lambda, so a screen that never fills is reported and the next one
// is still tried.
TEST_P(PresentShots, EveryScreenFilled)
{
    if (!BV::Test::haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    // The lookup is dereferenced at once, so each name in the Values list at the end must be one
    // that byName knows.
    auto profile = *Platform::BVDeviceProfile::byName(GetParam());
    BV::Test::BVPresentsClient c(profile);
    ASSERT_TRUE(c.signIn());
    // Declared after the client, so it is destroyed first, while the client that owns the scene
    // still exists.
    Platform::BVWindow window(c.client.scene(), profile);
    std::string error;
    if (!window.open("presents", error))
        GTEST_SKIP() << "no window: " << error;
    BV::Test::BVTempDir tmp;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // An empty BV_SHOTS_DIR counts as unset, and the temporary folder is made only in that case.
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    // Draws what is on screen to `name`'s picture and reads it back: not blank, and each piece
    // on screen showing its content (text, picture) where the layout put it.
    auto look = [&](const std::string& name, const std::vector<Platform::BVNodePtr>& pieces) {
        auto file = dir / (name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        auto shot = BV::Test::BVShotPixels::read(file, window);
        ASSERT_TRUE(shot) << name;
        // 16 colours or fewer count as blank, so 17 is the least that passes.
        EXPECT_GT(shot->colours(), 16u) << name << ": a blank picture";
        const auto screen = c.client.with([&] { return c.client.scene().root()->worldRect(); });
        size_t seen = 0;
        for (const auto& n : pieces) {
            const auto r = c.client.with([&] { return n->worldRect(); });
            // A piece cut by an edge is skipped as well, not only one fully outside: on a screen
            // from y 0 with height 1000, a cell at 950 with height 100 ends at 1050 and is left
            // out.
            if (r.y < screen.y || r.y + r.height > screen.y + screen.height || r.x < screen.x ||
                r.x + r.width > screen.x + screen.width)
                continue; // scrolled out of the screen
            ++seen;
            // The share is of the piece's own rectangle, so large and small cells meet the same
            // bar: above 0.002, or 20 in 10,000.
            EXPECT_GT(shot->detailShare(r), 0.002f) << name << ": " << n->path() << " shows nothing there";
        }
        // Without this count an empty list, or one scrolled wholly away, would pass with nothing
        // examined.
        EXPECT_GT(seen, 0u) << name << ": none of its pieces on screen";
    };
    // Inactive children are left out because they draw nothing and would fail the detail check.
    auto childrenOf = [&](const Platform::BVNodePtr& place) {
        return c.client.with([&] {
            std::vector<Platform::BVNodePtr> out;
            for (const auto& n : place->children())
                if (n->activeSelf())
                    out.push_back(n);
            return out;
        });
    };
    // pieces runs only after filled has held, which is why the callers' pieces lambdas follow
    // pointers that their filled lambdas had to test for null.
    auto shoot = [&](const char* screen, const std::function<bool()>& filled,
                     const std::function<std::vector<Platform::BVNodePtr>()>& pieces) {
        c.client.with([&] { c.nav()->gotoScene(screen, Models::BVMUser::bvMe()); });
        ASSERT_TRUE(c.until([&] { return filled() && c.settled(); })) << screen;
        c.client.frames(6);
        look(screen, pieces());
    };
    shoot("BVSUserAward", [&] {
        auto* s = c.topAs<Social::BVSUserAward>();
        return s && s->m_list && s->m_list->cellCount() == 2;
    }, [&] { return childrenOf(c.topAs<Social::BVSUserAward>()->m_list->AwardsPlace); });
    shoot("BVSUserGift", [&] {
        auto* s = c.topAs<Social::BVSUserGift>();
        return s && s->m_list && s->m_list->cellCount() == 2;
    }, [&] { return childrenOf(c.topAs<Social::BVSUserGift>()->m_list->GiftsPlace); });
    shoot("BVSUserPresent", [&] {
        auto* s = c.topAs<Social::BVSUserPresent>();
        if (!s || !s->m_view || s->m_view->m_giftsView.size() != 5)
            return false;
        for (auto& h : s->m_view->m_giftsView) {
            auto cell = std::dynamic_pointer_cast<Social::BVVPresentCell>(h->getCell());
            // A holder at y 0 or less is not waited for, since it may have no cell yet; one
            // further on must have a cell and that cell must be ready.
            if (h->node()->worldRect().y > 0 && (!cell || !cell->ready()))
                return false;
        }
        return true;
    }, [&] {
        std::vector<Platform::BVNodePtr> out;
        for (auto& h : c.topAs<Social::BVSUserPresent>()->m_view->m_giftsView)
            out.push_back(h->node());
        return out;
    });
    // A ready album is not enough, as the photo arrives separately: an active cell without a
    // visible sprite keeps the wait going. If no cell is active the wait passes, and look then
    // fails on having seen no piece.
    shoot("BVSUserPhoto", [&] {
        auto* s = c.topAs<Social::BVSUserPhoto>();
        if (!s || !s->m_album || !s->m_album->ready())
            return false;
        // The photo on screen has come.
        for (auto& cell : s->m_album->cells())
            if (cell->node()->activeInHierarchy() &&
                !(cell->m_mainImage && cell->m_mainImage->node()->activeInHierarchy() && cell->m_mainImage->sprite()))
                return false;
        return true;
    }, [&] {
        std::vector<Platform::BVNodePtr> out;
        for (auto& cell : c.topAs<Social::BVSUserPhoto>()->m_album->cells())
            if (cell->node()->activeInHierarchy())
                out.push_back(cell->node());
        return out;
    });
    // The profiles' award and gift tabs, in the award screen's content area as a profile puts them.
    c.client.with([&] { c.nav()->gotoScene("BVSUserAward", Models::BVMUser::bvMe()); });
    Social::BVSUserAward* award = nullptr;
    // This wait stands in the test body, so its failure ends the test before the code below uses
    // award. The pointer stays in use to the end, so nothing after this may navigate to another
    // screen.
    ASSERT_TRUE(c.until([&] {
        award = c.topAs<Social::BVSUserAward>();
        return award && award->m_list && award->m_list->cellCount() == 2 && c.settled();
    }));
    // Like shoot but without navigation, because the caller has already built the tab into the
    // award screen.
    auto tabShot = [&](const char* name, const std::function<bool()>& filled,
                       const std::function<std::vector<Platform::BVNodePtr>()>& pieces) {
        ASSERT_TRUE(c.until([&] { return filled() && c.settled(); })) << name;
        c.client.frames(6);
        look(name, pieces());
    };
    std::shared_ptr<Social::BVVUserAwardAchieves> achieves;
    c.client.with([&] {
        auto host = award->m_list->node()->parent();
        // The list is hidden, not removed: its parent is looked up again below to place the gift
        // tab.
        award->m_list->node()->setActive(false);
        auto n = Platform::BVTemplateLibrary::current().get("UserAwardAchieves")->build();
        host->addChild(n);
        achieves = n->component<Social::BVVUserAwardAchieves>();
    });
    c.client.frames(2);
    c.client.with([&] {
        // The tab gets its user before the statistics are asked for, so the answer cannot come
        // ahead of it.
        achieves->setUser(Models::BVMUser::bvMe(), award);
        Models::BVMUser::bvMe()->queryAwardStat();
    });
    tabShot("UserAwardAchieves", [&] { return !achieves->m_awardStatsCell.empty(); },
            [&] { return childrenOf(achieves->awardStatsPlace); });
    std::shared_ptr<Social::BVVUserGiftPresent> gifts;
    c.client.with([&] {
        // Hidden first, so that the two tabs do not share the content area in the next picture.
        achieves->node()->setActive(false);
        auto n = Platform::BVTemplateLibrary::current().get("UserGiftPresent")->build();
        award->m_list->node()->parent()->addChild(n);
        gifts = n->component<Social::BVVUserGiftPresent>();
    });
    c.client.frames(2);
    c.client.with([&] { gifts->setUser(Models::BVMUser::bvMe(), award); });
    // This counts inactive children too, while childrenOf drops them, so fewer than three pieces
    // may be examined.
    tabShot("UserGiftPresent", [&] { return gifts->GiftsPlace->children().size() >= 3; },
            [&] { return childrenOf(gifts->GiftsPlace); });
    // The same component switches to its presents, so the picture needs a name of its own, and the
    // pieces now come from the holders instead of GiftsPlace.
    c.client.with([&] { gifts->presentsTabPress(); });
    tabShot("UserGiftPresent-presents", [&] { return gifts->m_giftsView.size() == 5; }, [&] {
        std::vector<Platform::BVNodePtr> out;
        for (auto& h : gifts->m_giftsView)
            out.push_back(h->node());
        return out;
    });
}

// The profile names contain hyphens, which gtest does not accept in test names, so profileTestName
// supplies the names.
INSTANTIATE_TEST_SUITE_P(Profiles, PresentShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         Test::profileTestName);

} // namespace

#endif
