#pragma once
// The bank's view of the application (Bank::BVBankHost) and the bank's templates: installed for
// the client before the bank is made, and removed at shut-down.

#include <memory>

namespace BV::Modules {

class BVApplication;

void installBankHost(const std::shared_ptr<BVApplication>& app);
// The bank screen, modal and cells in the client's prefab storage.
void installBankViews();
void uninstallBankHost();

} // namespace BV::Modules
