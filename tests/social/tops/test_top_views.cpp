// The views templates place: the competition games list (its fixed games, a new competition
// bound on every press) and the combined tops view (its first cell by kind, every game, the
// own game rate in the own row, the owning screen's competition following the open top).

#include "model/tables/BVMCompetition.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "platform/scene/BVTemplate.h"
#include "social/tops/BVSTop.h"
#include "social/tops/BVTopsTemplates.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVTop.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopCompetition.h"
#include "tests/social/tops/BVTopsFixture.h"

#include <algorithm>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

class TopViewsTest : public BVTopsTest {
protected:
    void SetUp() override
    {
        BVTopsTest::SetUp();
        a.with([] { BVTopsTemplates::registerAll(); });
    }
    template <class T>
    std::shared_ptr<T> build(const std::string& name)
    {
        return a.with([&] {
            auto n = Platform::BVTemplateLibrary::current().get(name)->build();
            scene->root()->addChild(n);
            scene->frame();
            auto c = n->component<T>();
            return c ? c : n->componentInChildren<T>(true);
        });
    }
    template <class V>
    static std::vector<std::string> names(const V& v)
    {
        std::vector<std::string> out;
        for (const auto& [name, holder] : v.tops())
            out.push_back(name);
        return out;
    }
};

TEST_F(TopViewsTest, GamesListHoldsItsOwnGamesAndBindsANewCompetitionOnEveryPress)
{
    EXPECT_EQ(BVVTopCompetition::handles().size(), 96u);
    auto view = build<BVVTopCompetition>("BVVTopCompetition");
    auto games = names(*view);
    ASSERT_FALSE(games.empty());
    for (const auto& g : games)
        EXPECT_NE(std::find(BVVTopCompetition::handles().begin(), BVVTopCompetition::handles().end(), g),
                  BVVTopCompetition::handles().end())
            << g;
    EXPECT_EQ(std::find(games.begin(), games.end(), "slots_m3roridu"), games.end());
    EXPECT_FALSE(view->m_competition->hasCompetition()); // nothing bound before a press
    a.with([&] { view->topOpen("durak2_podkidnoy", false); });
    armed();
    auto first = view->m_comp;
    ASSERT_TRUE(settle([&] { return a.peer.commands("/gamer/competition_info").size() == 2; }));
    a.with([&] { view->topOpen("durak2_podkidnoy", false); });
    armed();
    EXPECT_NE(view->m_comp, first);
    EXPECT_EQ(view->m_competition->competition(), view->m_comp);
    EXPECT_EQ(view->m_comp->m_chartSize, 15);
    ASSERT_TRUE(settle([&] { return a.peer.commands("/gamer/competition_info").size() == 4; }));
    auto holder = std::find_if(view->tops().begin(), view->tops().end(),
                               [](const auto& t) { return t.first == "durak2_podkidnoy"; });
    ASSERT_NE(holder, view->tops().end());
    EXPECT_TRUE(holder->second->needTurnOnHighlightSelection);
}

TEST_F(TopViewsTest, CombinedViewStartsWithItsKindsTopAndItsOwnerFollowsTheOpenTop)
{
    const std::pair<const char*, const char*> kinds[] = {{"BVVTopRate", "top_100"}, {"BVVTopWin", "top_rich"}};
    for (const auto& [name, first] : kinds) {
        auto view = build<BVVTop>(name);
        auto tops = names(*view);
        ASSERT_GT(tops.size(), 1u);
        EXPECT_EQ(tops.front(), first);
        EXPECT_EQ(std::count_if(tops.begin(), tops.end(), [](const auto& t) { return t.rfind("top_", 0) == 0; }), 1);
        EXPECT_EQ(view->columns(), 1);
    }

    // A win-kind view owned by a tops screen: the open game's competition is bound; the own
    // row of a game top takes the own rate, not the profit.
    serveTopRows(a.peer, 3);
    auto screen = build<BVSTop>(BVSTop::sceneName);
    auto view = build<BVVTop>("BVVTopWin");
    view->m_owner = screen.get();
    a.with([&] {
        auto stat = Models::BVMUser::bvMe()->stat(Models::BVMCompetition("durak2_podkidnoy", 1).m_gameId);
        stat->m_rate = 1616;
        stat->m_profit = 99;
        view->topOpen("durak2_podkidnoy", true);
    });
    ASSERT_TRUE(screen->Competition->competition());
    EXPECT_EQ(screen->Competition->competition()->m_gameHandle, "durak2_podkidnoy");
    ASSERT_TRUE(settle([&] { return view->m_my != nullptr; }));
    EXPECT_EQ(view->m_my->m_rate, 1616);
    // Closing the top drops the screen's competition.
    a.with([&] { view->topClose(); });
    EXPECT_FALSE(screen->Competition->hasCompetition());
}

} // namespace
