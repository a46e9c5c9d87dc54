#pragma once
// BVMShahmatiPanel: the side panel of a chess table: which colour the left (own, or lower-left
// for a watcher) side and the right side play, and whose clock runs. The two colours always
// differ, and once either clock mark was set exactly one side is marked. Main thread only.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Shahmati {

class BVMShahmatiPanel;

// The panel's view as the panel model drives it.
class IBVVShahmatiPanel {
public:
    virtual ~IBVVShahmatiPanel() = default;
    virtual BVMShahmatiPanel* model() const = 0;
    virtual void setModel(const std::shared_ptr<BVMShahmatiPanel>& panel) = 0;
    virtual void update() = 0;
};

class BVMShahmatiPanel : public BVMGameObject {
public:
    BVMShahmatiPanel() : BVMGameObject("BVMShahmatiPanel") {}

    bool onCreate() override { return true; }
    // Detaches the view both ways.
    void onDestroy() override;
    // Clears both clock marks: with the exclusive setters the left side stays marked once a
    // side was.
    void clean();

    int32_t colorLeft() const { return m_colorLeft; }
    int32_t colorRight() const { return m_colorRight; }
    bool selectLeft() const { return m_selectLeft; }
    bool selectRight() const { return m_selectRight; }
    // 1 white, anything else black; 0 and the current colour change nothing.
    void setColorLeft(int32_t color);
    void setColorRight(int32_t color);
    void setSelectLeft(bool on);
    void setSelectRight(bool on);

    std::shared_ptr<IBVVShahmatiPanel> view() const { return m_view.lock(); }
    // The old view, when it shows this panel, is detached and refreshed; the new one refreshed.
    void setView(const std::shared_ptr<IBVVShahmatiPanel>& view);

private:
    void refresh();

    std::weak_ptr<IBVVShahmatiPanel> m_view;
    int32_t m_colorLeft = 0;
    int32_t m_colorRight = 0;
    bool m_selectLeft = false;
    bool m_selectRight = false;
};

} // namespace BV::Game::Shahmati
