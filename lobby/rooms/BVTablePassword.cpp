#include "lobby/rooms/BVTablePassword.h"

#include "core/BVCommon.h"
#include "model/tables/BVMTable.h"
#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"

namespace BV::Lobby {

using Common::BVCommon;

std::string BVTablePassword::storeName(const Models::BVMTable& table)
{
    return "table.password." + table.path();
}

void BVTablePassword::set(Models::BVMTable& table, const std::string& entryText)
{
    // Only the current entry stays registered: the earlier ones are its own prefixes, which
    // would blank ordinary words in the log.
    if (!table.m_password.empty())
        BVCommon::logSecretForget(BVCommon::urlDecode(table.m_password));
    // Registered before anything else can log the table with its new key.
    BVCommon::logSecret(entryText);
    table.m_password = BVCommon::urlEncode(entryText);

    auto platform = Platform::BVPlatform::current();
    auto store = platform ? platform->credentials() : nullptr;
    if (!store)
        return;
    if (table.m_password.empty())
        store->remove(storeName(table));
    else if (!store->set(storeName(table), table.m_password))
        BVCommon::log("BVTablePassword", "table password not kept in the protected store");
}

} // namespace BV::Lobby
