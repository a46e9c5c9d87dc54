/*
 * Fills the Bura create-table screen and carries the player's choices into the convention model.
 * The labels are set on awake, the model's current values are shown on start, and after that the
 * two change handlers write the selected value straight back into the model. Controls and model
 * are checked for null before each use.
 */
#include "games/bura/BVVBuraConvention.h"

#include "games/bura/BVMBuraConvention.h"

#include "core/BVCommon.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Bura {

BVMGameConventionPtr BVVBuraConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMBuraConvention>(handle);
}

void BVVBuraConvention::onAwake()
{
    if (m_maxscoreTitle)
        m_maxscoreTitle->setText(localizable("bura.bura_convention_maxscore", "Penalty limit"));
    if (m_facedownTitle)
        m_facedownTitle->setText(localizable("bura.bura_convention_facedown", "Face down"));
    // Labels go by option index: 0, 1 and 2 read 2, 6 and 12, so the row's options must stand in
    // that order.
    if (m_maxscoreSelectable) {
        m_maxscoreSelectable->setText(localizable("bura.bura_convention_maxscore_2", "2"), 0);
        m_maxscoreSelectable->setText(localizable("bura.bura_convention_maxscore_6", "6"), 1);
        m_maxscoreSelectable->setText(localizable("bura.bura_convention_maxscore_12", "12"), 2);
    }
    if (m_facedownSelectable) {
        m_facedownSelectable->setText(localizable("bura.bura_convention_facedown_on", "On"), 1);
        m_facedownSelectable->setText(localizable("bura.bura_convention_facedown_off", "Off"), 0);
    }
}

void BVVBuraConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMBuraConvention>(m_model);
    if (!model)
        return;
    if (m_maxscoreSelectable)
        m_maxscoreSelectable->setSelected(std::to_string(model->m_maxScore));
    // Only 2 selects the option with value 2; 0 or another number falls back to the option with
    // value 1.
    if (m_facedownSelectable)
        m_facedownSelectable->setSelected(model->m_facedown == 2 ? "2" : "1");
}

// The bool is ignored; the limit is taken from the group's selected value.
void BVVBuraConvention::onMaxscoreChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMBuraConvention>(m_model); model && m_maxscoreSelectable)
        model->m_maxScore = Common::BVCommon::stringToInt(m_maxscoreSelectable->selectedValue());
}

void BVVBuraConvention::onFacedownChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMBuraConvention>(m_model);
    if (!model || !m_facedownSelectable)
        return;
    // Face-down play and win by bura go together on this screen.
    model->m_facedown = Common::BVCommon::stringToInt(m_facedownSelectable->selectedValue());
    model->m_winbura = model->m_facedown;
}

} // namespace BV::Game::Bura
