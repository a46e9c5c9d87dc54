#include "games/match3/window/BVVMatch3Template.h"

#include "game/framework/BVAGame.h"
#include "game/views/BVVGameTemplates.h"
#include "games/match3/window/BVWMatch3.h"
#include "games/match3/window/IBVAMatch3.h"
#include "ui/navigation/BVVLayoutBars.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Match3 {

namespace Kit = Views::Kit;

Platform::BVTemplatePtr BVVMatch3Template::registerTemplate()
{
    BVVGameTemplates::registerAll();
    BVWMatch3::registerTemplate();
    auto& lib = Platform::BVTemplateLibrary::current();
    for (const char* name : {"LayoutP_1", "LayoutW_1"})
        if (!lib.get(name))
            lib.add(name, [name] {
                auto n = Platform::BVNode::make(name);
                Kit::fill(n);
                return n;
            });
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        Platform::BVNodePtr n;
        auto view = BVVGameTemplates::buildGameViewAs<BVVMatch3Template>(templateName, &n);
        onePlaceLayout(*view);
        view->m_prefabMatch3Mobile = Platform::BVTemplateLibrary::current().get(BVWMatch3::kTemplate);
        return n;
    });
}

void BVVMatch3Template::onePlaceLayout(BVVGame& view)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    view.placePTemplates.push_back(lib.get("LayoutP_1"));
    view.placeWTemplates.push_back(lib.get("LayoutW_1"));
}

IBVAMatch3* BVVMatch3Template::controller() const
{
    return dynamic_cast<IBVAMatch3*>(adapterHelper());
}

std::weak_ptr<Common::BVObject> BVVMatch3Template::controllerLife() const
{
    if (auto* a = adapterHelper())
        return a->weak_from_this();
    return {};
}

void BVVMatch3Template::onEnterAsPlayer()
{
    auto n = node();
    if (!n)
        return;
    // The lobby's own bar is hidden; the window stays between the host window's bars.
    if (auto parent = n->parent())
        if (auto grand = parent->parent())
            grand->visit(true, [](const Platform::BVNode& at) {
                for (auto& c : at.components())
                    if (dynamic_cast<Views::IBVVNavBarLobby*>(c.get())) {
                        const_cast<Platform::BVNode&>(at).setActive(false);
                        return false;
                    }
                return true;
            });
    if (!m_prefabMatch3Mobile || m_match3)
        return;
    auto w = m_prefabMatch3Mobile->build();
    if (!w)
        return;
    n->addChild(w);
    m_match3 = w->component<BVWMatch3>();
    if (m_match3)
        m_match3->initTemplate(this);
}

void BVVMatch3Template::onDestroy()
{
    if (m_match3)
        m_match3->retire(true);
    m_match3.reset();
}

} // namespace BV::Game::Match3
