// The scripted pack peer's answers for the request cache's paths, from a fixed population.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "tests/support/BVPackPeer.h"

#include <memory>

namespace BV::Test {

namespace {

using Population = std::shared_ptr<const std::map<int32_t, std::string>>;

Common::BVDataPtr parsed(const BVPackPeer::Command& c)
{
    return Common::BVData::bvDataFromString(c.text);
}

// The map's text is pasted in as ready-made attributes. Ids come out in the order asked, a
// repeated id is repeated, and an unknown one is left out, so a request for strangers alone gets
// an empty "users" element.
std::string userElements(const Population& users, const std::vector<int32_t>& ids, const std::string& inner = {})
{
    std::string out = "<users>";
    for (int32_t id : ids) {
        auto it = users->find(id);
        if (it == users->end())
            continue;
        out += "<user id=\"" + std::to_string(id) + "\" " + it->second;
        out += inner.empty() ? "/>" : ">" + inner + "</user>";
    }
    return out + "</users>";
}

} // namespace

// Reads the list from the command's first child, whatever that child is called: about="3,7" gives
// 3 and 7. A missing child, or a missing or empty attribute, gives no ids.
std::vector<int32_t> BVPackPeer::aboutOf(const Command& c)
{
    std::vector<int32_t> ids;
    auto e = parsed(c);
    auto child = e ? e->node(0) : nullptr;
    auto about = child ? child->attrStr("about") : std::nullopt;
    if (!about || about->empty())
        return ids;
    for (const auto& piece : Common::BVCommon::stringToArray(*about, ","))
        ids.push_back(Common::BVCommon::stringToInt(piece));
    return ids;
}

// The handlers share one constant copy of the population, so they can read it without a lock and
// it lives as long as they do.
void BVPackPeer::serveUsers(std::map<int32_t, std::string> users)
{
    auto population = std::make_shared<const std::map<int32_t, std::string>>(std::move(users));
    // Taken from a map, so the ids are in ascending order; the search and the tops below list
    // users in that order.
    std::vector<int32_t> all;
    for (const auto& [id, attrs] : *population)
        all.push_back(id);

    for (const char* path : {"/user/info/short", "/user/info/list", "/user/info/common", "/user/info/personal",
                             "/user/info/game/personal", "/user/photo/list", "/user/award/list",
                             "/user/award/stat", "/user/gift/list", "/user/gift/stat"})
        respond(path, [population](const Command& c) { return ok(c, userElements(population, aboutOf(c))); });
    // The figures are the same for each user asked about, so a test can compare them with fixed
    // numbers.
    respond("/user/info/stat", [population](const Command& c) {
        return ok(c, userElements(population, aboutOf(c),
                                  "<games><game id=\"98\" rate=\"1510.5\" exp=\"20\" profit=\"300\" win=\"7\" "
                                  "draw=\"1\" loss=\"2\"/></games>"));
    });
    respond("/user/info/game/stat", [population](const Command& c) {
        return ok(c, userElements(population, aboutOf(c), "<opponents/>"));
    });
    respond("/user/info/game", [population](const Command& c) {
        return ok(c, userElements(population, aboutOf(c), "<games/>"));
    });
    respond("/lobby/user_find", [population](const Command& c) {
        auto e = parsed(c);
        // A text that cannot be parsed falls back to id 0, which gets the empty "user" element
        // unless the population holds a user 0.
        const int32_t id = e ? e->attrInt("user.id") : 0;
        if (!population->count(id))
            return ok(c, "<user/>");
        return ok(c, "<user id=\"" + std::to_string(id) +
                         "\"><location handle=\"durak2_podkidnoy\" room=\"1\" table=\"0\"/></user>");
    });
    // The nick in the request is not looked at: the answer is the whole population.
    respond("/user/find", [population, all](const Command& c) { return ok(c, userElements(population, all)); });
    // Places count from 1 in id order, so the lowest id leads with 1990 and the next has 1980.
    auto rows = [population, all](const char* value) {
        std::string out = "<users>";
        int place = 0;
        for (int32_t id : all) {
            ++place;
            out += "<user id=\"" + std::to_string(id) + "\" top=\"" + std::to_string(place) + "\" move=\"0\" " +
                   value + "=\"" + std::to_string(2000 - 10 * place) + "\"/>";
        }
        return out + "</users>";
    };
    for (const char* path : {"/top/userrich", "/top/userrate", "/top/userrategame"})
        respond(path, [rows](const Command& c) { return ok(c, rows("rate")); });
    respond("/top/userwingame", [rows](const Command& c) { return ok(c, rows("total_win")); });
    respond("/gift/list", [](const Command& c) {
        return ok(c, "<gifts><gift id=\"3\"/><gift id=\"7\"/><gift id=\"12\"/></gifts>");
    });
    respond("/gift/info", [](const Command& c) {
        std::string out = "<gifts>";
        // Any id asked for gets an element, including ids that "/gift/list" does not name.
        for (int32_t id : aboutOf(c))
            out += "<gift id=\"" + std::to_string(id) + "\" unit=\"1\" unit_def=\"1\" unit_max=\"10\" unit_min=\"1\" "
                                                          "unit_price=\"100\"/>";
        return ok(c, out + "</gifts>");
    });
}

} // namespace BV::Test
