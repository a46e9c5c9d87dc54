#pragma once
// The view side of a slot table: the game view, which on entry as player lays out one seat,
// fills its parent, hides the lobby's navigation bar and instantiates the machine's root view
// from its machine template; the own-seat view (empty hooks); the root view base every machine
// family derives from; and the create-table screen, which shows nothing and applies the stored
// or default settings at once.
//
// Ownership: the game view owns the machine root view it made and retires it (destroying its
// node) before its own destruction. Main thread only.

#include "game/conventions/BVVGameConvention.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Slots {

class BVMSlotTemplate;
class BVVSlotState;
class BVVSlotTemplate;

namespace Place {
class BVMSlotTemplatePlaceMy;
}

// The root view of a machine's view template.
class BVWSlotBase : public Views::BVVObject {
public:
    explicit BVWSlotBase(const char* className = "BVWSlotBase") : BVVObject(className) {}

    // The game view hands itself over once the root view exists (before the table's data comes).
    virtual void initTemplate(BVVSlotTemplate* slotTemplate) {}
    // The last spin's win and the current total bet, in whole units.
    virtual int32_t win() { return 0; }
    virtual int32_t betCurrent() { return 0; }

    std::shared_ptr<Platform::BVLabel> m_txtBalance;
    std::shared_ptr<BVVSlotState> m_state;

    // A machine screen's frame on its root `n`: everything inside the device's safe area, the
    // content clear of the game window's bars, the title band at its top. Returns the content.
    static Platform::BVNodePtr buildScreenFrame(Platform::BVNode& n, std::shared_ptr<Platform::BVLabel>* title);
};

class BVVSlotTemplate : public BVVGame {
public:
    static constexpr const char* templateName = "BVVSlotTemplate";

    BVVSlotTemplate() : BVVGame("BVVSlotTemplate") {}

    // A game view template with this view and one seat layout whose root view is made from
    // `machine` (none: the table opens to no machine).
    static Platform::BVTemplatePtr registerTemplate(const std::string& name, Platform::BVTemplatePtr machine);

    // ---- One seat without seat views (shared with the match-3 table view)
    // The layout of a one-seat table: an empty rectangle that fills the view's layout place.
    static Platform::BVTemplatePtr onePlaceLayout();
    // Drops the view's watcher layouts and seat-view templates and gives it the one-seat layout.
    static void useOnePlace(BVVGame& view);

    void destroy() override;

    std::weak_ptr<BVMSlotTemplate> m_slotModel;
    std::shared_ptr<BVWSlotBase> m_slot;
    Platform::BVTemplatePtr m_machineTemplate;

protected:
    void onEnterAsPlayer() override;
};

namespace Place {

class BVVSlotTemplatePlaceMy : public BVVGamePlaceMy {
public:
    void onSetModel(const BVMGamePlacePtr& model) override;
    std::weak_ptr<BVMSlotTemplatePlaceMy> m_pref;
};

} // namespace Place

namespace Convention {

class BVVSlotTemplateConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVSlotTemplateConvention";

    BVVSlotTemplateConvention() : BVVGameConvention("BVVSlotTemplateConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

protected:
    // No texts, no countdown: the settings go to the table as they start.
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace Convention

} // namespace BV::Game::Slots
