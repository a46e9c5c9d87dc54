/*
 * Holds the fields and rules that both kinds of received record share. A derived class reads its
 * id and users from a node, passes it to fillCommon for the rest, and supplies hasCatalogue, which
 * skipQuery combines with age and users to decide whether a server query is due. Dropping takes
 * two steps: drop sends the request, and dropAccepted judges the answer.
 */
#include "model/users/BVMUserReceived.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelDate.h"
#include "model/users/IBVModelHost.h"

namespace BV::Models {

using Common::BVCommon;
using Common::BVData;

BVMUserReceived::BVMUserReceived(const char* className, int32_t id)
    : BVMObject(className, id), m_storage(BVModelCache::current()->storageRef())
{
}

std::string BVMUserReceived::ownFrom() const
{
    return BVModelDate::text(m_ownFrom);
}

std::string BVMUserReceived::ownTill() const
{
    return BVModelDate::text(m_ownTill);
}

void BVMUserReceived::setOwnFrom(std::string_view text)
{
    if (auto date = BVModelDate::parse(text)) {
        m_ownFrom = *date;
        available();
    } else {
        m_avalable = false;
    }
}

void BVMUserReceived::setOwnTill(std::string_view text)
{
    if (auto date = BVModelDate::parse(text)) {
        m_ownTill = *date;
        available();
    } else {
        m_avalable = false;
    }
}

void BVMUserReceived::available()
{
    const int64_t now = BVCommon::now();
    // Both bounds are exclusive. The flag is a snapshot taken when a date is set, so it does not
    // change by itself as time passes.
    m_avalable = now > m_ownFrom && now < m_ownTill;
}

std::shared_ptr<IBVStorage> BVMUserReceived::storage() const
{
    // The reference copied at construction may be empty or expired by now; the current cache's
    // storage then takes its place.
    auto storage = m_storage.lock();
    return storage ? storage : BVModelCache::current()->storage();
}

bool BVMUserReceived::skipQuery() const
{
    // A record filled at 1000000 is fresh up to and including 1300000. The users are held weakly,
    // so a released user also makes a query due again.
    return m_lastUpdate + kLife >= BVCommon::now() && userTo() && userFrom() && hasCatalogue();
}

BVMUserPtr BVMUserReceived::userOf(const Common::BVDataPtr& node, const char* first, const char* second)
{
    // Presence decides, not value: a first attribute of 0 gives no user even if the second holds
    // an id.
    const int32_t id = node->attrInt(node->isAttr(first) ? first : second);
    return id < 1 ? nullptr : BVMUser::bvUser(id);
}

void BVMUserReceived::fillCommon(const Common::BVDataPtr& node)
{
    m_actionId = node->attrInt(node->isAttr("action_id") ? "action_id" : "action");
    const auto from = node->attrStr("own_from");
    const auto till = node->attrStr("own_till");
    if (!from || !till)
        logMsg("record " + std::to_string(id()) + " without ownership dates");
    // The view from beforeBlank can point into the value_or temporary, which lives only until this
    // statement ends, so it must not be kept.
    setOwnFrom(BVModelDate::beforeBlank(from.value_or("")));
    setOwnTill(BVModelDate::beforeBlank(till.value_or("")));
    m_price = node->attrInt("price");
    m_info = BVCommon::urlDecode(node->attrStr("info"));
}

void BVMUserReceived::drop(const char* path, const char* child, const Common::BVAction& handler)
{
    auto host = BVModelCache::current()->host();
    auto data = BVData::bvData("data");
    auto item = BVData::bvData(child);
    item->attrAddInt("id", id());
    auto to = userTo();
    item->attrAddInt("user", to ? to->id() : 0);
    data->nodeAdd(item);
    if (!host || !host->sendProxy(path, data, self(), handler))
        logErr(std::string(path) + " not sent id=" + std::to_string(id()));
}

bool BVMUserReceived::dropAccepted(const Common::BVEventPtr& answer)
{
    // A missing answer counts as a refusal and is logged as error -1.
    if (!answer || answer->isError()) {
        logErr("drop refused id=" + std::to_string(id()) +
               " error=" + std::to_string(answer ? answer->m_error : int64_t{-1}) + ", kept");
        return false;
    }
    return true;
}

} // namespace BV::Models
