#pragma once
// The model side of a slot table: the game model (one seat, the user's own), its seat, the
// fixed table settings and the context. A slot table shows no clocks, scores or offers; the
// machine above it talks to the table only through the controller's relay events.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Slots {

namespace Place {
class BVVSlotTemplatePlaceMy;
}

class BVMSlotTemplate : public BVMGame {
public:
    BVMSlotTemplate() : BVMGame("BVMSlotTemplate") {}
    // Every place becomes an own-seat model: a slot table has only the user's seat.
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onDestroy() override { BVMGame::onDestroy(); }
};

namespace Place {

class BVMSlotTemplatePlaceMy : public BVMGamePlace {
public:
    BVMSlotTemplatePlaceMy() : BVMGamePlace("BVMSlotTemplatePlaceMy") {}
    BVMSlotTemplatePlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMSlotTemplatePlaceMy")
    {
    }

    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    // The seat keeps its score while a game runs, else it goes back to 0.
    void onClear() override;
    // Cleared at the next bus update when a player sits down, 100 ms after one leaves.
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;

    BVMSlotTemplate* m_gameSlotTemplate = nullptr;
    std::weak_ptr<BVVSlotTemplatePlaceMy> m_placeSlotTemplate;
};

} // namespace Place

namespace Convention {

// One seat, one chip of 100, one bet of 100, no clocks. The settings base of every one-seat
// machine table (the match-3 tables' settings are the same).
class BVMSlotTemplateConvention : public BVMGameConvention {
public:
    explicit BVMSlotTemplateConvention(std::string name, const char* className = "BVMSlotTemplateConvention");

    bool loadConvention(const BVDataPtr& data) override { return BVMGameConvention::loadConvention(data); }
    void useDefault() override { BVMGameConvention::useDefault(); }
    // The unfiltered element whatever is asked, with the fixed team attributes after it.
    BVDataPtr saveConvention(bool filter) override;
    // A slot table lists no settings.
    std::vector<std::pair<std::string, std::string>> displayableFields() override { return {}; }
};

} // namespace Convention

namespace Context {

class BVMSlotTemplateContext : public BVMGameContext {
public:
    BVMSlotTemplateContext() : BVMGameContext("BVMSlotTemplateContext") {}
    void doLoad(const BVMTablePtr&, const BVDataPtr&) override {}
};

} // namespace Context

} // namespace BV::Game::Slots
