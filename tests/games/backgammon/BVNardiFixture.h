#pragma once
// One signed-in client at a scripted backgammon table with the real controller, the standard
// adapter over loopback and the scripted table playing the server. The game view records what
// the model, seats and controller ask of it.

#include "tests/support/BVCentralizedHarness.h"

#include "games/backgammon/BVANardi.h"
#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/IBVVNardi.h"
#include "model/tables/BVMPlace.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test::Nardi {

using namespace BV::Game::Nardi;

class NardiGameView : public BVQuietGameView, public IBVVNardi {
public:
    std::vector<std::string> calls;
    std::optional<bool> toggle;

    static std::string seat(const Game::BVMGamePlacePtr& p) { return p ? std::to_string(p->id()) : "none"; }
    void firstDiceWindowOfferToThePlace(const Game::BVMGamePlacePtr& p) override { calls.push_back("firstOffer " + seat(p)); }
    void firstDiceWindowOfferToTheMyPlace(const Game::BVMGamePlacePtr& p) override
    {
        calls.push_back("firstOfferMy " + seat(p));
    }
    void firstDiceWindowTurnToThePlaceWithRetry(int32_t v, const Game::BVMGamePlacePtr& p, bool retry) override
    {
        calls.push_back("firstTurn " + seat(p) + " " + std::to_string(v) + (retry ? " retry" : ""));
    }
    void firstDiceWindowTurnToTheMyPlaceWithRetry(int32_t v, const Game::BVMGamePlacePtr& p, bool retry) override
    {
        calls.push_back("firstTurnMy " + seat(p) + " " + std::to_string(v) + (retry ? " retry" : ""));
    }
    void showVoteWindowWithRequestDoubledStakesOrRollForPlace(const Game::BVMGamePlacePtr& p) override
    {
        calls.push_back("doubleOrRoll " + seat(p));
    }
    void showVoteWindowWithOfferDoubledStakesForPlace(const Game::BVMGamePlacePtr& p, int32_t n) override
    {
        calls.push_back("takeOrDrop " + seat(p) + " " + std::to_string(n));
    }
    void showMessageWindowWithDoubledStakesData(const Game::BVMGamePlacePtr& p, int32_t n) override
    {
        calls.push_back("doubled " + seat(p) + " " + std::to_string(n));
    }
    void showVoteWindowWithRequestConfirmStepForPlace(const Game::BVMGamePlacePtr& p) override
    {
        calls.push_back("confirm " + seat(p));
    }
    std::optional<bool> autoAnswer() const override { return toggle; }
    // As the table's dice do: both start rolling at once when asked (when set).
    bool rollStarts = false;
    void rollDices(int32_t d) override;
    void hideDices() override { calls.push_back("hideDices"); }
    void updateDoublingCube() override { calls.push_back("cube"); }
    void hideDoubligCube() override { calls.push_back("hideCube"); }

    // The calls since the last take, and forgets them.
    std::vector<std::string> take()
    {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
};

using NardiWindow = BVStubGameWindow<NardiGameView>;

constexpr int32_t kOther = 4201;
constexpr int32_t kMe = BVPackPeer::kUser;

inline BVPackPeerTable::Config nardiTable(bool isLong, const std::string& convention = "")
{
    BVPackPeerTable::Config k;
    k.handle = isLong ? "nardid" : "nardik";
    k.room = 1;
    k.id = 9;
    k.gameId = isLong ? 7 : 6;
    k.places = 2;
    k.turnTime = 20;
    k.gameTime = 60;
    k.players = {{kOther, 1}};
    k.convention = convention.empty()
        ? std::string(R"(<convention bet="10000" places="2" turntime="20" roundtime="60" color="1" swapsides="0"/>)")
        : convention;
    return k;
}

struct NardiTest : BVCentralizedHarness<BVANardi, NardiWindow> {
    explicit NardiTest(BVPackPeerTable::Config config = nardiTable(true)) : BVCentralizedHarness(config) {}

    std::shared_ptr<BVMNardi> model() const { return game->nardi(); }
    BVMNardiBoard& board() const { return *model()->m_board; }
    NardiGameView& view() const { return *window->view; }
    Place::BVNardiSeat* seatOf(int32_t uid) const
    {
        auto m = model();
        return m ? dynamic_cast<Place::BVNardiSeat*>(m->placeByUserId(uid).get()) : nullptr;
    }
    int32_t placeIdOf(int32_t uid) const
    {
        auto m = model();
        auto p = m ? m->placeByUserId(uid) : nullptr;
        return p ? p->id() : 0;
    }

    // Lines of the client's log holding the text.
    int32_t logCount(const std::string& text);

    static std::string timer() { return "<timer turntime=\"20\" roundtime=\"60\"/>"; }
    // A round begin: I play `myColor`, the other user the other colour; `board` the board
    // node's attributes.
    bool roundBegin(int32_t myColor, const std::string& board, std::vector<int32_t> order = {kOther, kMe});
    // An offer to a user: the `turn` attributes as written.
    bool offer(int32_t uid, const std::string& turnAttrs);
    // A result of a user: its `turn` attributes, the users in the given order.
    bool result(int32_t mover, const std::string& turnAttrs, std::vector<int32_t> order = {kOther, kMe});

    // Runs the client's frames (and so the board's step timer) for `ms` of the manual clock.
    void run(int64_t ms)
    {
        for (int64_t t = 0; t < ms; t += 50)
            client.step(50);
    }
    // Sends a die's start or stop event on the client's bus.
    static void die(bool start, int32_t id);

    // The board's queue as text: "3-5" per move (its source and destination cells).
    std::vector<std::string> queue() const;
    // Cells with checkers: "1:2x2 12:2x5" (cell:colour x count).
    std::string checkers() const;
    std::string library() const;
};

} // namespace BV::Test::Nardi
