// The saved table terms file: places, chip count, chip price and bet per version, handle and room.
#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include <algorithm>

namespace BV::Models {

using Common::BVData;

namespace {

bool knownHandle(const std::string& handle)
{
    const auto games = BVGameHandles::games();
    return !handle.empty() && std::find(games.begin(), games.end(), handle) != games.end();
}

bool plainName(const std::string& text)
{
    if (text.empty() || text.find("..") != std::string::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

std::shared_ptr<Platform::BVDataFolder> dataFolder()
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->dataFolder() : nullptr;
}

} // namespace

std::string BVMTable::termsFileName() const
{
    auto host = BVModelCache::current()->host();
    const std::string version = host ? host->appVersion() : std::string();
    // Server text never names a file: the handle must be one of the service's, the room is a number.
    if (!knownHandle(m_handle) || !plainName(version))
        return {};
    return "app." + version + ".handle." + m_handle + ".room." + std::to_string(m_room);
}

bool BVMTable::saveTableToFile() const
{
    const std::string name = termsFileName();
    auto folder = dataFolder();
    if (name.empty() || !folder) {
        logErr("table terms not saved: no file for handle \"" + m_handle + "\"");
        return false;
    }
    auto data = BVData::bvData("data");
    auto table = data->nodeAdd("table");
    table->attrAddInt("places", placeCount());
    table->attrAddInt("chcn", m_chipCount);
    table->attrAddInt("chpr", m_chipPrice);
    table->attrAddInt("bet", m_bet);
    return folder->write(name, data->toString());
}

void BVMTable::readTableFromFile()
{
    const std::string name = termsFileName();
    auto folder = dataFolder();
    if (name.empty() || !folder)
        return;
    if (!folder->fileExists(name))
        return;
    auto bytes = folder->read(name);
    if (!bytes || bytes->empty()) {
        logErr("table terms file " + name + " empty or unreadable: the table kept");
        return;
    }
    auto data = BVData::bvData();
    if (!data->fromString(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
        logErr("table terms file " + name + " unparsable: the table kept");
        return;
    }
    auto table = data->node("table");
    if (!table) {
        // Zeroing the bet here would start quick play at a table of no stake.
        logErr("table terms file " + name + " without terms: the table kept");
        return;
    }
    // A term out of its range (a negative or non-numeric bet, a count beyond 2^31) would start
    // quick play at terms nobody chose.
    std::optional<int32_t> terms[4];
    const char* const names[4] = {"places", "chcn", "chpr", "bet"};
    for (int i = 0; i < 4; ++i)
        if (!(terms[i] = TableText::count(table->attrStr(names[i])))) {
            logErr("table terms file " + name + ": " + names[i] + " \"" + table->attrStr(names[i]).value_or("") +
                   "\" refused, the table kept");
            return;
        }
    const int32_t n = *terms[0];
    if (n > 0) {
        if (n != placeCount() && !createPlaces(n))
            return;
        m_placeOccupied = 0;
        m_placeFree = placeCount();
    }
    m_chipCount = *terms[1];
    m_chipPrice = *terms[2];
    m_bet = *terms[3];
}

} // namespace BV::Models
