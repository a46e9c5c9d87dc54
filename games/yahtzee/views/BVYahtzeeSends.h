#pragma once
// The data of the two events the table's children send for the user's moves: the dice to roll
// ("/event/Yahtzee/turn/send/throw") and the category to write ("/event/Yahtzee/turn/send/category").

#include "core/BVObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Yahtzee {

struct BVYahtzeeThrowSend : ::BV::Common::BVObject {
    explicit BVYahtzeeThrowSend(std::vector<int32_t> indexes)
        : BVObject("BVYahtzeeThrowSend"), m_indexes(std::move(indexes))
    {
    }
    std::vector<int32_t> m_indexes;
};

struct BVYahtzeeCategorySend : ::BV::Common::BVObject {
    explicit BVYahtzeeCategorySend(std::string category)
        : BVObject("BVYahtzeeCategorySend"), m_category(std::move(category))
    {
    }
    std::string m_category;
};

} // namespace BV::Game::Yahtzee
