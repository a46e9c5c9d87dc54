// A person plays Texas hold'em at the local service's table in the window by mouse clicks alone,
// on a phone held upright and a tablet held sideways, and leaves the table: the host's own run
// walks to the poker table, whose bot takes the other seat and deals hand after hand. At each
// offer the person clicks one of my seat's offered buttons, the move least clicked so far first
// (call, check, raise or bet, fold; never all in; a bet or a raise a slider's step above its
// least), until a few hands have been played with every
// one of them; then the bar's back button and the leave question take the person out and the
// service frees the seat. Every press goes through SDL's queue where the button is drawn and
// takes the click. An offer no button takes, a click that does not answer the offer, my cards
// missing or off the screen, another seat's badge over them and seats over one another fail the
// test. BV_WINDOW_SHOTS=DIR keeps the table at its first offer and when it is left as pictures.

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerPlace.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerPlace.h"
#include "games/poker/views/BVVPokerRoll.h"
#include "game/views/BVVGameMenu.h"
#include "core/BVCommon.h"

#include "tests/support/BVDrawnOver.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardCollection.h"

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Offer = Game::Poker::Place::BVVPokerPlaceMy::Offer;

std::string caseName(const testing::TestParamInfo<const char*>& info)
{
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

const char* offerName(Offer o)
{
    switch (o) {
    case Offer::Fold: return "fold";
    case Offer::Check: return "check";
    case Offer::Call: return "call";
    case Offer::Bet: return "bet";
    case Offer::Raise: return "raise";
    case Offer::AllIn: return "allin";
    case Offer::OutWait: return "play";
    default: return "none";
    }
}

// Another seat's badge lying over a card of my hand, as "Place2's badge over my card".
template <class Hand>
std::string badgeOverMyCards(const Platform::BVNodePtr& root, Hand& hand)
{
    std::vector<std::pair<std::string, Platform::BVRect>> badges;
    std::function<void(const Platform::BVNodePtr&, const std::string&)> walk = [&](const Platform::BVNodePtr& n,
                                                                                  const std::string& seat) {
        if (!n->activeInHierarchy())
            return;
        const auto& name = n->name();
        const bool marker = name.rfind("Place", 0) == 0 && name.find(' ') == std::string::npos;
        const std::string at = marker ? name : seat;
        if (name == "Badge" && !at.empty() && at != "Place0")
            badges.emplace_back(at, n->worldRect());
        for (const auto& c : n->children())
            walk(c, at);
    };
    walk(root, "");
    for (auto& v : hand.pieces())
        if (auto card = v.lock(); card && card->node() && card->node()->activeInHierarchy()) {
            const auto c = card->node()->worldRect();
            for (const auto& [who, r] : badges)
                if (r.x < c.x + c.width - 1.0f && c.x < r.x + r.width - 1.0f && r.y < c.y + c.height - 1.0f &&
                    c.y < r.y + r.height - 1.0f)
                    return who + "'s badge over my card";
        }
    return {};
}

class PokerWindow : public testing::TestWithParam<const char*> {};

TEST_P(PokerWindow, APersonPlaysHandsWithEveryMoveByClicksAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "poker";
    r.device = GetParam();
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string("poker-") + r.device;
    Leave leave;
    leave.mouse = &r.player.mouse;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    Stillness still;
    std::map<std::string, int> clicked; // moves by name
    std::set<std::string> hands;       // my hole cards, one entry a hand
    std::string log, slidFor;
    int64_t slidFrom = 0;
    int slides = 0;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Poker::BVVPoker*>(&g);
        auto m = view ? view->poker() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Poker::Place::BVVPokerPlaceMy*>(view->placeMy()) : nullptr;
        auto* me = m ? m->seatMy() : nullptr;
        if (!m || !seat || !me)
            return false;
        const std::vector<std::pair<std::shared_ptr<Platform::BVButton>, Offer>> buttons{
            {seat->m_buttonWhite, seat->m_white},
            {seat->m_buttonRed, seat->m_red},
            {seat->m_buttonGreen, seat->m_green},
            {seat->m_buttonYellow, seat->m_yellow}};
        std::string state = std::to_string(m->m_state) + "/" + std::to_string(m->m_round) + " " + me->cards() + " [" +
                            m->m_tableCards + "] bank " + std::to_string(m->m_bank) + " |";
        bool offered = false;
        for (auto& [b, what] : buttons) {
            state += std::string(" ") + offerName(what) + (shown(b) ? "+" : "-");
            offered = offered || (what != Offer::None && shown(b));
        }
        const int frames = still.see(state);
        if (frames > 2400) {
            r.player.failure = "stuck: " + state + " | " + log;
            return false;
        }
        if (!offered || frames < 30)
            return false;
        auto& scene = *r.player.mouse.scene;
        int shownCards = 0;
        if (auto hand = seat->handView())
            for (auto& v : hand->pieces())
                if (auto card = v.lock(); card && card->node() && card->node()->activeInHierarchy()) {
                    if (!onScreen(scene, card->node())) {
                        r.player.failure = "a card of my hand is off the screen in " + state;
                        return false;
                    }
                    ++shownCards;
                }
        // At an offer in the betting my two cards lie before me, also when it came before the deal.
        if (m->m_state == Game::Poker::BVPokerStateShop && me->m_placeState == Game::Poker::BVPokerPlaceStateGame &&
            me->cards().size() > 3 && shownCards < 2) {
            r.player.failure = "my cards are missing at an offer in " + state;
            return false;
        }
        if (auto hand = seat->handView())
            if (auto fault = badgeOverMyCards(scene.root(), *hand); !fault.empty()) {
                r.player.failure = fault + " in " + state;
                return false;
            }
        if (auto fault = seatsOverEachOther(scene.root()); !fault.empty()) {
            r.player.failure = "seats over one another: " + fault;
            return false;
        }
        hands.insert(me->cards());
        const bool everyMove = clicked["call"] > 0 && clicked["check"] > 0 && clicked["fold"] > 0 &&
                               clicked["raise"] + clicked["bet"] > 0;
        if (everyMove && hands.size() > 4) {
            r.player.shoot(*r.player.mouse.window, "left");
            r.player.finished = true; // no result of its own: the person stands up here
            return true;
        }
        // The move least clicked so far; a raise and a bet count together, a fold only once the
        // others have been clicked as often (a fold ends the hand at once).
        auto weight = [&](Offer o) {
            switch (o) {
            case Offer::Call: return clicked["call"] * 2;
            case Offer::Check: return clicked["check"] * 2;
            case Offer::Bet:
            case Offer::Raise: return (clicked["bet"] + clicked["raise"]) * 2;
            case Offer::Fold: return clicked["fold"] * 6 + 1;
            case Offer::OutWait: return -1;
            default: return 1 << 20;
            }
        };
        const std::pair<std::shared_ptr<Platform::BVButton>, Offer>* pick = nullptr;
        for (auto& e : buttons)
            if (e.second != Offer::None && e.second != Offer::AllIn && shown(e.first) &&
                (!pick || weight(e.second) < weight(pick->second)))
                pick = &e;
        if (!pick) {
            r.player.failure = "only all in is offered: " + state;
            return false;
        }
        if (++still.tries > 3) {
            r.player.failure = std::string("the offered ") + offerName(pick->second) + " takes no click in " + state +
                               " | " + log;
            return false;
        }
        // A bet or a raise first moves the slider up a step by its "+" key.
        const bool amount = pick->second == Offer::Bet || pick->second == Offer::Raise;
        auto& roll = *view->m_roll;
        if (amount && shown(roll.m_inc) && roll.m_inc->interactable() && slidFor != state) {
            const int64_t before = roll.position();
            if (!r.player.mouse.click(roll.m_inc->node())) {
                r.player.failure = "the slider's + is under something in " + state;
                return false;
            }
            slidFor = state;
            slidFrom = before;
            ++slides;
            log += "+ ";
            return true;
        }
        if (amount && slidFor == state && roll.position() <= slidFrom) {
            r.player.failure = "the slider's + did not raise the amount from " + std::to_string(slidFrom) + " in " + state;
            return false;
        }
        if (log.empty())
            r.player.shoot(*r.player.mouse.window, "offer");
        if (!r.player.mouse.click(pick->first->node())) {
            r.player.failure = std::string("the ") + offerName(pick->second) + " button is under something in " + state;
            return false;
        }
        ++clicked[offerName(pick->second)];
        log += std::string(offerName(pick->second)) + " ";
        return true;
    };
    ASSERT_TRUE(r.run("pokers_texas")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "the hands were not played: " << log;
    EXPECT_GT(clicked["call"], 0) << log;
    EXPECT_GT(clicked["check"], 0) << log;
    EXPECT_GT(clicked["fold"], 0) << log;
    EXPECT_GT(clicked["raise"] + clicked["bet"], 0) << log;
    EXPECT_GT(slides, 0) << log;
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed("/pokers_texas/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, PokerWindow, testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"), caseName);

// The showdown as a person reads it: the person calls and checks every hand to its showdown;
// while the winner is drawn its badge names it, its line shows "+" and the amount won, and its
// hand names the combination, the other player's cards turned over as the service dealt them;
// once the chips have flown my line shows my stack as the service's record has it. A hand the
// service finished without the winner drawn, a winner without a name or a combination, or a
// stack that differs from the service's fails the test. Two showdowns, then the person leaves.
class PokerShowdownWindow : public testing::TestWithParam<const char*> {};

// The service's record of its last finished hand: "finish showdown pot P win W1/W2 balance B1/B2
// hands A,B/C,D" (1 me, 2 the bot).
struct FinishRecord {
    int64_t pot = 0, win[3]{}, balance[3]{};
    std::string hands[3];
    bool showdown = false;
};

std::optional<FinishRecord> lastFinish(const std::string& text, size_t count)
{
    size_t at = std::string::npos, seen = 0;
    for (size_t from = text.find(" finish "); from != std::string::npos; from = text.find(" finish ", from + 1))
        if (++seen == count)
            at = from;
    if (at == std::string::npos)
        return std::nullopt;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    FinishRecord f;
    char kind[16] = {}, h1[32] = {}, h2[32] = {};
    long long pot, w1, w2, b1, b2;
    if (std::sscanf(line.c_str(), " finish %15s pot %lld win %lld/%lld balance %lld/%lld hands %31[0-9,]/%31[0-9,]", kind,
                    &pot, &w1, &w2, &b1, &b2, h1, h2) != 8)
        return std::nullopt;
    f.showdown = std::string(kind) == "showdown";
    f.pot = pot;
    f.win[1] = w1;
    f.win[2] = w2;
    f.balance[1] = b1;
    f.balance[2] = b2;
    f.hands[1] = h1;
    f.hands[2] = h2;
    return f;
}

// The text of the first shown label of a node named `name` under `from`.
std::string labelText(const Platform::BVNodePtr& from, const std::string& name)
{
    if (!from || !from->activeInHierarchy())
        return {};
    if (from->name() == name)
        if (auto l = from->componentInChildren<Platform::BVLabel>(false); l && !l->text().empty())
            return l->text();
    for (const auto& c : from->children())
        if (auto t = labelText(c, name); !t.empty())
            return t;
    return {};
}

TEST_P(PokerShowdownWindow, TheShowdownNamesTheWinnerTheHandAndTheAmountsAndMyStackMatches)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    using namespace Game::Poker;
    KeptTableRun r;
    r.edition = "poker";
    r.device = GetParam();
    const std::string shot = std::string("poker-showdown-") + r.device;
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = shot;
    Leave leave;
    leave.mouse = &r.player.mouse;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    Stillness still;
    int frames = 0, showdowns = 0;
    std::string log, read;
    bool drawn = false;   // this hand's winner has been read
    bool waitStack = false, inFinish = false;
    size_t finishes = 0; // hands the client saw finish
    FinishRecord record;
    r.player.move = [&](Game::BVVGame& g) {
        ++frames;
        auto* view = dynamic_cast<BVVPoker*>(&g);
        auto m = view ? view->poker() : nullptr;
        auto* seat = view ? dynamic_cast<Place::BVVPokerPlaceMy*>(view->placeMy()) : nullptr;
        auto* me = m ? m->seatMy() : nullptr;
        auto* bot = m ? m->seatById(2) : nullptr;
        auto fail = [&](const std::string& why) {
            r.player.failure = why + " | " + log;
            return false;
        };
        if (frames > 20000)
            return fail("no two showdowns read; " + read);
        if (!m || !seat || !me || !bot)
            return false;
        auto* other = dynamic_cast<Place::BVVPokerPlaceOther*>(bot->placePoker());
        if (!other)
            return false;
        if (m->m_state == BVPokerStateFinish && !inFinish)
            ++finishes;
        inFinish = m->m_state == BVPokerStateFinish;
        if (m->m_state == BVPokerStateFinish && !drawn) {
            // The winner while its win is drawn.
            Place::BVMPokerPlaceBase* who = nullptr;
            Views::BVVObject* badge = nullptr;
            std::string plus, line, hand;
            if (!seat->plus().empty())
                who = me, badge = seat, plus = seat->plus(), line = seat->m_balance->text(), hand = labelText(seat->node(), "Act");
            else if (!other->plus().empty())
                who = bot, badge = other, plus = other->plus(), line = other->m_balance->text(), hand = labelText(other->node(), "Act");
            if (!who)
                return false;
            r.player.shoot(*r.player.mouse.window, "showdown");
            // This hand's record: the service's finish of the same count as the client's.
            if (!r.service.waitFor([&](const std::string& t) { return lastFinish(t, finishes).has_value(); }, 10))
                return fail("the service recorded no finish " + std::to_string(finishes));
            record = *lastFinish(r.service.text, finishes);
            if (!record.showdown)
                return fail("a win drawn after a fold: I never fold here");
            const int32_t pid = who == me ? 1 : 2;
            // My badge stands in my seat's base place, another seat's in its view.
            auto badgeNode = pid == 1 && seat->m_placeBaseMy && seat->m_placeBaseMy->node() ? seat->m_placeBaseMy->node()
                                                                                           : badge->node();
            const std::string name = labelText(badgeNode, "Nick");
            const std::string expectName = pid == 1 ? "Player One" : "Nina";
            if (name != expectName) {
                auto nick = findNamed(badgeNode, "Nick");
                return fail("the winner's badge reads \"" + name + "\", not \"" + expectName + "\" (" +
                            (nick ? std::string(nick->activeInHierarchy() ? "shown" : "hidden") : "no nick") + ")");
            }
            if (record.win[pid] <= record.win[3 - pid])
                return fail("the seat drawn as winner is not the one the service paid: " + name);
            if (who->m_win != record.win[pid])
                return fail("the winner's win " + std::to_string(who->m_win) + " is not the service's " +
                            std::to_string(record.win[pid]));
            if (line != plus || plus.size() < 2 || plus[0] != '+')
                return fail("the winner's line reads \"" + line + "\" while its win is drawn");
            const int64_t net = pid == 1 ? seat->winCalc() * 100 : who->m_win - who->m_betAll;
            if (plus != "+" + Common::BVCommon::moneyFormatted3(net))
                return fail("the winner's line reads \"" + plus + "\", not the amount won");
            static const char* const combos[] = {
                "royal_flush", "straight_flush", "four_of_a_kind", "full_house", "flush",      "straight",
                "three_of_a_kind", "two_pairs", "one_pair", "three_high", "four_high", "five_high", "six_high",
                "seven_high",  "eight_high",     "nine_high",      "ten_high",   "jack_high",  "queen_high",
                "king_high",   "ace_high"};
            const int32_t combo = static_cast<int32_t>(who->m_combination);
            const std::string combination =
                combo >= 1 && combo <= 21 ? seat->localizable(std::string("poker.poker_combination_") + combos[combo - 1])
                                          : std::string();
            if (combination.empty() || hand != combination)
                return fail("the winner's hand reads \"" + hand + "\", its combination " + std::to_string(combo) +
                            " is \"" + combination + "\"");
            if (bot->cards() != record.hands[2])
                return fail("the other player's cards " + bot->cards() + " are not the service's " + record.hands[2]);
            int faceUp = 0;
            if (auto open = other->handOpenView())
                for (auto& v : open->pieces())
                    if (auto card = v.lock(); card && card->model() && card->model()->id() > 0 && !card->disclosed() &&
                        card->node() && card->node()->activeInHierarchy())
                        ++faceUp;
            if (faceUp != 2)
                return fail("the other player's hand shows " + std::to_string(faceUp) + " cards face up at the showdown");
            read += name + " " + plus + " " + hand + "; ";
            if (showdowns == 0)
                shootWindow(*r.player.mouse.window, shot);
            drawn = true;
            waitStack = true;
            return false;
        }
        if (waitStack) {
            // My line shows my stack once the chips have flown.
            const std::string want = Common::BVCommon::moneyFormatted3(record.balance[1]);
            const std::string got = seat->m_balance ? seat->m_balance->text() : "";
            if (m->m_state == BVPokerStateFinish && seat->plus().empty() && got.rfind(want, 0) == 0) {
                if (me->gameBalance() != record.balance[1])
                    return fail("my stack " + std::to_string(me->gameBalance()) + " is not the service's " +
                                std::to_string(record.balance[1]));
                waitStack = false;
                if (++showdowns >= 2) {
                    r.player.finished = true;
                    return true;
                }
                return false;
            }
            if (m->m_state != BVPokerStateFinish)
                return fail("the next hand came before my stack read " + want + " (it read \"" + got + "\")");
            return false;
        }
        if (m->m_state != BVPokerStateFinish)
            drawn = false;
        // At an offer: call or check, never fold.
        const std::vector<std::pair<std::shared_ptr<Platform::BVButton>, Place::BVVPokerPlaceMy::Offer>> buttons{
            {seat->m_buttonWhite, seat->m_white},
            {seat->m_buttonRed, seat->m_red},
            {seat->m_buttonGreen, seat->m_green},
            {seat->m_buttonYellow, seat->m_yellow}};
        std::string state = std::to_string(m->m_state) + "/" + std::to_string(m->m_round) + " " + me->cards();
        const std::pair<std::shared_ptr<Platform::BVButton>, Place::BVVPokerPlaceMy::Offer>* pick = nullptr;
        for (auto& e : buttons) {
            state += std::string(" ") + offerName(e.second) + (shown(e.first) ? "+" : "-");
            if ((e.second == Place::BVVPokerPlaceMy::Offer::Call || e.second == Place::BVVPokerPlaceMy::Offer::Check) &&
                shown(e.first) && e.first->interactable())
                pick = &e;
        }
        if (still.see(state) < 30 || !pick)
            return false;
        if (++still.tries > 3)
            return fail(std::string("the offered ") + offerName(pick->second) + " takes no click in " + state);
        if (!r.player.mouse.click(pick->first->node()))
            return fail(std::string("the ") + offerName(pick->second) + " button is under something in " + state);
        log += std::string(offerName(pick->second)) + " ";
        return true;
    };
    ASSERT_TRUE(r.run("pokers_texas")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_TRUE(r.player.finished) << read;
    EXPECT_EQ(showdowns, 2) << read;
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.seatFreed("/pokers_texas/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, PokerShowdownWindow, testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"), caseName);

// From my seat the person stands up to watch (the menu's Watch), then sits down again with the
// table's Sit down: my cards are dealt to me and shown, my stack has chips, my seat is offered
// its move with the buttons live, and a click on Call reaches the service as my turn.
class PokerWatchWindow : public testing::TestWithParam<const char*> {};

TEST_P(PokerWatchWindow, WatchThenSitDownDealsMeInAndCallGoesOut)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "poker";
    r.device = GetParam();
    const std::string shot = std::string("poker-watch-") + r.device;
    Leave leave;
    leave.mouse = &r.player.mouse;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    int step = 0, frames = 0;
    std::string seen, over, last;
    r.player.move = [&](Game::BVVGame& g) {
        ++frames;
        auto* view = dynamic_cast<Game::Poker::BVVPoker*>(&g);
        auto m = view ? view->poker() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Poker::Place::BVVPokerPlaceMy*>(view->placeMy()) : nullptr;
        auto* me = m ? m->seatMy() : nullptr;
        auto& mouse = r.player.mouse;
        auto root = mouse.scene->root();
        auto fail = [&](const std::string& why) {
            r.player.failure = why + " (" + seen + ")";
            return false;
        };
        if (frames > 9000)
            return fail("stuck at step " + std::to_string(step) + ": " + last);
        // My seat offered Call, with its button shown.
        auto call = [&]() -> std::shared_ptr<Platform::BVButton> {
            if (!seat)
                return nullptr;
            for (auto [b, what] : {std::pair{seat->m_buttonWhite, seat->m_white}, {seat->m_buttonRed, seat->m_red},
                                   {seat->m_buttonGreen, seat->m_green}, {seat->m_buttonYellow, seat->m_yellow}})
                if (what == Game::Poker::Place::BVVPokerPlaceMy::Offer::Call && shown(b) && b->interactable())
                    return b;
            return nullptr;
        };
        switch (step) {
        case 0: // seated and offered: the bar's menu
            if (!me || !call())
                return false;
            seen += "seated ";
            step = 1;
            return mouse.click(findNamed(root, "InfoButton")) ? true : fail("the bar's menu takes no click");
        case 1: { // the menu's Watch
            auto menu = root->componentInChildren<Game::BVVGameMenu>(false);
            if (!menu || !shown(menu) || !shown(menu->WatchButton))
                return false;
            step = 2;
            seen += "watch ";
            return mouse.click(menu->WatchButton->node()) ? true : fail("the menu's Watch takes no click");
        }
        case 2: { // watching: Sit down, clear of the seats' texts
            auto sit = view->m_button22;
            auto words = shown(sit) ? sit->node()->componentInChildren<Platform::BVLabel>(false) : nullptr;
            if (!words || words->text() != "Sit down" || !sit->interactable())
                return false;
            seen += "watching ";
            // A watcher holds no cards: my place on the table is empty.
            if (auto place = findNamed(root, "Player 0 Field"))
                for (auto& c : place->componentsInChildren<Game::Cards::Card::BVVCard>(false))
                    if (shown(c))
                        return fail("a card lies in my place while I watch");
            r.player.shoot(*mouse.window, "watching");
            shootWindow(*mouse.window, shot + "-watching");
            over = drawnOver(*mouse.scene, sit->node());
            if (!over.empty())
                return fail("Sit down lies under " + over);
            step = 3;
            return mouse.click(sit->node()) ? true : fail("Sit down takes no click");
        }
        case 3: { // seated again: my cards before me, chips in my stack, Call offered
            if (!me || !seat) {
                last = std::string(me ? "" : "no seat model ") + (seat ? "" : "no seat view");
                return false;
            }
            auto b = call();
            int cards = 0;
            if (auto hand = seat->handView())
                for (auto& v : hand->pieces())
                    if (auto card = v.lock(); card && card->model() && card->model()->id() > 0 && card->node() &&
                        card->node()->activeInHierarchy())
                        ++cards;
            last = std::string(b ? "call" : "no call") + ", " + std::to_string(cards) + " cards " + me->cards() +
                   ", stack " + std::to_string(me->gameBalance()) + ", state " + std::to_string(m->m_state) + "/" +
                   std::to_string(me->placeState());
            if (!b || cards < 2 || me->gameBalance() <= 0)
                return false;
            if (!seat->m_balance || seat->m_balance->text().empty() || seat->m_balance->text() == "0.00")
                return fail("my stack reads \"" + (seat->m_balance ? seat->m_balance->text() : "") + "\"");
            seen += "dealt " + me->cards() + " ";
            shootWindow(*mouse.window, shot + "-seated");
            step = 4;
            return mouse.click(b->node()) ? true : fail("Call takes no click");
        }
        case 4: // the service played my call back: out of the table
            if (me->action() != Game::Poker::BVPokerActionCall)
                return false;
            seen += "called ";
            shootWindow(*mouse.window, shot + "-called");
            r.player.finished = true;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("pokers_texas")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_TRUE(r.player.finished) << seen;
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.service.waitFor("service: /pokers_texas/1/1 turn call", 10)) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, PokerWatchWindow, testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"), caseName);

} // namespace
} // namespace BV::Test

#endif
