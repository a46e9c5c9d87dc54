#pragma once
// BVABlackjack: the controller of the blackjack table ("blackjack_sixdeck") on the casino base.
// The server deals and decides; the casino adapter hands this controller the offers, the state
// changes and the turns made, which it carries into the model, and the views' turn and place
// records go back through it to the adapter. A refused turn shows its message and tells the
// views so their buttons come back. Main thread only; its bus subscriptions end with it.

#include "game/casino/BVACasino.h"

#include <memory>
#include <optional>
#include <string>

class BVMBlackjackContext;

namespace BV::Game::Blackjack {

class BVMBlackjack;
namespace Convention {
class BVMBlackjackConvention;
}

using BVABlackjackBase = Casino::BVACasino<BVMBlackjack, Convention::BVMBlackjackConvention, ::BVMBlackjackContext>;

class BVABlackjack : public BVABlackjackBase {
public:
    static constexpr const char* kClassName = "BVABlackjack";
    static constexpr const char* kHandle = "blackjack_sixdeck";

    BVABlackjack();
    static void registerController();
    // A player may bet on several boxes.
    bool severalPlacesPerPlayer() const override { return true; }

    bool onCreate() override;
    void onDestroy() override;
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    using BVABlackjackBase::onTurnMake;

    // The refusal's message: none for the ids that need none.
    static std::optional<std::string> errorMessageKey(int64_t id);
    // Shows a message through the table view's message modal.
    void modalShow(const std::string& txt);
    // The message that a stake would pass the box's limit, `valueInCents` the limit.
    void limitShow(int64_t valueInCents);

    void onPlaceJoinSend(const Common::BVEventPtr& event);
    void onPlaceLeaveSend(const Common::BVEventPtr& event);

    std::string m_lastMessage;
};

} // namespace BV::Game::Blackjack

extern template class BV::Game::Casino::BVACasino<BV::Game::Blackjack::BVMBlackjack,
                                                  BV::Game::Blackjack::Convention::BVMBlackjackConvention,
                                                  ::BVMBlackjackContext>;
