#pragma once
// The outside calculator of my hand's chance to win (developer-tools builds send to it): its
// address, checked, from the setting BV_POKER_CALCULATOR (nothing is shipped: without the
// setting nothing is sent), the request body and the reader of its reply. The reply is a flat
// JSON object of at most kMaxReply bytes with a number "prob"; "players" and "time" are read
// by the display.

#include "core/BVObject.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Poker {

class BVPokerProbAnswer : public Common::BVObject {
public:
    explicit BVPokerProbAnswer(nlohmann::json json) : BVObject("BVPokerProbAnswer"), m_json(std::move(json)) {}
    const nlohmann::json& json() const { return m_json; }
    // A member's text form ("" when absent): numbers as written, strings as they are.
    std::string text(const char* key) const;
    // A member as a number; nothing when absent or not a number.
    std::optional<double> number(const char* key) const;

private:
    nlohmann::json m_json;
};

class BVPokerCalculator {
public:
    static constexpr const char* kSetting = "BV_POKER_CALCULATOR";
    static constexpr const char* kPath = "/data";
    static constexpr size_t kMaxReply = 4096;
    static constexpr size_t kMaxLoggedReply = 512;

    // The request address for the setting's text: https (plain http only to a loopback host),
    // host and port only. Nothing, and why, for anything else.
    static std::optional<std::string> address(const std::string& setting, std::string* why);
    // The setting's address (the environment's BV_POKER_CALCULATOR); nothing when unset or refused.
    static std::optional<std::string> configured(std::string* why);
    static std::string body(const std::string& board, const std::string& hand, int32_t players);
    static std::shared_ptr<BVPokerProbAnswer> reply(const std::string& text, std::string* why);
};

} // namespace BV::Game::Poker
