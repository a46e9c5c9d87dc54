#pragma once
// BVVPref: the table view of Preference over the shared table view: the trick on a round field,
// the line field where the talon opens and the discard is laid, the widow field of the all-pass
// deal, the stock and the discard pile as card views over the model's collections; the switch
// that sends the discard by itself; the score-sheet button; and the decision windows for the
// own seat. Taps and swipes on cards go to the own seat (or, in trick play, to the passer's open
// hand), which checks and sends the move. Windows still open at a deal's or the game's end close
// without an answer. Main thread only.

#include "game/views/BVVCardTable.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "games/preference/IBVVPref.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include "platform/scene/BVControls.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards::Card {
class BVVCardDeck;
class BVVCardField;
class BVVCardFieldRound;
class BVVCardTrash;
class BVMCard;
}

namespace BV::Game::Pref {

class BVMPref;
namespace Modal {
class BVVPrefPulya;
}

class BVVPref : public BVVCardTable, public IBVVPref, public Cards::IBVVPieceGame {
public:
    static constexpr const char* templateName = "BVVPref";
    BVVPref() : BVVCardTable("BVVPref") {}

    // The table view template (the shared table with the Preference seats and windows),
    // registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVPref
    void showBidWindowForPlaceFromMinBidWithMisere(IBVMPrefPlace* place, int32_t minBid, int32_t misere) override;
    void showOrderWindowForPlaceFromMinOrder(IBVMPrefPlace* place, int32_t minOrder) override;
    void showMisereSelectWindowForPlaceWithVariants(IBVMPrefPlace* place,
                                                    const std::vector<std::string>& variants) override;
    void showWhistOrPassWindowForPlaceWithVariants(IBVMPrefPlace* place,
                                                   const std::vector<std::string>& variants) override;
    void showOpenOrCloseWindowForPlaceWithVariants(IBVMPrefPlace* place,
                                                   const std::vector<std::string>& variants) override;
    void showSelfGameWindowForPlaceFromPlaceWithVariant(IBVMPrefPlace* place, IBVMPrefPlace* offerPlace,
                                                        int32_t variant) override;
    void showWaitForAnswerForSelfGameWindowForPlaceWithVariant(IBVMPrefPlace* place, int32_t variant) override;
    void closeWaitForAnswerForSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace* place,
                                                                         IBVMPrefPlace* reluctancePlace) override;
    void closeSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace* place,
                                                         IBVMPrefPlace* reluctancePlace) override;

    // ---- The score sheet
    void pulyaButtonCreate();
    void pulyaCreate();
    std::shared_ptr<Modal::BVVPrefPulya> m_pulya;
    Platform::BVNodePtr m_pulyaButton;
    bool m_autoBound = false;

    // ---- The automatic discard
    void onAuto();
    void onFrame();

    // ---- Modals
    void onButtonRedTouch(BVVGamePlace* seat) override;

    // ---- Touches on cards
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onClick(Views::BVVObject* piece) override;
    using BVVGame::onClick;
    using BVVGame::onSwipe;
    // The same for a card model (no view needed).
    void onCardClick(const std::shared_ptr<Cards::Card::BVMCard>& card);
    void onCardSwipe(const std::shared_ptr<Cards::Card::BVMCard>& card, int32_t direction);

    // ---- Hooks
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onOptionChange() override;
    void onEnterAsWaiter() override { buildTable(); }
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;
    void onLeaveAsPlayer() override { showAuto(false); }
    void onLeaveAsWatcher() override { showAuto(false); }
    void onPlaceOrder(const BVPlaceOrder* order) override;
    void onGameBegin(bool begin) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    void sceneUpdate() override { onFrame(); }

    std::shared_ptr<BVMPref> pref() const { return m_pref.lock(); }
    std::shared_ptr<BVVGamePlace> seatView(int32_t id) const;

    // ---- Template fields
    Platform::BVTemplatePtr m_modalPrefBidTemplate, m_modalPrefOrderTemplate, m_modalPrefMisereSelectTemplate,
        m_modalPrefWhistOrPass1Template, m_modalPrefWhistOrPass2Template, m_modalPrefWhistOrPass3Template,
        m_modalPrefOpenOrCloseTemplate, m_modalPrefSelfGameRequestTemplate, m_modalPrefSelfGameTemplate,
        m_modalPrefWaitSelfGameTemplate, m_modalPrefPulyaTemplate, m_modalPrefReturnSnosTemplate,
        m_buttonPulyaTemplate;
    std::shared_ptr<Platform::BVToggle> m_auto;
    Platform::BVNodePtr m_autoGO;
    std::shared_ptr<Platform::BVLabel> m_autoYes, m_autoNo, m_autoA;

    std::weak_ptr<BVMPref> m_pref;
    std::shared_ptr<Cards::Card::BVVCardFieldRound> m_roundField;
    std::shared_ptr<Cards::Card::BVVCardField> m_lineField;
    std::shared_ptr<Cards::Card::BVVCardField> m_prikup;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;

private:
    void buildTable();
    void buildRoundField();
    void dropTable();
    void showAuto(bool on);
    void discardStep(const std::shared_ptr<Cards::Card::BVMCard>& card);
    void playFromPassSeat(const std::shared_ptr<Cards::Card::BVMCard>& card);
    // A window of `tmpl` with the own seat as its data, shown for the seat's time (at most 60 s).
    std::shared_ptr<BVVGameModal> openWindow(const Platform::BVTemplatePtr& tmpl, IBVMPrefPlace* place);
    static void showWindow(const std::shared_ptr<BVVGameModal>& window, IBVMPrefPlace* place);
    std::vector<std::string> seatWindows() const override;
};

} // namespace BV::Game::Pref
