/*
 * Gives the views short, null-tolerant access to shared parts: a null label, node or button is
 * skipped, and a lookup through the social link or the model cache ends in null, or in zero for
 * the balance, when a step is missing. holder() and clearChildren() fill and empty a place, while
 * fitToParent() and fitGrid() size the cells of a grid. No state is kept here, so a session or
 * storage is looked up anew on each call.
 */
#include "social/presents/BVPresentViews.h"

#include "model/cache/BVStorage.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "platform/scene/BVLayout.h"
#include "session/BVSession.h"
#include "social/BVSocialLink.h"
#include "social/presents/BVPresentParts.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

namespace BV::Social::Presents {

void text(const std::shared_ptr<Platform::BVLabel>& label, const std::string& value)
{
    if (label)
        label->setText(value);
}

void active(const Platform::BVNodePtr& node, bool on)
{
    if (node)
        node->setActive(on);
}

void active(const std::shared_ptr<Platform::BVLabel>& label, bool on)
{
    if (label && label->node())
        label->node()->setActive(on);
}

void interactable(const std::shared_ptr<Platform::BVButton>& button, bool on)
{
    if (button)
        button->setInteractable(on);
}

void clearChildren(const Platform::BVNodePtr& place, size_t keep)
{
    if (!place)
        return;
    // Detaching shortens the child list and so ends the loop. With five children and keep 2,
    // indexes 4, 3 and 2 go and the first two stay.
    while (place->children().size() > keep) {
        auto last = place->children().back();
        last->setActive(false);
        last->setParent(nullptr);
        last->destroy();
    }
}

std::shared_ptr<Views::BVVScrollCellHolder> holder(const Platform::BVTemplatePtr& holderTemplate,
                                                   const Platform::BVTemplatePtr& cell, const Platform::BVNodePtr& place,
                                                   const Common::BVObjectPtr& item,
                                                   const std::weak_ptr<Platform::BVComponent>& list)
{
    if (!holderTemplate || !place)
        return nullptr;
    auto n = holderTemplate->build();
    auto h = n ? n->component<Views::BVVScrollCellHolder>() : nullptr;
    if (!h)
        return nullptr;
    // Template, parent and list are set before the item, so whatever doSetItem() triggers can
    // already use them.
    h->Prefab = cell;
    place->addChild(n);
    h->setList(list);
    h->doSetItem(item);
    return h;
}

std::weak_ptr<Platform::BVComponent> selfOf(const Platform::BVComponent* view)
{
    // The owning pointer is found by address among the node's components; without a node or a
    // match the result is an empty weak pointer.
    auto n = view ? view->node() : nullptr;
    if (n)
        for (const auto& c : n->components())
            if (c.get() == view)
                return c;
    return {};
}

std::shared_ptr<Modules::BVSession> session()
{
    auto link = BVSocialLink::current();
    return link ? link->session() : nullptr;
}

std::shared_ptr<Models::BVStorage> storage()
{
    auto c = Models::BVModelCache::current();
    // The cast also gives null when the cache holds a storage of another type.
    return c ? std::dynamic_pointer_cast<Models::BVStorage>(c->storage()) : nullptr;
}

std::shared_ptr<Views::BVVModalManager> modals() { return Views::BVVModalManager::manager(); }

Models::BVMUserPtr me() { return Models::BVMUser::bvMe(); }

int64_t balance()
{
    auto s = session();
    return s ? s->balance() : 0;
}

void layoutWait(Views::BVVSceneBase* scene, bool on)
{
    if (!scene || !scene->layout())
        return;
    if (on)
        scene->layout()->waitShow("wait.Waiting");
    else
        scene->layout()->waitHide();
}

void fitToParent(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& holder)
{
    // A width that is absent or under 1 leaves the grid as it was.
    if (const auto width = gridWidth(place, 1); width && *width >= 1.0f)
        fitCells(place, *width, holder);
}

void fitGrid(const std::shared_ptr<Platform::BVGridLayoutGroup>& grid, float width, float height)
{
    if (!grid)
        return;
    const int32_t columns = grid->columns > 0 ? grid->columns : 1;
    // The gaps come off first: width 320, 3 columns and spacing 10 leave 300, so each cell is 100
    // wide.
    const float w = (width - grid->spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    grid->cellSize = {w, height};
}

} // namespace BV::Social::Presents
