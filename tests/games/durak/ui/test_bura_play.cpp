// Whole Bura games at the service's table: the client plays one of its legal moves through its
// rules model, or a person plays with taps and the seat's buttons on the table view, until the
// game's result modal shows; and the selection is measured against the available list.
#include "tests/games/durak/ui/BVCardPlayClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

TEST(BuraPlay, TheClientPlaysAGameOfRoundsAgainstTheServiceBotsToItsResult)
{
    BuraClient w;
    ASSERT_TRUE(w.signIn());
    w.open(std::make_shared<Models::BVMTable>(BuraClient::kBura, 1, 7));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    })) << "no offer";
    w.client.with([&] { w.adapter()->gameAccept(); });
    std::mt19937 rng(9);
    std::optional<Game::Bura::BVBuraTable> seen;
    auto sentAt = std::chrono::steady_clock::now();
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            auto* c = w.controller();
            auto m = c ? c->bura() : nullptr;
            if (!m || c->m_state != 2)
                return false;
            const auto& t = m->table();
            const auto now = std::chrono::steady_clock::now();
            if (t.m_next != m->myIndex() || (seen && *seen == t && now - sentAt < std::chrono::milliseconds(1500)))
                return false;
            std::vector<std::vector<int32_t>> plays;
            for (const auto& e : t.m_avail)
                if (e.size() < 5)
                    plays.push_back(e);
            if (plays.empty())
                return false;
            seen = t;
            sentAt = now;
            m->turn(Game::Bura::buraWriteList(plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(rng)]));
            return false;
        },
        90000);
    ASSERT_TRUE(ended) << "no result modal; on top: " << w.topName();
    EXPECT_TRUE(w.buraTable->config().players.count(101));
}

namespace Card = Game::Cards::Card;
using Game::Bura::BVVBura;

// My hand's card view of that id, or none.
std::shared_ptr<Card::BVVCard> handCard(Game::Bura::BVVBuraPlaceMy* seat, int32_t id)
{
    if (seat && seat->m_hand)
        for (auto& w : seat->m_hand->pieces())
            if (auto v = w.lock(); v && v->model() && v->model()->id() == id)
                return v;
    return nullptr;
}

bool shown(const std::shared_ptr<Platform::BVComponent>& c) { return c && c->node() && c->node()->activeInHierarchy(); }

// A person at the Bura table: each of my moves is made on the table view as taps on my cards
// and presses of my seat's buttons; the view sends the model's steps. The game runs to its
// result modal, and on the way the buttons, the turner and the round labels show what the
// available list and the options say.
TEST(BuraPlay, APersonPlaysAGameWithTapsAndTheSeatButtons)
{
    BuraClient w;
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    std::mt19937 rng(3);
    std::optional<Game::Bura::BVBuraTable> seen;
    auto sentAt = std::chrono::steady_clock::now();
    std::vector<std::string> wrong;
    int byRed = 0, byGreen = 0, byTaps = 0, sprungBack = 0, ledTwo = 0, hiddenLabels = 0;
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            auto* c = w.controller();
            auto m = c ? c->bura() : nullptr;
            auto view = w.view();
            auto* seat = w.mySeat();
            if (!m || !view || !seat || c->m_state != 2)
                return false;
            const auto& t = m->table();
            // Face-down play: every seat's round points read "?" while the round runs.
            if (t.m_facedown && t.m_gameInfo && t.m_buraClaim < 0)
                for (const auto& [id, place] : view->m_places)
                    if (place && place->m_scoreRoundLabel && shown(place->m_scoreRoundLabel) &&
                        ++hiddenLabels && place->m_scoreRoundLabel->text() != "?")
                        wrong.push_back("round points shown: " + place->m_scoreRoundLabel->text());
            const auto now = std::chrono::steady_clock::now();
            if (t.m_next != m->myIndex() || (seen && *seen == t && now - sentAt < std::chrono::milliseconds(1500)))
                return false;
            if (view->m_availCards != t.m_avail) {
                wrong.push_back("the view's list is not the model's");
                return false;
            }
            std::vector<std::vector<int32_t>> plays;
            for (const auto& e : t.m_avail)
                if (e.size() < 5)
                    plays.push_back(e);
            if (plays.empty())
                return false;
            seen = t;
            sentAt = now;
            Platform::BVSceneProbe probe(w.client.scene());
            // One play left: the red button plays it.
            if (view->m_all) {
                if (!shown(seat->m_buttonRed))
                    wrong.push_back("one play left and no red button");
                ++byRed;
                probe.press(seat->m_buttonRed->node());
                return false;
            }
            if (shown(seat->m_buttonRed))
                wrong.push_back("a red button with " + std::to_string(plays.size()) + " plays");
            // A swipe sideways does nothing.
            auto any = handCard(seat, plays.front().front());
            if (any && (view->onSwipe(any.get(), 3) || view->onSwipe(any.get(), 4) || !view->m_cards.empty()))
                wrong.push_back("a sideways swipe was taken");
            // A card of no play springs back: the selection stays empty.
            for (auto& wv : seat->m_hand->pieces())
                if (auto v = wv.lock(); v && v->model() && !view->checkAvail(v->model()->id())) {
                    view->onClick(v.get());
                    ++sprungBack;
                    if (!view->m_cards.empty())
                        wrong.push_back("a card of no play was selected");
                    break;
                }
            const auto play = plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(rng)];
            const bool leading = t.gridCardCount() == 0;
            const auto before = m->table();
            for (size_t k = 0; k < play.size(); ++k) {
                auto v = handCard(seat, play[k]);
                if (!v) {
                    wrong.push_back("a card of the play is not in my hand");
                    return false;
                }
                view->onClick(v.get());
                if (m->table() != before)
                    break;
                // Leading two cards at a table of two: the turner has them at cells 0 and 2.
                if (leading && view->m_cards.size() == 2 && t.seatCount() == 2 && view->m_turner) {
                    ++ledTwo;
                    auto& cells = view->m_turner->pieces();
                    if (cells.size() != 4 || !cells[0].lock() || cells[1].lock() || !cells[2].lock() || cells[3].lock())
                        wrong.push_back("two led cards not at cells 0 and 2 of the turner");
                }
                if (view->m_cards.size() != k + 1)
                    break;
            }
            // A selection that is a play but could grow waits for the green "turn".
            if (view->m_cards.size() == play.size() && shown(seat->m_buttonGreen)) {
                ++byGreen;
                probe.press(seat->m_buttonGreen->node());
            } else {
                ++byTaps;
            }
            return false;
        },
        120000);
    ASSERT_TRUE(ended) << "no result modal; on top: " << w.topName();
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, first: " << wrong.front();
    EXPECT_GT(byRed + byGreen + byTaps, 0);
    EXPECT_GT(byTaps, 0) << "some plays went at once from the taps";
    EXPECT_GT(sprungBack + ledTwo + hiddenLabels, 0);
}

// The selection against the available list: a play entry holds card ids, a combination entry
// (five or more numbers) the seat, its code and the negated ids, so a selection never matches it.
TEST(BuraSelection, TheSelectionIsMeasuredAgainstTheAvailableList)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> avail;
        std::vector<int32_t> selected;
        int32_t toggled;
        bool avail_, strong, autoSend;
    };
    const std::vector<Case> cases{
        {"nothing selected, a card of a play", {{5}, {7, 8}}, {}, 7, true, false, false},
        {"nothing selected, a card of no play", {{5}, {7, 8}}, {}, 9, false, false, false},
        {"a single play that cannot grow", {{5}, {7, 8}}, {5}, 7, false, true, true},
        {"two of three clubs: a play that could grow", {{1, 2}, {1, 2, 3}}, {1, 2}, 3, true, true, false},
        {"the third club completes it", {{1, 2}, {1, 2, 3}}, {1, 2, 3}, 3, true, true, true},
        {"unselecting is always allowed", {{1, 2}, {1, 2, 3}}, {1, 2}, 2, true, true, false},
        {"a combination entry never matches", {{0, 2, -1, -2, -3}}, {1}, 2, false, false, true},
    };
    for (const auto& c : cases) {
        BVVBura v;
        v.m_availCards = c.avail;
        v.m_cards = c.selected;
        EXPECT_EQ(v.checkAvail(c.toggled), c.avail_) << c.name;
        EXPECT_EQ(v.checkStrongAvail(), c.strong) << c.name;
        EXPECT_EQ(v.checkAuto(), c.autoSend) << c.name;
    }
}

} // namespace
} // namespace BV::Test
