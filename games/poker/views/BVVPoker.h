#pragma once
// BVVPoker: the view of one poker table: the deck, the discard pile, the table cards, the pot
// with its chip stack and label, the dealer button, the own seat's button bar and toggles, the
// raise slider and the seat views around the table. The table model and the controller's
// queued steps change it through IBVVPoker; its animation queue runs with the scene's frames.
// The view that was entered last is the client's current one (a slot of its runtime); the
// seat views reach the table's controls through it. Main thread only.

#include "games/poker/IBVVPoker.h"
#include "games/poker/IBVVPokerRoll.h"

#include "game/views/BVVGame.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Cards::Card {
class BVVCardDeck;
class BVVCardTrash;
}

namespace BV::Game::Poker {

class BVMPoker;
class BVVPokerCardField;
class BVVPokerChipStack;
class BVVPokerChipStorage;
class BVVPokerRoll;
class IBVVPokerPlace;

class BVVPoker : public BVVGame, public IBVVPoker {
public:
    static constexpr const char* templateName = "BVVPoker";
    static constexpr const char* eventWaitTimer = "poker_wait_timer";
    static constexpr const char* eventPlaceChips = "event_place_chips";
    // A button's width in the bar under my seat.
    static constexpr float barButtonWidth = 96.0f;

    BVVPoker() : BVVGame("BVVPoker") {}

    // The table view template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();
    // The calling client's current table view; none before one was entered.
    static BVVPoker* current();

    // ---- IBVVPoker
    void cleanChips() override {}
    void cleanChipsAnimated() override {}
    void cleanTableLabels() override {}
    void cleanTableHighlights() override {}
    void buttonMove() override;
    void getCardsFromDeckToPlaces() override;
    void getCardsFromDeckToField() override;
    void openCardsOnPlaces() override;
    void cardsPropertyShadowedOnFinish() override;
    void tipsHide() override;
    void moveChipsToField() override;
    void placeChipsOnFieldWithDelay(int64_t chips, float delay) override;
    void placeChipsOnField() override;
    void drawWinPlace(Place::IBVMPokerPlace* place) override;
    void drawWinEnd(const std::vector<Place::IBVMPokerPlace*>& winners) override;
    bool toggleAutoRebuy() const override;
    bool toggleMaxLimit() const override;
    void showModalRebuy() override { showRebuy(); }
    void potSet(bool showZero) override;
    std::shared_ptr<BVVAnimHandler> animHandler() const override { return m_animHandler; }

    // ---- Own operations
    void setCardsProperties() override;
    void drawPlacesBeforeWin() override;
    void showRebuy();
    void themeSet();
    void onTheme(const Common::BVEventPtr& e);
    void onPlaceChipsOnField(const Common::BVEventPtr& e);
    void onButtonMoveEnd(const Platform::BVNodePtr& button);
    void onButtonWatcherToPlayer();
    void onTimer(const Common::BVEventPtr& e);
    void buttonsHide();

    // ---- Hooks
    void onAwake() override;
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;
    void onLeaveAsWaiter() override { onDestroy(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onDestroy() override;
    void onClear() override;
    bool onSwipe(BVVActiveObject* object, int32_t direction) override;
    void sceneTween(int64_t now, int64_t delta) override;

    // ---- The table's controls (index 1 to 5; null otherwise)
    std::shared_ptr<Platform::BVButton> button(int32_t index) const;
    std::shared_ptr<Platform::BVLabel> buttonText(int32_t index) const;
    std::shared_ptr<Platform::BVToggle> toggle(int32_t index) const;
    std::shared_ptr<Platform::BVLabel> toggleText(int32_t index) const;
    // The row's spacing as chosen (15, 50 or 180); where the row's place is narrower the
    // toggles and their spacing shrink to fit it.
    void togglesSpacingSet(float spacing);
    float togglesSpacing() const { return m_toggleSpacing; }
    // The width the toggle row has (my badge's, once my seat stands it there).
    float m_togglesWidth = 0.0f;
    IBVVPokerRoll* roll() const;
    std::vector<IBVVPokerPlace*> seatViews() const;
    std::shared_ptr<BVMPoker> poker() const { return m_poker.lock(); }

    // ---- Template fields
    Platform::BVTemplatePtr m_modalPokerRebuyTemplate;
    std::array<std::shared_ptr<Platform::BVButton>, 5> m_buttons{};
    std::shared_ptr<Platform::BVButton> m_button21, m_button22;
    Platform::BVNodePtr m_toggles;
    std::array<std::shared_ptr<Platform::BVToggle>, 5> m_toggle{};
    std::array<std::shared_ptr<Platform::BVLabel>, 5> m_toggleText{};
    std::shared_ptr<Platform::BVToggle> m_toggleMaxLimit, m_toggleAutoRebuy;
    std::shared_ptr<BVVPokerRoll> m_roll;
    std::shared_ptr<BVVPokerChipStorage> m_storage;

    // ---- Run-time fields
    int64_t g_ctime = 0;
    std::shared_ptr<BVVAnimHandler> m_animHandler;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;
    std::shared_ptr<BVVPokerCardField> m_field;
    std::shared_ptr<BVVPokerChipStack> m_stackBank;
    std::shared_ptr<Platform::BVLabel> m_pot;
    std::weak_ptr<BVMPoker> m_poker;
    // Rebuy questions asked for.
    int32_t m_rebuys = 0;

private:
    void enterTable();
    Platform::BVNodePtr layer(const char* name) const;
    void dropTable();
    Platform::BVNodePtr m_buttonFlying;
    // The amount the delayed pot shows when its event fires (the last one asked for).
    int64_t m_pendingChips = 0;
    Platform::BVVector2 m_potAt{-1.0f, -1.0f};
    float m_toggleSpacing = 0.0f;
    // A watcher's Sit down stands above a seat's badge it would lie under (somebody sitting at
    // the bottom of the table), and back in the bar's own place otherwise.
    void sitDownClear();
    std::optional<Platform::BVVector2> m_barRest;
};

} // namespace BV::Game::Poker
