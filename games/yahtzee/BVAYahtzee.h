#pragma once
// BVAYahtzee: the controller of a Yahtzee table ("yahtzee", game id 2) on the external game
// node. The node rolls the dice and keeps every score; this controller copies what the node
// offers and reports into the seat models and tells the views through the events of BVEY. It
// builds the two records the user sends (a throw and a category) for the table view, which
// hands them to gameTurnMake. It scores nothing and has no view logic. Main thread only.

#include "game/framework/BVGameControllerOf.h"
#include "game/framework/BVGameExternalBase.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Yahtzee {

class BVMYahtzee;
namespace Convention {
class BVMYahtzeeConvention;
}
namespace Context {
class BVMYahtzeeContext;
}

namespace Place {
class BVYahtzeeSeat;
}

// The game's events, each sent synchronously with the data named beside it.
struct BVEY {
    static constexpr const char* eRoundBegin = "/event/Yahtzee/round/begin";                   // the model
    static constexpr const char* eRoundEnd = "/event/Yahtzee/round/end";                       // the model
    static constexpr const char* eTurnSendThrow = "/event/Yahtzee/turn/send/throw";            // die indexes to roll
    static constexpr const char* eTurnSendCategory = "/event/Yahtzee/turn/send/category";      // the category name
    static constexpr const char* eTurnOfferMy = "/event/Yahtzee/turn/offer/my";                // my seat
    static constexpr const char* eTurnMakeThrowMy = "/event/Yahtzee/turn/make/throw/my";       // my seat
    static constexpr const char* eTurnMakeCategoryMy = "/event/Yahtzee/turn/make/category/my"; // my seat
    static constexpr const char* eTurnOfferOther = "/event/Yahtzee/turn/offer/other";          // that seat
    static constexpr const char* eTurnMakeThrowOther = "/event/Yahtzee/turn/make/throw/other"; // that seat
    static constexpr const char* eTurnMakeCategoryOther = "/event/Yahtzee/turn/make/category/other"; // that seat
    static constexpr const char* eContext = "/event/Yahtzee/context";                          // the model
    // The server moved for me while my offer was open (my time ran out): my dice and rows take
    // no more presses until the next offer.
    static constexpr const char* eTurnEndMy = "/event/Yahtzee/turn/end/my"; // my seat
};

class BVAYahtzee : public BVGameControllerOf<BVGameExternalBase, BVMYahtzee,
                                             Convention::BVMYahtzeeConvention, Context::BVMYahtzeeContext> {
public:
    static constexpr const char* kClassName = "BVAYahtzee";
    static constexpr int32_t kDice = 5;

    BVAYahtzee() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMYahtzee> yahtzee() const { return gameModel(); }

    // ---- The records I send
    // A throw that rolls every die not held: "dices" lists their indexes, ascending.
    static BVDataPtr throwTurn(const std::vector<int32_t>& held);
    static BVDataPtr categoryTurn(const std::string& category);

    // ---- Hooks of the framework
    bool onCreate() override;
    void onDestroy() override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundEnd(const BVErrorPtr& error, const BVDataPtr& data) override;
    // Offers are taken one seat at a time: the plural hook does nothing.
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override {}
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onContextExternal(const BVErrorPtr& error, const BVDataPtr& data) override;

    void turnMakeUserMy(const BVDataPtr& place, Place::BVYahtzeeSeat& seat);
    void turnMakeUser(const BVDataPtr& place, Place::BVYahtzeeSeat& seat);

private:
    // The steps a move report takes on any seat; true for my seat's events.
    void applyMove(const BVDataPtr& turn, Place::BVYahtzeeSeat& seat, bool my);
    Place::BVYahtzeeSeat* seatById(int32_t id) const;
    Place::BVYahtzeeSeat* seatMy() const;
    // "name,score;name,score": every pair that reads applies; `always` also takes a single pair.
    void applyScores(const std::string& text, Place::BVYahtzeeSeat& seat, bool always);
    void applyStates(const std::string& text, Place::BVYahtzeeSeat& seat, bool always);
    // A list of die values: a value outside 1..6 leaves that die as it was.
    void applyDice(const std::string& text, Place::BVYahtzeeSeat& seat);
    void applyIndexes(const std::string& text, Place::BVYahtzeeSeat& seat);
    void send(const char* event, Place::BVYahtzeeSeat& seat);
    // My throw or category went out: my offer is answered.
    void onTurnSend(const Common::BVEventPtr& e);

    // An offer to my seat that I have not answered yet.
    bool m_myOfferOpen = false;
};

} // namespace BV::Game::Yahtzee
