#pragma once
// What the card games' table fixtures share: the centralized harness with the game's model and
// seats at hand, a seat view whose framework calls do nothing (a game's recording seat adds its
// own calls on top), the controller that counts the round accepts it asks the adapter for, and
// card ids written as the server lists them (thirteen a suit, suits 1 to 4, values 2 to 14).

#include "tests/support/BVCentralizedHarness.h"
#include "game/framework/BVGameTypes.h"
#include "game/framework/IBVVGamePlace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// A centralized table of a card game whose model is `Model`, each seat a `SeatBase` and the
// user's own seat the one the model's seatMy() gives; the table view records its windows in
// `calls`.
template <class Controller, class Window, class Model, class SeatBase>
struct BVCardGameHarness : BVCentralizedHarness<Controller, Window> {
    explicit BVCardGameHarness(BVPackPeerTable::Config config) : BVCentralizedHarness<Controller, Window>(config) {}

    std::shared_ptr<Model> model() const { return std::dynamic_pointer_cast<Model>(this->game->m_model); }
    SeatBase* seatOf(int32_t uid) const
    {
        auto m = model();
        return m ? dynamic_cast<SeatBase*>(m->placeByUserId(uid).get()) : nullptr;
    }
    auto* my() const { return model() ? model()->seatMy() : nullptr; }
    std::vector<std::string>& windows() { return this->window->view->calls; }
};

class BVQuietSeatView : public Game::IBVVGamePlace {
public:
    Game::BVMGamePlacePtr m_model;

    Game::BVMGamePlacePtr model() const override { return m_model; }
    void setModel(const Game::BVMGamePlacePtr& p) override { m_model = p; }
    void update() override {}
    void setScoreGame(int32_t) override {}
    void setScoreRound(int32_t) override {}
    void create() override {}
    void destroy() override {}
    void enterAsCreator() override {}
    void leaveAsCreator() override {}
    void enterAsWaiter() override {}
    void leaveAsWaiter() override {}
    void enterAsPlayer() override {}
    void leaveAsPlayer() override {}
    void enterAsWatcher() override {}
    void leaveAsWatcher() override {}
    void playerEnter() override {}
    void playerLeaveBefore() override {}
    void playerLeave() override {}
    void gameBeginOffer() override {}
    void gameBeginVote(bool) override {}
    void gameBegin(bool) override {}
    void gameEnd() override {}
    void roundBeginOffer() override {}
    void roundBeginVote(bool) override {}
    void roundBegin(bool) override {}
    void roundEnd() override {}
    void surrenderOffer() override {}
    void surrenderVote(bool) override {}
    void surrender(bool) override {}
    void drawOffer() override {}
    void drawVote(bool) override {}
    void draw(bool) override {}
    void turnOffer() override {}
    void turnOffer(const Game::BVMGamePlacePtr&) override {}
    void turnOffers(const Game::BVMGamePlaces&) override {}
    void turnMake(bool) override {}
    void turnMake(bool, const Game::BVMGamePlacePtr&) override {}
    void receive(const Game::BVDataPtr&) override {}
    void turnTimeIsUpForPlace() override {}
    void gameTimeIsUpForPlace() override {}
    void votingStarted(const std::string&) override {}
    void votingAccept(const std::string&) override {}
    void votingSuccessful(const std::string&) override {}
    void votingFailed(const std::string&) override {}
    void loadRecoverData(const Game::BVDataPtr&, bool) override {}
};

// The game's controller, counting the round accepts it asks the adapter for.
template <class Controller>
class BVRoundAcceptProbe : public Controller {
public:
    int32_t roundAccepts = 0;
    void gameRoundAccept() override
    {
        ++roundAccepts;
        Controller::gameRoundAccept();
    }
};

inline constexpr int32_t cd(int32_t suit, int32_t value)
{
    return (suit - 1) * 13 + value - 1;
}

// A comma list of the ids, as a hand is written.
inline std::string ids(const std::vector<int32_t>& list)
{
    std::string out;
    for (int32_t id : list)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// The cards of one suit from value `from` to `to`.
inline std::vector<int32_t> run(int32_t suit, int32_t from, int32_t to)
{
    std::vector<int32_t> out;
    for (int32_t v = from; v <= to; ++v)
        out.push_back(cd(suit, v));
    return out;
}

inline std::vector<int32_t> operator+(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace BV::Test
