#pragma once
// The seat views of a Debertz table: BVVDebertzPlace for another player's seat and
// BVVDebertzPlaceMy for my own, over the shared seat views. Each shows the seat's hand, trick
// pile and trump marker, its role ("play", "vist", "pass"), up to four combination badges laid
// out by how many show, and the exchange of a card for the open trump card. The two differ
// only in the hand view. Each seat view's delayed events carry its own name, so one seat's
// firing never reaches another's. Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/debertz/views/BVVDebertz.h"
#include "games/debertz/IBVVDebertz.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards::Card {
class BVVCardCollection;
class BVVCardTrick;
class BVVCardTrump;
}

namespace BV::Game::Debertz::Place {

class BVMDebertzPlaceBase;

// The seat template of `key` ("MY" for my seat) with its Debertz seat view and badges.
Platform::BVTemplatePtr debertzSeatTemplate(const std::string& key);

// One badge spot: its local position and size.
struct BVVBadgeSpot {
    Platform::BVVector2 position{0.0f, 0.0f};
    Platform::BVVector2 size{0.0f, 0.0f};
};

// What both seat views share; `Base` is the framework's seat view they stand on.
template <class Base>
class BVVDebertzSeat : public Base, public IBVVDebertzPlace {
public:
    static constexpr int64_t kDelayMs = 500;
    using Base::Base;

    void onSetModel(const BVMGamePlacePtr& model) override;
    void onCreate() override;
    void onDestroy() override;
    void onPlayerEnter() override { updateDebertz(); }
    void onPlayerLeave() override { hideBadges(); }
    void onGameEnd() override { updateDebertz(); }
    void onRoundEnd() override { hideBadges(); }

    // ---- IBVVDebertzPlace
    void updateDebertz() override;
    void hideTerz() override;
    void declareCombo(int32_t combo, int32_t card) override;
    void declareBella(float delay) override;
    void replaceBegin(const Cards::Card::BVMCardPtr& trump, const Cards::Card::BVMCardPtr& my) override;

    void hideCombo(const std::shared_ptr<BVVDebertzBella>& badge);
    void showCombo(const std::string& text, const std::shared_ptr<BVVDebertzBella>& badge);
    void updateDebertz2();
    void bellaEnd(const BV::Common::BVEventPtr& e);
    void replaceEnd(const BV::Common::BVEventPtr& e);
    // The names of this seat view's delayed events.
    std::string bellaEvent() const { return this->uniqueEvent("DebertzBella"); }
    std::string replaceEvent() const { return this->uniqueEvent("DebertzReplace"); }

    std::shared_ptr<BVVDebertzBella> m_bella, m_terz1, m_terz2, m_terz3;
    // For 1 to 4 shown badges, each badge's spot.
    std::array<std::vector<BVVBadgeSpot>, 4> m_bellaPlaces;
    std::shared_ptr<Cards::Card::BVVCardCollection> m_hand;
    std::shared_ptr<Cards::Card::BVVCardTrick> m_trick;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trump;
    std::weak_ptr<BVMDebertzPlaceBase> m_debertz;

protected:
    virtual void buildHand(const BVMDebertzPlaceBase* seat) = 0;
    std::shared_ptr<Cards::Card::BVVCardTrump> openTrumpView() const;
    void hideBadges();
    void dropCards();
};

class BVVDebertzPlace : public BVVDebertzSeat<BVVGamePlace> {
public:
    BVVDebertzPlace() : BVVDebertzSeat<BVVGamePlace>("BVVDebertzPlace") {}

protected:
    void buildHand(const BVMDebertzPlaceBase* seat) override;
};

class BVVDebertzPlaceMy : public BVVDebertzSeat<BVVGamePlaceMy> {
protected:
    void buildHand(const BVMDebertzPlaceBase* seat) override;
};

} // namespace BV::Game::Debertz::Place
