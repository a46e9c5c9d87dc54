#pragma once
// BVVSidePanel: the side panel of a two-player board table (checkers, chess): the colour each
// side plays and the light of the side whose clock runs, as states over its twelve skins.
// BVVSidePanelOf binds it to a game's panel model. The table view owns the panel (its node
// under the table's layer). Main thread only.

#include "game/views/BVVGameObject.h"
#include "game/views/BVVSelf.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Board {

class BVVSidePanel : public BVVGameObject {
public:
    explicit BVVSidePanel(const char* className) : BVVGameObject(className) {}

    // "left_white", "left_black_select_right", ... or "none" for a left colour other than 1
    // (white) and 2 (black).
    static std::string stateOf(int32_t colorLeft, bool selectLeft, bool selectRight);
    // A copy of the template under the game view's layer at the world position and turn of
    // `place`; none (logged) when the template holds no panel of type T.
    template <class T>
    static std::shared_ptr<T> panel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                    const Platform::BVNodePtr& place)
    {
        auto n = placePanel(tmpl, parent, place);
        auto view = n ? n->component<T>() : nullptr;
        if (n && !view)
            n->destroy();
        if (view)
            view->m_owner = parent;
        return view;
    }

    // Shows the state of those colours and marks.
    void show(int32_t colorLeft, bool selectLeft, bool selectRight);

    BVVGame* m_owner = nullptr;

protected:
    void onAwake() override;

private:
    static Platform::BVNodePtr placePanel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                          const Platform::BVNodePtr& place);
};

// The panel's view of a game's panel model M, which drives the view I.
template <class M, class I>
class BVVSidePanelOf : public BVVSidePanel, public I {
public:
    explicit BVVSidePanelOf(const char* className) : BVVSidePanel(className) {}

    M* model() const override { return m_model.lock().get(); }
    // Another model takes the view down; a first one attaches both ways and creates the view.
    void setModel(const std::shared_ptr<M>& panel) override
    {
        auto old = m_model.lock();
        if (old == panel)
            return;
        if (old) {
            destroy();
            return;
        }
        m_model = panel;
        if (panel) {
            panel->setView(std::static_pointer_cast<I>(selfOf(this)));
            this->create();
        }
    }
    void update() override
    {
        auto m = m_model.lock();
        show(m ? m->colorLeft() : 0, m && m->selectLeft(), m && m->selectRight());
    }
    // Detaches the model both ways and takes the node off the table.
    void destroy()
    {
        auto keep = selfOf(this);
        if (auto m = m_model.lock()) {
            m_model.reset();
            m->setView(nullptr);
        }
        m_owner = nullptr;
        if (auto n = this->node())
            n->setParent(nullptr);
    }

protected:
    void onStart() override
    {
        BVVSidePanel::onStart();
        update();
    }

private:
    std::weak_ptr<M> m_model;
};

// A panel template's root: the panel picture, and for each side the lights ("Svet…") under
// the white and black pieces ("Fishka…", with their rims "Fishka…1").
void dressSidePanel(const Platform::BVNodePtr& root, const char* white, const char* black, const char* rim,
                    const char* light);

template <class T>
Platform::BVNodePtr buildSidePanelNode(const char* name, const char* white, const char* black, const char* rim,
                                       const char* light)
{
    auto root = Platform::BVNode::make(name);
    root->addComponent<T>();
    dressSidePanel(root, white, black, rim, light);
    return root;
}

} // namespace BV::Game::Board
