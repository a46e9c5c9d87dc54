#pragma once
// BVMDominoConvention: the options of a domino table on top of the framework's: the score that
// ends a game and drawing from the stock, declared as rows. Only "domino_classical" lets the
// creator choose them; "domino_osel" and "domino_kozel" always play to 100 with drawing on and
// send neither. Two to four seats.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>

namespace BV::Game::Domino::Convention {

class BVMDominoConvention : public BVMOptionsConvention {
public:
    explicit BVMDominoConvention(std::string name);

    // The rows of the classical game, and of the games that play to 100 with drawing on.
    // Quick-play presets: "p3" three seats, "p4" four, any other key two.
    static const BVOptions& classicalOptions();
    static const BVOptions& fixedOptions();

    bool isClassical() const { return m_name == "domino_classical"; }

    int32_t m_maxScore = 1;
    int32_t m_dobor = 1;
};

} // namespace BV::Game::Domino::Convention
