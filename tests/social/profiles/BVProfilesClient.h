#pragma once
// A complete client of the durak edition signed in to the scripted service with the award, gift
// and present paths and the profile paths of BVProfilesScript (user 501 at a durak table, the own
// user's and 501's statistics and history, the own account, avatar, builder token and deletion);
// open() shows a user's info screen, openOwn() the own profile screen.

#include "tests/social/presents/BVPresentsClient.h"
#include "tests/support/BVPackPeerProfiles.h"

#include "model/users/BVMUser.h"
#include "social/profiles/BVProfileHosts.h"
#include "social/profiles/BVProfileOwnHosts.h"
#include "social/profiles/BVVMiniProfile.h"
#include "social/profiles/BVVMiniProfileUser.h"

namespace BV::Test {

struct BVProfilesClient : BVPresentsClient {
    std::shared_ptr<BVProfilesScript> profiles = BVProfilesScript::sample(kOwn);

    explicit BVProfilesClient(const Platform::BVDeviceProfile& p = Platform::BVDeviceProfile::phonePortrait())
        : BVPresentsClient(p)
    {
        profiles->key = BVPackPeer::key();
        servePopulation();
        // The token and the deletion on an authentication host of its own, the own avatar on
        // the image host; the locator names both (before the sign-in asks for it).
        serveProfilesAuth(service.authPeer(), profiles);
        serveProfilesImages(*images, profiles, kOwn);
        std::string locator = service.locatorOk();
        const std::string self = "img=\"127.0.0.1:" + std::to_string(service.peer().port()) + "\"";
        if (auto at = locator.find(self); at != std::string::npos)
            locator.replace(at, self.size(), "img=\"127.0.0.1:" + std::to_string(images->port()) + "\"");
        service.locatorBody(locator);
    }
    // The own user among the population too (its short and common profile, as the account
    // has it now, its attributes with `own` added; 501's with `ann`), then the presents' and the
    // profiles' paths over it again. Served again when the account changes, as a server's
    // answers follow it.
    void servePopulation(const std::string& own = {}, const std::string& ann = {})
    {
        int32_t avatar = 0;
        {
            std::lock_guard lock(profiles->mutex);
            avatar = profiles->account.avatar;
        }
        service.serveUsers({{kOwn, "nick=\"Pl%23ayer%23One\" avatar=\"" + std::to_string(avatar) +
                                       "\" gender=\"1\" birthday=\"2000-01-01\" status=\"1\" country=\"7\" language=\"2\""
                                       " place_country=\"9\" place_language=\"2\" online=\"1\"" + own},
                            {501, "nick=\"Ann\"" + ann},
                            {502, "nick=\"%D0%91%D0%BE%D1%80%D0%B8%D1%81%20%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2%D0%B8%D1%87\""},
                            {503, "nick=\"Ignored\""}, {320, "nick=\"Friend\""}});
        servePresents(service, script);
        serveProfiles(service, profiles);
    }
    void open(int32_t id)
    {
        client.with([&] { nav()->gotoScene("BVSUserInfo", Models::BVMUser::bvUser(id)); });
    }
    Social::Profiles::BVSUserInfo* info() { return topAs<Social::Profiles::BVSUserInfo>(); }
    void openOwn(const char* name = "BVSProfile")
    {
        client.with([&] { nav()->gotoScene(name); });
    }
    Social::Profiles::BVSProfile* own() { return topAs<Social::Profiles::BVSProfile>(); }
    std::shared_ptr<Social::Profiles::BVVMiniProfile> ownContent()
    {
        auto* s = own();
        return s ? std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfile>(s->m_tabs.m_content) : nullptr;
    }
    std::shared_ptr<Social::Profiles::BVVMiniProfileUser> content()
    {
        auto* s = info();
        return s ? std::dynamic_pointer_cast<Social::Profiles::BVVMiniProfileUser>(s->m_tabs.m_content) : nullptr;
    }
};

} // namespace BV::Test
