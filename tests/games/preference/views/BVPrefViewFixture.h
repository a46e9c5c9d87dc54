/*
 * Builds a complete table in the constructor, in an order the later steps lean on: platform and
 * scale from the profile, then the scene's size, the options, the seats and last the mounted view.
 * A test then calls enter() to take the seat and measures a node with check(), or walks the
 * windows with everyWindow() and measures inside its callback. All of them work on the same `pref`
 * model and `table` view, so whatever one step sets stays set for the next.
 */
#pragma once
// A Preference table of three in the game views' scene laid out as one device profile shows it:
// I (user 100) sit at seat 1 with the Preference table view, the other two seats have long
// Cyrillic nicknames. Used by the geometry checks and the pictures of the windows.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "tests/support/BVClientScale.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVModalEdges.h"
#include "tests/support/BVTempDir.h"

#include "games/preference/views/BVVPref.h"
#include "games/preference/views/BVVPrefModals.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace BV::Test {

struct PrefTableFixture : BVGameViewFixture {
    // Stands before `platform` because members are initialised in declaration order: the
    // platform's data folder, and its "res" folder when no resources are given, are made inside
    // it. Destruction runs in reverse, so the folder object outlives the platform pointer.
    BVTempDir tmp;
    Platform::BVDeviceProfile profile;
    std::shared_ptr<Platform::BVPlatform> platform;
    std::unique_ptr<Platform::BVPlatform::Install> install;
    float scale = 1.0f;
    std::shared_ptr<Game::Pref::BVMPref> pref = std::make_shared<Game::Pref::BVMPref>();
    std::shared_ptr<Game::Pref::BVVPref> table;
    std::shared_ptr<Game::Pref::Convention::BVMPrefConvention> convention =
        std::make_shared<Game::Pref::Convention::BVMPrefConvention>("preference");

    // `resources`: the repository's, for pictures; an empty folder is enough for the checks.
    PrefTableFixture(const Platform::BVDeviceProfile& p, const std::filesystem::path& resources)
        : profile(p),
          platform(Platform::BVPlatform::makeForTests(tmp / "data", resources.empty() ? tmp.makeDir("res") : resources, p)),
          install(std::make_unique<Platform::BVPlatform::Install>(platform)),
          scale(clientScale(p))
    {
        using namespace Game::Pref;
        // The scene is measured in client units, not pixels: at a scale of 2, a screen 800 pixels
        // wide becomes a scene 400 wide.
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        pref->m_convention = convention;
        seatTable<BVMPrefPlaceMy, BVMPrefPlace>(*this, *pref, {.longNicks = true});
        table = mountTable<BVVPref>(*this, pref);
    }
    ~PrefTableFixture() override
    {
        // Runs in the destructor's body, while the model, the view and the base fixture's scene
        // are all still alive; members go only after it.
        leaveTable(*this, *pref);
    }
    Game::Pref::BVMPrefPlaceMy* my() const { return pref->seatMy(); }
    void enter()
    {
        // The join type and seat are set on the controller before the view is told to enter, and
        // one frame passes before anything is measured.
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        table->enterAsPlayer();
        probe.step();
    }
    // Returns the faults of three checks joined into one text, so an empty string means that all
    // of them passed. `scale` stays the profile's even if a test has resized the scene since.
    std::string check(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at)) + panelsOffTheEdges(at) + seatsOffTheFelt(at);
    }

    // Each window of the table, opened as its offer opens it; `each` sees it laid out.
    template <class F>
    void everyWindow(F&& each)
    {
        using namespace Game::Pref;
        struct Open {
            const char* name;
            int32_t state;
            std::function<void()> open;
        };
        auto* me = my();
        auto* other = pref->seatAt(1);
        const std::vector<Open> opens{
            {"bid", BVPrefStateTorgovlya, [&] { table->showBidWindowForPlaceFromMinBidWithMisere(me, 16, 0); }},
            {"contract", BVPrefStateZakaz,
             [&] {
                 // The rows share one seat and run in order: this flag stays on until the misere
                 // vote turns it off, and m_whist, set for "open or closed", stays on for the rows
                 // after it. Moving a row changes the state its window opens in.
                 me->m_declarer = true;
                 table->showOrderWindowForPlaceFromMinOrder(me, BVPrefOrder7Pik);
             }},
            {"misere vote", BVPrefStateMisereSelect,
             [&] {
                 me->m_declarer = false;
                 table->showMisereSelectWindowForPlaceWithVariants(me, {"1", "2"});
             }},
            {"whist, two answers", BVPrefStateWhist,
             [&] { table->showWhistOrPassWindowForPlaceWithVariants(me, {"100", "101"}); }},
            {"whist, three answers", BVPrefStateWhist,
             [&] { table->showWhistOrPassWindowForPlaceWithVariants(me, {"100", "101", "102"}); }},
            {"open or closed", BVPrefStateOpenOrClose,
             [&] {
                 me->m_whist = true;
                 table->showOpenOrCloseWindowForPlaceWithVariants(me, {"1", "2"});
             }},
            {"claim offered", BVPrefStateSelfGame,
             [&] { table->showSelfGameWindowForPlaceFromPlaceWithVariant(me, other, BVPrefSelfGameTake8); }},
            {"claim waiting", BVPrefStateGame,
             [&] { table->showWaitForAnswerForSelfGameWindowForPlaceWithVariant(me, BVPrefSelfGameTake8); }},
            {"score sheet", BVPrefStateGame, [&] { table->pulyaCreate(); }},
        };
        for (const auto& o : opens) {
            // The state goes in before the window opens, so the view never opens an offer under
            // the previous row's state.
            pref->m_state = o.state;
            o.open();
            run(300);
            each(o.name);
            // Clears the score sheet and the modals of both the view and the manager. A window
            // left behind would be measured with the next one and could satisfy a caller's
            // modalCount() check for a row that opened nothing.
            table->m_pulya.reset();
            view->modalHideAll();
            mgr->modalHideAll();
            probe.step();
        }
    }
};

} // namespace BV::Test
