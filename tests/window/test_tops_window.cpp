// The tops in the window, by the mouse, against the local game service: the lobby bar's tops
// button opens them, a row of the rating top opens that player's profile, and on the contest
// page the own chart row shows its value and progress together, unchanged over more than the
// five seconds after which they used to take turns, and another row opens its player's profile.

#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "host/BVScreenShots.h"
#include "model/tables/BVMCompetition.h"
#include "model/users/BVMUser.h"
#include "social/tops/BVVCompetitionUserCell.h"
#include "social/tops/BVVTopUserCell.h"
#include "social/views/BVVUser.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <chrono>
#include <cstdlib>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;

class TopsDriver : public LobbyWalk {
public:
    std::string topNick, topOpened, topOpenedNick;          // the rating top's first row
    std::string chartNick, chartOpened, chartOpenedNick;    // the contest chart's first row
    std::string chartFirst, chartLater;                     // the own row's value and progress, 7 s apart

    void step(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host) override
    {
        auto root = scene.root();
        switch (m_step) {
        case 1:
            if (mouse.click(findNamed(root, "ratingButton")))
                m_step = 2;
            else if (++m_tries > 20)
                stop(host, "the lobby bar's tops button takes no click");
            return;
        case 2: { // the rating top's first row
            std::shared_ptr<Social::BVVTopUserCell> row;
            for (const auto& c : root->componentsInChildren<Social::BVVTopUserCell>(false))
                if (c->UserView && c->UserView->user() && !c->UserView->user()->isMe() && c->UserView->touchButton &&
                    onScreen(scene, c->UserView->touchButton) && mouse.clickPoint(c->UserView->touchButton)) {
                    row = c;
                    break;
                }
            if (!row) {
                if (++m_tries > 40)
                    stop(host, "no row on the tops (" + top() + ")");
                return;
            }
            topNick = row->UserView->user()->nick().value_or("");
            if (!mouse.click(row->UserView->touchButton))
                stop(host, "the top's row takes no click");
            m_step = 3;
            m_tries = 0;
            return;
        }
        case 3:
            if (top() == "BVSTop" && ++m_tries < 20)
                return;
            topOpened = top();
            topOpenedNick = nickOfScreen();
            pressEscape(*window);
            m_step = 4;
            m_tries = 0;
            return;
        case 4:
            if (top() != "BVSTop") {
                if (++m_tries > 20)
                    stop(host, "Escape did not go back to the tops from " + top());
                return;
            }
            if (!mouse.click(findNamed(root, "progressButton")))
                stop(host, "the contest tab takes no click");
            m_step = 5;
            m_tries = 0;
            return;
        case 5: { // the chart's first row, its texts now and seven seconds on
            auto row = chartRow(scene);
            if (!row) {
                if (++m_tries > 40)
                    stop(host, "no chart row on the contest page");
                return;
            }
            auto own = ownRow(scene);
            if (!own) {
                if (++m_tries > 40)
                    stop(host, "no own row on the contest page");
                return;
            }
            if (chartFirst.empty()) {
                chartFirst = texts(own);
                m_since = std::chrono::steady_clock::now();
                return;
            }
            if (std::chrono::steady_clock::now() - m_since < std::chrono::seconds(7))
                return;
            chartLater = texts(own);
            chartNick = row->UserView->user()->nick().value_or("");
            if (const char* dir = std::getenv("BV_WINDOW_SHOTS"); dir && *dir)
                window->draw(std::filesystem::path(dir) / "tops-contest.png");
            if (!mouse.click(row->UserView->touchButton))
                stop(host, "the chart's row takes no click");
            m_step = 6;
            m_tries = 0;
            return;
        }
        case 6:
            if (top() == "BVSTop" && ++m_tries < 20)
                return;
            chartOpened = top();
            chartOpenedNick = nickOfScreen();
            host.requestStop();
            return;
        }
    }

private:
    static std::string nickOfScreen()
    {
        auto* screen = Views::BVNavigatorBase::navigator()->LastSceneInStack();
        auto user = screen ? std::dynamic_pointer_cast<Models::BVMUser>(screen->context()) : nullptr;
        return user ? user->nick().value_or("") : std::string();
    }
    std::shared_ptr<Social::BVVCompetitionUserCell> chartRow(Platform::BVScene& scene) const
    {
        for (const auto& c : scene.root()->componentsInChildren<Social::BVVCompetitionUserCell>(false))
            if (c->UserView && c->UserView->user() && !c->UserView->user()->isMe() && c->UserView->touchButton &&
                onScreen(scene, c->UserView->touchButton) && mouse.clickPoint(c->UserView->touchButton))
                return c;
        return nullptr;
    }
    static std::shared_ptr<Social::BVVCompetitionUserCell> ownRow(Platform::BVScene& scene)
    {
        for (const auto& c : scene.root()->componentsInChildren<Social::BVVCompetitionUserCell>(false))
            if (c->UserView && c->UserView->user() && c->UserView->user()->isMe() && onScreen(scene, c->node()))
                return c;
        return nullptr;
    }
    // What the row shows on the right: its value and, when shown, its progress.
    static std::string texts(const std::shared_ptr<Social::BVVCompetitionUserCell>& c)
    {
        auto shownText = [](const std::shared_ptr<Platform::BVLabel>& l) {
            return l && l->node()->activeInHierarchy() ? l->text() : std::string("-");
        };
        return shownText(c->m_rate) + " / " + shownText(c->m_progress);
    }

    std::chrono::steady_clock::time_point m_since;
};

TEST(TopsWindow, RowsOpenTheirPlayersProfilesAndTheChartsFiguresStayPut)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    TopsDriver d;
    runLobbyWalk(d, "phone-portrait");
    ASSERT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(d.topOpened, "BVSUserInfo");
    EXPECT_FALSE(d.topNick.empty());
    EXPECT_EQ(d.topOpenedNick, d.topNick);
    EXPECT_EQ(d.chartLater, d.chartFirst) << "the chart row's figures changed while nothing happened";
    // (The value is right-aligned: a short one's leading space does not show.)
    EXPECT_EQ(d.chartFirst, " 300 / 1/5");
    EXPECT_EQ(d.chartOpened, "BVSUserInfo");
    EXPECT_FALSE(d.chartNick.empty());
    EXPECT_EQ(d.chartOpenedNick, d.chartNick);
}

} // namespace
} // namespace BV::Test

#endif
