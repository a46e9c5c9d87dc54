#pragma once
// BVVDevatkaField: the Devatka field view over the card toolkit's field: four suit rows of
// slots, the columns spread across the field area with the cards overlapping toward the middle
// column, and every card shaded but the open ends of its row and the middle card. The layout
// and the shading are the pure rules of BVDevatkaRules. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/devatka/BVMDevatka.h"

#include "game/cards/hands/BVVCardField.h"

#include <memory>
#include <string>

namespace BV::Game::Devatka {

class BVVDevatkaField : public Cards::Card::BVVCardField, public IBVVDevatkaField {
public:
    BVVDevatkaField() : BVVCardField("BVVDevatkaField") {}

    // The field of `field` in the game view's rectangle named `templateName`.
    static std::shared_ptr<BVVDevatkaField> fieldD(const std::shared_ptr<Cards::Card::BVMCardField>& field,
                                                   const Platform::BVNodePtr& parent, const std::string& templateName);

    List placeCards(const List& list) override;
    void arrange(const List& list) override;
    void highlightOnly(const BVCardPtr& card) override;
};

} // namespace BV::Game::Devatka
