#pragma once
// Presses a quick-play screen's option group, as a finger does, until exactly `values` are on:
// the wanted ones first, since a group keeps its last option on. A gtest failure names the
// option that took no press, or the values on at the end when they differ.

#include "platform/scene/BVSceneProbe.h"

#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

inline void pressOptions(Platform::BVSceneProbe& probe, const std::shared_ptr<Views::BVVSelectableMultiGroup>& g,
                         std::vector<std::string> values)
{
    ASSERT_TRUE(g);
    for (bool on : {true, false})
        for (int32_t i = 0; i < g->getSelectableCount(); ++i) {
            auto option = g->getSelectable(i);
            const bool want = std::find(values.begin(), values.end(), option->m_value) != values.end();
            if (want == on && option->m_toggle->isOn() != want) {
                ASSERT_TRUE(probe.press(option->m_toggle->node())) << option->m_value;
                probe.step();
            }
        }
    auto now = g->selectedValues();
    std::sort(now.begin(), now.end());
    std::sort(values.begin(), values.end());
    ASSERT_EQ(now, values);
}

} // namespace BV::Test
