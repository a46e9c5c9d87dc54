/*
 * Scripts the profile pages of a test service by registering handlers that share one script
 * object, each taking the script's mutex for the whole of its answer. Answers are XML text built
 * from the script's maps and account at the moment a request comes, so a test can change them
 * between requests. The save, token and deletion handlers record what arrived before deciding
 * whether to refuse it, while the avatar upload is recorded once its key has matched.
 * serveProfilesOn ties the parts together: it fills a sample, copies in the session key, then
 * registers the paths on the service, its authentication host and its image host.
 */
#include "tests/support/BVPackPeerProfiles.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "platform/image/BVImageCodec.h"

#include <algorithm>

namespace BV::Test {

namespace {

using Script = std::shared_ptr<BVProfilesScript>;

// The leading space lets calls be chained straight after an element name. The value is written as
// it stands, so text that may hold quotes or markup has to be encoded by the caller first.
std::string attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }
// With both an int64_t and a double overload, a plain int32_t argument would be ambiguous, which
// is why callers cast to int64_t.
std::string attr(const char* name, int64_t value) { return attr(name, std::to_string(value)); }
std::string attr(const char* name, double value)
{
    // std::to_string writes six decimals, so 1510.5 goes out as "1510.500000".
    std::string s = std::to_string(value);
    return attr(name, s);
}

// Returns the raw value, without URL decoding. An absent name and a name without a value both give
// an empty string, so callers that compare keys must rule out an empty expected key first.
std::string queryValue(const std::string& target, const std::string& name)
{
    const auto q = target.find('?');
    if (q == std::string::npos)
        return {};
    for (const auto& pair : Common::BVCommon::stringToArray(target.substr(q + 1), "&")) {
        // The split is at the first "=": "key=a=b" gives the value "a=b". Without one, eq is npos
        // and the whole pair is taken as the name.
        const auto eq = pair.find('=');
        if (pair.substr(0, eq) == name)
            return eq == std::string::npos ? std::string() : pair.substr(eq + 1);
    }
    return {};
}

// The user a command asks about (its "id" is the asker's).
int32_t userOf(const BVPackPeer::Command& c)
{
    // Takes the first id where a command lists several, and 0 when it lists none.
    auto ids = BVPackPeer::aboutOf(c);
    return ids.empty() ? 0 : ids.front();
}

} // namespace

std::shared_ptr<BVProfilesScript> BVProfilesScript::sample(int32_t owner, int32_t first, int32_t second)
{
    auto s = std::make_shared<BVProfilesScript>();
    // The same records for the owner and for `first`, each against the other and `second`.
    auto give = [&](int32_t shown, int32_t a, int32_t b) {
        s->stats[shown] = {{98, 7, 1, 2, 1510.5}, {9999, 50, 0, 0, 1400}};
        s->opponents[shown] = {{a, 98, 2, 55, 1.5, 2.5, 20000}, {b, 0, 1, 40, 0.5, 0.5, -5000}};
        // win includes the stake, so 400 on a bet of 100 is a gain of 300. Results are 1 won, 2
        // drawn, 3 lost. Each rate in game 98 starts where the row before ended, and the shown
        // user is not first in every row, so it has to be found by id and not by position.
        s->history[shown] = {{98, 1, 100, 400, 1500, 1512.5, {shown, a}, "2026-12-20 18:30:00"},
                             {98, 3, 100, 0, 1512.5, 1505.5, {a, shown}, "2026-12-21 19:00:00"},
                             {98, 2, 50, 50, 1505.5, 1505.5, {shown, b}, "2026-12-22 20:15:00"},
                             {9999, 1, 10, 90, 1400, 1401, {shown, b}, "2026-12-23 21:45:00"}};
    };
    give(owner, first, second);
    give(first, owner, second);
    s->locations[first] = "durak.5.19";
    return s;
}

void serveProfiles(BVPackPeer& peer, const Script& script)
{
    // The handlers hold the script by shared_ptr, so it lives as long as they do even if the test
    // drops its own pointer.
    peer.respond("/user/info/stat", [script](const BVPackPeer::Command& c) {
        std::lock_guard lock(script->mutex);
        std::string out = "<users>";
        for (int32_t id : BVPackPeer::aboutOf(c)) {
            out += "<user" + attr("id", int64_t(id)) + "><games>";
            // operator[] adds an empty entry for an unscripted id, so such a user gets an empty
            // games list instead of an error. It also means that this read changes the map and
            // needs the lock.
            for (const auto& s : script->stats[id])
                out += "<game" + attr("id", int64_t(s.gameId)) + attr("rate", s.rate) + attr("win", int64_t(s.win)) +
                       attr("draw", int64_t(s.draw)) + attr("loss", int64_t(s.lose)) + "/>";
            out += "</games></user>";
        }
        return BVPackPeer::ok(c, out + "</users>");
    });
    peer.respond("/user/info/game/stat", [script](const BVPackPeer::Command& c) {
        std::lock_guard lock(script->mutex);
        const int32_t id = userOf(c);
        std::string out = "<users><user" + attr("id", int64_t(id)) + "><opponents>";
        for (const auto& o : script->opponents[id])
            out += "<opponent" + attr("id", int64_t(o.id)) + attr("game_id", int64_t(o.gameId)) +
                   attr("score", o.score) + attr("score_user", o.scoreUser) + attr("game_count", int64_t(o.gameCount)) +
                   attr("power", int64_t(o.power)) + attr("balance", o.balance) + attr("last", "2026-12-22 20:15:00") +
                   "/>";
        return BVPackPeer::ok(c, out + "</opponents></user></users>");
    });
    peer.respond("/user/info/game", [script](const BVPackPeer::Command& c) {
        std::lock_guard lock(script->mutex);
        const int32_t id = userOf(c);
        std::string out = "<users><user" + attr("id", int64_t(id)) + "><games>";
        // Log ids restart for each answer: the first game is 1001, the second 1002. Repeating the
        // request gives the same ids while the history keeps its order.
        int32_t log = 1000;
        for (const auto& g : script->history[id]) {
            out += "<game" + attr("id", int64_t(g.gameId)) + attr("log_id", int64_t(++log)) + ">";
            for (int32_t p : g.players) {
                const bool shown = p == id;
                // The other players' results are the reverse of the shown one's.
                const int32_t result = shown ? g.result : g.result == 1 ? 3 : g.result == 3 ? 1 : g.result;
                out += "<player" + attr("id", int64_t(p)) + attr("result", int64_t(result));
                // Money and rates go out for the shown user alone. The script holds whole money
                // and the answer hundredths, so a bet of 100 is sent as 10000; widening to int64_t
                // before multiplying keeps large sums from overflowing.
                if (shown)
                    out += attr("start_time", g.start) + attr("bet", int64_t(g.bet) * 100) +
                           attr("win", int64_t(g.win) * 100) + attr("rate_before", g.rateBefore) +
                           attr("rate_after", g.rateAfter);
                out += "/>";
            }
            out += "</game>";
        }
        return BVPackPeer::ok(c, out + "</games></user></users>");
    });
    peer.respond("/session/user/profile/common/load", [script](const BVPackPeer::Command& c) {
        std::lock_guard lock(script->mutex);
        const auto& a = script->account;
        using Common::BVCommon;
        // login, password and nick are URL-encoded here and the save handler decodes the same
        // three, so a nick with "#" in it survives a save and a reload. The place attributes are
        // fixed and do not follow the account.
        return BVPackPeer::ok(c, "<user" + attr("register", std::string("2020-01-02 10:11:12")) +
                                     attr("login", BVCommon::urlEncode(a.login)) +
                                     attr("password", BVCommon::urlEncode(a.password)) +
                                     attr("nick", BVCommon::urlEncode(a.nick)) + attr("gender", int64_t(a.gender)) +
                                     attr("birthday", a.birthday) + attr("avatar", int64_t(a.avatar)) +
                                     attr("status", int64_t(a.status)) + attr("rating", int64_t(a.rating)) +
                                     attr("language", int64_t(a.language)) + attr("country", int64_t(a.country)) +
                                     attr("place_language", int64_t(2)) + attr("place_country", int64_t(9)) +
                                     attr("place_city", int64_t(12)) + "/>");
    });
    peer.respond("/session/user/profile/common/save", [script](const BVPackPeer::Command& c) {
        std::lock_guard lock(script->mutex);
        auto e = Common::BVData::bvDataFromString(c.text);
        // The user element is accepted at the top of the parsed tree or beneath a data element.
        auto user = e ? e->node("user") : nullptr;
        if (!user && e)
            user = e->node("data.user");
        // A body without a user element is recorded as an empty string, so the number of saves
        // still equals the number of requests.
        script->saves.push_back(user ? user->toString() : std::string());
        // The refusal comes after recording and before the account is touched, so a refused save
        // can be inspected while later loads still answer the old values.
        if (script->saveError)
            return BVPackPeer::error(c, script->saveError);
        if (user) {
            // Birthday, status and rating are not taken from a save and keep their scripted
            // values.
            auto& a = script->account;
            a.login = Common::BVCommon::urlDecode(user->attrStr("login"));
            a.password = Common::BVCommon::urlDecode(user->attrStr("password"));
            a.nick = Common::BVCommon::urlDecode(user->attrStr("nick"));
            a.gender = user->attrInt("gender");
            a.language = user->attrInt("language");
            a.country = user->attrInt("country");
            a.avatar = user->attrInt("avatar");
        }
        return BVPackPeer::ok(c);
    });
    peer.respond("/lobby/user_find", [script](const BVPackPeer::Command& c) {
        std::lock_guard lock(script->mutex);
        auto e = Common::BVData::bvDataFromString(c.text);
        const int32_t id = e ? e->attrInt("user.id") : 0;
        auto it = script->locations.find(id);
        // A user with no scripted location is still answered with ok, as a user element that has
        // no location child.
        if (it == script->locations.end())
            return BVPackPeer::ok(c, "<user" + attr("id", int64_t(id)) + "/>");
        auto parts = Common::BVCommon::stringToArray(it->second, ".");
        // "durak.5.19" splits into handle, room and table. A shorter entry is padded with empty
        // strings so that the three indexed reads below stay in range.
        while (parts.size() < 3)
            parts.emplace_back();
        return BVPackPeer::ok(c, "<user" + attr("id", int64_t(id)) + "><location" + attr("handle", parts[0]) +
                                     attr("room", parts[1]) + attr("table", parts[2]) + "/></user>");
    });
}

std::vector<uint8_t> profileAvatarPng()
{
    Platform::BVTexture t(3, 2);
    uint32_t colour = 0xFF102030;
    // The step is added before storing, so the pixels run from 0xFF203040 to 0xFF708090. No byte
    // carries into the next, which keeps the six colours distinct and the top byte at 0xFF.
    for (auto& p : t.pixels)
        p = colour += 0x00101010;
    // A failed encoding gives an empty vector, not an exception.
    return Platform::BVImageCodec::encodePng(t).value_or(std::vector<uint8_t>());
}

void serveProfilesImages(BVPeer& images, const Script& script, int32_t owner)
{
    images.handle("/tools/avatarset.php", [script](const BVPeer::Request& r) {
        std::lock_guard lock(script->mutex);
        // The empty check comes first because a request without a key reads as empty too and would
        // otherwise match an unset script key.
        if (script->key.empty() || queryValue(r.target, "key") != script->key)
            return BVPeer::Answer::of(200, "<error code=\"1003\"/>");
        script->avatarUploads.push_back(r.body);
        // The PNG signature is looked for anywhere in the body, so a picture wrapped in form
        // fields passes too.
        if (script->failAvatarUploads || r.method != "POST" || r.body.find("\x89PNG") == std::string::npos)
            return BVPeer::Answer::of(200, "<error code=\"1004\"/>");
        return BVPeer::Answer::of(200, "<ok/>");
    });
    const auto picture = [](const BVPeer::Request&) {
        const auto png = profileAvatarPng();
        return BVPeer::Answer::of(200, std::string(png.begin(), png.end()));
    };
    std::string d2 = std::to_string(owner % 100), d6 = std::to_string(owner);
    // The directory is the last two digits and the name is padded to six: owner 501 gives "01" and
    // "000501". std::min keeps the unsigned subtraction from wrapping when an owner has more than
    // six digits.
    d2.insert(0, 2 - std::min<size_t>(2, d2.size()), '0');
    d6.insert(0, 6 - std::min<size_t>(6, d6.size()), '0');
    images.handle("/avatar_big/" + d2 + "/" + d6 + ".jpg", picture);
    images.handle("/avatar_small/" + d2 + "/" + d6 + ".jpg", picture);
    for (int n = 1; n <= 9; ++n) {
        images.handle("/apple/avatar/iphone@2x/a" + std::to_string(n) + "@2x~iphone.png", picture);
        images.handle("/apple/avatar/ipad@2x/a" + std::to_string(n) + "@2x~ipad.png", picture);
    }
}

void serveProfilesAuth(BVPeer& auth, const Script& script)
{
    auth.handle("/v3_token.php", [script](const BVPeer::Request& r) {
        std::lock_guard lock(script->mutex);
        script->tokenBodies.push_back(r.body);
        auto d = Common::BVData::bvDataFromString(r.body);
        // The null check on the parsed body must precede the attribute reads. Comparing optionals
        // makes an absent attribute differ from the expected text, so it is refused like a wrong
        // one.
        if (r.method != "POST" || !d || d->attrStr("user.cm") != std::optional<std::string>("create") ||
            d->attrStr("user.recipient") != std::optional<std::string>("img") || script->key.empty() ||
            d->attrStr("user.key") != std::optional<std::string>(script->key))
            return BVPeer::Answer::of(200, "<error code=\"1003\"/>");
        return BVPeer::Answer::of(200, script->tokenAnswer);
    });
    auth.handle("/user/delete/", [script](const BVPeer::Request& r) {
        std::lock_guard lock(script->mutex);
        // The whole target is kept, query included, so a test can check the key that was sent.
        script->deletions.push_back(r.target);
        if (r.method != "GET" || script->key.empty() || queryValue(r.target, "key") != script->key)
            return BVPeer::Answer::of(200, "<error code=\"1003\"/>");
        return BVPeer::Answer::of(200, script->deleteAnswer);
    });
}

std::shared_ptr<BVProfilesScript> serveProfilesOn(BVPackPeer& service, int32_t first, int32_t second)
{
    auto script = BVProfilesScript::sample(BVPackPeer::kUser, first, second);
    // Without this copy the key would stay empty, and the token, deletion and upload handlers
    // would refuse every request.
    script->key = BVPackPeer::key();
    serveProfiles(service, script);
    serveProfilesAuth(service.authPeer(), script);
    serveProfilesImages(service.peer(), script, BVPackPeer::kUser);
    return script;
}

} // namespace BV::Test
