#pragma once
// BVMSidePanelOf: the side panel model of a two-colour board table: which colour the left (own,
// or lower-left for a watcher) side and the right side play, and whose clock runs. The two
// colours always differ, and once either clock mark was set exactly one side is marked.
// `Panel` is the game's own panel class deriving from it; IBVVSidePanelOf<Panel> is the view
// it drives. Main thread only.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Board {

// The panel's view as the panel model drives it.
template <class Panel>
class IBVVSidePanelOf {
public:
    virtual ~IBVVSidePanelOf() = default;
    virtual Panel* model() const = 0;
    virtual void setModel(const std::shared_ptr<Panel>& panel) = 0;
    virtual void update() = 0;
};

template <class Panel>
class BVMSidePanelOf : public BVMGameObject {
public:
    using View = IBVVSidePanelOf<Panel>;

    explicit BVMSidePanelOf(const char* className) : BVMGameObject(className) {}

    bool onCreate() override { return true; }
    // Detaches the view both ways.
    void onDestroy() override
    {
        if (auto v = view(); v && v->model() == self())
            v->setModel(nullptr);
        m_view.reset();
    }
    // Clears both clock marks: with the exclusive setters the left side stays marked once a
    // side was.
    void clean()
    {
        setSelectLeft(false);
        setSelectRight(false);
        refresh();
    }

    int32_t colorLeft() const { return m_colorLeft; }
    int32_t colorRight() const { return m_colorRight; }
    bool selectLeft() const { return m_selectLeft; }
    bool selectRight() const { return m_selectRight; }
    // 1 white, anything else black; 0 and the current colour change nothing.
    void setColorLeft(int32_t color)
    {
        if (color == 0 || color == m_colorLeft)
            return;
        m_colorLeft = color == 1 ? 1 : 2;
        m_colorRight = color == 1 ? 2 : 1;
        refresh();
    }
    void setColorRight(int32_t color)
    {
        if (color == 0 || color == m_colorRight)
            return;
        m_colorRight = color == 1 ? 1 : 2;
        m_colorLeft = color == 1 ? 2 : 1;
        refresh();
    }
    void setSelectLeft(bool on)
    {
        if (on == m_selectLeft)
            return;
        m_selectLeft = on;
        m_selectRight = !on;
        refresh();
    }
    void setSelectRight(bool on)
    {
        if (on == m_selectRight)
            return;
        m_selectRight = on;
        m_selectLeft = !on;
        refresh();
    }

    std::shared_ptr<View> view() const { return m_view.lock(); }
    // The old view, when it shows this panel, is detached and refreshed; the new one refreshed.
    void setView(const std::shared_ptr<View>& view)
    {
        auto old = m_view.lock();
        if (old == view)
            return;
        m_view = view;
        if (old && old->model() == self()) {
            old->setModel(nullptr);
            old->update();
        }
        if (view)
            view->update();
    }

private:
    Panel* self() { return static_cast<Panel*>(this); }
    void refresh()
    {
        if (auto v = view())
            v->update();
    }

    std::weak_ptr<View> m_view;
    int32_t m_colorLeft = 0;
    int32_t m_colorRight = 0;
    bool m_selectLeft = false;
    bool m_selectRight = false;
};

} // namespace BV::Game::Board
