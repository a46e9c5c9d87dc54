#pragma once
// BVADomino: the controller of the domino tables "domino_classical" (game id 119), "domino_osel"
// (22) and "domino_kozel" (19). The server decides every legal move: the controller deals the
// bones at a round begin, marks the bones an offer lets the user play (and passes by itself
// when the offer only hands out bones from the stock), builds the user's "turn" record when a
// bone is chosen, replays the other players' moves on the line of play and labels the round
// result. Several doubles laid at once at "domino_osel" go out as one record. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>
#include <vector>

namespace BV::Game::Cards::Bone {
class BVMBone;
}

namespace BV::Game::Domino {

class BVMDomino;
namespace Convention {
class BVMDominoConvention;
}
namespace Context {
class BVMDominoContext;
}
namespace Place {
class BVMDominoPlaceBase;
}

class BVADomino : public BVGameControllerOf<BVGameCentralizedBase, BVMDomino,
                                            Convention::BVMDominoConvention, Context::BVMDominoContext> {
public:
    static constexpr const char* kClassName = "BVADomino";
    static constexpr const char* kPassEvent = "domino_pass";

    BVADomino() : BVGameControllerOf(kClassName) {}
    static void registerController();

    std::shared_ptr<BVMDomino> domino() const { return gameModel(); }

    bool onCreate() override;
    void onDestroy() override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}
    void onPass(const BV::Common::BVEventPtr& event);

    // The user's move: `cardId` the bone's two-digit pip number, `pos` the wire end 1..4, `lck`
    // whether the double goes out locked.
    void turnMakeSelf(int32_t cardId, int32_t pos, bool lck);
    // Applies a "turn" record (under `data`) to the line of play for a seat.
    void turnMakeUser(const BVDataPtr& data, Place::BVMDominoPlaceBase* seat);
    void turnMakeUserMy(const BVDataPtr& data, Place::BVMDominoPlaceBase* seat);
    void turnMadeForMe(const BVDataPtr& data, Place::BVMDominoPlaceBase* seat);

    int32_t m_add = 0;
    std::vector<std::shared_ptr<BV::Game::Cards::Bone::BVMBone>> m_doubles;
    std::vector<int32_t> m_doublesPlaced;

private:
    // Takes the listed wire texts from the stock into a seat's hand, one by one.
    int32_t draw(const std::vector<std::shared_ptr<BV::Game::Cards::Bone::BVMBone>>& bones, Place::BVMDominoPlaceBase* seat);
    void send(const BVDataPtr& turn);
    // An offer to my seat that I have not answered yet.
    bool m_myOfferOpen = false;
    // After the record went out: the lock buttons hidden, the light, the hand at rest.
    void turnDone();
};

} // namespace BV::Game::Domino
