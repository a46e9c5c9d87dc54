#pragma once
// BVVNardiPanel: the side panel of the backgammon table: the colour each side plays and the
// light of the side whose clock runs, drawn from the panel model. The table view owns it.
// Main thread only.

#include "games/backgammon/BVMNardiPanel.h"
#include "game/views/BVVGameObject.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Nardi {

class BVVNardiPanel : public BVVGameObject, public IBVVNardiPanel {
public:
    static constexpr const char* templateName = "BVVNardiPanel";

    BVVNardiPanel() : BVVGameObject("BVVNardiPanel") {}
    static Platform::BVTemplatePtr registerTemplate();
    // A copy of the template under the game view at the world position of `place`.
    static std::shared_ptr<BVVNardiPanel> panel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                                const Platform::BVNodePtr& place);

    std::shared_ptr<BVMNardiPanel> model() const override { return m_model.lock(); }
    // A panel already showing a model lets it go and leaves the table instead.
    void setModel(const std::shared_ptr<BVMNardiPanel>& model) override;
    void update() override;
    void destroy();

    BVVGame* m_owner = nullptr;

protected:
    void onAwake() override;
    void onStart() override;

private:
    std::weak_ptr<BVMNardiPanel> m_model;
};

} // namespace BV::Game::Nardi
