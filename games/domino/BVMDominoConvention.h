#pragma once
// BVMDominoConvention: the options of a domino table on top of the framework's: the score that
// ends a game and drawing from the stock. Only "domino_classical" lets the creator choose them;
// "domino_osel" and "domino_kozel" always play to 100 with drawing on. Two to four seats.

#include "game/framework/BVMGameConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Domino::Convention {

class BVMDominoConvention : public BVMGameConvention {
public:
    explicit BVMDominoConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;
    void useDefault(const std::string& key) override;
    BVDataPtr saveConditions() override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;

    bool isClassical() const { return m_name == "domino_classical"; }

    int32_t m_maxScore = 1;
    int32_t m_dobor = 1;
};

} // namespace BV::Game::Domino::Convention
