/*
 * Prepares and reads the messages of the chance calculator but sends nothing itself: configured
 * and address yield where to send, body what to send, and reply turns the returned text into an
 * answer object or a reason for refusing it.
 */
#include "games/poker/BVPokerCalculator.h"

#include "platform/net/BVUrl.h"

#include <cstdlib>

namespace BV::Game::Poker {

std::string BVPokerProbAnswer::text(const char* key) const
{
    auto it = m_json.find(key);
    if (it == m_json.end() || it->is_null())
        return {};
    // A string is taken out directly because dump would wrap it in quotes; a number 0.5 dumps as
    // 0.5.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Does not convert: a member holding the string "0.5" gives nothing.
std::optional<double> BVPokerProbAnswer::number(const char* key) const
{
    auto it = m_json.find(key);
    if (it == m_json.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

std::optional<std::string> BVPokerCalculator::address(const std::string& setting, std::string* why)
{
    std::string error;
    auto url = Platform::BVUrl::checked(setting, &error);
    // The reason is optional, so a null why is accepted on each refusal.
    auto refuse = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    if (!url)
        return refuse(error);
    if (url->isWebSocket())
        return refuse("not an http address");
    if (!url->userInfo.empty())
        return refuse("user info is not taken");
    // The result is built without the target, so a path in the setting would otherwise be dropped
    // silently.
    if (url->target != "/")
        return refuse("the address takes no path or query");
    return url->scheme + "://" + url->hostPort() + kPath;
}

std::optional<std::string> BVPokerCalculator::configured(std::string* why)
{
    const char* setting = std::getenv(kSetting);
    // A variable set to empty text counts as unset.
    if (!setting || !*setting) {
        if (why)
            *why = std::string(kSetting) + " is not set";
        return std::nullopt;
    }
    return address(setting, why);
}

std::string BVPokerCalculator::body(const std::string& board, const std::string& hand, int32_t players)
{
    // Members in this order: the calculator reads them so.
    nlohmann::ordered_json json;
    json["board"] = board;
    json["hand"] = hand;
    json["players"] = players;
    return json.dump();
}

std::shared_ptr<BVPokerProbAnswer> BVPokerCalculator::reply(const std::string& text, std::string* why)
{
    auto refuse = [why](const char* reason) {
        if (why)
            *why = reason;
        return nullptr;
    };
    if (text.empty())
        return refuse("empty reply");
    // Checked before parsing to bound the work: 4096 bytes pass, 4097 do not.
    if (text.size() > kMaxReply)
        return refuse("reply too long");
    // The false argument turns parse exceptions off; a syntax error comes back as a discarded
    // value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return refuse("reply is not JSON");
    if (!json.is_object())
        return refuse("reply is not an object");
    // Structured means an array or an object, so text() only ever meets plain values.
    for (const auto& [key, value] : json.items())
        if (value.is_structured())
            return refuse("reply is not a flat object");
    auto prob = json.find("prob");
    if (prob == json.end())
        return refuse("reply has no prob");
    if (!prob->is_number())
        return refuse("prob is not a number");
    return std::make_shared<BVPokerProbAnswer>(std::move(json));
}

} // namespace BV::Game::Poker
