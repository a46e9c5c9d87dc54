// A person plays Durak (podkidnoy) and Bura to their result in the window by mouse clicks alone,
// on a phone held upright and a tablet held sideways, and leaves the table: the host's own run
// walks to the game's table of the local service, whose bots take the other seats. The window is
// a pointer platform, so my hand is the click hand: a first click on an offered card selects it, a
// second plays it where it has one place, a click on a marked place plays the selected card there
// (Durak), and the seat's buttons take the rest. At the result the person leaves by the result's
// button, the bar's back button and the leave question, and the service frees the seat. Every
// press goes through SDL's queue at a point where the table's own hit test finds the piece; there
// is no drag and no call into the controller. A card that does not play on its clicks, a click that
// does not select, a card of my hand off the screen and seats over one another fail the test.
// BV_WINDOW_SHOTS=DIR keeps the table in play and at its result as pictures.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowCards.h"
#include "tests/window/BVWindowLeave.h"

#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "games/bura/BVMBura.h"
#include "games/durak/BVMDurak.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// My hand as a pointer platform makes it, or none.
std::shared_ptr<Card::BVVCardHandActiveClick> clickHand(const std::shared_ptr<Card::BVVCardHandActive>& hand)
{
    return std::dynamic_pointer_cast<Card::BVVCardHandActiveClick>(hand);
}

// The cards that lie in my hand (not on their way to it), and where they are drawn.
std::string handState(Card::BVVCardHandActiveClick& hand, std::vector<std::shared_ptr<Card::BVVCard>>* cards = nullptr)
{
    std::string s = "|sel" + std::to_string(idOf(hand.m_selectedCard));
    for (auto& w : hand.pieces())
        if (auto v = w.lock(); v && v->node() && isUnder(v->node(), hand.node())) {
            const auto r = Platform::boundsOf(v->node()->worldCorners());
            s += " " + std::to_string(idOf(v)) + (v->m_active ? "+" : "-") + std::to_string(std::lround(r.x / 4)) + "," +
                 std::to_string(std::lround(r.y / 4));
            if (cards)
                cards->push_back(v);
        }
    return s;
}

// Where the marks of the selected card's places lie and what the table finds at their middles.
std::string marksState(const Mouse& mouse, const Game::BVVGame& view, Card::BVVCardHandActiveClick& hand)
{
    std::string s = " marks:";
    const float k = view.uiScale();
    for (auto& mark : hand.m_availCards) {
        if (!mark || !mark->node()) {
            s += " none";
            continue;
        }
        const auto& n = mark->node();
        const auto r = Platform::boundsOf(n->worldCorners());
        s += " [" + std::to_string(Game::Cards::BVVPieceTouch::indexOf(n)) + (n->activeInHierarchy() ? "+" : "-") +
             (mark->m_active ? "a" : "i") + std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) +
             " " + std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + " si" +
             std::to_string(n->siblingIndex());
        const Platform::BVVector2 c{r.x + r.width / 2, r.y + r.height / 2};
        auto h = Platform::BVPointerRouter::handlerNode(Platform::BVPointerRouter::hit(*mouse.scene, c));
        s += " h=" + (h ? h->name() : std::string("-"));
        if (auto hit = view.hitTest({c.x / k, c.y / k}); hit && hit->node())
            s += " t=" + hit->node()->name() + "/" + (hit->node()->parent() ? hit->node()->parent()->name() : "-") +
                 " si" + std::to_string(hit->node()->siblingIndex()) + (hit->node() == n ? " self" : "");
        s += "]";
    }
    return s;
}

// What a run of a game's table says at its end.
struct Tally {
    int selects = 0, plays = 0, marks = 0, buttons = 0;
    std::string text() const
    {
        return std::to_string(selects) + " selections, " + std::to_string(plays) + " second clicks, " +
               std::to_string(marks) + " marks, " + std::to_string(buttons) + " buttons";
    }
};

// Clicks the card at a point where the table finds it; a failure when there is none.
bool clickCard(Player& player, const Game::BVVGame& view, const std::shared_ptr<Card::BVVCard>& card,
               const std::string& what)
{
    auto at = piecePoint(player.mouse, view, card->node());
    if (!at) {
        player.failure = what + " " + std::to_string(idOf(card)) + " takes no click (off the screen or under a panel)";
        return false;
    }
    player.mouse.clickAt(*at);
    return true;
}

// A person's run of a game's table by clicks, to the result and out by the leave: what both games'
// moves keep between frames, and the checks each look at a still table makes.
struct ClickRun {
    KeptTableRun r;
    Leave leave;
    Stillness still;
    SeatTextsUnderPieces textsUnder;
    Tally n;
    std::string lastModel, log;
    std::map<int32_t, int> tries; // clicks on a card in one state of the game

    ClickRun(const char* device, const std::string& game)
    {
        r.device = device;
        if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
            r.player.shots = dir;
        r.player.shotName = game + "-click-" + r.device;
        leave.mouse = &r.player.mouse;
        r.player.afterResult = [this](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    }

    // The seat's hand as the click hand; a failure when it is another.
    std::shared_ptr<Card::BVVCardHandActiveClick> handOf(const std::shared_ptr<Card::BVVCardHandActive>& hand)
    {
        auto click = clickHand(hand);
        if (!click)
            r.player.failure = "my hand is not the click hand of a pointer platform";
        return click;
    }

    // Once the game's state `model` and my hand have been still for a while, true with the hand's
    // cards in `cards`: every one on screen and no seat over another. A failure when the table
    // stays still too long (`stuck` says where) or a check fails.
    bool stillAndSound(const std::string& model, Card::BVVCardHandActiveClick& hand, const Game::BVVGamePlaceMy& seat,
                       const std::string& stuck, std::vector<std::shared_ptr<Card::BVVCard>>& cards)
    {
        if (model != lastModel) {
            lastModel = model;
            tries.clear();
        }
        const int frames = still.see(model + handState(hand, &cards));
        if (frames < 30)
            return false;
        if (frames > 1800) {
            r.player.failure = stuck + ": " + buttonsShown(seat) + handState(hand) + " in " + model + " | " + log;
            return false;
        }
        auto& scene = *r.player.mouse.scene;
        for (auto& v : cards)
            if (!onScreen(scene, v->node())) {
                r.player.failure = "a card of my hand is off the screen:" + handState(hand);
                return false;
            }
        if (auto fault = seatsOverEachOther(scene.root()); !fault.empty()) {
            r.player.failure = "seats over one another: " + fault;
            return false;
        }
        if (auto fault = textsUnder(scene.root()); !fault.empty()) {
            r.player.failure = "another seat's texts under a piece: " + fault;
            return false;
        }
        return true;
    }
};

class DurakClickWindow : public testing::TestWithParam<const char*> {};

TEST_P(DurakClickWindow, APersonPlaysPodkidnoyToTheResultByClicksAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    ClickRun c(GetParam(), "durak");
    auto& r = c.r;
    auto& n = c.n;
    auto& log = c.log;
    auto& tries = c.tries;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Durak::BVVDurak*>(&g);
        auto m = view ? view->durak() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand)
            return false;
        auto hand = c.handOf(seat->m_hand);
        if (!hand)
            return false;
        const auto model = m->saveRecoverData()->toString();
        std::vector<std::shared_ptr<Card::BVVCard>> cards;
        if (!c.stillAndSound(model, *hand, *seat, "stuck", cards))
            return false;
        const auto& avail = m->getAvail();
        auto places = [&](const std::shared_ptr<Card::BVVCard>& v) -> size_t {
            auto it = avail.find(idOf(v));
            return it == avail.end() ? 0 : it->second.size();
        };
        // The selected card: clicked again where it has one place, else its place's mark.
        if (auto sel = hand->m_selectedCard; sel && places(sel) > 0) {
            const int32_t id = idOf(sel);
            if (++tries[id] > 3) {
                r.player.failure = "the selected card " + std::to_string(id) + " does not play on its clicks in " +
                                   model + " | " + log;
                return false;
            }
            if (n.plays + n.marks == 0)
                r.player.shoot(*r.player.mouse.window, "play"); // the table in play, the card selected
            if (places(sel) == 1) {
                if (!clickCard(r.player, *view, sel, "the selected card"))
                    return false;
                ++n.plays;
                log += "play" + std::to_string(id) + " ";
                return true;
            }
            for (auto& mark : hand->m_availCards)
                if (mark && mark->node() && mark->node()->activeInHierarchy())
                    if (auto at = piecePoint(r.player.mouse, *view, mark->node())) {
                        r.player.mouse.clickAt(*at);
                        ++n.marks;
                        log += "mark" + std::to_string(id) + "@" + std::to_string(Game::Cards::BVVPieceTouch::indexOf(mark->node())) + " ";
                        return true;
                    }
            r.player.failure = "the selected card " + std::to_string(id) + " has " + std::to_string(places(sel)) +
                               " places and no mark takes a click" + marksState(r.player.mouse, *view, *hand) + " | " + log;
            return false;
        }
        // An offered card: clicked to select it.
        for (auto& v : cards)
            if (v->m_active && places(v) > 0) {
                const int32_t id = idOf(v);
                if (++tries[id] > 3) {
                    r.player.failure = "an offered card takes no click: card " + std::to_string(id) + " in " + model +
                                       handState(*hand) + " | " + log;
                    return false;
                }
                if (!clickCard(r.player, *view, v, "the offered card"))
                    return false;
                ++n.selects;
                log += "select" + std::to_string(id) + " ";
                return true;
            }
        if (auto b = clickGreenOrRed(r.player, *seat)) {
            ++n.buttons;
            log += b->node()->name() + " ";
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("durak2_podkidnoy")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << n.text();
    EXPECT_GT(r.player.offers, 0);
    EXPECT_GT(n.selects, 0);
    EXPECT_GT(n.plays + n.marks, 0);
    EXPECT_TRUE(c.leave.failure.empty()) << c.leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed("/durak2_podkidnoy/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, DurakClickWindow, testing::Values("phone-portrait", "tablet-landscape", "phone-landscape"),
                         profileTestName);

class BuraClickWindow : public testing::TestWithParam<const char*> {};

TEST_P(BuraClickWindow, APersonPlaysToTheResultByClicksAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    ClickRun c(GetParam(), "bura");
    auto& r = c.r;
    auto& n = c.n;
    auto& log = c.log;
    auto& tries = c.tries;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Bura::BVVBura*>(&g);
        auto m = view ? view->bura() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Bura::BVVBuraPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand)
            return false;
        auto hand = c.handOf(seat->m_hand);
        if (!hand)
            return false;
        if (!view->myMove())
            return false;
        std::string model = m->buildRecoverData()->toString() + "|turner";
        for (int32_t id : view->m_cards)
            model += " " + std::to_string(id);
        std::vector<std::shared_ptr<Card::BVVCard>> cards;
        if (!c.stillAndSound(model, *hand, *seat, "stuck at Bura", cards))
            return false;
        if (shown(seat->m_buttonRed) && r.player.mouse.click(seat->m_buttonRed->node())) {
            ++n.buttons;
            log += "red ";
            return true;
        }
        // A selection that could still grow waits for the green "turn".
        if (!view->m_cards.empty() && view->checkStrongAvail() && shown(seat->m_buttonGreen) &&
            r.player.mouse.click(seat->m_buttonGreen->node())) {
            ++n.buttons;
            log += "green ";
            return true;
        }
        // My combination: a card of the hand shows it. Else the first play of the view's list, its
        // next card not yet in the turner.
        std::vector<int32_t> want;
        if (!view->m_comboCards.empty()) {
            for (auto& v : cards)
                want.push_back(idOf(v));
        } else {
            for (const auto& e : view->m_availCards)
                if (e.size() < 5) {
                    want = e;
                    break;
                }
        }
        for (int32_t id : want) {
            if (std::find(view->m_cards.begin(), view->m_cards.end(), id) != view->m_cards.end())
                continue;
            auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& v) { return idOf(v) == id; });
            if (it == cards.end())
                return false; // still on its way to the hand
            auto v = *it;
            if (++tries[id] > 3) {
                r.player.failure = "card " + std::to_string(id) + " does not go to the table on its clicks in " + model +
                                   handState(*hand) + " | " + log;
                return false;
            }
            const bool second = hand->m_selectedCard == v;
            if (second && n.plays == 0)
                r.player.shoot(*r.player.mouse.window, "play");
            if (!clickCard(r.player, *view, v, second ? "the selected card" : "the card to select"))
                return false;
            ++(second ? n.plays : n.selects);
            log += (second ? "play" : "select") + std::to_string(id) + " ";
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("bura")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << n.text();
    EXPECT_GT(r.player.offers, 0);
    EXPECT_GT(n.selects, 0);
    EXPECT_GT(n.plays, 0);
    EXPECT_TRUE(c.leave.failure.empty()) << c.leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed("/bura/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, BuraClickWindow, testing::Values("phone-portrait", "tablet-landscape"), profileTestName);

} // namespace
} // namespace BV::Test

#endif
