#pragma once
// BVVTysacha: the table view of Thousand over the shared table view: the field (one spot per
// seat), the stock, the table's trump indicator and the discard pile as card views over the
// model's collections, the golden
// round's panel, the user's taps and swipes on cards turned into actions of the own seat, and
// the bid, bet-change, pass and redeal dialogs (closed without an answer when the round or
// the game ends). The seat model checks every action against the stage; the view only chooses
// it. Main thread only.

#include "game/views/BVVCardTable.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "games/thousand/IBVVTysacha.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards::Card {
class BVVCardDeck;
class BVVCardFieldRound;
class BVVCardTrash;
class BVVCardTrump;
}

namespace BV::Game::Tysacha {

class BVMTysacha;

class BVVTysacha : public BVVCardTable, public IBVVTysacha, public Cards::IBVVPieceGame {
public:
    static constexpr const char* templateName = "BVVTysacha";
    BVVTysacha() : BVVCardTable("BVVTysacha") {}

    // The table view template (the shared table with the Thousand places and dialogs),
    // registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVTysacha
    void showBetMake(Place::BVMTysachaPlaceMy* place, int32_t betMin, int32_t betMax, int32_t betStep) override;
    void showBetChange(Place::BVMTysachaPlaceMy* place, int32_t betMin, int32_t betMax, int32_t betStep) override;
    void showPass(Place::BVMTysachaPlaceMy* place) override;
    void showRedeal(Place::BVMTysachaPlaceMy* place) override;
    void closeQuestions(Place::BVMTysachaPlaceMy*) override { closeSeatWindows(); }

    // ---- Card actions on a card model (the touch hooks come here with the card's model)
    bool onCardClick(const Cards::Card::BVMCardPtr& card);
    bool onCardSwipe(const Cards::Card::BVMCardPtr& card, int32_t direction);
    bool onSwipe(BVVActiveObject* object, int32_t direction) override;
    bool onClick(BVVActiveObject* object) override;
    // ---- IBVVPieceGame: the touches of the hand's and the field's cards
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject* target) override;
    bool onClick(Views::BVVObject* piece) override;

    // ---- Hooks
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onOptionChange() override;
    void onEnterAsCreator() override;
    void onEnterAsWaiter() override { buildTable(); }
    void onEnterAsPlayer() override { buildTable(); }
    void onEnterAsWatcher() override { buildTable(); }
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    void onRoundBegin(bool begin) override;
    void onPlaceOrder(const BVPlaceOrder* order) override;

    std::shared_ptr<BVMTysacha> tysacha() const { return m_tysacha.lock(); }

    // ---- Template fields
    Platform::BVTemplatePtr betMakeTemplate, betChangeTemplate, passTemplate, redealTemplate;

    std::weak_ptr<BVMTysacha> m_tysacha;
    std::shared_ptr<Cards::Card::BVVCardFieldRound> m_field;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trump;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;
    Platform::BVNodePtr m_zolotoyPanel;

private:
    void buildTable();
    void buildField();
    void dropTable();
    void showGolden(bool on);
    std::vector<std::string> seatWindows() const override;
};

} // namespace BV::Game::Tysacha
