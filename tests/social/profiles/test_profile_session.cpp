// The profile save and the session's sign-in path over loopback: a refused save whose answer
// arrives while the sign-in path still waits for its last query leaves the path to end well,
// and the refusal reaches the save's listeners once the path's answer has been taken. The
// scripted service holds the path's query to put the answers in that order.

#include "tests/social/profiles/BVProfilesClient.h"

#include "core/BVEvent.h"
#include "ui/screens/BVEntryHost.h"
#include "session/BVSession.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVPackPeer;
using BV::Test::BVProfilesClient;

namespace {

// Hears the save answers and the sign-in path's end.
class Listener : public Common::BVObject {
public:
    Listener() : BVObject("SaveListener") {}
    std::vector<int64_t> saves, creates;
    bool openSeenBeforeSave = false;
    void onSave(const Common::BVEventPtr& e)
    {
        saves.push_back(e ? e->m_error : -1);
        openSeenBeforeSave = !creates.empty();
    }
    void onCreate(const Common::BVEventPtr& e) { creates.push_back(e ? e->m_error : -1); }
};

TEST(ProfileSession, ARefusedSaveAnsweredDuringTheSignInPathLeavesThePathToEndWell)
{
    BVProfilesClient c;
    {
        std::lock_guard lock(c.profiles->mutex);
        c.profiles->saveError = 17;
    }
    auto listener = std::make_shared<Listener>();
    c.client.with([&] {
        listener->eventSign(Modules::BVSession::eventProfileSave, Common::BVAction::of(&Listener::onSave));
        listener->eventSign(Modules::BVSession::eventCreate, Common::BVAction::of(&Listener::onCreate));
    });
    // The path's last query is held: the sign-in has its user but has not ended.
    const std::string held = "/gamer/top_stars";
    c.service.holdPath(held);
    ASSERT_TRUE(c.until([&] { return !c.service.commands(held).empty(); }, true));
    ASSERT_TRUE(c.client.with([&] {
        auto s = Views::BVEntryHost::current()->session();
        return s && s->profileSave(std::string("player"), std::string("Pa55word!"), std::string("Saver"), 2,
                                   std::nullopt, 2, 7, 0, std::nullopt);
    }));
    // The refusal comes first over the socket, then the held query's answer.
    ASSERT_TRUE(c.until([&] {
        std::lock_guard lock(c.profiles->mutex);
        return !c.profiles->saves.empty();
    }));
    ASSERT_TRUE(c.until([&] { return c.client.logged("path=\"/session/user/profile/common/save\"><error"); }));
    auto query = c.service.commands(held).front();
    ASSERT_TRUE(c.service.send(BVPackPeer::ok(query, "<games/>")));
    ASSERT_TRUE(c.until([&] { return !listener->saves.empty(); }));
    c.client.frames(10);
    c.client.with([&] {
        EXPECT_EQ(listener->saves, std::vector<int64_t>{17});
        // Answers are taken in the order asked: the path ended (well) before the refusal.
        EXPECT_EQ(listener->creates, std::vector<int64_t>{0});
        EXPECT_TRUE(listener->openSeenBeforeSave);
        auto s = Views::BVEntryHost::current()->session();
        EXPECT_TRUE(s && s->isValid());
    });
    // The road goes on to the lobby: the session was not ended.
    EXPECT_TRUE(c.signIn());
    EXPECT_EQ(c.client.countLogged("lost - fatal"), 0);
}

} // namespace
