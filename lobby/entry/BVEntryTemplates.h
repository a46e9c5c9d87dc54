#pragma once
// The view templates of the entry road's screens, registered in the client's template
// library under the screens' names. Each names its template fields as the screen reads them
// and binds its buttons, fields and switches to the screen's handlers. The layout around each
// screen is the library's "BVVLayoutNavbar" when the application has one, else a plain one.
// A screen stretches over its layout's content place and stacks its parts in a column centred
// and at most the style's content width (the help topics in two), which scrolls when taller
// than the screen; the parts stay the screen node's own children.

#include "ui/screens/BVScreenLayout.h"

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Lobby {

class BVEntryTemplates {
public:
    static constexpr const char* layoutWithBars = Views::BVScreenLayout::withBars;
    static constexpr const char* layoutPlain = Views::BVScreenLayout::plain;
    // Adds every template once per client; a second call does nothing.
    static void registerAll();
    // Registers them and puts them in a template storage (the splash as its loading screen),
    // for a navigator that resolves names through the storage; screens and special screens
    // the storage already holds are kept.
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Lobby
