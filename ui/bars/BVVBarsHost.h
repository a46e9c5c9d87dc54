#pragma once
// BVVBarsHost: what the bars read of the areas above the views: the contact module's badge
// data, the session's sign-in and balance, the own user's nickname, level, stars, country and
// avatar, the current room's game id and whether the root allows rotation. One per client, in its runtime; the
// application fills it. An unset entry reads as none, zero or false.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Platform {
struct BVTexture;
}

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
    std::function<int32_t()> currentGameId; // 0 outside a game room

    // The own user's stars: level stars with the overall rating, or a game's stars and rating.
    std::function<int32_t()> levelStar, rating, country;
    std::function<int32_t(int32_t gameId)> rateStar;
    std::function<double(int32_t gameId)> rate;
    // The own user's avatar picture (none until loaded) and its download; the download's and
    // the upload's answers come as the two named events, each with an error code.
    std::function<std::shared_ptr<const Platform::BVTexture>()> avatarPicture;
    std::function<void()> avatarDownload;
    std::function<std::string()> eventAvatarDownloaded, eventAvatarUploaded;
    // The own user's minimal-data event.
    std::function<std::string()> eventMinimal;

    static std::shared_ptr<BVVBarsHost> current();

    template <class R>
    static R ask(const std::function<R()>& f, R none = R())
    {
        return f ? f() : none;
    }
};

} // namespace BV::Views
