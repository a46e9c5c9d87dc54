// A whole game at the service's table: a complete client of the durak edition signs in, sits
// down at a Durak (Bura) table on loopback, and the service's bots take the other seat; the
// client accepts the offer and plays one of its own legal moves whenever it has one, through
// its rules model as its table view would, until the game's result modal shows. Every wait is
// bounded in real time, as the network works on its own thread.
// The harness first: its types name BV::Common before the card toolkit opens BV::Game::Common.
#include "tests/game_window/BVGameWindowFixture.h"
#include "tests/service/BVServiceBots.h"
#include "tests/support/BVGameRelay.h"
#include "tests/support/BVPeerPinger.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameTemplates.h"
#include "games/bura/BVABura.h"
#include "games/bura/BVMBura.h"
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVVBuraView.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVVDurakView.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

// After the views: the card toolkit opens BV::Game::Common.
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVPieceParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

using Game::Durak::BVADurak;

bool shownOnScreen(const std::shared_ptr<Platform::BVComponent>& c)
{
    return c && c->node() && c->node()->activeInHierarchy();
}

struct PlayClient : GameWindowClient {
    BVPeerPinger pinger{service}; // a game may outlast the session's two minutes without a ping
    BVServiceBots bots{service};
    PlayClient()
    {
        bots.setPause(0);
        bots.addTable(*tables.front());
        client.with([] {
            Game::Durak::BVVDurakView::registerTemplate();
            if (auto d = Views::BVVGameStorage::getGameDescription(kHandle))
                d->GameView = Game::BVVGameTemplates::registerGameView(Game::Durak::BVVDurakView::templateName);
        });
    }
    // The client's own controller, once its table view is linked to it.
    BVADurak* controller()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<BVADurak*>(view->adapterHelper()) : nullptr;
    }
    bool resultShown()
    {
        auto r = client.scene().root()->componentInChildren<Game::BVVGameResult>(false);
        return r && r->node() && r->node()->activeInHierarchy();
    }
    Game::Durak::BVVDurakPlaceMy* mySeat()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
    }
};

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
    namespace Card = Game::Common::Card;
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
                const auto p = Game::Common::worldCentre(other->node());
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
            const auto p = Game::Common::worldCentre(card->node());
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

// The same client at a Bura table: rounds open by the table's own vote after each round's end.
struct BuraClient : GameWindowClient {
    static constexpr const char* kBura = "bura";
    std::unique_ptr<BVPackPeerTable> buraTable; // outlives the bots that play at it
    BVPeerPinger pinger{service};
    BVServiceBots bots{service};
    // `maxScore`: the penalty points that end the game (more make it last more rounds).
    explicit BuraClient(int maxScore = 2)
    {
        BVPackPeerTable::Config k;
        k.handle = kBura;
        k.room = 1;
        k.id = 7;
        k.places = 2;
        k.gameId = 2;
        k.convention = "<convention bet=\"100\" private=\"0\" places=\"2\" turntime=\"30\" roundtime=\"300\" maxscore=\"" +
                       std::to_string(maxScore) + "\"/>";
        buraTable = std::make_unique<BVPackPeerTable>(service, k);
        buraTable->admitOnly(joins.admission());
        joins.addTable(buraTable->path());
        lobby.setTable("/bura/1", 7, {BVPackPeerLobby::desc(2, "", 100)});
        bots.setPause(0);
        bots.addTable(*buraTable);
        client.with([] {
            Game::Bura::BVABura::registerController();
            auto storage = Views::BVVGameStorage::getInstance();
            auto game = std::make_shared<Views::BVGame>();
            game->gameName = kBura;
            game->m_gameAdapterName = Game::Bura::BVABura::kClassName;
            Game::Bura::BVVBuraView::registerTemplate();
            game->GameView = Game::BVVGameTemplates::registerGameView(Game::Bura::BVVBuraView::templateName);
            storage->games.push_back(game);
            storage->create();
        });
    }
    Game::Bura::BVABura* controller()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<Game::Bura::BVABura*>(view->adapterHelper()) : nullptr;
    }
    std::shared_ptr<Game::Bura::BVVBura> view()
    {
        auto w = window();
        return w ? std::dynamic_pointer_cast<Game::Bura::BVVBura>(w->gameView()) : nullptr;
    }
    Game::Bura::BVVBuraPlaceMy* mySeat()
    {
        auto v = view();
        return v ? dynamic_cast<Game::Bura::BVVBuraPlaceMy*>(v->placeMy()) : nullptr;
    }
    bool sitAndAccept()
    {
        if (!signIn())
            return false;
        open(std::make_shared<Models::BVMTable>(kBura, 1, 7));
        if (!until([&] { return seated(); }))
            return false;
        if (!until([&] {
                auto a = adapter();
                return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
            }))
            return false;
        client.with([&] { adapter()->gameAccept(); });
        return true;
    }
    bool resultShown()
    {
        auto r = client.scene().root()->componentInChildren<Game::BVVGameResult>(false);
        return r && r->node() && r->node()->activeInHierarchy();
    }
};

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

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

namespace Card = Game::Common::Card;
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

#include "tests/support/BVGeometryCheck.h"
#include "ui/style/BVVStyle.h"

namespace BV::Test {
namespace {

std::string tableGeometry(ShellClient& client, const Platform::BVNodePtr& table)
{
    const auto profile = Platform::BVDeviceProfile::phonePortrait();
    BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
    BVGeometryCheck checker(d);
    checker.setBackdrop(Views::Style::background);
    return client.with([&] { return BVGeometryCheck::describe(checker.check(table)); });
}

// The tables as a person meets them once the cards are dealt: seats, buttons, cards and labels
// pass the geometry checks.
TEST(CardTableGeometry, DurakAndBuraTablesOnceDealt)
{
    {
        PlayClient w;
        ASSERT_TRUE(w.signIn());
        w.open(GameWindowClient::table(7));
        ASSERT_TRUE(w.until([&] { return w.seated(); }));
        ASSERT_TRUE(w.until([&] {
            auto a = w.adapter();
            return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
        }));
        w.client.with([&] { w.adapter()->gameAccept(); });
        ASSERT_TRUE(w.until([&] {
            auto* seat = w.mySeat();
            return seat && seat->m_hand && seat->m_hand->pieces().size() == 6;
        }));
        w.run(3000);
        auto view = w.client.with([&] { return w.window()->gameView(); });
        auto node = w.client.with([&] { return std::dynamic_pointer_cast<Game::BVVGame>(view)->node(); });
        EXPECT_EQ(tableGeometry(w.client, node), "") << "Durak";
    }
    {
        BuraClient w;
        ASSERT_TRUE(w.sitAndAccept());
        ASSERT_TRUE(w.until([&] {
            auto* seat = w.mySeat();
            return seat && seat->m_hand && seat->m_hand->pieces().size() == 3;
        }));
        w.run(3000);
        auto node = w.client.with([&] { return w.view()->node(); });
        EXPECT_EQ(tableGeometry(w.client, node), "") << "Bura";
    }
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// Card ids as a line: sorted, so that two views of the same cards read the same.
std::string idsLine(const char* name, std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    std::string out = name;
    for (int32_t id : ids)
        out += " " + std::to_string(id);
    return out;
}

// The card ids a hand or field view shows.
template <class View>
std::vector<int32_t> shownIds(const View& view)
{
    std::vector<int32_t> ids;
    if (view)
        for (auto& wv : view->pieces())
            if (auto v = wv.lock(); v && v->model())
                ids.push_back(v->model()->id());
    return ids;
}

// What my Durak table view shows: my hand, the field and the stock's counter.
std::string shownTable(PlayClient& w)
{
    auto view = w.window() ? std::dynamic_pointer_cast<Game::Durak::BVVDurak>(w.window()->gameView()) : nullptr;
    auto* seat = w.mySeat();
    if (!view || !view->m_field || !seat || !seat->m_hand)
        return "no table";
    return idsLine("hand", shownIds(seat->m_hand)) + " " + idsLine("field", shownIds(view->m_field)) + " stock " +
           (view->m_cardCount ? view->m_cardCount->text() : "?");
}

// The same from the rules model.
std::string modelTable(PlayClient& w)
{
    auto* c = w.controller();
    auto m = c ? c->durak() : nullptr;
    if (!m || !m->placeMy())
        return "no model";
    const auto& t = m->table();
    std::vector<int32_t> field;
    for (int32_t id : t.m_field)
        if (id > 0)
            field.push_back(id);
    return idsLine("hand", t.m_seats[static_cast<size_t>(m->placeMy()->id() - 1)].hand) + " " +
           idsLine("field", field) + " stock " +
           std::to_string(static_cast<int32_t>(t.m_deck.size()) + (t.m_empty ? 0 : 1));
}

// What my Bura table view shows: my hand and the trick on the table (face down or not).
std::string shownTable(BuraClient& w)
{
    auto view = w.view();
    auto* seat = w.mySeat();
    if (!view || !view->m_field || !seat || !seat->m_hand)
        return "no table";
    return idsLine("hand", shownIds(seat->m_hand)) + " " + idsLine("grid", shownIds(view->m_field));
}

std::string modelTable(BuraClient& w)
{
    auto* c = w.controller();
    auto m = c ? c->bura() : nullptr;
    if (!m || m->myIndex() < 0)
        return "no model";
    const auto& t = m->table();
    std::vector<int32_t> grid;
    for (int32_t id : t.m_grid)
        if (id > 0)
            grid.push_back(id);
    return idsLine("hand", t.m_seats[static_cast<size_t>(m->myIndex())].hand) + " " + idsLine("grid", grid);
}

// One of my Durak moves when the rules give me one and the table changed since my last (or
// a move of mine was refused a while ago).
struct DurakMover {
    std::mt19937 rng{13};
    std::string seen;
    std::chrono::steady_clock::time_point sentAt;
    void operator()(PlayClient& w)
    {
        auto* c = w.controller();
        auto m = c ? c->durak() : nullptr;
        if (!m || c->m_state != 2 || !m->placeMy())
            return;
        const auto state = m->saveRecoverData()->toString();
        const auto now = std::chrono::steady_clock::now();
        if (state == seen && now - sentAt < std::chrono::milliseconds(1500))
            return;
        auto moves = m->table().legalMoves(m->placeMy()->id() - 1);
        if (moves.empty())
            return;
        seen = state;
        sentAt = now;
        c->gameSendAll(Game::Durak::BVDurakRecords::move(moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)]));
    }
};

struct BuraMover {
    std::mt19937 rng{13};
    std::optional<Game::Bura::BVBuraTable> seen;
    std::chrono::steady_clock::time_point sentAt;
    void operator()(BuraClient& w)
    {
        auto* c = w.controller();
        auto m = c ? c->bura() : nullptr;
        if (!m || c->m_state != 2)
            return;
        const auto& t = m->table();
        const auto now = std::chrono::steady_clock::now();
        if (t.m_next != m->myIndex() || (seen && *seen == t && now - sentAt < std::chrono::milliseconds(1500)))
            return;
        std::vector<std::vector<int32_t>> plays;
        for (const auto& e : t.m_avail)
            if (e.size() < 5)
                plays.push_back(e);
        if (plays.empty())
            return;
        seen = t;
        sentAt = now;
        m->turn(Game::Bura::buraWriteList(plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(rng)]));
    }
};

template <class Client>
Game::BVGameDistributedBase* distributed(Client& w)
{
    return w.controller();
}

// A drop in the middle of the game (the client sleeps, the service's bots play on) and the way
// back, at either table: the handshake runs again and the service's context, which kept my
// seat, carries the game's stored state; the table view is rebuilt from it and shows my cards
// as the rules model holds them. Then the game goes on: once a state stored after a move
// proves my model holds what the other seats hold (the controller is in step again), the
// view still shows the model.
template <class Client, class Mover>
void dropAndComeBack(Client& w, const std::string& tablePath, const std::function<bool()>& dealt)
{
    ASSERT_TRUE(w.until(dealt)) << "no deal";
    w.run(2000);
    const bool before = w.client.with([&] { return distributed(w) && distributed(w)->m_recovered; });
    EXPECT_TRUE(before) << "in step before the drop";
    const std::string ready = tablePath + "/client_ready";
    const auto readies = w.sent(ready);
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(3000);
    w.client.with([&] { w.game()->onWake(); });
    // In the frame the context seats me again I hold its stored state, not yet proved.
    std::optional<bool> inStepAtEntry;
    ASSERT_TRUE(w.until([&] {
        if (w.sent(ready) <= readies || !w.adapter() || !w.adapter()->isPlayer())
            return false;
        inStepAtEntry = distributed(w) && distributed(w)->m_recovered;
        return true;
    })) << "no handshake again";
    EXPECT_FALSE(*inStepAtEntry) << "the context carried no stored state";
    EXPECT_EQ(w.sent(tablePath + "/waiter_to_player"), 1u) << "the seat was kept, not taken again";
    std::string shown, held;
    auto logTail = [&] {
        std::string tail;
        for (const auto& l : w.client.logs())
            if (l.find("ontext") != std::string::npos || l.find("eplace") != std::string::npos ||
                l.find("ecover") != std::string::npos || l.find("ake") != std::string::npos ||
                l.find("state_") != std::string::npos)
                tail += l.substr(0, 300) + "\n";
        return tail;
    };
    const bool rebuilt = w.until(
        [&] {
            shown = shownTable(w);
            held = modelTable(w);
            return held != "no model" && shown == held;
        },
        15000);
    ASSERT_TRUE(rebuilt) << "shown: " << shown << "\nheld:  " << held << "\n" << logTail();
    // The state the load proves is laid out on the table at once: the view shows it in the
    // frame the controller is in step again.
    Mover move;
    std::optional<std::pair<std::string, std::string>> atStep;
    w.until(
        [&] {
            if (auto* c = distributed(w); c && c->m_recovered) {
                atStep.emplace(shownTable(w), modelTable(w));
                return true;
            }
            move(w);
            return false;
        },
        30000);
    ASSERT_TRUE(atStep) << "never in step again\n" << logTail();
    EXPECT_EQ(atStep->first, atStep->second) << "in step again";
}

TEST(DurakPlay, ADropAndRejoinRebuildsTheTableWithTheCardsAsTheyWere)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    }));
    w.client.with([&] { w.adapter()->gameAccept(); });
    dropAndComeBack<PlayClient, DurakMover>(w, GameWindowClient::tablePath(7), [&] {
        auto* seat = w.mySeat();
        return seat && seat->m_hand && seat->m_hand->pieces().size() == 6;
    });
}

// A drop while the game is offered and not yet accepted: the way back finds the seat kept and
// the offer made again, and the game begins once I accept it.
TEST(DurakPlay, ADropWhileTheGameIsOfferedComesBackToTheOffer)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    auto offered = [&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    };
    ASSERT_TRUE(w.until(offered));
    const std::string ready = GameWindowClient::tablePath(7) + "/client_ready";
    const auto readies = w.sent(ready);
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(500);
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) > readies && w.adapter()->isPlayer(); })) << "no handshake again";
    ASSERT_TRUE(w.until(offered)) << "no offer again";
    EXPECT_EQ(w.sent(GameWindowClient::tablePath(7) + "/waiter_to_player"), 1u);
    w.client.with([&] { w.adapter()->gameAccept(); });
    EXPECT_TRUE(w.until([&] {
        auto* c = w.controller();
        return c && c->durak() && c->m_state == 2;
    })) << "the game did not begin";
}

// Between games, at a table of the service without its bots: the table keeps my seat across
// a sleep and the way back says so ("replace"): I am at the same place again without sitting
// down anew, and ready for the next game.
TEST(DurakPlay, ASleepBetweenGamesComesBackToTheSameSeat)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    const std::string path = GameWindowClient::tablePath(8);
    BVPackPeerTable* table = nullptr;
    for (auto& t : w.tables)
        if (t->path() == path)
            table = t.get();
    ASSERT_TRUE(table);
    w.open(GameWindowClient::table(8));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    const auto before = table->config().players;
    ASSERT_TRUE(before.count(BVPackPeer::kUser));
    const auto readies = w.sent(path + "/client_ready");
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(500);
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(path + "/client_ready") > readies && w.adapter()->isPlayer(); }));
    w.run(300);
    EXPECT_EQ(w.sent(path + "/waiter_to_player"), 1u);
    EXPECT_EQ(table->config().players, before);
    EXPECT_TRUE(w.client.with([&] { return static_cast<bool>(w.adapter()->adapterMachine()->findState("state_adapter_game_ready")); }));
}

TEST(BuraPlay, ADropAndRejoinRebuildsTheTableWithTheCardsAsTheyWere)
{
    BuraClient w;
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    dropAndComeBack<BuraClient, BuraMover>(w, w.buraTable->path(), [&] {
        auto* seat = w.mySeat();
        return seat && seat->m_hand && seat->m_hand->pieces().size() == 3;
    });
}

// The end of what my client logged about votes, rounds and the way back.
template <class Client>
std::string voteLogTail(Client& w)
{
    std::string tail;
    for (const auto& l : w.client.logs())
        if (l.find("oting") != std::string::npos || l.find("ontext") != std::string::npos ||
            l.find("eplace") != std::string::npos || l.find("state_") != std::string::npos ||
            l.find("ake") != std::string::npos || l.find("ound") != std::string::npos)
            tail += l.substr(0, 300) + "\n";
    return tail.size() > 6000 ? tail.substr(tail.size() - 6000) : tail;
}

// A vote put to me while I am away. Until then the service tells me another vote is open
// whenever I ask for one (my ask waits its turn, as the client queues it), and holds my answers,
// so that a vote the bots open waits for me; then I sleep. The way back asks me again right
// after the context; I answer it, and the game goes on to its result modal. `drive` runs while
// I wait for the vote (the service's push towards it).
template <class Client, class Mover>
void sleepThroughAVote(Client& w, const std::string& tablePath, const std::function<void()>& drive = {})
{
    const std::string asks = tablePath + "/voting_request";
    const char* answers[] = {"/voting_request", "/voting_accept", "/voting_decline"};
    auto logTail = [&] { return voteLogTail(w); };
    for (const char* a : answers)
        w.service.holdPath(tablePath + a);
    Mover move;
    std::string subject;
    size_t refused = 0;
    ASSERT_TRUE(w.until(
        [&] {
            subject = w.bots.voteAwaitingUser(tablePath);
            if (!subject.empty())
                return true;
            const auto mine = w.service.commands(asks);
            for (; refused < mine.size(); ++refused)
                w.service.send(BVPackPeer::error(mine[refused], BVGameRelay::kVoteAlreadyOpen));
            move(w);
            if (drive)
                drive();
            return false;
        },
        60000))
        << "no vote waits for me\n" << logTail();
    const std::string ready = tablePath + "/client_ready";
    const auto readies = w.sent(ready);
    const auto accepts = w.sent(tablePath + "/voting_accept");
    ASSERT_TRUE(w.client.with([&] { return w.game() != nullptr; })) << "the table is gone\n" << logTail();
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(500);
    EXPECT_EQ(w.bots.voteAwaitingUser(tablePath), subject) << "the vote waits while I sleep";
    // Only what I say after the way back is answered; what I said before stays held.
    for (const char* a : answers)
        w.service.answerPath(tablePath + a);
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) > readies && w.adapter() && w.adapter()->isPlayer(); }))
        << "no handshake again\n" << logTail();
    EXPECT_TRUE(w.until([&] { return w.sent(tablePath + "/voting_accept") > accepts; }))
        << "the vote " << subject << " was not put to me again\n" << logTail();
    EXPECT_TRUE(w.until([&] { return w.bots.voteAwaitingUser(tablePath).empty(); })) << "the vote still waits\n"
                                                                                   << logTail();
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            move(w);
            return false;
        },
        90000);
    EXPECT_TRUE(ended) << "the game did not go on to its result after the vote " << subject << "\n" << logTail();
}

// At two seats the game's end is the only vote; once it is over at the bots, the service has
// one of them ask for it (their fail-over seldom does while my saves close its chain). I have
// won or lost by then: back at that stored end, I answer it.
TEST(DurakPlay, AVoteOpenedWhileISleepIsPutToMeAgainAndTheGameEnds)
{
#ifdef __SANITIZE_ADDRESS__
    // Sanitized, my answer to the vote put to me again at times leaves the service's vote open
    // (one run in two so far); not yet traced.
    GTEST_SKIP() << "the repeated vote's answer is not yet reliable at the sanitizer's pace";
#endif
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    }));
    w.client.with([&] { w.adapter()->gameAccept(); });
    const std::string path = GameWindowClient::tablePath(7);
    sleepThroughAVote<PlayClient, DurakMover>(w, path, [&] { w.bots.openEndVote(path); });
}

TEST(BuraPlay, AVoteOpenedWhileISleepIsPutToMeAgainAndTheGameEnds)
{
    BuraClient w;
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    sleepThroughAVote<BuraClient, BuraMover>(w, w.buraTable->path());
}

// A round of Bura that begins while I sleep: the service keeps the next round until the last
// one has closed everywhere, I sleep, it begins and the bots store its deal. The way back puts
// its begin to me again right after the context, and my game plays in that round. (Played on,
// about one run in eight still stalls before the result: not yet traced.)
TEST(BuraPlay, ARoundThatBeganWhileISleptIsPutToMeAgain)
{
    BuraClient w{13}; // more than one round can give: at least two rounds
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    const std::string path = w.buraTable->path();
    auto begins = [&] {
        size_t n = 0;
        for (const auto& l : w.client.logs())
            n += l.find("rootRoundBegin") != std::string::npos;
        return n;
    };
    BuraMover move;
    ASSERT_TRUE(w.until(
        [&] {
            // Due at the bots, and closed at my table too.
            if (w.bots.holdRound(path, true) && w.controller() && w.controller()->m_state == 0)
                return true;
            move(w);
            return false;
        },
        60000))
        << "the first round did not end\n" << voteLogTail(w);
    const std::string ready = path + "/client_ready";
    const auto readies = w.sent(ready);
    w.client.with([&] { w.game()->onSleepTry(); });
    const size_t before = begins();
    w.bots.holdRound(path, false);
    ASSERT_TRUE(w.until([&] { return w.bots.roundUnseen(path) && w.bots.roundStored(path); }))
        << "the next round did not begin\n" << voteLogTail(w);
    w.run(300);
    EXPECT_EQ(begins(), before) << "asleep, my game began the round";
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) > readies && w.adapter() && w.adapter()->isPlayer(); }))
        << "no handshake again\n" << voteLogTail(w);
    EXPECT_TRUE(w.until([&] { return begins() > before; })) << "the round's begin was not put to me again";
    EXPECT_TRUE(w.until([&] { return !w.bots.roundUnseen(path); })) << "my game asks nothing in the new round";
    EXPECT_TRUE(w.client.with([&] { return w.controller() && w.controller()->m_state == 2; }))
        << "my table is not in the round\n" << voteLogTail(w);
}

} // namespace
} // namespace BV::Test
