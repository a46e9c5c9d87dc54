#pragma once
// The application's side of the lobby screens: their server (the session) and their source
// (the navigator resource, the other-applications list, the edition and device, the launch
// count, the game checks), installed for this client. The source is filled again each time
// the navigator has read its resource.

#include <memory>

namespace BV::Modules {

class BVApplication;

void installLobbyServices(const std::shared_ptr<BVApplication>& app);
void uninstallLobbyServices();

} // namespace BV::Modules
