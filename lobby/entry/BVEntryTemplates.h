#pragma once
// The view templates of the entry road's screens, registered in the client's template
// library under the screens' names. Each names its template fields as the screen reads them
// and binds its buttons, fields and switches to the screen's handlers. The layout around each
// screen is the library's "BVVLayoutNavbar" when the application has one, else a plain one.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Lobby {

class BVEntryTemplates {
public:
    static constexpr const char* layoutWithBars = "BVVLayoutNavbar";
    static constexpr const char* layoutPlain = "BVEntryLayout";
    // Adds every template once per client; a second call does nothing.
    static void registerAll();
    // Registers them and puts them in a template storage (the splash as its loading screen),
    // for a navigator that resolves names through the storage; screens and special screens
    // the storage already holds are kept.
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Lobby
