// The local service's user records as the request cache reads them: the rating, and so the
// level, the same from the minimal record (the toolbar's first level) and from the common one
// (the profile's), for the signed-in player and the players its tables seat.
#include "model/users/BVMUser.h"
#include "tests/model/BVStorageFixture.h"
#include "tests/service/BVServiceLobby.h"

namespace BV::Test {
namespace {

using Models::BVMUser;

TEST_F(StorageTest, TheServicesPeopleKeepTheirLevelOnceTheProfileLoads)
{
    peer.serveUsers(ServiceLobby::population());
    size_t n = 0;
    for (int32_t id : {BVPackPeer::kUser, 101, 1003}) {
        const std::string minimal = "/event/user/minimal/" + std::to_string(id);
        const std::string common = "/event/user/common/" + std::to_string(id);
        listen({minimal, common});
        ++n;
        storage->userMinimal(id);
        cycle("/user/info/list", n);
        ASSERT_TRUE(waitEvents(minimal)) << id;
        auto user = BVMUser::bvUser(id);
        const int32_t rating = user->rating(), level = user->level();
        EXPECT_GT(rating, 0) << id;
        storage->userCommon(id);
        cycle("/user/info/common", n);
        ASSERT_TRUE(waitEvents(common)) << id;
        EXPECT_EQ(user->rating(), rating) << id;
        EXPECT_EQ(user->level(), level) << id;
    }
}

} // namespace
} // namespace BV::Test
