/*
 * Turns what the bonus endpoints send into values the games can use, and keeps requests on the
 * session's hosts. reward() reads a won game's JSON, with integer() for ids and points and
 * domainBase() for the start of the api addresses. Those addresses later come back to send(),
 * which checks them against the session's hosts again before posting. No state is held here: a
 * call works from its arguments alone.
 */
#include "news/games/BVBonusRules.h"

#include "common/http/BVHttpString.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "session/BVServiceHosts.h"
#include "session/BVSession.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace BV::Modules::Bonus {

namespace {

std::optional<std::string> text(const nlohmann::json& o, const char* name)
{
    auto it = o.find(name);
    if (it == o.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

} // namespace

bool BVBonusRules::isBonusScreen(const std::string& name) { return name == screenLetters || name == screenWheel; }

bool BVBonusRules::isServiceUrl(const BVSession& session, const std::string& url)
{
    return Modules::isServiceUrl(url, serviceHosts(session));
}

std::optional<std::string> BVBonusRules::domainBase(const BVSession& s, const std::string& domain)
{
    // A host word is tried first; a domain that is no such word must pass isServiceUrl() and is
    // then used unchanged.
    if (auto base = serviceHostBase(domain, serviceHosts(s)))
        return base;
    if (isServiceUrl(s, domain))
        return domain;
    return std::nullopt;
}

bool BVBonusRules::send(const std::shared_ptr<BVSession>& session, const std::string& url, const std::string& body,
                        std::function<void(const std::string& reply)> done)
{
    if (!session || !isServiceUrl(*session, url))
        return false;
    auto cb = Common::BVCallback::bvCallback(Common::BVAction::fn([done](const Common::BVEventPtr& e) {
        // The pooled request is reused after this call: its text is read now.
        auto http = e ? std::dynamic_pointer_cast<Common::Http::BVHttpString>(e->m_data) : nullptr;
        // A missing event, a failed request and data of another type all reach done as "", so the
        // receiver can't tell them from an empty reply.
        done(e && e->isOk() && http ? http->responseString() : std::string());
    }), nullptr);
    return session->httpSend(url, std::optional<std::string>(body), cb, true);
}

std::optional<int32_t> BVBonusRules::integer(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        // Read as 64 bits first, so that 3000000000 is seen to be out of range and refused instead
        // of being cut to 32 bits.
        auto v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (value.is_string()) {
        const auto& t = value.get_ref<const std::string&>();
        int32_t v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text must be used up: "42" gives 42 and "-7" gives -7, while "42a", " 42" and
        // "" give none.
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty())
            return v;
    }
    return std::nullopt;
}

std::shared_ptr<Models::BVMBuy> BVBonusRules::reward(const BVSession& session, const nlohmann::json& o)
{
    if (!o.is_object())
        return nullptr;
    auto buy = std::make_shared<Models::BVMBuy>();
    // activity_id decides the kind of reward: when it is present, points are not looked at, and an
    // id that can't be read gives no reward at all.
    if (auto id = o.find("activity_id"); id != o.end()) {
        auto value = integer(*id);
        if (!value)
            return nullptr;
        buy->setId(*value);
        buy->m_bonusId = *value;
        buy->m_actionType = text(o, "action_type").value_or("");
        buy->m_url = text(o, "url").value_or("");
        auto api = o.find("api");
        if (api != o.end() && api->is_object()) {
            auto domain = api->find("domain");
            auto base = domain != api->end() && domain->is_string() ? domainBase(session, domain->get<std::string>())
                                                                    : std::nullopt;
            // Without a usable base m_api stays empty, but the activity is still returned.
            if (base) {
                for (auto it = api->begin(); it != api->end(); ++it) {
                    if (it.key().find("path") == std::string::npos)
                        continue;
                    // A value that is not a string goes in as its JSON text, so the number 5
                    // becomes "5".
                    const std::string value = it->is_string() ? it->get<std::string>() : it->dump();
                    buy->m_api[it.key()] = *base + value;
                }
            }
        }
        return buy;
    }
    if (auto points = o.find("points"); points != o.end()) {
        auto value = integer(*points);
        if (!value)
            return nullptr;
        buy->m_actionType = text(o, "action_type").value_or("");
        buy->m_amount = *value;
        return buy;
    }
    return nullptr;
}

} // namespace BV::Modules::Bonus
