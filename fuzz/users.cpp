// The user-model readers over arbitrary server text: award, gift, photo, statistics, star and
// result nodes must fill the models or be refused without crashing, the counts must stay equal
// to the lists, and every photo address must stay a single path on the image host.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVMUserStat.h"
#include "model/users/BVModelAddress.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVModelDate.h"
#include "model/users/IBVModelHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace BV::Common;
using namespace BV::Models;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The image host must stay equal to the host in the prefix of checkPhotoUrl, or every address that
// is built would fail the check.
struct Host : IBVModelHost {
    int32_t userId() const override { return 1; }
    std::string imageHost() const override { return "img.example.net"; }
};

// An empty address means the photo was refused and passes. Any other must be the prefix, a
// directory of at least two characters, one slash and a name: "ab/1.jpg" passes after the prefix,
// while "a/1.jpg" and "ab/c/1.jpg" abort.
void checkPhotoUrl(const std::string& url)
{
    static const std::string prefix = "https://img.example.net/userpic/";
    if (url.empty())
        return;
    // This must come before the path is cut out: it also rejects an address shorter than the
    // prefix, for which the size subtraction below would wrap around.
    check(url.compare(0, prefix.size(), prefix) == 0);
    const std::string_view path(url.data() + prefix.size(), url.size() - prefix.size());
    const size_t slash = path.find('/');
    check(slash != std::string_view::npos && slash >= 2 && path.find('/', slash + 1) == std::string_view::npos);
    // These characters would start a query or a fragment, act as another separator or break the
    // address.
    check(path.find_first_of("?#\\ ") == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    static auto host = std::make_shared<Host>();
    auto cache = BVModelCache::current();
    // Set before any user is made, as the models take the local id and the image host from it.
    cache->hostSet(host);

    const std::string text(reinterpret_cast<const char*>(bytes), size);
    (void)BVModelDate::parse(text);
    (void)BVModelDate::beforeBlank(text);
    checkPhotoUrl(BVModelAddress::urlPhoto(text));
    (void)BVMFindUser::bvFind(text);

    auto root = BVData::bvDataFromString(text);
    if (root) {
        auto own = BVMUser::bvMe();
        auto other = BVMUser::bvUser(2);
        other->setAwards(root);
        other->setGifts(root);
        // The list must exist even when the document held no awards at all, and the stored count
        // must match it.
        check(other->awardList() && other->awardCount() == static_cast<int32_t>(other->awardList()->size()));
        check(other->giftList() && other->giftCount() == static_cast<int32_t>(other->giftList()->size()));
        other->setStat(root);
        own->setStars(root);
        (void)other->rateStar(98);
        // Each child is tried as a photo, an award, a gift and a statistic whatever its name, so
        // every reader also meets nodes meant for another.
        for (int32_t i = 0; i < root->nodeCount(); ++i) {
            auto node = root->node(i);
            if (auto photo = BVMUserPhoto::photoFromData(node)) {
                checkPhotoUrl(photo->url());
                // The photo may name any user, so its owner need not be one of the two made above.
                if (auto owner = photo->user())
                    owner->photoAdd(photo, true);
            }
            auto award = BVMUserAwardStatElement::bvAward(node->attrInt("id"), other);
            award->awardFromData(node);
            // The count comes from server text, and a negative number there must not reach the
            // model.
            check(award->m_count >= 0);
            if (auto group = other->userAward(award->game()))
                group->awardAdd(award);
            auto gift = BVMUserGiftStatElement::bvGift(node->attrInt("id"), other);
            gift->giftFromData(node);
            if (auto group = other->userGift(gift->from()))
                group->giftAdd(gift);
            if (auto stat = other->stat(node->attrInt("game_id")))
                stat->update(node);
        }
        (void)other->awardStats();
        (void)other->giftStats();
        // Goes through the whole cache rather than own and other, because the photos above may
        // have been added to users that only the input named.
        for (const auto& [id, user] : cache->users())
            check(user->photoCount() == static_cast<int32_t>(user->photoList().size()));
    }
    // Each input starts from an empty table.
    cache->clear();
    return 0;
}
