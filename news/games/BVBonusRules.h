#pragma once
// What the two bonus games share: their screen names, the hosts their script endpoints may
// be on, the reward a won game hands out, and the JSON values the endpoints send either as
// numbers or as decimal texts.

#include "model/users/BVMBuy.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Modules {
class BVSession;
}

namespace BV::Modules::Bonus {

class BVBonusRules {
public:
    static constexpr const char* screenLetters = "BVSLetters";
    static constexpr const char* screenWheel = "BVSWheel";
    // A registered bonus-game screen: only these open from a reward.
    static bool isBonusScreen(const std::string& name);
    // The base of an api domain: a host word ("cgi", "img", "ps", "Auth", "Nodejs", "Single")
    // gives "https://" and that host of the session; any other value only when it is an https
    // address on one of the session's hosts (the session key goes to no other address).
    static std::optional<std::string> domainBase(const BVSession& session, const std::string& domain);
    // An https address on one of the session's hosts.
    static bool isServiceUrl(const BVSession& session, const std::string& url);
    // A JSON number or a decimal text; none otherwise.
    static std::optional<int32_t> integer(const nlohmann::json& value);
    // POSTs a JSON body to an endpoint on the session's hosts; `done` gets the reply body
    // ("" when the request failed). False, nothing sent, for any other address.
    static bool send(const std::shared_ptr<BVSession>& session, const std::string& url, const std::string& body,
                     std::function<void(const std::string& reply)> done);
    // The reward of a won game: an activity (with its screen and api addresses) or points;
    // none when the object names neither.
    static std::shared_ptr<Models::BVMBuy> reward(const BVSession& session, const nlohmann::json& object);
};

} // namespace BV::Modules::Bonus
