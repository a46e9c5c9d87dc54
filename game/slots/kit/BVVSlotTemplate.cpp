/*
 * Assembles a slot table's view and puts the machine inside it. registerTemplate stores a builder
 * that gives the game view one seat and remembers the machine template; the machine itself is
 * built only in onEnterAsPlayer, which attaches it and then hands the game view to its
 * initTemplate. destroy retires the machine before the base view goes. The seat view and the
 * create-table screen at the end are thin: one keeps a typed model pointer, the other applies its
 * settings on start.
 */
#include "game/slots/kit/BVVSlotTemplate.h"

#include "game/framework/BVAGame.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotTemplate.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

// `title` is written without a check, so the caller must pass a valid address. The node names
// matter too: other builders look up "Title" under the content and reach captions by the path
// SafeArea/Content.
Platform::BVNodePtr BVWSlotBase::buildScreenFrame(Platform::BVNode& n, std::shared_ptr<Platform::BVLabel>* title)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    n.addComponent<Views::BVVSafeArea>();
    auto safe = n.addChild("SafeArea");
    Kit::fill(safe);
    // The table's screen is the machine's, but the game window's bars stay over its edges.
    auto content = safe->addChild("Content");
    Kit::fill(content, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    auto band = content->addChild("Title");
    Kit::topBand(band, Style::textTitle * 2.0f, Style::padding, Style::padding);
    *title = Kit::label(band, Style::textTitle);
    return content;
}

namespace Kit = Views::Kit;

// ---- Game view

Platform::BVTemplatePtr BVVSlotTemplate::onePlaceLayout()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    // The name's second part is the seat count the view files it under.
    static constexpr const char* name = "LayoutSlot_1";
    // The layout is shared: later calls get the template registered by the first.
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, [] {
        auto n = Platform::BVNode::make(name);
        Kit::fill(n);
        return n;
    });
}

void BVVSlotTemplate::useOnePlace(BVVGame& view)
{
    auto layout = onePlaceLayout();
    // The view keeps its templates twice, as plain lists and as filed maps. Both are rewritten, so
    // the result is the same whether or not the view has already filed them.
    view.placeWTemplates.clear();
    view.placeViewTemplates.clear();
    view.placePTemplates = {layout};
    // A view already awake has filed its templates by count and key.
    view.m_placeWTemplates.clear();
    view.m_placeViewTemplates.clear();
    // The key 1 is the seat count, matching the "_1" in the layout's name.
    view.m_placePTemplates = {{1, layout}};
}

Platform::BVTemplatePtr BVVSlotTemplate::registerTemplate(const std::string& name, Platform::BVTemplatePtr machine)
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    // A name keeps the machine it was first registered with; a different `machine` passed later
    // under the same name is ignored.
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, [name, machine] {
        Platform::BVNodePtr n;
        auto view = BVVGameTemplates::buildGameViewAs<BVVSlotTemplate>(name, &n);
        useOnePlace(*view);
        view->m_machineTemplate = machine;
        return n;
    });
}

void BVVSlotTemplate::onEnterAsPlayer()
{
    BVES::Log("onEnterAsPlayer m_slot=" + (m_slot ? m_slot->uniqueName() : std::string("null")) +
                  " uniqueName=" + uniqueName(),
              true);
    auto n = node();
    if (auto parent = n ? n->parent() : nullptr) {
        // The table's screen is the machine's: the view's parent fills its own parent.
        parent->transform().setOffsetMin({0.0f, 0.0f});
        parent->transform().setOffsetMax({0.0f, 0.0f});
        if (auto grand = parent->parent())
            for (const auto& child : grand->children())
                if (auto bar = child->component<Views::BVVNavBarLobby>()) {
                    // Only the first lobby bar found among the grandparent's children is hidden.
                    bar->hide();
                    break;
                }
    }
    m_slotModel = std::dynamic_pointer_cast<BVMSlotTemplate>(model());
    // Without a machine template the layout work above still stands, and the table simply has no
    // machine.
    if (!m_machineTemplate || !n)
        return;
    auto root = m_machineTemplate->build();
    if (!root)
        return;
    // Attached before initTemplate, so the machine is already in the view's tree when it sets
    // itself up.
    n->addChild(root);
    m_slot = root->component<BVWSlotBase>();
    // The root view may sit on the template's root node or somewhere below it.
    if (!m_slot)
        m_slot = root->componentInChildren<BVWSlotBase>(true);
    if (!m_slot) {
        logErr("the machine template '" + m_machineTemplate->name() + "' has no root view");
        // A tree without a root view could not be driven or retired through m_slot, so it is
        // removed again.
        root->destroy();
        return;
    }
    m_slot->initTemplate(this);
}

void BVVSlotTemplate::destroy()
{
    // The pointer is moved out first, so code that runs during retire already finds m_slot empty.
    if (auto slot = std::move(m_slot)) {
        m_slot = nullptr;
        slot->retire(true);
    }
    BVVGame::destroy();
}

// ---- Own seat view

namespace Place {

void BVVSlotTemplatePlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    // The cast leaves m_pref empty when the seat's model is of another type, so users must lock
    // and check it.
    m_pref = std::dynamic_pointer_cast<BVMSlotTemplatePlaceMy>(model);
}

} // namespace Place

// ---- Create-table screen

namespace Convention {

Platform::BVTemplatePtr BVVSlotTemplateConvention::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        auto n = Platform::BVNode::make(templateName);
        Kit::fill(n);
        n->addComponent<BVVSlotTemplateConvention>();
        return n;
    });
}

BVMGameConventionPtr BVVSlotTemplateConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMSlotTemplateConvention>(handle);
}

void BVVSlotTemplateConvention::onStart()
{
    // Nothing is applied unless both the adapter and the model are there.
    if (m_adapter && m_model)
        m_adapter->gameApplyConvention(m_model);
}

} // namespace Convention

} // namespace BV::Game::Slots
