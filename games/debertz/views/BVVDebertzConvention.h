#pragma once
// BVVDebertzConvention: the create-table screen of Debertz: the common controls, the score the
// game is played up to (301 or 501, the options' values) and five rule switches, each a group
// whose option 0 is on and option 1 off. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Debertz {

namespace Convention {
class BVMDebertzConvention;
}

class BVVDebertzConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVDebertzConvention";

    BVVDebertzConvention() : BVVGameConvention("BVVDebertzConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onKharkovChange(bool on);
    void onScoreChange(bool on);
    void onGreedyChange(bool on);
    void onMultihangChange(bool on);
    void onResponsibilityChange(bool on);
    void onReplaceChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_kharkovTitle, m_scoreTitle, m_greedyTitle, m_multihangTitle,
        m_responsibilityTitle, m_replaceTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_kharkov, m_score, m_greedy, m_multihang, m_responsibility, m_replace;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    void setRule(const std::shared_ptr<Views::BVVSelectableGroup>& group, bool Convention::BVMDebertzConvention::*field);
};

} // namespace BV::Game::Debertz
