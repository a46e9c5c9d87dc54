#include "games/checkers/views/BVVShashkiPanel.h"

#include "game/board/views/BVVBoardPanelParts.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Shashki {

namespace {
Platform::BVNodePtr buildPanel()
{
    auto root = Board::BoardPanel::build(BVVShashkiPanel::templateName,
                                         {"checkers_man_white", "checkers_man_black", "checkers_piece_back",
                                          "checkers_clock_light"});
    root->addComponent<BVVShashkiPanel>();
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVShashkiPanel::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildPanel);
}

std::shared_ptr<BVVShashkiPanel> BVVShashkiPanel::panel(const Platform::BVTemplatePtr& tmpl, BVVGame* parent,
                                                        const Platform::BVNodePtr& place)
{
    auto n = Board::BoardPanel::place(tmpl, parent, place);
    auto view = n ? n->component<BVVShashkiPanel>() : nullptr;
    if (!view) {
        if (n)
            n->destroy();
        return nullptr;
    }
    view->m_owner = parent;
    return view;
}

std::string BVVShashkiPanel::stateOf(const BVMShashkiPanel* panel)
{
    return panel ? Board::BoardPanel::stateOf(panel->colorLeft(), panel->selectLeft(), panel->selectRight()) : "none";
}

void BVVShashkiPanel::onAwake()
{
    BVVGameObject::onAwake();
    Board::BoardPanel::addStates(*this);
}

void BVVShashkiPanel::onStart()
{
    BVVGameObject::onStart();
    update();
}

void BVVShashkiPanel::setModel(const std::shared_ptr<BVMShashkiPanel>& panel)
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
        panel->setView(std::static_pointer_cast<IBVVShashkiPanel>(selfOf(this)));
        create();
    }
}

void BVVShashkiPanel::update()
{
    const std::string s = stateOf(m_model.lock().get());
    if (s != stateCurrent())
        stateChange(s);
}

void BVVShashkiPanel::destroy()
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

} // namespace BV::Game::Shashki
