#include "platform/credentials/BVEncryptedCredentialStore.h"

#include "tests/support/BVTempDir.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace BV::Platform;
using BV::Common::BVCommon;
using BV::Common::BVRuntime;
using BV::Test::BVTempDir;

namespace {

struct CredentialsFixture : ::testing::Test {
    BVRuntime runtime;
    BVRuntime::Scope scope{runtime};
    BVTempDir tmp;
    std::filesystem::path storeFile = tmp / "secure/credentials.store";
    std::filesystem::path keyFile = tmp / "secure/credentials.key";

    std::unique_ptr<BVEncryptedCredentialStore> open()
    {
        return std::make_unique<BVEncryptedCredentialStore>(storeFile, keyFile, tmp / "data");
    }
    bool logged(const std::string& text) { return BVCommon::logHistory().find(text) != std::string::npos; }
    uint32_t mode(const std::filesystem::path& p)
    {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 0777;
    }
};

const std::string kSecret = "correct horse battery staple";

} // namespace

TEST_F(CredentialsFixture, EntriesSurviveAReopenAndNeverAppearInTheClear)
{
    {
        auto s = open();
        EXPECT_EQ(s->get("userData/password"), std::nullopt);
        EXPECT_TRUE(s->set("userData/password", kSecret));
        EXPECT_TRUE(s->set("external/key", "k2"));
        EXPECT_TRUE(s->remove("external/key"));
    }
    EXPECT_EQ(mode(keyFile), 0600u);
    EXPECT_EQ(std::filesystem::file_size(keyFile), BVEncryptedCredentialStore::kKeySize);
    auto s = open();
    EXPECT_EQ(s->get("userData/password"), kSecret);
    EXPECT_EQ(s->get("external/key"), std::nullopt);

    auto bytes = tmp.read("secure/credentials.store");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find(kSecret), std::string::npos);
    EXPECT_EQ(bytes->find("userData/password"), std::string::npos) << "entry names are secret too";
}

TEST_F(CredentialsFixture, EverySaveUsesAFreshIv)
{
    auto s = open();
    s->set("a", kSecret);
    auto first = tmp.read("secure/credentials.store");
    s->set("a", kSecret);
    auto second = tmp.read("secure/credentials.store");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->size(), second->size());
    EXPECT_NE(first->substr(5, BVEncryptedCredentialStore::kIvSize),
              second->substr(5, BVEncryptedCredentialStore::kIvSize));
    EXPECT_NE(*first, *second);
}

TEST_F(CredentialsFixture, DamagedStoreReadsAsEmptyAndIsLogged)
{
    open()->set("userData/password", kSecret);
    std::string good = *tmp.read("secure/credentials.store");

    std::string flipped = good;
    flipped[flipped.size() - 1] ^= 0x01;
    std::string otherHeader = good;
    otherHeader[0] = 'X';
    for (const std::string& bad : {flipped, otherHeader, good.substr(0, 20), std::string("plain text"), std::string()}) {
        runtime.log().archive.clear();
        tmp.write("secure/credentials.store", bad);
        auto s = open();
        EXPECT_EQ(s->get("userData/password"), std::nullopt);
        EXPECT_TRUE(logged("credential store unreadable")) << bad.size();
        // The store recovers by writing a good file again.
        EXPECT_TRUE(s->set("userData/password", "new"));
        EXPECT_EQ(open()->get("userData/password"), "new");
    }
}

TEST_F(CredentialsFixture, ADifferentKeyCannotReadTheStore)
{
    open()->set("userData/password", kSecret);
    tmp.write("secure/credentials.key", std::string(32, 'k'));
    EXPECT_EQ(open()->get("userData/password"), std::nullopt);
    EXPECT_TRUE(logged("authentication failed"));
}

TEST_F(CredentialsFixture, KeyFileInsideTheDataFolderIsRefused)
{
    BVEncryptedCredentialStore s(tmp / "data/credentials.store", tmp / "data/keys/credentials.key", tmp / "data");
    EXPECT_FALSE(s.isUsable());
    EXPECT_FALSE(s.set("userData/password", kSecret));
    EXPECT_EQ(s.get("userData/password"), std::nullopt);
    EXPECT_TRUE(logged("credential key file refused"));
    EXPECT_FALSE(tmp.exists("data/keys/credentials.key"));
    EXPECT_FALSE(tmp.exists("data/credentials.store"));
}

TEST_F(CredentialsFixture, DamagedKeyFileIsReplacedAndOldSecretsAreLost)
{
    open()->set("userData/password", kSecret);
    tmp.write("secure/credentials.key", "short");
    auto s = open();
    EXPECT_EQ(s->get("userData/password"), std::nullopt);
    EXPECT_TRUE(logged("credential key file is corrupt"));
    EXPECT_EQ(std::filesystem::file_size(keyFile), BVEncryptedCredentialStore::kKeySize);
    EXPECT_EQ(mode(keyFile), 0600u);
}

TEST_F(CredentialsFixture, KeyFileOpenToOthersIsClosed)
{
    open()->set("a", "b");
    ::chmod(keyFile.c_str(), 0644);
    EXPECT_EQ(open()->get("a"), "b");
    EXPECT_EQ(mode(keyFile), 0600u);
}
