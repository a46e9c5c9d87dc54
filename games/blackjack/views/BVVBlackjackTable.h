#pragma once
// BVVBlackjackTable: the blackjack table's view for now: the shared table view with its seats
// and, under the table, the action bar, which it wires to the table model when the user sits
// down or watches; it retires with the view. On the felt: a box per seat id (its
// betting area, chip pile and value label) under the dealer's value label. Main thread only.

#include "game/views/BVVGame.h"

#include "platform/scene/BVTemplate.h"

#include <memory>
#include <vector>

namespace BV::Game::Blackjack {

class BVVBlackjackButtons;
class BVVBlackjackDealerInfo;
class BVVBlackjackPlaceButton;
class BVVBlackjackPlaceInfo;

class BVVBlackjackTable : public BVVGame {
public:
    static constexpr const char* templateName = "BVVBlackjackTable";

    BVVBlackjackTable() : BVVGame("BVVBlackjackTable") {}
    static Platform::BVTemplatePtr registerTemplate();

    std::shared_ptr<BVVBlackjackButtons> m_buttons;
    std::shared_ptr<BVVBlackjackDealerInfo> m_dealerInfo;
    // The felt's boxes by seat id (1 first).
    std::vector<std::shared_ptr<BVVBlackjackPlaceButton>> m_places;
    std::vector<std::shared_ptr<BVVBlackjackPlaceInfo>> m_infos;

    // The round's end: the dealer's value after its reveal, then the boxes' results one by one.
    static constexpr int64_t kRevealMs = 250 + 800;
    static constexpr int64_t kResultsMs = 1300;
    static constexpr int64_t kPerBoxMs = 1500;
    void onChangeState(const Common::BVEventPtr& e);
    void onDealerShown(const Common::BVEventPtr& e);
    void showWinOnPlaces(const Common::BVEventPtr& e);
    void onShowWin(const Common::BVEventPtr& e);
    void onShowWinEnd(const Common::BVEventPtr& e);

protected:
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;

private:
    void wire();
};

} // namespace BV::Game::Blackjack
