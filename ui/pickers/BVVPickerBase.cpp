/*
 * Gives pickers their shared behaviour: waking arms a flag, the first frame after it runs
 * onFirstUpdate once, and closing goes through the modal manager.
 */
#include "ui/pickers/BVVPickerBase.h"

#include "ui/modals/BVVModalManager.h"
#include "ui/view/BVVScrollCell.h"

namespace BV::Views {

void BVVPickerBase::onAwake()
{
    BVVObject::onAwake();
    m_firstUpdate = true;
    create();
}

void BVVPickerBase::sceneUpdate()
{
    BVVObject::sceneUpdate();
    onFrame();
}

void BVVPickerBase::onFrame()
{
    if (!m_firstUpdate)
        return;
    // Cleared before the hook, so an onFrame call from inside onFirstUpdate does not run it again.
    m_firstUpdate = false;
    onFirstUpdate();
}

// The back key takes the same virtual close as the close button, so an override of close serves
// both.
void BVVPickerBase::onHardBackButtonPress() { close(); }

void BVVPickerBase::close()
{
    if (auto manager = modalManager()) {
        manager->modalHide<BVVPickerBase>(true);
        return;
    }
    // Not made by a manager: nothing else can hide it, so this picker goes on its own.
    logErr("close: no modal manager");
    retire(true);
}

void BVVPickerBase::addRow(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& holder,
                           const Platform::BVTemplatePtr& cell, const std::string& key, const std::string& text)
{
    if (!place)
        return;
    auto item = std::make_shared<BVVPickerItem>(key, text);
    auto n = holder ? holder->build() : nullptr;
    // Without a holder the row is a bare node named after the key, which still takes up its place
    // in the wheel.
    if (!n) {
        BVVObject::createNode(place, key);
        return;
    }
    place->addChild(n);
    if (auto h = n->component<BVVScrollCellHolder>()) {
        h->Prefab = cell;
        h->setItem(item);
    }
}

void BVVPicker2Buttons::setLabel(const std::shared_ptr<Platform::BVLabel>& l, const std::string& s)
{
    if (l)
        l->setText(s);
}

} // namespace BV::Views
