#pragma once
// BVVBarsHost: what the bars read of the areas above the views: the contact module's badge
// data, the session's sign-in and balance, the own user's nickname and level, the current
// room's game id and whether the root allows rotation. One per client, in its runtime; the
// application fills it. An unset entry reads as none, zero or false.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Views {

struct BVVBarsHost {
    // Contact module: open (signed in with a user), unread private and in-game messages,
    // received awards and gifts.
    std::function<bool()> contactOpen;
    std::function<bool()> hasMessages, hasAwards, hasGifts;
    std::function<int32_t()> messagesCount, gameMessages, awardsCount, giftsCount;
    std::function<bool()> rotationAllowed;
    std::function<bool()> signedIn;
    std::function<int64_t()> balance;
    std::function<std::string()> nickname;
    std::function<std::string()> statusName; // empty without a status
    // The own user's status in the order the bars test it; None when none holds.
    enum class Status { None, Ordinary, Club, Vip, Privilege, Gold, Platinum };
    std::function<Status()> status;
    std::function<int32_t()> level;
    std::function<int32_t()> currentGameId;

    static std::shared_ptr<BVVBarsHost> current();

    template <class R>
    static R ask(const std::function<R()>& f, R none = R())
    {
        return f ? f() : none;
    }
};

} // namespace BV::Views
