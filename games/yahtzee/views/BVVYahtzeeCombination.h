#pragma once
// BVVYahtzeeCombination: one category row of the score table: per seat a score cell ("-" while
// open, the node's score once written), a choose button labelled with what the dice would
// give, its flashing highlight and the mark of the row written last. The row's category is
// set by the score table; every number shown is the node's. Main thread only.

#include "games/yahtzee/views/BVVYahtzeeTimed.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVImageGraphic;
class BVLabel;
} // namespace BV::Platform

namespace BV::Game::Yahtzee {

class BVMYahtzee;
namespace Place {
class BVYahtzeeSeat;
}

class BVVYahtzeeCombination : public BVVYahtzeeTimed {
public:
    BVVYahtzeeCombination() : BVVYahtzeeTimed("BVVYahtzeeCombination") {}

    std::string m_category;
    // Set by the template; per seat, index = seat id - 1.
    std::shared_ptr<Platform::BVLabel> m_textCombination;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_textScore;
    std::vector<std::shared_ptr<Platform::BVButton>> m_buttons;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_textButtons;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_buttonEffects;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_backEffects;
    bool m_animMax = false;
    std::weak_ptr<BVMYahtzee> m_yahtzee;

    void onCreate() override;
    void onRetire() override;

    void onRoundBegin(const ::BV::Common::BVEventPtr& e);
    void onTurnOfferMy(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeThrowMy(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeThrowOther(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeCategoryMy(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeCategoryOther(const ::BV::Common::BVEventPtr& e);
    void onTurnSendCategory(const ::BV::Common::BVEventPtr& e);
    void onContext(const ::BV::Common::BVEventPtr& e);
    // The action of the row's buttons.
    void onClick();
    void animButton();

    // Inspection for tests and the developer panel: how many times my highlight has come on
    // in the current flash.
    int32_t flashes() const { return m_flashes; }
    bool buttonShown(int32_t seatId) const;

private:
    void reset();
    void flashStep(int32_t step);
    void setHighlight(bool on);
    void setScoreCell(int32_t seatId, Place::BVYahtzeeSeat& seat);
    void writeCategory(int32_t seatId, Place::BVYahtzeeSeat& seat, bool my);
    static int32_t idOf(const ::BV::Common::BVEventPtr& e);
    int32_t myId() const;

    int32_t m_flashes = 0;
};

} // namespace BV::Game::Yahtzee
