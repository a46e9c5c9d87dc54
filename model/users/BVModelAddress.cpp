/*
 * Builds picture addresses from the image host and an id or file name. The public builders take
 * the host from imageHost, which checks it on each call, and pass on its empty result as an empty
 * address. Only the urlAvatarBig overload with a given host skips that check, so its caller must
 * have done it.
 */
#include "model/users/BVModelAddress.h"

#include "core/BVCommon.h"
#include "core/BVText.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

namespace BV::Models {

using Common::BVCommon;

namespace {

void logRefused(const std::string& what)
{
    BVCommon::log("BVModelAddress", what);
}

bool isPhone()
{
    auto host = BVModelCache::current()->host();
    // Without a host object the device counts as a phone, which selects the smaller pictures.
    return host ? host->isPhone() : true;
}

// The kind appears twice, as folder and as file prefix: award 7 ends in
// award/iphone/award_7_120.png? on a phone and in award/ipad/award_7_240.png? otherwise.
std::string picture(const char* kind, int32_t id)
{
    const std::string host = BVModelAddress::imageHost();
    if (host.empty())
        return {};
    const std::string n = std::to_string(id);
    if (isPhone())
        return "https://" + host + "/apple/" + kind + "/iphone/" + kind + "_" + n + "_120.png?";
    return "https://" + host + "/apple/" + kind + "/ipad/" + kind + "_" + n + "_240.png?";
}

} // namespace

std::string BVModelAddress::urlAvatarBig(int32_t uid, int32_t avatar)
{
    const std::string host = imageHost();
    if (host.empty())
        return {};
    // Only the photo's address carries the cache-breaking word: a picture of the set has none.
    return urlAvatarBig(host, uid, avatar, isPhone(), avatar != 0 ? std::string() : BVCommon::getRndWord(8));
}

std::string BVModelAddress::urlAvatarBig(std::string_view host, int32_t uid, int32_t avatar, bool phone,
                                         std::string_view random)
{
    const std::string base = "https://" + std::string(host);
    // The random word is not used in this branch.
    if (avatar != 0) {
        const std::string n = std::to_string(avatar);
        return phone ? base + "/apple/avatar/iphone@2x/a" + n + "@2x~iphone.png?"
                     : base + "/apple/avatar/ipad@2x/a" + n + "@2x~ipad.png?";
    }
    // Two digits of the id's last two, then the id with at least six digits.
    const int32_t id = uid < 0 ? 0 : uid;
    // User 5 gives 05/000005.jpg and user 1234567 gives 67/1234567.jpg. The id must not be
    // negative here: a minus sign could make the text longer than two characters, and the unsigned
    // subtraction below would wrap to a huge count.
    std::string d2 = std::to_string(id % 100);
    std::string d6 = std::to_string(id);
    d2.insert(0, 2 - d2.size(), '0');
    if (d6.size() < 6)
        d6.insert(0, 6 - d6.size(), '0');
    return base + "/avatar_big/" + d2 + "/" + d6 + ".jpg?" + std::string(random);
}

bool BVModelAddress::isHostName(std::string_view host)
{
    // The limit applies to the whole text, port included.
    if (host.empty() || host.size() > 253)
        return false;
    const size_t colon = host.find(':');
    // Without a colon the position is npos, and substr then takes the whole text.
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    if (colon == std::string_view::npos)
        return true;
    const std::string_view port = host.substr(colon + 1);
    // Five digits at most keep the value below 100000, so the sum cannot overflow. Leading zeros
    // pass: 00080 is port 80.
    if (port.empty() || port.size() > 5)
        return false;
    int32_t value = 0;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool BVModelAddress::isFileName(std::string_view file)
{
    if (file.empty() || file == "." || file == "..")
        return false;
    // Read as unsigned, so that bytes from 0x80 up, as in UTF-8 names, are not taken for negative
    // values and refused as control characters.
    for (unsigned char c : file)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '?' || c == '#')
            return false;
    return true;
}

std::string BVModelAddress::percentEncode(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, and unsigned so that the shift gives an index from 0 to 15: 0xE9 becomes
    // %E9 and a space %20. A percent sign is encoded as well, so text must not be encoded twice.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string BVModelAddress::imageHost()
{
    auto host = BVModelCache::current()->host();
    const std::string name = host ? host->imageHost() : std::string();
    // A missing host object and an empty name end the same way, with one log line; callers need
    // not log again.
    if (name.empty()) {
        logRefused("no image host");
        return {};
    }
    if (!isHostName(name)) {
        logRefused("image host refused");
        return {};
    }
    return name;
}

std::string BVModelAddress::urlAward(int32_t id)
{
    return picture("award", id);
}

std::string BVModelAddress::urlGift(int32_t id)
{
    return picture("gift", id);
}

std::string BVModelAddress::urlPhoto(std::string_view file)
{
    // The file name is checked before the host is asked for, so a refused name logs just its own
    // line.
    if (!isFileName(file)) {
        logRefused("photo file name refused");
        return {};
    }
    // The folder is the two characters (UTF-16 units) before the first "_".
    const size_t cut = file.find('_');
    const std::u16string before = cut == std::string_view::npos ? std::u16string() : Common::BVText::toUtf16(file.substr(0, cut));
    // For abcd_1.jpg the part before the underscore is abcd, its last two units give the folder
    // cd, and the path is /userpic/cd/abcd_1.jpg. A name such as a_1.jpg is refused.
    if (before.size() < 2) {
        logRefused("photo file name without folder");
        return {};
    }
    const std::string host = imageHost();
    if (host.empty())
        return {};
    const std::string folder = Common::BVText::fromUtf16(std::u16string_view(before).substr(before.size() - 2));
    return "https://" + host + "/userpic/" + percentEncode(folder) + "/" + percentEncode(file);
}

} // namespace BV::Models
