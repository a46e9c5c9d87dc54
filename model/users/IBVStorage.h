#pragma once
// IBVStorage: the request cache's entry points as the models call them. Each answers at once
// with the kind's events when the cached model is fresh, otherwise batches the id for the next
// server request; the answer comes as the per-object events. The request cache implements it;
// the models hold it weakly. Main thread.

#include <cstdint>
#include <string>

namespace BV::Models {

class IBVStorage {
public:
    virtual ~IBVStorage() = default;

    // ---- Users
    virtual void userShort(int32_t userId) = 0;
    virtual void userMinimal(int32_t userId) = 0;
    virtual void userCommon(int32_t userId) = 0;
    virtual void userPersonal(int32_t userId) = 0;
    virtual void userStat(int32_t userId) = 0;
    virtual void userGameStat(int32_t userId) = 0;
    virtual void userGamePersonal(int32_t userId) = 0;
    virtual void userHistory(int32_t userId) = 0;
    virtual void userLocation(int32_t userId) = 0;
    virtual void userAwardList(int32_t userId) = 0;
    virtual void userAwardStat(int32_t userId) = 0;
    virtual void userGiftList(int32_t userId) = 0;
    virtual void userGiftStat(int32_t userId) = 0;
    virtual void userPhotoList(int32_t userId) = 0;

    // ---- Records
    virtual void userAwardInfo(int32_t id) = 0;
    virtual void userGiftInfo(int32_t id) = 0;
    // Removes a received record from its receiver's list and announces the list.
    virtual void userAwardDel(int32_t id) = 0;
    virtual void userGiftDel(int32_t id) = 0;

    // ---- Tops
    virtual void topInfo(const std::string& name) = 0;
};

} // namespace BV::Models
