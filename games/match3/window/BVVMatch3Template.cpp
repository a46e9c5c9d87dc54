/*
 * Registers the table's view template and opens the match-3 window beneath the view once the user
 * enters as a player. Registration puts the window's template into each view it builds,
 * onEnterAsPlayer builds the window from it, and onDestroy retires that window. The window gets
 * its controller through initTemplate, which asks this view for both the pointer and its lifetime.
 */
#include "games/match3/window/BVVMatch3Template.h"

#include "game/framework/BVAGame.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "game/views/BVVGameTemplates.h"
#include "game/match3/views/BVVMatch3FieldTemplates.h"
#include "games/match3/window/BVWMatch3.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "ui/navigation/BVVLayoutBars.h"

namespace BV::Game::Match3 {

Platform::BVTemplatePtr BVVMatch3Template::registerTemplate()
{
    BVVGameTemplates::registerAll();
    // The table's window plays on the corner field.
    BVVMatch3FieldTemplates::fieldCornerTemplate();
    // The builder below looks the window's template up by name, so it is registered first.
    BVWMatch3::registerTemplate();
    auto& lib = Platform::BVTemplateLibrary::current();
    // A repeated call returns the template already in the library instead of adding a second one.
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
    // The slot tables' one seat: no seat views, the window over the whole layout place.
    Slots::BVVSlotTemplate::useOnePlace(view);
}

IBVAMatch3* BVVMatch3Template::controller() const
{
    return dynamic_cast<IBVAMatch3*>(adapterHelper());
}

std::weak_ptr<Common::BVObject> BVVMatch3Template::controllerLife() const
{
    // The window keeps this weak pointer to tell when the controller is gone.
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
    // Entering again keeps the window that is already open.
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
