/*
 * Holds a player's rating figures, turns them into bet thresholds and prints them as short
 * statistics lines. The constructor derives the thresholds from `limit` once; parse() later
 * overwrites the rating figures but leaves the thresholds alone. Bet and skill ids count from 1
 * while the storage counts from 0, so both lookups check the range and shift by one.
 */
#include "game/match3/engine/BVMMatch3Rating.h"

#include "core/BVCommon.h"

#include <charconv>
#include <cmath>

namespace BV::Game::Match3 {

using Common::BVCommon;

namespace {
// The shortest text that reads back as the same number ("1500", "0.5").
std::string numberText(double v)
{
    // The shortest form of a double takes at most 24 characters, so 32 are enough. std::to_chars
    // writes no terminating zero, hence the string is built from the end pointer. It picks the
    // shorter of fixed and exponent notation: 1500 stays "1500" but 100000 becomes "1e+05".
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
} // namespace

BVMMatch3Rating::BVMMatch3Rating()
{
    // Shares of `limit`: with 100000 bet 2 opens at 20000, bet 5 at 50000 and bet 9 at 70000. A
    // later change of `limit` does not move thresholds already computed here.
    static constexpr float shares[9] = {0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f};
    const float scale = static_cast<float>(limit);
    for (size_t i = 0; i < m_ratingBet.size(); ++i)
        m_ratingBet[i] = shares[i] * scale;
    m_skills = {static_cast<double>(0.3f) * limit, 0, 0, 0, 0};
}

void BVMMatch3Rating::parse(const Common::BVData& ratingData)
{
    m_games = ratingData.attrInt("games");
    m_rating = ratingData.attrDouble("rating");
    m_ratingMax = ratingData.attrDouble("rating_max");
    m_ratingMaxPrev = ratingData.attrDouble("rating_max_prev");
    m_proc10 = ratingData.attrDouble("proc_10");
    m_proc100 = ratingData.attrDouble("proc_100");
    if (auto skills = ratingData.attrStr("skills")) {
        // The new list replaces the old one whole, so skillCount() may change with each parse.
        m_skills.clear();
        for (const std::string& part : BVCommon::stringToArray(*skills, ","))
            m_skills.push_back(BVCommon::stringToDouble(part));
    }
}

double BVMMatch3Rating::skill(int32_t id) const
{
    if (id < 1 || id > static_cast<int32_t>(m_skills.size()))
        return 0;
    return m_skills[static_cast<size_t>(id - 1)];
}

int32_t BVMMatch3Rating::ratingBet(int32_t id) const
{
    // 0 is also the true threshold of bet 1, so the result alone cannot tell a wrong id from an
    // open bet; betOpen() checks the range itself for that reason.
    if (id < 1 || id > static_cast<int32_t>(m_ratingBet.size()))
        return 0;
    return static_cast<int32_t>(std::nearbyint(m_ratingBet[static_cast<size_t>(id - 1)]));
}

std::string BVMMatch3Rating::statRating() const
{
    return "rating:" + numberText(m_rating) + " r_max:" + numberText(m_ratingMax) +
           " r_max_prev:" + numberText(m_ratingMaxPrev);
}

std::string BVMMatch3Rating::statSkilling() const
{
    return "game:" + std::to_string(m_games) + " proc_10:" + numberText(m_proc10) +
           " proc_100:" + numberText(m_proc100);
}

} // namespace BV::Game::Match3
