#pragma once
// BVMBlackjackPlace: one seat (box) of a blackjack table as the server reports it: the stakes of
// its main and split boxes and their insurance, what they paid back, both hands with the
// server's values, the offered actions and whether it is the seat in turn. The client values
// no hand and decides no action: it only reads them. Amounts are chip units.

#include "game/framework/BVMGamePlace.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Cards::Card {
class BVMCardHand;
}
namespace BV::Game::Blackjack {
class BVMBlackjack;
}

class BVVBlackjackPlace;

class BVMBlackjackPlace : public BV::Game::BVMGamePlace {
public:
    BVMBlackjackPlace() : BVMGamePlace("BVMBlackjackPlace") {}
    BVMBlackjackPlace(int32_t id, const BV::Game::BVMPlacePtr& place, const BV::Game::BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMBlackjackPlace")
    {
    }

    bool onCreate() override;
    void onClear() override;
    // One seat node of a state message, an offer, a turn result or (`fromContext`) the snapshot.
    void updatePlaceModelByXmlData(const BV::Game::BVDataPtr& data, bool fromContext);

    std::string weight() const;
    // Each hand model that holds no card yet takes its list's cards (m_cards, m_cardsSplit)
    // from the shoe, in order: the hands as the server dealt them, for the views.
    void handsFromLists();
    int32_t cardCount() const;
    bool isActionBetAdd() const { return has("bet_add"); }
    bool isActionBetDel() const { return has("bet_del"); }
    bool isActionClearBet() const { return has("clear_bet"); }
    bool isActionDeal() const { return has("deal"); }
    bool isActionHit() const { return has("hit"); }
    bool isActionStand() const { return has("stand"); }
    bool isActionDouble() const { return has("double_down"); }
    bool isActionInsurance() const { return has("insurance"); }
    bool isActionSplit() const { return has("split"); }
    bool isActionNewGame() const { return has("new_game"); }

    BV::Game::Blackjack::BVMBlackjack* m_blackjack = nullptr;
    BVVBlackjackPlace* m_placeBlackjack = nullptr;
    int32_t m_allBet = 0;
    int32_t m_bet = 0;
    int32_t m_betSplit = 0;
    int32_t m_insurance = 0;
    int32_t m_insuranceSplit = 0;
    int32_t m_win = 0;
    int32_t m_winBet = 0;
    int32_t m_winBetSplit = 0;
    int32_t m_winInsurance = 0;
    int32_t m_winInsuranceSplit = 0;
    std::string m_actions;
    bool m_isTurnGame = false;
    std::string m_weights;
    std::string m_weightsSplit;
    int32_t m_weightBlackjack = 0;
    bool m_split = false;
    std::shared_ptr<BV::Game::Cards::Card::BVMCardHand> m_hand;
    std::shared_ptr<BV::Game::Cards::Card::BVMCardHand> m_handSplit;
    std::string m_cards;
    std::string m_cardsSplit;

private:
    // A plain substring test, as the server lists its action names.
    bool has(const char* action) const { return m_actions.find(action) != std::string::npos; }
    // An amount attribute: 0 when absent; one that does not read is logged and gives `keep`.
    int32_t amount(const BV::Game::BVDataPtr& data, const char* path, int32_t keep) const;
};
