// A whole Durak game at the service's table: a complete client of the durak edition signs in,
// sits down at a Durak table on loopback, and the service's bots take the other seat; the
// client accepts the offer and plays one of its own legal moves whenever it has one, through
// its rules model as its table view would (a take or a pass with the seat's buttons), until the
// game's result modal shows; and a card flicked from my hand on the phone is the model's turn.
#include "tests/games/durak/ui/BVCardPlayClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

using Game::Durak::BVADurak;

TEST(DurakPlay, TheClientPlaysAGameAgainstTheServiceBotsToItsResult)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    // The bot sits down and the table offers the game; the client accepts it.
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    })) << "no offer";
    w.client.with([&] { w.adapter()->gameAccept(); });
    ASSERT_TRUE(w.until([&] {
        auto* c = w.controller();
        return c && c->durak() && c->m_state == 2;
    })) << "the game did not begin";

    std::mt19937 rng(5);
    std::string seen;
    auto sentAt = std::chrono::steady_clock::now();
    std::vector<std::string> buttonsWrong;
    int pressedRed = 0, pressedGreen = 0;
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            auto* c = w.controller();
            auto m = c ? c->durak() : nullptr;
            if (!m || c->m_state != 2)
                return false;
            const auto state = m->saveRecoverData()->toString();
            // A move refused because the bot's came first changes nothing: a while later, another.
            const auto now = std::chrono::steady_clock::now();
            if (state == seen && now - sentAt < std::chrono::milliseconds(1500))
                return false;
            auto place = m->placeMy();
            if (!place)
                return false;
            auto moves = m->table().legalMoves(place->id() - 1);
            if (moves.empty())
                return false;
            // A try again in the same state (my last move was refused) finds my buttons blocked
            // until the next step, as the seat keeps them: the move goes as a record then.
            const bool retry = state == seen;
            seen = state;
            sentAt = now;
            const auto move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
            auto* seat = retry ? nullptr : w.mySeat();
            const bool takeAllowed = std::any_of(moves.begin(), moves.end(),
                                                 [](const auto& mv) { return mv.kind == Game::Durak::BVDurakMove::Take; });
            // The red button shows exactly when the rules let me take an attack I have not beaten.
            const bool red = takeAllowed && m->table().hasUnbeaten();
            if (seat && seat->m_buttonRed && shownOnScreen(seat->m_buttonRed) != red)
                buttonsWrong.push_back("take " + std::to_string(red) + " in " + state);
            // A take or a pass is made with its button, as a person makes it.
            if (seat && move.kind == Game::Durak::BVDurakMove::Take && red) {
                ++pressedRed;
                Platform::BVSceneProbe(w.client.scene()).press(seat->m_buttonRed->node());
            } else if (seat && move.kind == Game::Durak::BVDurakMove::Pass && shownOnScreen(seat->m_buttonGreen) &&
                       !seat->m_phaseEnd) {
                ++pressedGreen;
                Platform::BVSceneProbe(w.client.scene()).press(seat->m_buttonGreen->node());
            } else {
                c->gameSendAll(Game::Durak::BVDurakRecords::move(move));
            }
            return false;
        },
        60000);
    if (!ended) {
        auto logs = w.client.logs();
        std::string tail;
        for (const auto& l : logs)
            tail += l + "\n";
        ADD_FAILURE() << "no result modal; on top: " << w.topName() << "\n" << tail;
        return;
    }
    // The bot's seat is taken by the service's first bot, and the table knows both players.
    auto k = w.tables.front()->config();
    EXPECT_EQ(k.players.size(), 2u);
    EXPECT_TRUE(k.players.count(101));
    EXPECT_NE(w.client.with([&] { return w.controller() ? w.controller()->m_state : -1; }), 2) << "the game is over";
    EXPECT_TRUE(buttonsWrong.empty()) << buttonsWrong.size() << " wrong, first: " << buttonsWrong.front();
    EXPECT_GT(pressedRed + pressedGreen, 0) << "the game was played with the seat's buttons too";
}

// A pointer at a point of the scene into the table view, as the game window's felt takes it.
class TablePointer : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    explicit TablePointer(Game::BVVGame* g) : BVComponent("TablePointer"), game(g) {}
    Game::BVVGame* game;
    void onPointerDown(const Platform::BVPointerEvent& e) override { game->onPointerDown(-1, e.position); }
    void onPointerUp(const Platform::BVPointerEvent& e) override { game->onPointerUp(-1, e.position); }
    bool handlesDrag() const override { return true; }
    void onDrag(const Platform::BVPointerEvent& e) override { game->onPointerMove(-1, e.position); }
};

bool onField(const Game::Durak::BVMDurak& m, int32_t id)
{
    const auto& f = m.table().m_field;
    return std::find(f.begin(), f.end(), id) != f.end();
}

// My hand on the phone: a card the model offers for one place is lit, the others dimmed; a
// press, a flick up and a release on it mark its place on the field, send the model's turn and
// the card lands there when the step comes back. A card the model does not offer takes no touch.
// The flick takes the card over (its touch is cancelled, no restore of the field runs): the card
// stands in its marker's entry at once, and the marker goes with the field's next layout, when
// the model's step moves the card.
TEST(DurakPlay, ACardFlickedFromMyHandIsTheModelsTurnOntoTheField)
{
    namespace Card = Game::Cards::Card;
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    })) << "no offer";
    w.client.with([&] { w.adapter()->gameAccept(); });

    Platform::BVNodePtr pointer;
    std::shared_ptr<TablePointer> touch;
    auto at = [&](Platform::BVVector2 p) {
        pointer->transform().setAnchoredPosition(p);
        return pointer;
    };
    int32_t played = 0, candidate = 0, still = 0, tries = 0;
    size_t markers = 0, handMarkersAfter = 99;
    bool flickedInMarkersEntry = false;
    std::vector<std::string> wrong;
    const bool landed = w.until(
        [&] {
            auto* c = w.controller();
            auto m = c ? c->durak() : nullptr;
            auto* seat = w.mySeat();
            auto view = w.window() ? std::dynamic_pointer_cast<Game::Durak::BVVDurak>(w.window()->gameView()) : nullptr;
            if (!m || !seat || !seat->m_hand || !view || c->m_state != 2)
                return false;
            if (played) {
                if (onField(*m, played)) {
                    if (!view->m_field->m_availCards.empty())
                        wrong.push_back("a marker is left on the field after the step");
                    for (auto& wv : view->m_field->pieces())
                        if (auto v = wv.lock(); v && !v->model())
                            wrong.push_back("a marker stands in the field's list after the step");
                    return true;
                }
                // My turn came too late (the bot's step first): the card is back; another try.
                auto mine = m->placeMy() ? m->table().m_seats[static_cast<size_t>(m->placeMy()->id() - 1)].hand
                                         : std::vector<int32_t>{};
                if (std::find(mine.begin(), mine.end(), played) != mine.end() && ++still > 120 && tries < 3)
                    played = 0, still = 0;
                return false;
            }
            std::shared_ptr<Card::BVVCard> card, other;
            for (auto& wv : seat->m_hand->pieces())
                if (auto v = wv.lock(); v && v->model()) {
                    auto it = m->getAvail().find(v->model()->id());
                    if (it == m->getAvail().end())
                        other = v;
                    else if (it->second.size() == 1 && v->m_active)
                        card = v;
                }
            if (!card) {
                still = 0;
                return false;
            }
            // The hand lies still for a second before the gesture.
            if (card->model()->id() != candidate) {
                candidate = card->model()->id();
                still = 0;
            }
            if (++still < 60)
                return false;
            if (!pointer) {
                pointer = w.client.scene().root()->addChild("Pointer");
                pointer->transform().setAnchors({0, 0}, {0, 0});
                pointer->transform().setPivot({0.5f, 0.5f});
                pointer->transform().setSizeDelta({1, 1});
                touch = pointer->addComponent<TablePointer>(view.get());
            }
            Platform::BVSceneProbe probe(w.client.scene());
            if (card->shadowed())
                wrong.push_back("the offered card is dimmed");
            if (other && !other->shadowed())
                wrong.push_back("a card not offered is not dimmed");
            // A card not offered: pressed and flicked, it stays in my hand and nothing is marked.
            if (other) {
                const auto p = Game::Cards::worldCentre(other->node());
                auto from = other->model()->location();
                probe.pointerDown(at(p));
                if (!view->m_field->m_availCards.empty())
                    wrong.push_back("a card not offered marked a place");
                Platform::BVPointerEvent e;
                e.position = {p.x, p.y + 150};
                e.dragging = true;
                touch->onDrag(e);
                probe.pointerUp(at(e.position), false);
                if (other->model()->location() != from)
                    wrong.push_back("a card not offered left my hand");
            }
            const auto p = Game::Cards::worldCentre(card->node());
            probe.pointerDown(at(p));
            markers = view->m_field->m_availCards.size();
            Platform::BVPointerEvent e;
            e.position = {p.x, p.y + 150};
            e.dragging = true;
            touch->onDrag(e);
            probe.pointerUp(at(e.position), false);
            handMarkersAfter = seat->m_hand->m_availCards.size();
            flickedInMarkersEntry = false;
            for (auto& wv : view->m_field->pieces())
                if (auto v = wv.lock(); v && v == card)
                    flickedInMarkersEntry = true;
            played = card->model()->id();
            still = 0;
            ++tries;
            return false;
        },
        60000);
    if (!landed) {
        std::string tail;
        for (const auto& l : w.client.logs())
            if (l.find("ouch") != std::string::npos || l.find("restoreField") != std::string::npos ||
                l.find("Turn") != std::string::npos || l.find("wipe") != std::string::npos)
                tail += l + "\n";
        FAIL() << "the flicked card " << played << " never reached the field; marked " << markers << "\n" << tail;
    }
    EXPECT_EQ(markers, 1u) << "one place marked while the card was held";
    EXPECT_EQ(handMarkersAfter, 0u) << "my hand lets the marks go when the flick takes the card";
    EXPECT_TRUE(flickedInMarkersEntry) << "the flicked card takes its marker's entry at once";
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    // The stock's counter: its cards and the trump card under it.
    w.client.with([&] {
        auto view = std::dynamic_pointer_cast<Game::Durak::BVVDurak>(w.window()->gameView());
        auto m = w.controller()->durak();
        ASSERT_TRUE(view && view->m_cardCount && m);
        EXPECT_EQ(view->m_cardCount->text(),
                  std::to_string(m->table().m_deck.size() + (m->table().m_empty ? 0 : 1)));
    });
}

} // namespace
} // namespace BV::Test
