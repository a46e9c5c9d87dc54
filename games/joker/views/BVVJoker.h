#pragma once
// BVVJoker: the table view of Joker over the shared table view: the played cards on a round
// field (one spot per seat), the deck, the trump card and the discard pile of the ace search as
// card views over the model's collections; the tip that names how a joker on the table plays;
// the bid, trump and joker windows for the own seat; the user's taps and swipes on offered
// cards handed to the own seat, which decides what is sent. Windows still open at a deal's or
// the game's end close without an answer. Main thread only.

#include "game/views/BVVCardTable.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "games/joker/IBVVJoker.h"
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

namespace BV::Game::Joker {

class BVMJoker;

class BVVJoker : public BVVCardTable, public IBVVJoker, public Cards::IBVVPieceGame {
public:
    static constexpr const char* templateName = "BVVJoker";
    static constexpr const char* hideTipEvent = "event/joker/hide_tip";
    BVVJoker() : BVVCardTable("BVVJoker") {}

    // The table view template (the shared table with the Joker seats and windows), registered
    // once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVJoker
    void showBetMake(BVMJokerPlaceMy* place, int32_t min, int32_t max, int32_t forbidden) override;
    void showTrump(BVMJokerPlaceMy* place) override;
    void showJoker(BVMJokerPlaceMy* place) override;
    void showJokerAdd(BVMJokerPlaceMy* place) override;
    void closeQuestions(BVMJokerPlaceMy*) override { closeSeatWindows(); }
    void showJokerTip(int32_t tip) override;
    void hideJokerTip() override;
    void onHideTip(const BV::Common::BVEventPtr& event);

    // ---- Touches of the own hand: the own seat plays the card tapped, swiped or dragged to the
    // table (only offered cards take touches); no place is marked.
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject* target) override;
    bool onClick(Views::BVVObject* piece) override;
    using BVVGame::onClick;
    using BVVGame::onSwipe;

    // ---- Hooks
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onOptionChange() override;
    void onEnterAsWaiter() override { buildTable(); }
    void onEnterAsPlayer() override { buildTable(); }
    void onEnterAsWatcher() override { buildTable(); }
    void onPlaceOrder(const BVPlaceOrder* order) override;

    std::shared_ptr<BVMJoker> joker() const { return m_joker.lock(); }

    // ---- Template fields
    Platform::BVTemplatePtr m_modalJokerBetTemplate, m_modalJokerTrumpTemplate, m_modalJokerJokerTemplate,
        m_modalJokerAddTemplate;

    std::weak_ptr<BVMJoker> m_joker;
    std::shared_ptr<Platform::BVLabel> m_tip;
    int32_t m_tipRestore = 0;
    std::shared_ptr<Cards::Card::BVVCardFieldRound> m_field;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trump;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;

private:
    void buildTable();
    void buildField();
    void dropTable();
    std::vector<std::string> seatWindows() const override;
    bool playTouched(Views::BVVObject* piece);
};

} // namespace BV::Game::Joker
