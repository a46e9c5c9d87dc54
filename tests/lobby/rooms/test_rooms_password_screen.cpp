// The full-screen table password: the entry goes into the table encoded, finishing it starts
// the join, and a table that is gone leaves only the way back and the bank.
#include "lobby/rooms/BVSTablePassword.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"

namespace BV::Test {
namespace {

using Lobby::BVSTablePassword;

// Runs the password scene inside the real navigation. The constructor registers a template for it,
// open shows it for a table, and the tests call the handlers directly and read the name of the top
// scene.
class PasswordScreenTest : public RoomScreenTest {
protected:
    PasswordScreenTest()
    {
        auto& lib = Platform::BVTemplateLibrary::current();
        // Fetched before the registration and captured by value, since the factory runs later,
        // when the scene is opened.
        auto layout = lib.get("Layout");
        lib.add("BVSTablePassword", [layout] {
            auto n = Platform::BVNode::make("Password");
            n->addComponent<BVSTablePassword>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            // The tests look these children up by name, so the names must stay as they are.
            n->addChild("PasswordInputField")->addComponent<Platform::BVInputField>();
            n->addChild("JoinButton")->addComponent<Platform::BVButton>();
            n->addChild("ZombieLabel")->addComponent<Platform::BVLabel>();
            return n;
        });
    }
    BVSTablePassword* open(const Models::BVMTablePtr& table)
    {
        nav->gotoSceneNoAnim("BVSTablePassword", table);
        frame();
        // Gives null if another scene is on top, which is why the tests assert the result first.
        return dynamic_cast<BVSTablePassword*>(nav->LastSceneInStack());
    }
};

TEST_F(PasswordScreenTest, FinishingTheEntryJoins)
{
    auto table = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 12);
    auto* s = open(table);
    ASSERT_TRUE(s);
    EXPECT_FALSE(active("ZombieLabel"));
    // A change only stores the encoded entry and the screen stays. Finishing stores the final text
    // and opens the game.
    s->onPasswordEditChange("a b");
    EXPECT_EQ(table->m_password, "a%20b");
    EXPECT_EQ(top(), "BVSTablePassword scene");
    s->onPasswordEditEnd("a b c");
    frame();
    EXPECT_EQ(table->m_password, "a%20b%20c");
    EXPECT_EQ(top(), "BVSGame scene");
}

TEST_F(PasswordScreenTest, GoneTableOffersOnlyTheBank)
{
    auto* s = open(std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 12));
    ASSERT_TRUE(s);
    // From here on the join handlers must do nothing: both are called below and the screen stays
    // on top, while the bank still opens.
    s->zombie();
    EXPECT_TRUE(active("ZombieLabel"));
    EXPECT_FALSE(active("JoinButton"));
    EXPECT_FALSE(active("PasswordInputField"));
    s->onEnterTouch();
    s->onPasswordEditEnd("x");
    frame();
    EXPECT_EQ(top(), "BVSTablePassword scene");
    s->onTopUpTouch();
    frame();
    EXPECT_EQ(top(), "BVSBank scene");
}

} // namespace
} // namespace BV::Test
