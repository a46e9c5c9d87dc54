// Another user's info screen in a complete client against the scripted service: the profile filled
// from the service, the relation buttons, play together, and the statistics and history tabs
// (asked once, filtered to the build's games, summed per opponent), with the tabs' pages and marks.

#include "tests/social/profiles/BVProfilesClient.h"

#include "social/profiles/BVVProfileCells.h"
#include "ui/modals/BVVModalManager.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVProfilesClient;

namespace {

std::string textOf(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : std::string(); }
bool shows(const Platform::BVNodePtr& n) { return n && n->activeInHierarchy(); }

class UserInfo : public ::testing::Test {
protected:
    BVProfilesClient c;
    void SetUp() override { ASSERT_TRUE(c.signIn()) << "not signed in"; }
    bool opened(int32_t id)
    {
        c.open(id);
        return c.until([&] {
            auto p = c.content();
            return p && p->m_open && c.settled();
        });
    }
    size_t asked(const char* path) { return c.service.commands(path).size(); }
};

TEST_F(UserInfo, AnotherUsersProfileIsFilledAndItsRelationButtonsFollowTheTable)
{
    ASSERT_TRUE(opened(501));
    auto p = c.content();
    c.client.with([&] {
        EXPECT_EQ(textOf(p->nickLabel), "Ann");
        // A neutral nobody: no remove, message and ignore on, forgive hidden.
        EXPECT_FALSE(p->RemoveButton->interactable());
        EXPECT_TRUE(p->messageButton->interactable());
        EXPECT_TRUE(p->banButton->interactable());
        EXPECT_TRUE(shows(p->banButton->node()));
        EXPECT_FALSE(shows(p->unbanButton->node()));
        EXPECT_TRUE(p->FriendButton->interactable());
    });
    // 501 sits at a table; play together once the handle is a game of this build (the test
    // client carries no game pack) and no game is open.
    ASSERT_TRUE(c.until([&] { return p->m_user->location().has_value(); }));
    c.client.with([&] {
        EXPECT_EQ(*p->m_user->location(), "durak.5.19");
        EXPECT_FALSE(p->playTogetherButton->interactable());
        p->games.included = [](const std::string& h) { return h == "durak"; };
        p->onUserLocation(nullptr);
        EXPECT_TRUE(p->playTogetherButton->interactable());
    });
    // The tabs: the profile page and its mark.
    c.client.with([&] {
        auto& t = c.info()->m_tabs;
        EXPECT_TRUE(shows(t.profileTab));
        EXPECT_FALSE(shows(t.giftTab));
        EXPECT_TRUE(shows(t.profileSelection));
        EXPECT_FALSE(shows(t.statSelection));
    });
}

TEST_F(UserInfo, StatisticsAreAskedOnceAndHoldOnlyTheBuildsGames)
{
    ASSERT_TRUE(opened(501));
    auto p = c.content();
    const size_t before = asked("/user/info/stat");
    c.client.with([&] { c.info()->statTabPress(); });
    ASSERT_TRUE(c.until([&] { return !p->m_statCell.empty() && !p->m_gameStatCell.empty(); }));
    c.client.with([&] {
        auto& t = c.info()->m_tabs;
        EXPECT_TRUE(shows(t.profileTab));
        EXPECT_TRUE(shows(t.statSelection));
        EXPECT_TRUE(shows(p->statTab));
        EXPECT_FALSE(shows(p->historyTab));
        // The most played game first; game 9999 is no game of this build: neither a row nor an option.
        ASSERT_FALSE(p->m_statCell.empty());
        EXPECT_EQ(p->m_statCell[0]->m_stat->m_gameId, 98);
        EXPECT_EQ(textOf(p->m_statCell[0]->m_win), "7");
        EXPECT_EQ(textOf(p->m_statCell[0]->m_rate), "1510");
        // Every row names its game, though no game icon ships.
        EXPECT_EQ(textOf(p->m_statCell[0]->m_name), "Throw-in durak");
        for (const auto& cell : p->m_statCell) {
            EXPECT_NE(cell->m_stat->m_gameId, 9999);
            EXPECT_NE(textOf(cell->m_name), "") << "game " << cell->m_stat->m_gameId;
        }
        ASSERT_GE(p->statDropdown.options.size(), 2u);
        EXPECT_EQ(p->statDropdown.options[0].handle, "all");
        EXPECT_EQ(p->statDropdown.options[1].handle, "durak2_podkidnoy");
        EXPECT_EQ(p->statDropdown.options.size(), p->m_statCell.size() + 1);
        EXPECT_EQ(p->m_gameStatCell.size(), 2u);
        // The per-opponent list holds a game only when a record holds it.
        ASSERT_EQ(p->gameStatDropdown.options.size(), 2u);
        p->onGameStatChange(1);
        EXPECT_EQ(p->m_gameStatCell.size(), 1u);
        EXPECT_EQ(textOf(p->m_gameStatCell[0]->m_power), "55%");
    });
    EXPECT_EQ(asked("/user/info/stat"), before + 1);
    // A second press after the answer asks nothing.
    c.client.with([&] {
        c.info()->profileTabPress();
        c.info()->statTabPress();
    });
    c.client.frames(10);
    EXPECT_EQ(asked("/user/info/stat"), before + 1);
}

TEST_F(UserInfo, HistoryIsSummedPerOpponentAndItsRowsShowTheResults)
{
    ASSERT_TRUE(opened(501));
    auto p = c.content();
    c.client.with([&] { c.info()->historyTabPress(); });
    ASSERT_TRUE(c.until([&] { return !p->m_historyCell.empty(); }));
    c.client.with([&] {
        // Four games, one of a game this build does not play.
        ASSERT_EQ(p->m_historyCell.size(), 3u);
        EXPECT_EQ(p->m_historyCell[0]->m_winText, "<b>+300</b>");
        EXPECT_EQ(textOf(p->m_historyCell[0]->m_win), "+300");
        EXPECT_EQ(p->m_historyCell[0]->m_rateWinText, "<b>+12.50</b>");
        EXPECT_EQ(p->m_historyCell[1]->m_winText, "-100");
        EXPECT_EQ(p->m_historyCell[1]->m_rateWinText, "-7.00");
        EXPECT_EQ(p->m_historyCell[2]->m_winText, "+0");
        EXPECT_EQ(p->m_historyCell[2]->m_rateWinText, "+0.00");
        EXPECT_NE(p->m_historyCell[0]->m_win->color(), p->m_historyCell[1]->m_win->color()); // the bold one stands out
        EXPECT_FLOAT_EQ(p->m_historyCell[0]->m_back->color().a, 0.1f);
        EXPECT_FLOAT_EQ(p->m_historyCell[1]->m_back->color().a, 0.0f);
        ASSERT_EQ(p->m_historyAltCell.size(), 2u);
        const auto& ann = p->m_historyAltCell[0];
        EXPECT_EQ(ann->m_stat->m_user.lock()->id(), BVProfilesClient::kOwn);
        EXPECT_EQ(textOf(ann->m_win) + textOf(ann->m_draw) + textOf(ann->m_lose), "101");
        EXPECT_EQ(textOf(ann->m_profit), "200");
        EXPECT_DOUBLE_EQ(ann->m_stat->m_rate, 5.5);
        EXPECT_EQ(textOf(p->historyEmptyLabel), "");
        // Each row says which game it was, though no game icon ships.
        for (const auto& row : p->m_historyCell)
            EXPECT_NE(textOf(row->m_name), "") << "game " << row->m_history->m_gameId;
    });
    // The players fill in as their nicks arrive, the winners in bold.
    ASSERT_TRUE(c.until([&] { return p->m_historyCell[2]->m_playersText.find("Борис") != std::string::npos; }));
    c.client.with([&] {
        EXPECT_EQ(p->m_historyCell[0]->m_playersText.rfind("<b>Ann</b>", 0), 0u);
        // Every row's line shows its players, the rows filled at once among them.
        for (const auto& row : p->m_historyCell)
            EXPECT_EQ(textOf(row->m_players), Social::Profiles::BVProfileRules::shown(row->m_playersText).text);
        EXPECT_EQ(textOf(p->m_historyCell[0]->m_players).rfind("Ann, ", 0), 0u);
    });
}

TEST_F(UserInfo, APresentGivenRebuildsThePresentViewAndAsksTheGiftStatisticsAgain)
{
    ASSERT_TRUE(opened(501));
    const size_t before = asked("/user/gift/stat");
    std::shared_ptr<Social::BVVUserPresentList> old;
    c.client.with([&] {
        old = c.info()->m_tabs.m_list;
        c.info()->onBuyFin(nullptr);
    });
    c.client.with([&] {
        EXPECT_NE(c.info()->m_tabs.m_list, nullptr);
        EXPECT_NE(c.info()->m_tabs.m_list, old);
    });
    EXPECT_TRUE(c.until([&] { return asked("/user/gift/stat") > before; }));
}

TEST_F(UserInfo, TheScreenPassesTheGeometryChecks)
{
    ASSERT_TRUE(opened(501));
    auto check = [&](const char* what) {
        ASSERT_TRUE(c.until([&] { return c.settled(); }));
        c.client.frames(4);
        auto* s = c.info();
        ASSERT_NE(s, nullptr);
        auto violations = c.check(s->node());
        EXPECT_TRUE(violations.empty()) << what << ":\n" << BV::Test::BVGeometryCheck::describe(violations);
    };
    check("profile");
    c.client.with([&] { c.info()->statTabPress(); });
    ASSERT_TRUE(c.until([&] { return !c.content()->m_statCell.empty(); }));
    check("statistics");
    c.client.with([&] { c.info()->historyTabPress(); });
    ASSERT_TRUE(c.until([&] { return c.content()->m_isHistory; }));
    check("history");
}

} // namespace

namespace {

TEST_F(UserInfo, TheModalIsRefilledByASecondStartAndClosedByItsButton)
{
    using Social::Profiles::BVVModalUserInfo;
    auto modal = [&] {
        auto m = Views::BVVModalManager::manager();
        return m ? std::dynamic_pointer_cast<BVVModalUserInfo>(m->modalGet(BVVModalUserInfo::ClassName)) : nullptr;
    };
    c.client.with([&] { Social::Profiles::showUserInfo(Models::BVMUser::bvUser(501)); });
    ASSERT_TRUE(c.until([&] {
        auto m = modal();
        auto p = m ? std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfileUser>(m->m_tabs.m_content) : nullptr;
        return p && p->m_open;
    }));
    std::shared_ptr<Social::Profiles::BVVBaseProfile> first;
    c.client.with([&] {
        first = modal()->m_tabs.m_content;
        EXPECT_TRUE(first->m_modal);
        Social::Profiles::showUserInfo(Models::BVMUser::bvUser(502)); // the open one is reused
    });
    ASSERT_TRUE(c.until([&] { return modal() && modal()->m_tabs.m_content != first && modal()->m_tabs.m_content->m_user->id() == 502; }));
    // The title is the nick, filled when the common profile arrives.
    EXPECT_TRUE(c.until([&] { return modal() && modal()->m_title->text() == "Борис Петрович"; }));
    c.client.with([&] {
        EXPECT_EQ(modal()->m_tabs.infoPlace->children().size(), 1u);
        // The gift counter switches the modal to its gift tab.
        auto p = std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfileUser>(modal()->m_tabs.m_content);
        p->giftButton->onClick();
        EXPECT_TRUE(shows(modal()->m_tabs.giftTab));
        EXPECT_FALSE(shows(modal()->m_tabs.profileTab));
        modal()->onClosePress();
    });
    EXPECT_TRUE(c.until([&] { return !modal(); }));
}

} // namespace
