#pragma once
// BVMShashkiPanel: the side panel of a checkers table: which colour the left (own or lower-left)
// side and the right side play, and whose clock runs. The two colours are always different and,
// once either clock mark was set, exactly one side is marked. Main thread only.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Shashki {

class BVMShashkiPanel;

// The panel's view as the panel model drives it.
class IBVVShashkiPanel {
public:
    virtual ~IBVVShashkiPanel() = default;
    virtual BVMShashkiPanel* model() const = 0;
    virtual void setModel(const std::shared_ptr<BVMShashkiPanel>& panel) = 0;
    virtual void update() = 0;
};

class BVMShashkiPanel : public BVMGameObject {
public:
    BVMShashkiPanel() : BVMGameObject("BVMShashkiPanel") {}

    bool onCreate() override { return true; }
    // Detaches the view both ways.
    void onDestroy() override;
    // Clears both clock marks (the left side stays marked once a side was).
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

    std::shared_ptr<IBVVShashkiPanel> view() const { return m_view.lock(); }
    // The old view, when it shows this panel, is detached and refreshed; the new one refreshed.
    void setView(const std::shared_ptr<IBVVShashkiPanel>& view);

private:
    void refresh();

    std::weak_ptr<IBVVShashkiPanel> m_view;
    int32_t m_colorLeft = 0;
    int32_t m_colorRight = 0;
    bool m_selectLeft = false;
    bool m_selectRight = false;
};

} // namespace BV::Game::Shashki
