// Session waits: the manager follows the session's events by name; end events remove every
// pending wait, close also closes the modals, and a reconnect over the bank shows the plain wait.

#include "tests/ui/BVModalsFixture.h"

#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Names = std::vector<std::string>;

namespace {

// Checks which session events raise and which drop the modal wait, by sending event names and then
// reading the manager's pending waits back. The tests look at the wait count, the caption, the
// node name and the back button lock rather than at any return value. The reconnect test also
// needs a navigator with stacked screens, because the wait that appears depends on the screen on
// top. TestNavigator takes those screens from the template library, so a template has to be added
// before a screen is asked for by name.
struct SessionWaits : Test::BVModalsFixture {
    // Looks up the wait at index i. at() throws on a missing index, so a wrong count fails the
    // test instead of reading past the end; a wait of another type gives "?".
    std::string caption(size_t i) const
    {
        auto w = std::dynamic_pointer_cast<BVVModalWait>(mgr->waits().at(i));
        return w ? w->caption() : "?";
    }
};

struct TestNavigator : BVNavigatorBase {
    // Plain library lookup that ignores the context and the number, so a screen can be pushed as
    // soon as its template is added.
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

} // namespace

TEST_F(SessionWaits, EachTryOpensAWaitWithItsCaptionAndEveryEndRemovesAll)
{
    struct Case {
        const char* tryEvent;
        const char* endEvent;
    };
    // An end event need not belong to the try that opened the wait: create, secret, logout and
    // lost each clear sleep waits, and reconnect clears disconnect waits.
    for (auto c : {Case{"/event/session/sleep/try", "/event/session/sleep"},
                   Case{"/event/session/wake/try", "/event/session/wake"},
                   Case{"/event/session/disconnect/try", "/event/session/disconnect"},
                   Case{"/event/session/disconnect/try", "/event/session/reconnect"},
                   Case{"/event/session/sleep/try", "/event/session/create"},
                   Case{"/event/session/sleep/try", "/event/session/secret"},
                   Case{"/event/session/sleep/try", "/event/session/logout"},
                   Case{"/event/session/sleep/try", "/event/session/lost"}}) {
        SCOPED_TRACE(std::string(c.tryEvent) + " then " + c.endEvent);
        send(c.tryEvent);
        // The second try is not merged with the first. Both waits stay pending, so the single end
        // event below has to take the count from 2 to 0, not to 1.
        send(c.tryEvent);
        ASSERT_EQ(mgr->modalWaitCount(), 2);
        EXPECT_EQ(caption(1), "wait.SessionOpen"); // no localized text: the key itself
        EXPECT_TRUE(mgr->isBackButtonLock());
        send(c.endEvent, 5); // the outcome does not matter
        EXPECT_EQ(mgr->modalWaitCount(), 0);
        EXPECT_FALSE(mgr->isBackButtonLock());
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(SessionWaits, AnEndEventAlsoRemovesAScreensOwnWaitAndNeedsNoPendingWait)
{
    // With nothing pending, an end event has to pass silently: the hide path's log line about a
    // missing wait must not appear.
    send("/event/session/create");
    EXPECT_EQ(mgr->modalWaitCount(), 0);
    EXPECT_FALSE(logged("modalWaitHide - no wait is pending"));
    // This wait comes from a direct call, not from a try event, and create removes it all the
    // same.
    mgr->modalWaitShow();
    probe.step(); // the caption is set when the wait starts
    EXPECT_EQ(caption(0), "wait.Waiting");
    send("/event/session/create");
    EXPECT_EQ(mgr->modalWaitCount(), 0);
}

TEST_F(SessionWaits, EventsWithoutReactionShowAndHideNothing)
{
    // One wait is opened first so that the final count shows either mistake: a stray show would
    // make it 2, a stray hide 0.
    mgr->modalWaitShow();
    for (const char* e : {"/event/session/logon/try", "/event/session/logon", "/event/session/create/try",
                          "/event/session/open", "/event/session/logout/try", "/event/session/profile/load",
                          "/event/application/sleep", "/event/application/wake"})
        send(e, 3);
    EXPECT_EQ(mgr->modalWaitCount(), 1);
}

TEST_F(SessionWaits, CloseClosesEveryModalAndWaitAndClearsTheLock)
{
    // The handle is kept so that the modal's retire state can still be read after close has
    // emptied the manager.
    auto q = mgr->modalShow<BVVModalYesNo>(nullptr, true);
    ASSERT_TRUE(q);
    send("/event/session/wake/try");
    send("/event/session/close");
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_EQ(mgr->modalWaitCount(), 0);
    EXPECT_TRUE(q->isRetire());
    EXPECT_FALSE(mgr->isBackButtonLock());
    EXPECT_TRUE(shown().empty());
}

TEST_F(SessionWaits, WaitsAreIgnoredOnceTheManagerIsDestroyed)
{
    mgr->destroy();
    // The event is still sent after destroy(), so a count of 0 shows that a destroyed manager
    // opens nothing in response.
    send("/event/session/sleep/try");
    EXPECT_EQ(mgr->modalWaitCount(), 0);
}

TEST_F(SessionWaits, ReconnectShowsThePlainWaitOverTheBankAndTheLargeOneElsewhere)
{
    // No navigator, then an empty one: the large wait, and no stack error.
    send("/event/session/reconnect/try");
    ASSERT_EQ(mgr->modalWaitCount(), 1);
    EXPECT_EQ(mgr->waits()[0]->node()->name(), "BVVWaitLarge");
    EXPECT_EQ(caption(0), "wait.SessionReconnect");
    send("/event/session/reconnect");

    auto& lib = Platform::BVTemplateLibrary::current();
    auto layout = [&](const char* name) {
        return lib.add(name, [name] {
            auto n = Platform::BVNode::make(name);
            n->addComponent<BVVLayout>();
            n->addChild("mainContentPlace");
            return n;
        });
    };
    // Both layouts are built alike but for their names, so nothing but a name can lead to the
    // different waits checked below.
    auto bank = layout("BVLayoutBank"), lobby = layout("BVLayoutLobby");
    auto screen = [&](const char* name, Platform::BVTemplatePtr l) {
        // The layout template is captured by value, since the factory runs after this lambda and
        // its parameter are gone.
        lib.add(name, [l] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<BVVSceneBase>();
            n->addComponent<BVVSceneLayout>()->m_layout = l;
            return n;
        });
    };
    screen("Lobby", lobby);
    screen("Bank", bank);
    auto navPlace = node("NavigatorPlace", nullptr, 1000.0f, 1000.0f);
    auto nav = BVNavigatorBase::install<TestNavigator>(navPlace);
    send("/event/session/reconnect/try");
    EXPECT_EQ(mgr->waits().back()->node()->name(), "BVVWaitLarge");
    send("/event/session/reconnect");
    EXPECT_FALSE(logged("INVALID LAYOUT STACK"));

    // Bank ends up on top of Lobby. The plain wait here and the large one after the back show that
    // the top of the stack decides, not what lies below it.
    nav->gotoSceneNoAnim("Lobby");
    nav->gotoSceneNoAnim("Bank");
    probe.step();
    send("/event/session/reconnect/try");
    ASSERT_EQ(mgr->modalWaitCount(), 1);
    EXPECT_EQ(mgr->waits()[0]->node()->name(), "BVVWait");
    EXPECT_EQ(caption(0), "wait.Waiting");
    send("/event/session/reconnect");

    // Goes back without a transition, so Lobby is on top again before the next try.
    nav->sceneBack(true);
    probe.step();
    send("/event/session/reconnect/try");
    EXPECT_EQ(mgr->waits().back()->node()->name(), "BVVWaitLarge");
}
