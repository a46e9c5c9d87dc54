#pragma once
// BVVBuraConvention: the create-table screen of Bura: the common controls, the penalty limit
// and face-down play (which sets win by bura with it). Main thread only.

#include "game/conventions/BVVGameConvention.h"

namespace BV::Game::Bura {

class BVVBuraConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVBuraConvention";

    BVVBuraConvention() : BVVGameConvention("BVVBuraConvention") {}

    void onMaxscoreChange(bool selected);
    void onFacedownChange(bool selected);

    std::shared_ptr<Platform::BVLabel> m_maxscoreTitle, m_facedownTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_maxscoreSelectable, m_facedownSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Bura
