#pragma once
// The application's side of the game framework and the adapters: the game host (balance,
// wait overlays, the back step, analytics) and the adapters' services (the session, the
// kind checks of BVConfig, controllers from the game registry), installed for this client.

#include <memory>

namespace BV::Modules {

class BVApplication;

// Installs both for the calling client; `app` is held weakly.
void installGameServices(const std::shared_ptr<BVApplication>& app);
// Puts the defaults back (the application is going).
void uninstallGameServices();
// The table views' rules for this client: which games offer a draw and which a give-up, as
// the game table says (part of installGameServices; on its own for the views' tests).
void installGameRules();

} // namespace BV::Modules
