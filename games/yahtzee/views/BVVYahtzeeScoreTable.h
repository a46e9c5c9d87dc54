#pragma once
// BVVYahtzeeScoreTable: the score table: the thirteen category rows in the model's order and
// the game total of every seat, as the node reports them. Created with the table model as its
// context; it creates its rows. Main thread only.

#include "ui/view/BVVObject.h"

#include <memory>
#include <vector>

namespace BV::Platform {
class BVLabel;
}

namespace BV::Game::Yahtzee {

class BVMYahtzee;
class BVVYahtzeeCombination;

class BVVYahtzeeScoreTable : public Views::BVVObject {
public:
    BVVYahtzeeScoreTable() : BVVObject("BVVYahtzeeScoreTable") {}

    // Set by the template.
    std::vector<std::shared_ptr<BVVYahtzeeCombination>> m_combinations;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_textScoreTotal; // index = seat id - 1
    std::shared_ptr<Platform::BVLabel> m_textScoreTitle;
    // Each column's heading: the seats' names over their scores (index = seat id - 1, left
    // column's then right column's).
    std::vector<std::shared_ptr<Platform::BVLabel>> m_textHeadings;
    Platform::BVNodePtr m_columnLeftGO, m_columnRightGO;
    std::weak_ptr<BVMYahtzee> m_yahtzee;

    void onCreate() override;
    void onRoundBegin(const ::BV::Common::BVEventPtr& e);
    void onContext(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeCategoryMy(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeCategoryOther(const ::BV::Common::BVEventPtr& e);
    // A seat's name may come after the table is shown (the user's record loads late).
    void sceneUpdate() override { showHeadings(); }
    // Developer action: swaps the two column groups.
    void changeActive();

private:
    void showTotal(const ::BV::Common::BVEventPtr& e);
    void showHeadings();
};

} // namespace BV::Game::Yahtzee
