// A person plays roulette at the local service's table in the window by mouse clicks alone, on
// phones and tablets either way up: the host's own run takes the seat at the
// roulette table, the person picks the cheapest chip, stakes it on the number 17 and presses
// Spin; the bet timer counts the betting time down meanwhile; the wheel's replay ends with the
// ball over the number the service drew, which the result shows, and the info panel reads the
// drawn number, the stake and the win the service paid, and the balance the service keeps after
// it; then the bar's back button and the leave question take the person out and the service
// frees the seat. Meanwhile the house's seat shows its player's name, and the seats' clocks
// count the betting time down. Every press goes through SDL's queue where the control is drawn and takes the
// click. The wheel turns in the table's spinning view, which frames it, and the result comes in the
// betting view. BV_WINDOW_SHOTS=DIR keeps the table at the stake, while the wheel turns and at the
// result as pictures.

#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteBetSpace.h"
#include "games/roulette/views/BVVRoulettePanels.h"
#include "games/roulette/views/BVVRouletteWheel.h"

#include "tests/window/BVWindowCasino.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "core/BVCommon.h"
#include "game/casino/BVGameButton.h"
#include "game/framework/BVMGameUser.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"
#include "platform/scene/BVCamera2D.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using namespace Game::Roulette;

std::string caseName(const testing::TestParamInfo<const char*>& info)
{
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

// The number the service printed for its last spin; -1 before one.
int32_t drawnBy(Child& service)
{
    service.waitFor("road: roulette result ", 10);
    static const std::regex line("road: roulette result (\\d+)");
    int32_t last = -1;
    for (auto it = std::sregex_iterator(service.text.begin(), service.text.end(), line); it != std::sregex_iterator();
         ++it)
        last = std::stoi((*it)[1]);
    return last;
}

// The clock of seat `id` as drawn; empty when none shows.
std::string clockOn(Game::BVVGame& g, int32_t id)
{
    auto seat = g.place(id);
    for (auto& t : {seat ? seat->m_timerSingle : nullptr, seat ? seat->m_timerGame : nullptr})
        if (t && t->m_label && t->node() && t->node()->activeInHierarchy() && !t->m_label->text().empty())
            return t->m_label->text();
    return {};
}

class RouletteWindow : public testing::TestWithParam<const char*> {};

TEST_P(RouletteWindow, APersonStakesOnSeventeenSpinsSeesTheDrawnNumberAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string("roulette-") + r.device;
    Leave leave;
    leave.mouse = &r.player.mouse;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    enum class Step { Chip, Hover, Number, Spin, Wheel, Balance, Done } step = Step::Chip;
    // Over "Red" the red numbers light with it, the black ones do not.
    bool redLit = false, blackDark = false;
    // The house's seat chip with its stake of the round, while bets are taken.
    std::string houseChip;
    bool houseChipShown = false;
    int32_t shown = -1, drawn = -1, under = -1;
    // The timer's strip while bets are taken: its least and largest width seen.
    float stripLeast = -1.0f, stripMost = -1.0f;
    Paid paid;
    std::string info, balance, houseName;
    // The clocks of my seat and the house's while bets are taken, as drawn.
    std::set<std::string> myClock, houseClock;
    // An empty seat's badge seen, and a clock drawn on one.
    bool emptySeen = false;
    std::string emptyClock;
    // The camera in use while the wheel turned and at the result; the wheel's width in each.
    bool spinShot = false;
    std::string resultShot;
    float spinWheel = 0.0f, betWheel = 0.0f;
    int frames = 0, tries = 0;
    std::string log;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<BVVRoulette*>(&g);
        auto m = view ? view->roulette() : nullptr;
        auto my = m ? m->placeMy() : nullptr;
        if (!m || !my || !view->m_wheel)
            return false;
        if (++frames > 6000) {
            r.player.failure = "stuck at step " + std::to_string(static_cast<int>(step)) + ": " + log;
            return false;
        }
        auto& mouse = r.player.mouse;
        if (houseName.empty())
            houseName = nameOn(g, kHousePlace);
        for (int32_t id = 1; id <= m->placeCount() && emptyClock.empty(); ++id) {
            auto* s = m->seatAt(id);
            auto seatView = s && !(s->m_user && s->m_user->m_user) ? g.place(id) : nullptr;
            if (!seatView || !seatView->node() || !seatView->node()->activeInHierarchy())
                continue;
            emptySeen = true;
            for (auto& t : {seatView->m_timerTurn, seatView->m_timerGame, seatView->m_timerSingle})
                if (t && t->node() && t->node()->activeInHierarchy())
                    emptyClock = "seat " + std::to_string(id) + " shows a clock" +
                                 (t->m_label ? " at " + t->m_label->text() : std::string());
        }
        if (m->m_state == BVMRoulette::BVRouletteStateBetStart && step <= Step::Spin) {
            if (auto c = clockOn(g, my->id()); !c.empty())
                myClock.insert(c);
            if (auto c = clockOn(g, kHousePlace); !c.empty())
                houseClock.insert(c);
        }
        if (m->m_state == BVMRoulette::BVRouletteStateBetStart && step <= Step::Spin && view->m_timer &&
            view->m_timer->node() && view->m_timer->node()->activeInHierarchy() && view->m_timer->m_strip) {
            const float w = view->m_timer->m_strip->worldRect().width;
            stripLeast = stripLeast < 0.0f ? w : std::min(stripLeast, w);
            stripMost = std::max(stripMost, w);
        }
        auto clickOn = [&](const Platform::BVNodePtr& n, const char* what) {
            if (++tries > 5) {
                r.player.failure = std::string("the ") + what + " takes no click: " + log;
                return false;
            }
            if (!mouse.click(n)) {
                r.player.failure = std::string("the ") + what + " is under something";
                return false;
            }
            log += std::string(what) + " ";
            return true;
        };
        switch (step) {
        case Step::Chip:
            if (m->m_state != BVMRoulette::BVRouletteStateBetStart || !m->isActionAdd(true))
                return false;
            if (m->m_coinIdCurrent == 1) {
                step = Step::Hover;
                tries = 0;
                return false;
            }
            return clickOn(view->m_coins.front()->node(), "first chip");
        case Step::Hover: {
            auto lit = [&](int32_t id) {
                auto* sp = view->space(id);
                return sp && sp->m_hover && sp->m_hover->activeSelf();
            };
            if (lit(46)) {
                redLit = lit(2) && lit(37); // 1 and 36
                blackDark = !lit(3) && !lit(47);
                step = Step::Number;
                tries = 0;
                return false;
            }
            if (++tries > 30)
                return r.player.failure = "the pointer over Red lights nothing", false;
            auto* red = view->space(46);
            return red && mouse.hover(red->node());
        }
        case Step::Number: {
            if (m->stakesMy(18) > 0) {
                r.player.shoot(*mouse.window, "stake");
                step = Step::Spin;
                tries = 0;
                return false;
            }
            if (!m->isActionAdd(true))
                return false;
            auto* space = view->space(18);
            return space && clickOn(space->node(), "number 17");
        }
        case Step::Spin:
            if (m->m_state == BVMRoulette::BVRouletteStateBetStop || m->m_state == BVMRoulette::BVRouletteStateSpinStart) {
                step = Step::Wheel;
                return false;
            }
            if (!view->m_buttons->m_spin->isEnable())
                return false;
            for (const auto& [id, seat] : view->m_places)
                if (auto sm = seat ? seat->model() : nullptr; sm && sm->id() == 2 && seat->node())
                    if (auto chip = seat->node()->find("Badge/SeatChip"))
                        if (auto place = chip->component<BVVRoulettePlace>()) {
                            houseChip = place->text();
                            houseChipShown = chip->activeInHierarchy();
                        }
            // The timer and the seats' clocks run a few seconds before the person spins.
            if (stripMost - stripLeast < 1.0f || myClock.size() < 2 || houseClock.size() < 2)
                return false;
            return clickOn(view->m_buttons->m_spin->node(), "Spin");
        case Step::Wheel: {
            // The wheel turns in the spinning view; the result brings the betting view back.
            const std::string shot = view->camera() && view->camera()->node() ? view->camera()->node()->name() : "";
            if (view->m_wheel->m_state != BVVRouletteWheel::StateSpin::Standby && shot == "SpinView" && !spinShot) {
                spinShot = true;
                spinWheel = view->m_wheel->node()->worldRect().width;
                r.player.shoot(*mouse.window, "spin");
            }
            auto ws = view->m_winSequence;
            const bool stopped = view->m_wheel->m_state == BVVRouletteWheel::StateSpin::Standby;
            if (!stopped || !ws || !ws->m_resultText || ws->m_resultText->text().empty())
                return false;
            shown = std::stoi(ws->m_resultText->text());
            resultShot = shot;
            betWheel = view->m_wheel->node()->worldRect().width;
            under = view->m_wheel->pocketUnderBall();
            drawn = drawnBy(r.service);
            paid = paidBy(r.service, "roulette");
            info = view->m_info && view->m_info->m_txt ? view->m_info->m_txt->text() : std::string();
            step = Step::Balance;
            return false;
        }
        case Step::Balance: {
            // The balance shows what the service keeps once the win display has ended.
            balance = view->m_balance && view->m_balance->m_txtBalance ? view->m_balance->m_txtBalance->text() : "";
            if (balance != Common::BVCommon::moneyFormatted3(paid.balance) && frames < 6000)
                return false;
            r.player.shoot(*mouse.window, "result");
            step = Step::Done;
            r.player.finished = true; // no result of its own: the person stands up here
            return true;
        }
        default:
            return false;
        }
    };
    ASSERT_TRUE(r.run("roulette_europe")) << r.service.text;
    if (!r.player.failure.empty())
        r.service.waitFor("\n(the service's last lines)", 2);
    ASSERT_TRUE(r.player.failure.empty())
        << r.player.failure << "\n" << r.service.text.substr(r.service.text.size() - std::min<size_t>(r.service.text.size(), 3000));
    EXPECT_TRUE(r.player.finished) << "the round was not played: " << log;
    EXPECT_GE(drawn, 0) << r.service.text;
    EXPECT_EQ(shown, drawn) << log;
    EXPECT_EQ(under, drawn) << "the ball stopped over another pocket";
    // The info reads the drawn number, my stake and my win as the service paid them.
    ASSERT_GE(paid.balance, 0) << r.service.text;
    const std::string number = drawn == 0 ? "Zero." : "Number " + std::to_string(drawn) + " ,";
    EXPECT_NE(info.find(number), std::string::npos) << info;
    EXPECT_NE(info.find("Your bet: " + Common::BVCommon::moneyFormatted2(paid.bet)), std::string::npos) << info;
    EXPECT_NE(info.find("Your win: " + Common::BVCommon::moneyFormatted2(paid.win)), std::string::npos) << info;
    EXPECT_EQ(paid.bet, 500) << "one chip of the table's stake";
    EXPECT_EQ(paid.win, drawn == 17 ? 18000 : 0);
    EXPECT_EQ(balance, Common::BVCommon::moneyFormatted3(paid.balance));
    EXPECT_TRUE(spinShot) << "the wheel turned in no spinning view";
    EXPECT_EQ(resultShot, "BetView") << "the result is not shown in the betting view";
    EXPECT_GT(spinWheel, betWheel * 1.15f) << "the spinning view does not frame the wheel";
    EXPECT_GT(stripMost - stripLeast, 1.0f) << "the bet timer stood still";
    EXPECT_TRUE(redLit) << "the red numbers are not lit with Red";
    EXPECT_EQ(houseChip, "5") << "the house's seat chip: its stake of one chip";
    EXPECT_TRUE(houseChipShown) << "the house's seat chip is not shown";
    EXPECT_TRUE(blackDark) << "black numbers are lit with Red";
    EXPECT_EQ(houseName, "Nika") << "the house's seat shows no name";
    EXPECT_TRUE(emptySeen) << "no empty seat was drawn";
    EXPECT_TRUE(emptyClock.empty()) << emptyClock;
    EXPECT_GE(myClock.size(), 2u) << "my seat's clock stood still" << (myClock.empty() ? "" : " at " + *myClock.begin());
    EXPECT_GE(houseClock.size(), 2u) << "the house's seat clock stood still"
                                     << (houseClock.empty() ? "" : " at " + *houseClock.begin());
    EXPECT_EQ(myClock.count("00:00"), 0u) << "a clock read nothing left while bets were taken";
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed("/roulette_europe/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, RouletteWindow,
                         testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         caseName);

} // namespace
} // namespace BV::Test

#endif
