/*
 * Fills wheel cells from the picker row handed to each. A country cell builds its flag view once
 * on awake; its setItem then lets the text cell set the caption and turns the row's key into a
 * flag number.
 */
#include "ui/pickers/BVVPickerItems.h"

#include "core/BVCommon.h"

namespace BV::Views {

void BVVPickerItemString::setItem(Common::BVObjectPtr item)
{
    BVVScrollCell::setItem(item);
    auto row = std::dynamic_pointer_cast<BVVPickerItem>(item);
    // The base cell has already taken the item by now; only the caption keeps its earlier text.
    if (!row) {
        logErr("setItem: not a picker row");
        return;
    }
    if (caption)
        caption->setText(row->text);
}

void BVVPickerItemCountry::onAwake()
{
    BVVPickerItemString::onAwake();
    // Without a template or a place m_flag stays null, and setItem shows the caption alone.
    auto n = flagPrefab && flagPlace ? flagPrefab->build() : nullptr;
    if (!n)
        return;
    flagPlace->addChild(n);
    for (auto& c : n->components())
        if (auto f = std::dynamic_pointer_cast<IBVVFlag>(c)) {
            m_flag = f;
            break;
        }
}

void BVVPickerItemCountry::setItem(Common::BVObjectPtr item)
{
    BVVPickerItemString::setItem(item);
    auto row = std::dynamic_pointer_cast<BVVPickerItem>(item);
    if (row && m_flag)
        m_flag->setFlag(Common::BVCommon::stringToInt(std::string_view(row->key)));
}

void BVVPickerLineBase::onAwake()
{
    BVVObject::onAwake();
    create();
}

void BVVPickerLineString::onCreate()
{
    BVVPickerLineBase::onCreate();
    if (LabelText)
        LabelText->setText(m_label);
}

} // namespace BV::Views
