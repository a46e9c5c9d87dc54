// Modal manager: unique show and reuse, lookups by class, name, template and index, the hide
// forms, counted waits, the back-button lock, the back key, bad input, on the manual clock.

#include "tests/ui/BVModalsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Test::SubModal;
using Test::TestModal;
using Names = std::vector<std::string>;

namespace {
// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
struct Modals : Test::BVModalsFixture {};
} // namespace

TEST_F(Modals, UniqueShowGivesTheOpenModalAgainAndListsNothingNew)
{
    auto a = mgr->modalShow<TestModal>(nullptr, true);
    ASSERT_TRUE(a);
    EXPECT_TRUE(mgr->isBackButtonLock());
    EXPECT_EQ(lockChanges, 1);
    // A unique show looks for an open modal of the type first and hands that one back, so neither
    // the list nor the scene grows.
    auto b = mgr->modalShow<TestModal>(nullptr, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(mgr->modalCount(), 1);
    EXPECT_EQ(lockChanges, 1); // the lock is not set again
    EXPECT_EQ(shown(), Names{"TestModal"});
    EXPECT_EQ(a->modalManager(), mgr);
    EXPECT_TRUE(a->isCreate());
    EXPECT_TRUE(a->isAwake()); // woken by being placed in the scene
}

TEST_F(Modals, NonUniqueShowsStackAndTheHideFormsRetireNewestOrAll)
{
    auto a = mgr->modalShow<TestModal>(nullptr, false);
    auto b = mgr->modalShow<TestModal>(nullptr, false);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    // With false only the newest of the type goes. The result is the number of modals still open:
    // two were shown, b is retired, and a remains.
    EXPECT_EQ(mgr->modalHide<TestModal>(false), 1);
    EXPECT_EQ(mgr->modalGet(0), a);
    EXPECT_TRUE(b->isRetire());
    EXPECT_TRUE(mgr->isBackButtonLock());
    // Brings the count back to two, so that hiding with true has more than one to retire.
    mgr->modalShow<TestModal>(nullptr, false);
    EXPECT_EQ(mgr->modalHide<TestModal>(true), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
    EXPECT_TRUE(shown().empty());
}

TEST_F(Modals, LookupsByTypeNameTemplateAndIndex)
{
    // The list is now plain, sub, plain2 at indexes 0, 1, 2. SubModal derives from TestModal,
    // which is what makes the lookups by type and by name differ.
    auto plain = mgr->modalShow<TestModal>(nullptr, false);
    auto sub = mgr->modalShow<SubModal>(nullptr, false);
    auto plain2 = mgr->modalShow("TestModal", nullptr, false);
    // By type: the newest of the type or a subclass.
    EXPECT_EQ(mgr->modalGet<TestModal>(), plain2);
    EXPECT_EQ(mgr->modalGet<SubModal>(), sub);
    // A question about the base type is answered by any open modal.
    EXPECT_TRUE(mgr->isModal<BVVModal>());
    // By name: the oldest with exactly that class name.
    EXPECT_EQ(mgr->modalGet("TestModal"), plain);
    EXPECT_EQ(mgr->modalGet("SubModal"), sub);
    // Class names are compared with case, and a base class name matches nothing, although the base
    // type does match in a lookup by type.
    EXPECT_EQ(mgr->modalGet("testmodal"), nullptr);
    EXPECT_EQ(mgr->modalGet("BVVModal"), nullptr);
    // By template: the oldest whose class the template carries.
    EXPECT_EQ(mgr->modalGet(mgr->modalPrefabByName("submodal")), sub);
    // By index, oldest first.
    EXPECT_EQ(mgr->modalGet(1), sub);
    // Indexes outside 0 to 2 give null on both sides.
    EXPECT_EQ(mgr->modalGet(-1), nullptr);
    EXPECT_EQ(mgr->modalGet(3), nullptr);
    // Hiding a subclass by type leaves the others.
    EXPECT_EQ(mgr->modalHide<SubModal>(true), 2);
    // Hiding by name takes all that match: after the subclass is gone two are left, and this
    // single call brings the count to 0.
    EXPECT_EQ(mgr->modalHide("TestModal"), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
}

TEST_F(Modals, ACreatedModalIsCountedButHiddenUntilShown)
{
    // Creating puts the modal on the list and sets the lock at once, but does not place it in the
    // scene; it wakes only when it is shown.
    auto m = mgr->modalCreate<TestModal>();
    ASSERT_TRUE(m);
    EXPECT_EQ(mgr->modalCount(), 1);
    EXPECT_TRUE(mgr->isModal<TestModal>());
    EXPECT_TRUE(mgr->isBackButtonLock());
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(m->isAwake());
    EXPECT_TRUE(m->isCreate()); // created with its context before anything else
    EXPECT_TRUE(mgr->modalShow(m));
    EXPECT_TRUE(mgr->modalShow(m)); // again: harmless
    EXPECT_EQ(shown(), Names{"TestModal"});
    EXPECT_TRUE(m->isAwake());
}

TEST_F(Modals, HideAllRetiresNewestFirstAndKeepsTheLockWhileAWaitIsPending)
{
    for (int i = 0; i < 3; ++i)
        mgr->modalShow<TestModal>(nullptr, false);
    // Taken before the hide, since the list is empty afterwards and the retired state could not be
    // read through it.
    auto first = mgr->modalGet(0), last = mgr->modalGet(2);
    mgr->modalWaitShow();
    // The result counts modals only, so it is 0 although a wait is still pending. That wait alone
    // holds the lock until it is released.
    EXPECT_EQ(mgr->modalHideAll(), 0);
    EXPECT_TRUE(first->isRetire() && last->isRetire());
    EXPECT_TRUE(mgr->isBackButtonLock());
    EXPECT_EQ(mgr->modalWaitHide(true), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
    EXPECT_TRUE(shown().empty());
}

TEST_F(Modals, WaitsAreCountedAndOneIsAlwaysVisible)
{
    // The result is the number of pending waits, whichever kind was asked for.
    EXPECT_EQ(mgr->modalWaitShow(), 1);
    EXPECT_EQ(mgr->modalWaitShow("wait.SessionOpen"), 2);
    EXPECT_EQ(mgr->modalWaitLargeShow("wait.SessionReconnect"), 3);
    EXPECT_TRUE(mgr->isBackButtonLock());
    // Only the first wait sets the lock; the second and third find it set.
    EXPECT_EQ(lockChanges, 1);
    EXPECT_EQ(mgr->modalCount(), 0); // waits are not modals
    EXPECT_FALSE(mgr->isModal<BVVModal>());
    // All three are placed in the scene even though just one is active, so being listed here does
    // not mean being visible.
    EXPECT_EQ(shown(), (Names{"BVVWait", "BVVWait", "BVVWaitLarge"}));
    // Counts the waits active together with their parents, which is what the player would see.
    auto visible = [&] {
        int n = 0;
        for (auto& w : mgr->waits())
            n += w->node()->activeInHierarchy() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible(), 1);
    // The newest wait is the one in view.
    EXPECT_TRUE(mgr->waits().back()->node()->activeInHierarchy());

    // Without force one request is released: 3 becomes 2, and the lock stays for the rest.
    EXPECT_EQ(mgr->modalWaitHide(false), 2);
    EXPECT_TRUE(mgr->isModalWaitShow());
    EXPECT_TRUE(mgr->isBackButtonLock());
    EXPECT_GE(visible(), 1);
    EXPECT_EQ(shown().size(), 2u);

    // Forced, it drops everything still pending in one call, here from 2 to 0.
    EXPECT_EQ(mgr->modalWaitHide(), 0); // forced by default
    EXPECT_FALSE(mgr->isModalWaitShow());
    EXPECT_FALSE(mgr->isBackButtonLock());
    EXPECT_TRUE(shown().empty());
}

TEST_F(Modals, AWaitOverAnOpenModalLeavesTheLockSet)
{
    mgr->modalShow<TestModal>(nullptr, true);
    mgr->modalWaitShow();
    // The lock has two holders, open modals and pending waits, and falls only when both counts are
    // 0. Here the waits reach 0 while a modal is open.
    EXPECT_EQ(mgr->modalWaitHide(false), 0);
    EXPECT_TRUE(mgr->isBackButtonLock());
    EXPECT_EQ(mgr->modalHide<TestModal>(false), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
}

TEST_F(Modals, WaitRequestsAreIgnoredWhilePausedOrAfterDestruction)
{
    mgr->modalWaitShow();
    mgr->modalDisable(); // pauses
    // While paused both calls return the current count and change nothing, even the forced hide.
    // After the resume counting goes on from 1, so the next show gives 2.
    EXPECT_EQ(mgr->modalWaitShow(), 1);
    EXPECT_EQ(mgr->modalWaitHide(true), 1);
    mgr->modalEnable(); // resumes
    EXPECT_EQ(mgr->modalWaitShow(), 2);
    EXPECT_EQ(mgr->modalWaitHide(true), 0);

    mgr->destroy();
    EXPECT_EQ(mgr->modalWaitShow(), 0);
    EXPECT_TRUE(shown().empty());
    // Destruction also takes the manager out of its place as the current one.
    EXPECT_EQ(BVVModalManager::manager(), nullptr);
    // Modals still work after destruction; only waits follow the running state.
    EXPECT_TRUE(mgr->modalShow<TestModal>(nullptr, true));
}

TEST_F(Modals, AModalRetiredByItsOwnerLeavesTheListButNotTheLock)
{
    auto m = mgr->modalShow<TestModal>(nullptr, true);
    m->node()->destroy();
    // The list is checked after a frame, so the test does not claim that it is updated at the very
    // moment the node is destroyed.
    probe.step();
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_EQ(m->modalManager(), nullptr);
    EXPECT_TRUE(mgr->isBackButtonLock());
    // There is nothing left to hide, but the call still works out the lock again, and that
    // releases it.
    mgr->modalHide("TestModal"); // the next hide clears it
    EXPECT_FALSE(mgr->isBackButtonLock());

    // One never shown: off the list at once, its node let go by the next load.
    auto unshown = mgr->modalCreate<TestModal>();
    // A weak reference watches the node without keeping it alive. After the test gives up its own
    // pointer the node still lives, and creating another modal lets it go.
    std::weak_ptr<Platform::BVNode> n = unshown->node();
    unshown->retire(true);
    EXPECT_EQ(mgr->modalCount(), 0);
    unshown.reset();
    EXPECT_FALSE(n.expired());
    mgr->modalCreate<SubModal>();
    EXPECT_TRUE(n.expired());
}

TEST_F(Modals, BadInputIsLoggedAndChangesNothing)
{
    // Unknown template and a template without a modal.
    EXPECT_EQ(mgr->modalShow("Unknown", nullptr, true), nullptr);
    EXPECT_EQ(mgr->modalShow("NotModal", nullptr, true), nullptr);
    EXPECT_TRUE(logged("modalLoad - cant create not a BVVModal object"));
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_EQ(lockChanges, 0);

    // A modal hidden twice.
    auto m = mgr->modalShow<TestModal>(nullptr, true);
    auto other = mgr->modalShow<SubModal>(nullptr, true);
    EXPECT_EQ(mgr->modalHide(std::shared_ptr<BVVModal>(m)), 1);
    // A modal no longer on the list is logged and leaves the count at 1; the other one is not
    // hidden in its place.
    EXPECT_EQ(mgr->modalHide(std::shared_ptr<BVVModal>(m)), 1);
    EXPECT_TRUE(logged("modalHide - not an open modal"));
    // A retired modal cannot be shown again.
    EXPECT_FALSE(mgr->modalShow(std::shared_ptr<BVVModal>(m)));
    EXPECT_EQ(mgr->modalGet(0), other);
    EXPECT_TRUE(mgr->isBackButtonLock());
    m->retire(true); // retiring again reaches nobody
    EXPECT_EQ(mgr->modalCount(), 1);

    // A wait released more often than taken.
    mgr->modalWaitShow();
    EXPECT_EQ(mgr->modalWaitHide(false), 0);
    // The count stops at 0 instead of going to -1; otherwise the next show would return 0 and set
    // no lock.
    EXPECT_EQ(mgr->modalWaitHide(false), 0);
    EXPECT_TRUE(logged("modalWaitHide - no wait is pending"));
    EXPECT_EQ(mgr->modalWaitShow(), 1);
    EXPECT_EQ(mgr->modalWaitHide(true), 0);
    EXPECT_EQ(mgr->modalHideAll(), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
    EXPECT_TRUE(shown().empty());
}

TEST_F(Modals, MissingWaitTemplateChangesNothing)
{
    storage->modals.clear();
    // Run again after the list is emptied, so the storage no longer offers a wait template.
    storage->create();
    // The lock is set only once a wait really exists. Set earlier, it would have no wait whose
    // release clears it.
    EXPECT_EQ(mgr->modalWaitShow(), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
    EXPECT_EQ(lockChanges, 0);
}

TEST_F(Modals, BackKeyGoesToTheWaitsThenTheNewestModalThenTheNavigator)
{
    using K = BVVModalManager::BackKey;
    // With nothing open the key goes to the navigator for a single and a double press alike.
    EXPECT_EQ(mgr->hardBackButtonPress(false), K::Navigator);
    EXPECT_EQ(mgr->hardBackButtonPress(true), K::Navigator);
    auto older = mgr->modalShow<TestModal>(nullptr, false);
    auto newer = mgr->modalShow<TestModal>(nullptr, false);
    EXPECT_EQ(mgr->hardBackButtonPress(false), K::Modal);
    EXPECT_EQ(newer->backPresses, 1);
    EXPECT_EQ(older->backPresses, 0);
    mgr->modalWaitShow();
    // A wait takes the key before any modal does: a single press is swallowed, a double one (true)
    // quits.
    EXPECT_EQ(mgr->hardBackButtonPress(false), K::Ignored);
    EXPECT_FALSE(logged("application exit"));
    EXPECT_EQ(mgr->hardBackButtonPress(true), K::Quit);
    EXPECT_TRUE(logged("application exit"));
    // Still 1 from the press before the wait, so neither later press got through to the modal
    // underneath.
    EXPECT_EQ(newer->backPresses, 1);
}

// Two runtimes share a clock but not a manager. The current manager depends on the runtime whose
// scope is open, so each block opens its own.
TEST(ModalsClients, EachClientHasItsOwnManager)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime a{clock}, b{clock};
    std::shared_ptr<BVVModalManager> ma, mb;
    {
        Common::BVRuntime::Scope s{a};
        ma = std::make_shared<BVVModalManager>(Platform::BVNode::make("A"));
        ma->create();
    }
    {
        Common::BVRuntime::Scope s{b};
        // The manager of the first runtime exists by now but must not be seen from the second.
        EXPECT_EQ(BVVModalManager::manager(), nullptr);
        mb = std::make_shared<BVVModalManager>(Platform::BVNode::make("B"));
        mb->create();
        EXPECT_EQ(BVVModalManager::manager(), mb);
        mb->destroy();
    }
    Common::BVRuntime::Scope s{a};
    // Destroying the second client's manager leaves the first one's registered.
    EXPECT_EQ(BVVModalManager::manager(), ma);
    ma->destroy();
}
