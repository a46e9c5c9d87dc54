#pragma once
// BVMUserReceived: what a received award and a received gift share: receiver and sender, the
// ownership period with its availability, price, info text and the time of the last fill.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace BV::Models {

class IBVStorage;

class BVMUserReceived : public Common::BVMObject {
public:
    static constexpr int64_t kLife = 300000;

    BVMUserReceived(const char* className, int32_t id);

    BVMUserPtr userTo() const { return m_userTo.lock(); }
    BVMUserPtr userFrom() const { return m_userFrom.lock(); }
    // The ownership dates as "yyyy-MM-dd"; a text of another form keeps the date and makes the
    // record unavailable.
    std::string ownFrom() const;
    std::string ownTill() const;
    void setOwnFrom(std::string_view text);
    void setOwnTill(std::string_view text);
    bool avalable() const { return m_avalable; }

    std::shared_ptr<IBVStorage> storage() const;
    // Details are fresh and complete: no server query needed.
    bool skipQuery() const;
    bool isInfoSet() const { return skipQuery(); }
    bool isInfoValid() const { return skipQuery(); }

    std::weak_ptr<IBVStorage> m_storage;
    int64_t m_lastUpdate = 0;
    int32_t m_actionId = 0;
    int32_t m_price = 0;
    std::string m_info;

protected:
    virtual bool hasCatalogue() const = 0;
    void storeUserTo(const BVMUserPtr& user) { m_userTo = user; }
    void storeUserFrom(const BVMUserPtr& user) { m_userFrom = user; }
    // Fills the fields the two share from a record node (steps after the id and the users).
    void fillCommon(const Common::BVDataPtr& node);
    // The user a record node names by its first attribute, else its second; none for an id
    // below 1.
    static BVMUserPtr userOf(const Common::BVDataPtr& node, const char* first, const char* second);
    // The drop request for this record on `path` with a child named `child`.
    void drop(const char* path, const char* child, const Common::BVAction& handler);
    // A drop answer: the local record goes only when the server accepted the drop.
    bool dropAccepted(const Common::BVEventPtr& answer);

private:
    void available();

    BVMUserRef m_userTo;
    BVMUserRef m_userFrom;
    bool m_avalable = false;
    int64_t m_ownFrom = 0;
    int64_t m_ownTill = 0;
};

} // namespace BV::Models
