#pragma once
// BVVDebertz: the table view of Debertz over the shared table view: the table field, the fres
// field, the deck, the open trump card, the trump suit and the discard pile as card views over
// the model's collections; a swipe or click on a card of my hand plays it; the bid and exchange
// dialogs open for min(total time, 60) seconds and close unanswered when the round or the game
// ends. BVVDebertzBella is the badge a seat view shows for a declared combination. Main thread.

#include "game/views/BVVCardTable.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "games/debertz/IBVVDebertz.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards::Card {
class BVVCardDeck;
class BVVCardField;
class BVVCardTrash;
class BVVCardTrump;
}

namespace BV::Game::Debertz {

class BVMDebertz;

// A combination badge: bella (king and queen), a three-card or a four-card sequence with the
// rank and suit of its card.
class BVVDebertzBella : public Views::BVVObject {
public:
    BVVDebertzBella() : BVVObject("BVVDebertzBella") {}

    void makeBella();
    void makeTerz();
    void makeBerz();
    void makeTerz(const std::string& card);
    void makeBerz(const std::string& card);
    // The suit icon and the rank of card id `value`.
    void set(int32_t value);
    void splash();

    Platform::BVNodePtr m_sign2, m_sign3, m_sign4;
    std::shared_ptr<Platform::BVLabel> m_left, m_right;
    Platform::BVNodePtr m_suitSpade, m_suitClub, m_suitHeart, m_suitDiamond;
    // Times the badge's animation has played.
    int32_t m_splashes = 0;

private:
    void signs(int32_t shown);
    void suits(int32_t shown);
};

class BVVDebertz : public BVVCardTable, public IBVVDebertz, public Cards::IBVVPieceGame {
public:
    static constexpr const char* templateName = "BVVDebertz";
    BVVDebertz() : BVVCardTable("BVVDebertz") {}

    // The table view template (the shared table with the Debertz seats and dialogs), registered
    // once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVDebertz
    void showBetMake(Place::BVMDebertzPlaceMy* place, int32_t s1, int32_t s2, int32_t s3) override;
    void showBetPass(Place::BVMDebertzPlaceMy* place, int32_t s1, int32_t s2, int32_t s3) override;
    void showReplace(Place::BVMDebertzPlaceMy* place) override;
    void closeQuestions(Place::BVMDebertzPlaceMy*) override { closeSeatWindows(); }

    // ---- Touches: any swipe or a click on a card of my hand plays it
    bool onCardTouch(const Cards::Card::BVMCardPtr& card);
    bool onSwipe(BVVActiveObject* object, int32_t direction) override;
    bool onClick(BVVActiveObject* object) override;
    // The hand's reports (its swipes and clicks on my cards come here).
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onClick(Views::BVVObject* piece) override;

    // ---- Hooks
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onOptionChange() override;
    void onPlaceOrder(const BVPlaceOrder* order) override;
    void onEnterAsWaiter() override { buildTable(); }
    void onEnterAsPlayer() override { buildTable(); }
    void onEnterAsWatcher() override { buildTable(); }

    std::shared_ptr<BVMDebertz> debertz() const { return m_debertz.lock(); }

    // ---- Template fields
    Platform::BVTemplatePtr betTemplate, betPassTemplate, replaceTemplate;

    std::weak_ptr<BVMDebertz> m_debertz;
    std::shared_ptr<Cards::Card::BVVCardField> m_field, m_fres;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trumpCard, m_trumpSuit;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;

private:
    void buildTable();
    void buildField();
    void dropTable();
    std::vector<std::string> seatWindows() const override;
};

} // namespace BV::Game::Debertz
