#pragma once
// The profile screens' right side: a BVVProfileRightPanel with the chat view and the contacts
// view under two selectable tabs (values "0" chat, "1" contacts), shown beside the screen's
// tabs on a tablet held sideways or a wider landscape screen, hidden on others.

#include "platform/scene/BVNode.h"

#include <memory>

namespace BV::Social::Profiles {

class BVVProfileRightPanel;

class BVProfileSide {
public:
    // From this width any landscape screen shows the panel.
    static constexpr float kWideFrom = 1000.0f;
    // Builds the panel under `screen` and lays `main` (the tabs and their pages) beside it.
    static std::shared_ptr<BVVProfileRightPanel> add(const Platform::BVNodePtr& screen, const Platform::BVNodePtr& main);
};

} // namespace BV::Social::Profiles
