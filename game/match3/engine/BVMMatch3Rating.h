#pragma once
// BVMMatch3Rating: the player's match-3 rating as the script server reports it in its "rating"
// nodes, with the thresholds that open the bets.

#include "core/BVData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVMMatch3Rating {
public:
    BVMMatch3Rating();

    // Every field from the node (0 when its attribute is absent); the skills only when given.
    void parse(const Common::BVData& ratingData);

    int32_t games() const { return m_games; }
    double rating() const { return m_rating; }
    void ratingSet(double rating) { m_rating = rating; }
    double ratingMax() const { return m_ratingMax; }
    double ratingMaxPrev() const { return m_ratingMaxPrev; }
    double proc10() const { return m_proc10; }
    double proc100() const { return m_proc100; }
    // 1-based; an id without a skill reads as 0.
    double skill(int32_t id) const;
    int32_t skillCount() const { return static_cast<int32_t>(m_skills.size()); }
    // The threshold of bet `id` (1..9) to the nearest integer, halves to even; 0 for another id.
    int32_t ratingBet(int32_t id) const;
    // Whether bet `id` is open for this best rating.
    bool betOpen(int32_t id) const { return m_ratingMax >= ratingBet(id) && id >= 1 && id <= 9; }

    std::string statRating() const;
    std::string statSkilling() const;

    int32_t limit = 100000;
    bool operator==(const BVMMatch3Rating&) const = default;

private:
    std::array<float, 9> m_ratingBet{};
    std::vector<double> m_skills;
    double m_rating = 0;
    double m_ratingMax = 0;
    double m_ratingMaxPrev = 0;
    int32_t m_games = 0;
    double m_proc10 = 1;
    double m_proc100 = 1;
};

} // namespace BV::Game::Match3
