#pragma once
// BVVShashkiPanel: the side panel of the checkers table: the colour each side plays and the
// light of the side whose clock runs, drawn from the panel model. The table view owns it.
// Main thread only.

#include "games/checkers/BVMShashkiPanel.h"
#include "game/views/BVVGameObject.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Shashki {

class BVVShashkiPanel : public BVVGameObject, public IBVVShashkiPanel {
public:
    static constexpr const char* templateName = "BVVShashkiPanel";

    BVVShashkiPanel() : BVVGameObject("BVVShashkiPanel") {}
    static Platform::BVTemplatePtr registerTemplate();
    // A copy of the template under the game view at the world position of `place`.
    static std::shared_ptr<BVVShashkiPanel> panel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                                  const Platform::BVNodePtr& place);

    // "left_white", "left_black_select_right", ... or "none".
    static std::string stateOf(const BVMShashkiPanel* panel);

    BVMShashkiPanel* model() const override { return m_model.lock().get(); }
    void setModel(const std::shared_ptr<BVMShashkiPanel>& panel) override;
    void update() override;
    void destroy();

    BVVGame* m_owner = nullptr;

protected:
    void onAwake() override;
    void onStart() override;

private:
    std::weak_ptr<BVMShashkiPanel> m_model;
};

} // namespace BV::Game::Shashki
