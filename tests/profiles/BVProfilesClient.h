#pragma once
// A complete client of the durak edition signed in to the scripted service with the award, gift
// and present paths and the profile paths of BVProfilesScript (user 501 at a durak table, the own
// user's and 501's statistics and history); open() shows a user's info screen.

#include "tests/presents/BVPresentsClient.h"
#include "tests/support/BVPackPeerProfiles.h"

#include "model/users/BVMUser.h"
#include "social/profiles/BVProfileHosts.h"
#include "social/profiles/BVVMiniProfileUser.h"

namespace BV::Test {

struct BVProfilesClient : BVPresentsClient {
    std::shared_ptr<BVProfilesScript> profiles = BVProfilesScript::sample(kOwn);

    explicit BVProfilesClient(const Platform::BVDeviceProfile& p = Platform::BVDeviceProfile::phonePortrait())
        : BVPresentsClient(p)
    {
        profiles->key = BVPackPeer::key();
        serveProfiles(service, profiles);
    }
    void open(int32_t id)
    {
        client.with([&] { nav()->gotoScene("BVSUserInfo", Models::BVMUser::bvUser(id)); });
    }
    Social::Profiles::BVSUserInfo* info() { return topAs<Social::Profiles::BVSUserInfo>(); }
    std::shared_ptr<Social::Profiles::BVVMiniProfileUser> content()
    {
        auto* s = info();
        return s ? std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfileUser>(s->m_tabs.m_content) : nullptr;
    }
};

} // namespace BV::Test
