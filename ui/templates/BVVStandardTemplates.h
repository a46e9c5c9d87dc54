#pragma once
// The client's own templates of the common frame: the screen layouts (plain, with a
// navigation bar, with navigation and tool bars), the bars, the in-place wait, the modal
// waits, the question, exit and message windows and every picker. Content sits inside the
// device's safe area, kept there by a safe-area view when the screen turns or resizes.
// Registered once per client in its template library; fill() also lists the modals in a
// template storage. Main thread only.

#include <string>
#include <vector>

namespace BV::Views {

class BVVPrefabStorage;

class BVVStandardTemplates {
public:
    static constexpr const char* layoutPlain = "BVEntryLayout";
    static constexpr const char* layoutNavbar = "BVVLayoutNavbar";
    static constexpr const char* layoutNavbarToolbar = "BVVLayoutNavbarToolbar";
    // The bars and the in-place wait, by the names the layouts make them from.
    static constexpr const char* navBar = "BVVNavBarLobby";
    static constexpr const char* navBarGame = "BVVNavBarGame";
    static constexpr const char* toolBar = "BVVToolBarLobby";
    static constexpr const char* statusBar = "BVVStatusBar";
    static constexpr const char* layoutWait = "BVVLayoutWait";

    // Adds every template once per client; a template of the same name already there stays.
    static void registerAll();
    // Registers them and adds the modal templates to the storage's modal list (those it does
    // not hold yet), then rebuilds its tables.
    static void fill(BVVPrefabStorage& storage);

    // Names of the screen layouts, of the bars and of the modal templates (the waits, the
    // windows and the pickers), for the tests that build each one.
    static const std::vector<std::string>& layoutNames();
    static const std::vector<std::string>& barNames();
    static const std::vector<std::string>& modalNames();
};

} // namespace BV::Views
