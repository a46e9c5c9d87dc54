// The service's award, gift, present and photo paths, and the image host's photo upload and
// deletion.

#include "tests/support/BVPackPeerPresents.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Test {

namespace {

using Command = BVPackPeer::Command;
using Script = std::shared_ptr<BVPresentsScript>;

Common::BVDataPtr parsed(const Command& c) { return Common::BVData::bvDataFromString(c.text); }

std::string attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }
std::string attr(const char* name, int64_t value) { return attr(name, std::to_string(value)); }

std::string record(const char* element, const char* item, const BVPresentsScript::Record& r)
{
    return std::string("<") + element + attr("id", r.id) + attr("user_id_to", r.to) + attr("user_id_from", r.from) +
           attr(item, r.item) + attr("own_from", "2026-12-01 10:00:00") + attr("own_till", r.till + " 23:59:59") +
           attr("info", Common::BVCommon::urlEncode(r.info)) + "/>";
}

// The users of the about list with their records (`child` per record).
std::string perUser(const Command& c, const std::vector<BVPresentsScript::Record>& records, const char* list,
                    const char* child)
{
    std::string out = "<users>";
    for (int32_t id : BVPackPeer::aboutOf(c)) {
        out += "<user id=\"" + std::to_string(id) + "\"><" + list + ">";
        for (const auto& r : records)
            if (r.to == id)
                out += std::string("<") + child + attr("id", r.id) + "/>";
        out += std::string("</") + list + "></user>";
    }
    return out + "</users>";
}

std::string details(const Command& c, const std::vector<BVPresentsScript::Record>& records, const char* list,
                    const char* element, const char* item)
{
    std::string out = std::string("<") + list + ">";
    for (int32_t id : BVPackPeer::aboutOf(c))
        for (const auto& r : records)
            if (r.id == id)
                out += record(element, item, r);
    return out + "</" + list + ">";
}

// Counts per kind (awards) or per sender and kind (gifts).
std::string stats(const Command& c, const std::vector<BVPresentsScript::Record>& records, const char* list,
                  const char* element, bool bySender)
{
    std::string out = "<users>";
    for (int32_t id : BVPackPeer::aboutOf(c)) {
        out += "<user id=\"" + std::to_string(id) + "\"><" + list + ">";
        std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> counts;
        for (const auto& r : records) {
            if (r.to != id)
                continue;
            const std::pair<int32_t, int32_t> key{r.item, bySender ? r.from : 0};
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == key; });
            if (it == counts.end())
                counts.push_back({key, 1});
            else
                ++it->second;
        }
        for (const auto& [key, n] : counts)
            out += std::string("<") + element + attr("id", key.first) + attr("count", n) +
                   (bySender ? attr("user_id", key.second) : attr("game_id", 0)) + attr("last", "2026-12-01 10:00:00") +
                   "/>";
        out += std::string("</") + list + "></user>";
    }
    return out + "</users>";
}

// A drop of the receiver's own record; anyone else's is refused.
std::string drop(const Command& c, std::vector<BVPresentsScript::Record>& records, const char* child)
{
    auto e = parsed(c);
    const int32_t id = e ? e->attrInt(std::string(child) + ".id") : 0;
    const int32_t user = e ? e->attrInt(std::string(child) + ".user") : 0;
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.id == id && r.to == user; });
    if (it == records.end())
        return BVPackPeer::error(c, 1002);
    records.erase(it);
    return BVPackPeer::ok(c);
}

std::string queryValue(const std::string& target, const std::string& name)
{
    const size_t q = target.find('?');
    if (q == std::string::npos)
        return {};
    for (const auto& piece : Common::BVCommon::stringToArray(target.substr(q + 1), "&")) {
        const size_t eq = piece.find('=');
        if (piece.substr(0, eq) == name)
            return eq == std::string::npos ? std::string("1") : piece.substr(eq + 1);
    }
    return {};
}

} // namespace

std::shared_ptr<BVPresentsScript> BVPresentsScript::sample(int32_t owner, std::vector<int32_t> senders)
{
    senders.resize(3, 0);
    auto s = std::make_shared<BVPresentsScript>();
    s->awards = {{301, owner, senders[0], 89, "2027-01-31", "For the first win"},
                 {302, owner, senders[2], 90, "2027-02-28", "ignored sender's text"},
                 {303, owner, senders[1], 91, "2027-03-31", ""}};
    s->gifts = {{401, owner, senders[0], 3, "2027-01-31", "Happy holidays"},
                {402, owner, senders[2], 7, "2027-02-28", "ignored sender's text"},
                {403, owner, senders[1], 12, "2027-03-31", ""}};
    s->photos = {{601, owner, "ab_601.png", "Sea"}, {602, owner, "cd_602.png", "Hills"}};
    s->catalogue = {{3, 86400, 7, 1000}, {7, 86400, 1, 250}, {12, 86400, 3, 500}, {119, 86400, 1, 300},
                    {250, 86400, 1, 200}};
    return s;
}

void servePresents(BVPackPeer& peer, const Script& script)
{
    peer.respond("/user/award/list", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return BVPackPeer::ok(c, perUser(c, script->awards, "awards", "award"));
    });
    peer.respond("/user/award/info", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return BVPackPeer::ok(c, details(c, script->awards, "awards", "award", "award_id"));
    });
    peer.respond("/user/award/stat", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return BVPackPeer::ok(c, stats(c, script->awards, "awards", "award", false));
    });
    peer.respond("/user/award/drop", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return drop(c, script->awards, "award");
    });
    peer.respond("/user/gift/list", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return BVPackPeer::ok(c, perUser(c, script->gifts, "gifts", "gift"));
    });
    peer.respond("/user/gift/info", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return BVPackPeer::ok(c, details(c, script->gifts, "gifts", "gift", "gift_id"));
    });
    peer.respond("/user/gift/stat", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return BVPackPeer::ok(c, stats(c, script->gifts, "gifts", "gift", true));
    });
    peer.respond("/user/gift/drop", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        return drop(c, script->gifts, "gift");
    });
    peer.respond("/gift/list", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        std::string out = "<gifts>";
        for (const auto& g : script->catalogue)
            out += "<gift" + attr("id", g.id) + "/>";
        return BVPackPeer::ok(c, out + "</gifts>");
    });
    peer.respond("/gift/info", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        std::string out = "<gifts>";
        for (int32_t id : BVPackPeer::aboutOf(c))
            for (const auto& g : script->catalogue)
                if (g.id == id)
                    out += "<gift" + attr("id", g.id) + attr("unit", g.unit) + attr("unit_def", g.unitDef) +
                           attr("unit_max", 30) + attr("unit_min", 1) + attr("unit_price", g.unitPrice) + "/>";
        return BVPackPeer::ok(c, out + "</gifts>");
    });
    peer.respond("/user/gift/buy", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        script->buys.push_back(c.text);
        auto e = parsed(c);
        const int32_t item = e ? e->attrInt("gift.gift") : 0;
        const int32_t to = e ? e->attrInt("gift.user_to") : 0;
        const bool known = std::any_of(script->catalogue.begin(), script->catalogue.end(),
                                       [&](const auto& g) { return g.id == item; });
        if (script->refuseBuys > 0 || !known || to < 1) {
            if (script->refuseBuys > 0)
                --script->refuseBuys;
            return BVPackPeer::error(c, 1001);
        }
        if (script->buyWithoutGift)
            return BVPackPeer::ok(c);
        BVPresentsScript::Record r{++script->nextId, to, e->attrInt("gift.user_from"), item, "2027-04-30",
                                   Common::BVCommon::urlDecode(e->attrStr("gift.info"))};
        script->gifts.insert(script->gifts.begin(), r);
        return BVPackPeer::ok(c, record("gift", "gift_id", r));
    });
    peer.respond("/user/photo/list", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        std::string out = "<users>";
        for (int32_t id : BVPackPeer::aboutOf(c)) {
            out += "<user id=\"" + std::to_string(id) + "\"><photos>";
            for (const auto& p : script->photos)
                if (p.user == id)
                    out += "<photo" + attr("id", p.id) + "/>";
            out += "</photos></user>";
        }
        return BVPackPeer::ok(c, out + "</users>");
    });
    peer.respond("/user/photo/info", [script](const Command& c) {
        std::lock_guard lock(script->mutex);
        auto e = parsed(c);
        const int32_t id = e ? e->attrInt("photos.about") : 0;
        for (const auto& p : script->photos)
            if (p.id == id)
                return BVPackPeer::ok(c, "<photos><photo" + attr("id", p.id) + attr("title", Common::BVCommon::urlEncode(p.title)) +
                                             attr("file", p.file) + attr("user", p.user) + "/></photos>");
        return BVPackPeer::error(c, 1002);
    });
}

void servePresentImages(BVPeer& imageHost, const Script& script)
{
    imageHost.handle("/tools/adduserpic.php", [script](const BVPeer::Request& r) {
        std::lock_guard lock(script->mutex);
        if (script->key.empty() || queryValue(r.target, "key") != script->key)
            return BVPeer::Answer::of(200, "<error code=\"1003\"/>");
        if (!queryValue(r.target, "AddUserpic").empty()) {
            script->uploads.push_back(r.target);
            const auto type = r.header("Content-Type").value_or("");
            if (script->failUploads || r.method != "POST" || type.find("multipart/form-data") == std::string::npos ||
                r.body.find("\x89PNG") == std::string::npos)
                return BVPeer::Answer::of(200, "<error code=\"1004\"/>");
            const int32_t id = ++script->nextId;
            const std::string file = script->uploadFile.empty() ? "zz_" + std::to_string(id) + ".png" : script->uploadFile;
            script->photos.insert(script->photos.begin(), {id, 0, file, ""});
            return BVPeer::Answer::of(200, "<ok" + attr("id", id) + attr("url", file) + "/>");
        }
        if (!queryValue(r.target, "DelUserpic").empty()) {
            script->deletions.push_back(r.target);
            const int32_t id = Common::BVCommon::stringToInt(queryValue(r.target, "images"));
            auto it = std::find_if(script->photos.begin(), script->photos.end(), [&](const auto& p) { return p.id == id; });
            if (it == script->photos.end())
                return BVPeer::Answer::of(404, "");
            script->photos.erase(it);
            return BVPeer::Answer::of(200, "<ok/>");
        }
        return BVPeer::Answer::of(400, "");
    });
}

std::shared_ptr<BVPresentsScript> servePresentsOn(BVPackPeer& service, std::vector<int32_t> senders)
{
    auto script = BVPresentsScript::sample(BVPackPeer::kUser, std::move(senders));
    script->key = BVPackPeer::key();
    servePresents(service, script);
    // The service hands out no image host of its own; the upload and deletion wait on its
    // authentication host for a locator that names that one.
    servePresentImages(service.authPeer(), script);
    return script;
}

} // namespace BV::Test
