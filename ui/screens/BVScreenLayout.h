#pragma once
// The layout a full screen sits in: the library's "BVVLayoutNavbar" (the navigation and tool bars)
// when the application registered one, else a plain layout with only the content place. The
// lobby, social, bank and game screens all take theirs from here.

#include "platform/scene/BVTemplate.h"

namespace BV::Views {

class BVScreenLayout {
public:
    static constexpr const char* withBars = "BVVLayoutNavbar";
    static constexpr const char* plain = "BVEntryLayout";
    // Registers the plain layout in the client's template library once.
    static void registerPlain();
    // The layout with bars when there is one, else the plain one (registered on first use).
    static Platform::BVTemplatePtr forScreens();
};

} // namespace BV::Views
