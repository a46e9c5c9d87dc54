/*
 * These tests pin down how the remembered account is stored: each text item is a small file under
 * data/userData, the password goes to the credential store, and the avatar picture is a separate
 * PNG. A test fills one BVLastAccount, saves it, and reads it back through a second object, so the
 * values must come from storage. Loading is all or nothing, because a missing or damaged item
 * makes the load fail and wipes the whole record. The last test repeats the password checks on the
 * host platform instead of the test one.
 */
#include "app/BVLastAccount.h"

#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"

#include "tests/support/BVTestPlatform.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

using namespace BV::Modules;
using BV::Common::BVCommon;
using BV::Common::BVRuntime;
using BV::Platform::BVDeviceProfile;
using BV::Platform::BVPlatform;
using BV::Platform::BVTexture;
using BV::Test::BVTempDir;

namespace {

// Distinctive on purpose: two tests search file contents for this text, so it must not occur there
// by chance.
const std::string kPassword = "Pa55-w0rd-unique-7f3e";

// The date is left empty deliberately, because a complete account may have an empty date. A
// missing date file, in contrast, makes the record incomplete.
void fill(BVLastAccount& a)
{
    a.lastId(77);
    a.lastLogin("player77");
    a.lastPassword(kPassword);
    a.lastNick("Игрок");
    a.lastAvatar("https://img.example.org/a/77_big.jpg");
    a.lastDate("");
}

struct AccountFixture : ::testing::Test, BV::Test::BVTestPlatform {

    // Cleared does not mean that the item files are gone: the uid file holds "0" and the text
    // files exist but are empty. The password entry and the picture are really removed.
    void expectCleared()
    {
        EXPECT_EQ(tmp.read("data/userData/uid"), "0");
        for (const char* item : {"login", "nick", "avatar", "date"})
            EXPECT_EQ(tmp.read(std::string("data/userData/") + item), "") << item;
        EXPECT_EQ(platform->credentials()->get(BVLastAccount::pathPassword), std::nullopt);
        EXPECT_FALSE(tmp.exists("data/userData/avatar.png"));
    }
};

} // namespace

TEST_F(AccountFixture, CompleteAccountIsSavedAndLoadedBack)
{
    BVLastAccount a;
    fill(a);
    EXPECT_TRUE(a.isLast()) << "an empty date still counts";
    EXPECT_TRUE(a.isLast(77));
    EXPECT_FALSE(a.isLast(78));
    EXPECT_TRUE(a.lastSave());
    EXPECT_EQ(tmp.read("data/userData/uid"), "77");
    EXPECT_EQ(tmp.read("data/userData/nick"), "Игрок");
    EXPECT_FALSE(tmp.exists("data/userData/password")) << "the password is not a file";
    EXPECT_EQ(platform->credentials()->get("userData/password"), kPassword);

    // A fresh object has none of the values set above, so a match proves they were read back.
    BVLastAccount b;
    EXPECT_TRUE(b.lastLoad());
    EXPECT_EQ(b.lastId(), 77);
    EXPECT_EQ(b.lastLogin(), "player77");
    EXPECT_EQ(b.lastPassword(), kPassword);
    EXPECT_EQ(b.lastNick(), "Игрок");
    EXPECT_EQ(b.lastAvatar(), "https://img.example.org/a/77_big.jpg");
    EXPECT_EQ(b.lastDate(), "");
}

TEST_F(AccountFixture, IncompleteOrDamagedRecordIsWipedAtLoad)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // Each entry breaks one thing in a complete record, except the first, which removes
    // everything. The login literal is split because a hex escape takes all the hex digits that
    // follow: "\x01er" would be the single byte 0x1e and then "r".
    const std::vector<Case> cases = {
        {"first run", [&] { std::filesystem::remove_all(tmp / "data/userData"); platform->credentials()->remove("userData/password"); }},
        {"empty nick", [&] { tmp.write("data/userData/nick", ""); }},
        {"no date file", [&] { std::filesystem::remove(tmp / "data/userData/date"); }},
        {"id zero", [&] { tmp.write("data/userData/uid", "0"); }},
        {"id not a number", [&] { tmp.write("data/userData/uid", "7x7"); }},
        {"id beyond 32 bits", [&] { tmp.write("data/userData/uid", "99999999999"); }},
        {"no password", [&] { platform->credentials()->remove("userData/password"); }},
        {"login with a control byte", [&] { tmp.write("data/userData/login", "play\x01" "er"); }},
        {"nick not UTF-8", [&] { tmp.write("data/userData/nick", "\xff\xfe\xfd"); }},
        {"huge avatar", [&] { tmp.write("data/userData/avatar", std::string(100000, 'a')); }},
    };
    for (const auto& c : cases) {
        // Saving a full record again makes the cases independent, since the load in the previous
        // round has wiped storage.
        BVLastAccount a;
        fill(a);
        ASSERT_TRUE(a.lastSave());
        // Without a stored picture, the check that avatar.png is gone would pass even if clearing
        // never deleted it.
        BVLastAccount picture;
        picture.lastImageSave(std::make_shared<BVTexture>(2, 2, 0xFF00FF00));
        c.damage();

        BVLastAccount b;
        EXPECT_FALSE(b.lastLoad()) << c.what;
        EXPECT_FALSE(b.isLast()) << c.what;
        EXPECT_EQ(b.lastId(), 0) << c.what;
        EXPECT_EQ(b.lastImage(), nullptr) << c.what;
        // In the "first run" case the folder itself was deleted, so the load has to write the
        // blank files again.
        expectCleared();
    }
    // Checked once after the loop, so this shows that the messages appeared in some case, not in
    // each one.
    EXPECT_TRUE(logged("remembered account incomplete, cleared"));
    EXPECT_TRUE(logged("remembered account item unreadable: userData/nick"));
}

TEST_F(AccountFixture, SavingAnIncompleteAccountClearsIt)
{
    BVLastAccount a;
    fill(a);
    a.lastSave();
    // The full record is already stored at this point. The failing save must overwrite it, or a
    // later load would bring back the old account.
    a.lastAvatar(std::nullopt);
    EXPECT_FALSE(a.lastSave());
    expectCleared();
    EXPECT_EQ(a.lastAvatar(), "");
}

TEST_F(AccountFixture, ItemLoadsLeaveFieldsAloneWhenTheItemIsMissing)
{
    BVLastAccount a;
    a.lastNick("kept");
    a.lastId(5);
    // Nothing has been saved, so there is no file to read and the value in memory stays. This
    // differs from lastLoad(), which resets the fields when an item is missing.
    EXPECT_EQ(a.lastNickLoad(), "kept");
    EXPECT_EQ(a.lastIdLoad(), 5);
    // A negative id is not kept: after the save both the field and the file hold 0.
    a.lastId(-4);
    EXPECT_TRUE(a.lastIdSave());
    EXPECT_EQ(a.lastId(), 0);
    EXPECT_EQ(tmp.read("data/userData/uid"), "0");
    a.lastLogin(std::nullopt);
    a.lastLoginSave();
    EXPECT_EQ(a.lastLogin(), "") << "a missing text is written as empty";
}

TEST_F(AccountFixture, AvatarPictureIsKeptAsPng)
{
    BVLastAccount a;
    a.lastImageSave(std::make_shared<BVTexture>()); // holds no picture: nothing happens
    EXPECT_FALSE(tmp.exists("data/userData/avatar.png"));

    // The four colour bytes all differ, so a swapped channel would show up in the comparison after
    // the round trip.
    auto t = std::make_shared<BVTexture>(3, 3, 0xFF102030);
    EXPECT_TRUE(a.lastImageSave(t));
    ASSERT_NE(a.lastImage(), nullptr);
    EXPECT_EQ(*a.lastImage(), *t);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(tmp.read("data/userData/avatar.png")->substr(1, 3), "PNG");

    BVLastAccount b;
    ASSERT_NE(b.lastImageLoad(), nullptr);
    EXPECT_EQ(*b.lastImage(), *t);

    // A null picture means "delete the stored one", unlike the empty texture above, for which the
    // save does nothing.
    b.lastImage(nullptr);
    EXPECT_TRUE(b.lastImageSave());
    EXPECT_FALSE(tmp.exists("data/userData/avatar.png")) << "no picture deletes the file";
    EXPECT_EQ(b.lastImageLoad(), nullptr);
}

TEST_F(AccountFixture, WithoutProtectedStorageThePasswordIsNotKeptAnywhere)
{
    platform->setCredentials(nullptr);
    BVLastAccount a;
    fill(a);
    a.lastSave();
    EXPECT_TRUE(logged("no protected storage, password not kept"));
    for (const auto& f : tmp.files())
        EXPECT_EQ(tmp.read(f)->find(kPassword), std::string::npos) << f;
    BVLastAccount b;
    EXPECT_FALSE(b.lastLoad()) << "a record without its password is incomplete";
}

TEST(AccountOnTheProductStore, PasswordIsInNoFileOfTheDataFolderNorInTheLog)
{
    // The order of these locals matters, as they are destroyed in reverse: the platform is
    // uninstalled before the temporary folder and the runtime go away.
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    BVTempDir tmp;
    auto platform = BVPlatform::makeForHost(BVDeviceProfile::phonePortrait(), tmp / "data", tmp / "res", tmp / "secure");
    BVPlatform::Install install(platform);
    {
        BVLastAccount a;
        fill(a);
        ASSERT_TRUE(a.lastSave());
        a.lastImageSave(std::make_shared<BVTexture>(2, 2, 0xFFFFFFFF));
    }
    BVLastAccount b;
    ASSERT_TRUE(b.lastLoad());
    EXPECT_EQ(b.lastPassword(), kPassword);

    size_t seen = 0;
    for (const auto& f : tmp.files()) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        if (f.rfind("data/", 0) == 0)
            ++seen;
        EXPECT_EQ(tmp.read(f)->find(kPassword), std::string::npos) << f;
    }
    // Six files are expected: uid, login, nick, avatar, date and avatar.png. Without this count
    // the loop would also pass on an empty listing.
    EXPECT_GE(seen, 6u);
    EXPECT_TRUE(tmp.exists("secure/credentials.key"));
    EXPECT_EQ(BVCommon::logHistory().find(kPassword), std::string::npos);
}
