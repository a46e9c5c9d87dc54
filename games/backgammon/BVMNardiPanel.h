#pragma once
// BVMNardiPanel: the model of the side panel: the colour each side plays and whose clock runs.
// It holds its view weakly; the view holds it back through IBVVNardiPanel. Main thread only.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Nardi {

class BVMNardiPanel;

class IBVVNardiPanel {
public:
    virtual ~IBVVNardiPanel() = default;
    virtual BVMNardiPanel* model() const = 0;
    virtual void setModel(const std::shared_ptr<BVMNardiPanel>& model) = 0;
    virtual void update() = 0;
};

class BVMNardiPanel : public BVMGameObject {
public:
    BVMNardiPanel() : BVMGameObject("BVMNardiPanel") {}

    std::shared_ptr<IBVVNardiPanel> view() const { return m_view.lock(); }
    // The old view, when it shows this panel, loses its model and redraws; the new one draws.
    void setView(const std::shared_ptr<IBVVNardiPanel>& view);
    int32_t colorLeft() const { return m_colorLeft; }
    int32_t colorRight() const { return m_colorRight; }
    bool selectLeft() const { return m_selectLeft; }
    bool selectRight() const { return m_selectRight; }
    // The sides always play different colours: setting one side sets the other.
    void setColorLeft(int32_t color);
    void setColorRight(int32_t color);
    // One side's clock runs, the other's not.
    void setSelectLeft(bool select);
    void setSelectRight(bool select);
    void clean();
    bool onCreate() override { return true; }
    void destroy() override;

private:
    void update();

    std::weak_ptr<IBVVNardiPanel> m_view;
    int32_t m_colorLeft = 0;
    int32_t m_colorRight = 0;
    bool m_selectLeft = false;
    bool m_selectRight = false;
};

} // namespace BV::Game::Nardi
