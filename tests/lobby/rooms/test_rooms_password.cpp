// A private table's password: URL-encoded into the table, kept in the protected store, never
// in the data folder or the log.
#include "lobby/rooms/BVTablePassword.h"
#include "platform/credentials/BVCredentialStore.h"
#include "tests/lobby/rooms/BVRoomsFixture.h"

namespace BV::Test {
namespace {

using Lobby::BVTablePassword;

// The encoding works on UTF-8 bytes, so each Cyrillic letter becomes two escapes and a space
// becomes %20. An empty entry stays empty.
TEST_F(RoomsTest, PasswordEncodedIntoTheTable)
{
    struct Case {
        const char* entry;
        const char* encoded;
    };
    for (auto [entry, encoded] : std::initializer_list<Case>{
             {"secret word", "secret%20word"}, {"пароль", "%D0%BF%D0%B0%D1%80%D0%BE%D0%BB%D1%8C"}, {"", ""}}) {
        auto t = makeTable({.id = 9});
        BVTablePassword::set(*t, entry);
        EXPECT_EQ(t->m_password, encoded) << entry;
    }
}

// The store holds the encoded form, but the log has to mask both the encoded and the typed form.
// Every file of the temporary folder is searched as well.
TEST_F(RoomsTest, PasswordKeptOnlyInTheProtectedStore)
{
    auto t = makeTable({.id = 9});
    BVTablePassword::set(*t, "hunter two");
    auto store = platform->credentials();
    EXPECT_EQ(store->get(BVTablePassword::storeName(*t)), "hunter%20two");
    Common::BVCommon::log("table", "join key=hunter%20two with hunter two");
    EXPECT_FALSE(logged("hunter"));
    for (const auto& f : tmp.files())
        EXPECT_FALSE(tmp.read(f)->find("hunter") != std::string::npos) << f;

    // An empty entry deletes the stored password instead of saving an empty one.
    BVTablePassword::set(*t, "");
    EXPECT_FALSE(store->get(BVTablePassword::storeName(*t)));
}

// Typing sets the password once per change. If earlier prefixes stayed masked, "open" would also
// be cut out of "opens" and ordinary log text would become unreadable.
TEST_F(RoomsTest, OnlyTheCurrentEntryIsMasked)
{
    auto t = makeTable({.id = 9});
    for (const char* typed : {"ope", "open", "opens", "opensesame"})
        BVTablePassword::set(*t, typed);
    Common::BVCommon::log("table", "the door opens with opensesame");
    EXPECT_TRUE(logged("the door opens with"));
    EXPECT_FALSE(logged("opensesame"));
}

} // namespace
} // namespace BV::Test
