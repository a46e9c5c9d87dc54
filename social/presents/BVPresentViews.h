#pragma once
// Small helpers the award, gift, present and photo views share: texts and switches on parts a
// template may leave out, holders made from a template under a place, and the client's
// session, modal manager and own user. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "model/users/BVModelTypes.h"
#include "ui/view/BVVScrollCell.h"

#include <memory>
#include <string>

namespace BV::Models {
class BVStorage;
}
namespace BV::Modules {
class BVSession;
}
namespace BV::Views {
class BVVModalManager;
class BVVSceneBase;
} // namespace BV::Views

namespace BV::Social::Presents {

void text(const std::shared_ptr<Platform::BVLabel>& label, const std::string& value);
void active(const Platform::BVNodePtr& node, bool on);
void active(const std::shared_ptr<Platform::BVLabel>& label, bool on);
void interactable(const std::shared_ptr<Platform::BVButton>& button, bool on);
// Deactivates, detaches and destroys every child of `place` from the last down to `keep`.
void clearChildren(const Platform::BVNodePtr& place, size_t keep = 0);
// A holder from `holderTemplate` under `place` with `cell` as its cell template, given the item
// and the list; null (logged by the caller) when the template makes no holder.
std::shared_ptr<Views::BVVScrollCellHolder> holder(const Platform::BVTemplatePtr& holderTemplate,
                                                   const Platform::BVTemplatePtr& cell, const Platform::BVNodePtr& place,
                                                   const Common::BVObjectPtr& item,
                                                   const std::weak_ptr<Platform::BVComponent>& list);
// The component `view` as its node holds it (lists hand themselves to their cells weakly).
std::weak_ptr<Platform::BVComponent> selfOf(const Platform::BVComponent* view);
std::shared_ptr<Modules::BVSession> session();
// The request cache's storage, which the views ask for lists and records.
std::shared_ptr<Models::BVStorage> storage();
std::shared_ptr<Views::BVVModalManager> modals();
Models::BVMUserPtr me();
int64_t balance();
// The screen's layout wait indicator.
void layoutWait(Views::BVVSceneBase* scene, bool on);
// The grid on `place` fits its parent's width, its cells as high as `holder` makes them.
void fitToParent(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& holder);
// The grid's cell width to fit `width` in its columns (the preferred height kept).
void fitGrid(const std::shared_ptr<Platform::BVGridLayoutGroup>& grid, float width, float height);

} // namespace BV::Social::Presents
