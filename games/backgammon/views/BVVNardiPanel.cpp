#include "games/backgammon/views/BVVNardiPanel.h"

#include "game/board/views/BVVBoardPanelParts.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Nardi {

namespace {
Platform::BVNodePtr buildPanel()
{
    auto root = Board::BoardPanel::build(BVVNardiPanel::templateName, {"nardi_checker_white", "nardi_checker_black",
                                                                       "nardi_checker_rim", "nardi_clock_light"});
    root->addComponent<BVVNardiPanel>();
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVNardiPanel::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildPanel);
}

std::shared_ptr<BVVNardiPanel> BVVNardiPanel::panel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                                    const Platform::BVNodePtr& place)
{
    auto n = Board::BoardPanel::place(tmpl, parent, place);
    auto view = n ? n->component<BVVNardiPanel>() : nullptr;
    if (!view) {
        if (n)
            n->destroy();
        return nullptr;
    }
    view->m_owner = parent;
    return view;
}

void BVVNardiPanel::onAwake()
{
    BVVGameObject::onAwake();
    Board::BoardPanel::addStates(*this);
}

void BVVNardiPanel::onStart()
{
    BVVGameObject::onStart();
    update();
}

void BVVNardiPanel::setModel(const std::shared_ptr<BVMNardiPanel>& model)
{
    auto old = m_model.lock();
    if (old == model)
        return;
    if (old) {
        destroy();
        return;
    }
    m_model = model;
    if (model) {
        model->setView(std::static_pointer_cast<IBVVNardiPanel>(selfOf(this)));
        create();
    }
}

void BVVNardiPanel::update()
{
    auto m = m_model.lock();
    const std::string s = m ? Board::BoardPanel::stateOf(m->colorLeft(), m->selectLeft(), m->selectRight()) : "none";
    if (s != stateCurrent())
        stateChange(s);
}

void BVVNardiPanel::destroy()
{
    auto keep = selfOf(this);
    if (auto m = m_model.lock()) {
        m_model.reset();
        m->setView(nullptr);
    }
    m_owner = nullptr;
    if (auto n = node())
        n->setParent(nullptr);
}

} // namespace BV::Game::Nardi
