/*
 * Turns each active or shadow change made on the cards into one line of text in calls, in call
 * order, so a test can compare the whole sequence as strings. The delay, clean and restore calls
 * leave no line.
 */
#pragma once
// A hand view that records the card properties a seat sets: "active 1 1 5,6" (value, modify,
// the batch or "all").

#include "game/framework/BVAGame.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVCardViews.h"
#include "game/cards/IBVVCardProperties.h"

#include <string>
#include <vector>

namespace BV::Test {

class BVRecordingHand : public Game::Cards::Card::IBVVCardCollection,
                        public Game::Cards::Card::IBVVCardProperties {
public:
    std::vector<std::string> calls;
    static std::string batch(const Set& s) { return s ? s->toString() : "all"; }
    // The float is not recorded, so two calls that differ only in it give the same line.
    void cardsPropertyActive(const Set& cards, bool active, bool modify, float) override
    {
        calls.push_back(std::string("active ") + (active ? "1 " : "0 ") + (modify ? "1 " : "0 ") + batch(cards));
    }
    void cardsPropertyShadowed(const Set& cards, bool shadowed, bool modify) override
    {
        // A null set with shadowed true and modify false gives "shadow 1 0 all".
        calls.push_back(std::string("shadow ") + (shadowed ? "1 " : "0 ") + (modify ? "1 " : "0 ") + batch(cards));
    }
    void setDelay(float) override {}
    void clean() override {}
    void cleanImmediate() override {}
    void restore() override {}
};

} // namespace BV::Test
