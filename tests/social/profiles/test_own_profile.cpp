// The own profile in a complete client against the scripted service: the fill from the profile
// load, the saves that edits make (none before the fill, none of an empty nick, held while the
// session sleeps), the refused saves, the photograph's quarter turns and their uploads, the avatar
// builder's token, and account deletion, each over loopback.

#include "tests/social/profiles/BVProfilesClient.h"

#include "app/BVApplication.h"
#include "common/http/BVImage.h"
#include "ui/screens/BVEntryHost.h"
#include "lobby/entry/BVSFailures.h"
#include "ui/screens/BVContextTextCode.h"
#include "core/BVCommon.h"
#include "platform/device/BVDesktopMedia.h"
#include "platform/device/BVUrlOpener.h"
#include "platform/media/BVMediaServices.h"
#include "session/BVSession.h"
#include "platform/image/BVImageCodec.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/media/camera/BVMedia.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVVLayout.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVProfilesClient;
using Social::Profiles::BVVMiniProfile;

namespace {

std::string textOf(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : std::string(); }
bool shows(const Platform::BVNodePtr& n) { return n && n->activeInHierarchy(); }

class OwnProfile : public ::testing::Test {
protected:
    BVProfilesClient c;
    std::shared_ptr<BVVMiniProfile> p;
    void SetUp() override { ASSERT_TRUE(c.signIn()) << "not signed in"; }
    bool opened(const char* name = "BVSProfile")
    {
        c.openOwn(name);
        const bool ok = c.until([&] {
            p = c.ownContent();
            return p && p->m_open && c.settled();
        });
        return ok;
    }
    size_t saves()
    {
        std::lock_guard lock(c.profiles->mutex);
        return c.profiles->saves.size();
    }
    std::string lastSave()
    {
        std::lock_guard lock(c.profiles->mutex);
        return c.profiles->saves.empty() ? std::string() : c.profiles->saves.back();
    }
    bool errorShown(int64_t code)
    {
        std::string seen;
        const bool shown = c.until([&] {
            auto* s = c.top();
            const std::string now = s && s->node() ? s->node()->name() + ":" + std::to_string(Views::codeOf(s->context()).value_or(-1)) : "none";
            if (seen.size() < now.size() || seen.compare(seen.size() - now.size(), now.size(), now) != 0)
                seen += " " + now;
            return dynamic_cast<Lobby::BVSError*>(s) && Views::codeOf(s->context()) == code;
        });
        if (!shown) {
            auto* s = c.top();
            ADD_FAILURE() << "seen:" << seen << " top: " << (s && s->node() ? s->node()->name() : std::string("none")) << " code "
                          << c.client.with([&] { return s ? Views::codeOf(s->context()).value_or(-1) : -2; });
        }
        return shown;
    }
    // An answer to wait for: the save count reaching n and the wait overlays gone.
    bool saved(size_t n)
    {
        return c.until([&] {
            auto m = Views::BVVModalManager::manager();
            return saves() >= n && m && !m->isModalWaitShow();
        });
    }
};

TEST_F(OwnProfile, TheBarsNameOpensTheOwnProfileFilledFromTheLoadWithoutSaving)
{
    // The name the navigation bar's profile button pushes (the other tests open "BVSProfile").
    ASSERT_TRUE(opened("BVSProfileMy"));
    c.client.with([&] {
        EXPECT_EQ(textOf(p->loginLabel), "player");
        EXPECT_EQ(p->nickInput->text(), "PlayerOne"); // stored as "Pl#ayer#One"
        EXPECT_EQ(p->passwordInput->text(), "Pa55word!");
        EXPECT_NE(p->passwordInput->shownText(), "Pa55word!"); // masked
        EXPECT_EQ(textOf(p->genderLabel), Common::BVCommon::genderWithUnknownById("1"));
        EXPECT_EQ(p->m_languageId, 2);
        EXPECT_EQ(p->m_countryId, 7);
        EXPECT_TRUE(p->m_canSave);
        auto& t = c.own()->m_tabs;
        EXPECT_TRUE(shows(t.profileTab));
        EXPECT_TRUE(shows(t.profileSelection));
        EXPECT_FALSE(shows(t.giftSelection));
    });
    // The counters arrive with the short profile and open the counter buttons.
    EXPECT_TRUE(c.until([&] { return p->giftButton->interactable(); }))
        << (c.top() && c.top()->node() ? c.top()->node()->name() : std::string("none"));
    // The fill's own selections saved nothing, and the password never reached the log.
    c.client.frames(5);
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(c.client.countLogged("Pa55word!"), 0);
}

TEST_F(OwnProfile, EditsAreSavedAndAnEmptyNickOrAShortLoginIsNot)
{
    ASSERT_TRUE(opened());
    // An empty nick saves nothing.
    c.client.with([&] {
        p->nickInput->setText("");
        p->onNickEnd();
    });
    c.client.frames(5);
    EXPECT_EQ(saves(), 0u);
    // A nick edited: one save, with the other stored values.
    c.client.with([&] {
        p->nickInput->setText("Newer");
        p->onNickEnd();
    });
    ASSERT_TRUE(saved(1));
    EXPECT_NE(lastSave().find("nick=\"Newer\""), std::string::npos) << lastSave();
    EXPECT_NE(lastSave().find("gender=\"1\""), std::string::npos);
    EXPECT_NE(lastSave().find("avatar=\"0\""), std::string::npos);
    // Gender option 0 sends the stored gender; language option 3 sends 3.
    c.client.with([&] { p->onGenderChange(0); });
    ASSERT_TRUE(saved(2));
    EXPECT_NE(lastSave().find("gender=\"1\""), std::string::npos) << lastSave();
    // The language and country buttons step to the next option (from the loaded 2 and 7), as
    // a press on them does.
    ASSERT_TRUE(c.client.with([&] { return Platform::BVSceneProbe(c.client.scene()).press(p->languageDropdown.button->node()); }));
    ASSERT_TRUE(saved(3));
    EXPECT_NE(lastSave().find("language=\"3\""), std::string::npos) << lastSave();
    ASSERT_TRUE(c.client.with([&] { return Platform::BVSceneProbe(c.client.scene()).press(p->countryDropdown.button->node()); }));
    ASSERT_TRUE(saved(4));
    EXPECT_NE(lastSave().find("country=\"8\""), std::string::npos) << lastSave();
    // A login under 3 characters: the session refuses at once.
    c.client.with([&] {
        p->loginLabel->setText("ab");
        p->onPasswordEnd();
    });
    EXPECT_TRUE(errorShown(BVVMiniProfile::kErrorSave));
    EXPECT_EQ(saves(), 4u);
}

TEST_F(OwnProfile, ASaveAnswerWithAnErrorShowsTheSaveError)
{
    ASSERT_TRUE(opened());
    // The gender button steps from the loaded 1 to 2, as a press on it does.
    ASSERT_TRUE(c.client.with([&] { return Platform::BVSceneProbe(c.client.scene()).press(p->genderButton->node()); }));
    ASSERT_TRUE(saved(1));
    EXPECT_NE(lastSave().find("gender=\"2\""), std::string::npos) << lastSave();
    // The session's answer event of a refused save, as the session sends it.
    c.client.with([&] {
        auto sender = std::make_shared<Common::BVObject>("RefusedSave");
        sender->eventSend(Modules::BVSession::eventProfileSave, nullptr, 17);
    });
    EXPECT_TRUE(errorShown(BVVMiniProfile::kErrorSave));
    EXPECT_FALSE(c.client.with([&] { return p->m_needSave; }));
}

TEST_F(OwnProfile, AnEditWhileAsleepIsSavedOnceAfterTheWake)
{
    ASSERT_TRUE(opened());
    c.client.with([&] {
        p->onSleep(nullptr);
        p->nickInput->setText("Sleeper");
        p->onNickEnd();
        p->onCountryChange(9);
    });
    c.client.frames(5);
    EXPECT_EQ(saves(), 0u);
    EXPECT_TRUE(c.client.with([&] { return p->m_needSave; }));
    c.client.with([&] { p->onWake(nullptr); });
    ASSERT_TRUE(saved(1));
    EXPECT_NE(lastSave().find("nick=\"Sleeper\""), std::string::npos) << lastSave();
    EXPECT_NE(lastSave().find("country=\"9\""), std::string::npos);
    c.client.with([&] { p->onWake(nullptr); });
    c.client.frames(10);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(OwnProfile, FourQuarterTurnsReturnTheFirstPictureEachUploadedOnce)
{
    ASSERT_TRUE(opened());
    auto picture = [&] {
        return c.client.with([&]() -> std::optional<Platform::BVTexture> {
            auto image = std::dynamic_pointer_cast<Common::Http::BVImage>(p->m_user->avatarImage());
            if (!image || !image->image())
                return std::nullopt;
            return *image->image();
        });
    };
    // The photograph of avatar 0 arrives and offers the turn.
    ASSERT_TRUE(c.until([&] { return picture().has_value() && p->rotateButton && shows(p->rotateButton->node()); }));
    const auto first = *picture();
    ASSERT_EQ(first.width, 3);
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(turn);
        c.client.with([&] { p->onRotateTouch(); });
        // The upload's answer and the turned picture reach the screen a frame or more apart:
        // both are waited for (a picture that never turns times the wait out).
        const int32_t width = turn % 2 ? 2 : 3;
        ASSERT_TRUE(c.until([&] {
            const auto now = picture();
            std::lock_guard lock(c.profiles->mutex);
            auto m = Views::BVVModalManager::manager();
            return c.profiles->avatarUploads.size() == static_cast<size_t>(turn) && m && !m->isModalWaitShow() &&
                   now && now->width == width;
        }));
    }
    c.client.frames(5);
    const auto last = *picture();
    EXPECT_EQ(last.width, first.width);
    EXPECT_EQ(last.pixels, first.pixels);
    std::lock_guard lock(c.profiles->mutex);
    EXPECT_EQ(c.profiles->avatarUploads.size(), 4u);
}

TEST_F(OwnProfile, AGalleryPictureIsUploadedAndAClosedGalleryChangesNothing)
{
    ASSERT_TRUE(opened());
    auto uploads = [&] {
        std::lock_guard lock(c.profiles->mutex);
        return c.profiles->avatarUploads.size();
    };
    const auto png = BV::Test::profileAvatarPng();
    c.client.with([&] {
        c.gallery->files["/pictures/me.png"] = png;
        p->upload();
    });
    ASSERT_TRUE(c.client.with([&] { return c.gallery->isOpen(); }));
    c.client.with([&] {
        c.gallery->answer(std::string("/pictures/me.png"));
        // The turn is offered at once, before the upload is answered.
        EXPECT_TRUE(shows(p->rotateButton->node()));
    });
    ASSERT_TRUE(c.until([&] {
        auto m = Views::BVVModalManager::manager();
        return uploads() == 1 && m && !m->isModalWaitShow();
    }));
    // Closed without a picture: the turn hidden, nothing uploaded, the camera events let go.
    c.client.with([&] { p->upload(); });
    ASSERT_TRUE(c.client.with([&] { return c.gallery->isOpen(); }));
    c.client.with([&] {
        c.gallery->answer(std::nullopt);
        EXPECT_FALSE(shows(p->rotateButton->node()));
    });
    c.client.frames(5);
    EXPECT_EQ(uploads(), 1u);
    // A picture coming after the pick ended is nobody's: nothing is uploaded.
    c.client.with([&] {
        auto sender = std::make_shared<Common::BVObject>("LatePicture");
        auto t = Platform::BVImageCodec::decode(png);
        sender->eventSend(Views::BVMedia::eventCameraTake,
                          std::make_shared<Views::BVMediaPicture>(std::make_shared<const Platform::BVTexture>(*t)));
    });
    c.client.frames(10);
    EXPECT_EQ(uploads(), 1u);
}

// The take button opens the camera's window over the profile; a photo of the desktop camera
// taken and accepted is uploaded, and a window closed uploads nothing.
TEST_F(OwnProfile, TheCameraWindowTakesAPhotoThatIsUploadedOrClosesWithNone)
{
    ASSERT_TRUE(opened());
    auto uploads = [&] {
        std::lock_guard lock(c.profiles->mutex);
        return c.profiles->avatarUploads.size();
    };
    // On the client's thread (c.until runs its condition there).
    auto shown = []() -> Platform::BVNodePtr {
        auto m = Views::BVVModalManager::manager();
        auto modal = m ? m->modalGet("BVVModalCamera") : nullptr;
        return modal ? modal->node() : nullptr;
    };
    auto press = [&](const std::string& child) {
        auto w = shown();
        auto n = w ? w->find("Frame/Buttons/" + child) : nullptr;
        return n && n->activeInHierarchy() && Platform::BVSceneProbe(c.client.scene()).press(n);
    };
    c.client.with([&] { Platform::BVMediaServices::current().camera = std::make_shared<Platform::BVDesktopCamera>(); });
    struct Case {
        const char* name;
        std::vector<std::string> presses;
        size_t uploads;
    };
    for (const auto& k : {Case{"taken and accepted", {"Take", "Accept"}, 1}, Case{"taken, then closed", {"Take", "Close"}, 1},
                          Case{"taken again, accepted", {"Take", "Again", "Take", "Accept"}, 2}}) {
        SCOPED_TRACE(k.name);
        // The button takes presses once my short profile is in.
        ASSERT_TRUE(c.until([&] {
            return p->takeButton->interactable() && Platform::BVSceneProbe(c.client.scene()).press(p->takeButton->node());
        }));
        ASSERT_TRUE(c.until([&] { return shown() != nullptr; })) << "the camera's window did not open";
        for (const auto& b : k.presses)
            ASSERT_TRUE(c.until([&] { return press(b); })) << "no " << b << " button to press";
        ASSERT_TRUE(c.until([&] {
            auto m = Views::BVVModalManager::manager();
            return shown() == nullptr && uploads() == k.uploads && m && !m->isModalWaitShow();
        })) << "uploads " << uploads();
    }
    c.client.frames(5);
    EXPECT_EQ(uploads(), 2u);
}

TEST_F(OwnProfile, TheBuildersRefreshTakesTheNewAvatarAndOneWithAnErrorNothing)
{
    ASSERT_TRUE(opened());
    ASSERT_TRUE(c.until([&] { return shows(p->rotateButton->node()); })); // avatar 0, its photograph
    // An announcement with an error: the id stays and no download starts.
    const int32_t notices = c.client.countLogged("avatar refresh notice");
    const size_t fetched = c.images->requests().size();
    c.client.with([&] {
        auto sender = std::make_shared<Common::BVObject>("BadRefresh");
        sender->eventSend(Modules::BVSession::eventAvatarRefresh, nullptr, 3);
        EXPECT_EQ(p->m_avatarId, 0);
        EXPECT_TRUE(shows(p->rotateButton->node()));
    });
    EXPECT_EQ(c.client.countLogged("avatar refresh notice"), notices + 1);
    c.client.frames(10);
    EXPECT_EQ(c.images->requests().size(), fetched);
    // The server's refresh after the builder: the drawn avatar 5, no turn offered, its picture
    // fetched. The account has it from now on, in every answer about the own user.
    {
        std::lock_guard lock(c.profiles->mutex);
        c.profiles->account.avatar = 5;
    }
    c.servePopulation();
    ASSERT_TRUE(c.service.push("/lobby/avatar_refresh", "<ok><user avatar=\"5\"/></ok>"));
    ASSERT_TRUE(c.until([&] { return p->m_avatarId == 5; }));
    c.client.with([&] { EXPECT_FALSE(shows(p->rotateButton->node())); });
    EXPECT_TRUE(c.until([&] { return p->m_user->avatarImage() != nullptr; }));
    c.client.with([&] { EXPECT_FALSE(shows(p->rotateButton->node())); });
    // The next save carries the new id.
    c.client.with([&] { p->onGenderTouch(); });
    ASSERT_TRUE(saved(1));
    EXPECT_NE(lastSave().find("avatar=\"5\""), std::string::npos) << lastSave();
}

TEST_F(OwnProfile, OnDesktopBuildsTheTakeButtonAsksForABuilderToken)
{
    ASSERT_TRUE(opened());
    c.client.with([&] {
        Social::Profiles::BVOwnProfileHost::current().builderInsteadOfCamera = [] { return true; };
        p->take();
    });
    EXPECT_TRUE(c.until([&] {
        std::lock_guard lock(c.profiles->mutex);
        return c.profiles->tokenBodies.size() == 1;
    }));
    EXPECT_FALSE(c.client.with([&] { return c.gallery->isOpen(); }));
}

TEST_F(OwnProfile, OnlyAGoodBuilderTokenOpensTheBuilderPage)
{
    ASSERT_TRUE(opened());
    auto opener = std::make_shared<Platform::BVRecordingUrlOpener>();
    c.client.with([&] { Platform::BVUrlOpener::install(opener); });
    const struct {
        const char* answer;
        bool opens;
    } cases[] = {{"<ok/>", false},
                 {"<ok token=\"\"/>", false},
                 {"<error token=\"x1\"/>", false},
                 {"<ok token=\"b1d-t0k3n\"/>", true}};
    int32_t failures = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.answer);
        {
            std::lock_guard lock(c.profiles->mutex);
            c.profiles->tokenAnswer = k.answer;
        }
        const size_t opened = opener->m_opened.size();
        c.client.with([&] { p->onBuildAvatarTouch(); });
        if (k.opens) {
            ASSERT_TRUE(c.until([&] { return opener->m_opened.size() > opened; }));
            const std::string& url = opener->m_opened.back();
            EXPECT_EQ(url.rfind("https://", 0), 0u);
            EXPECT_NE(url.find("/avatar.php?token=b1d-t0k3n&lang="), std::string::npos) << url << " of " << opener->m_opened.size();
            EXPECT_NE(url.find("&nologo=1"), std::string::npos);
        } else {
            ASSERT_TRUE(c.until([&] { return c.client.countLogged("create build-avatar token failed") > failures; }));
            ++failures;
            EXPECT_EQ(opener->m_opened.size(), opened);
        }
    }
    std::lock_guard lock(c.profiles->mutex);
    ASSERT_EQ(c.profiles->tokenBodies.size(), 4u); // the key was sent each time (else an error came)
    EXPECT_EQ(c.client.countLogged("b1d-t0k3n"), 0);
}

TEST_F(OwnProfile, AccountDeletionRestartsOnlyOnOk)
{
    ASSERT_TRUE(opened());
    int32_t restarts = 0;
    c.client.with([&] { Social::Profiles::BVOwnProfileHost::current().restart = [&restarts] { ++restarts; }; });
    const struct {
        const char* answer;
        int32_t restarts;
    } cases[] = {{"<error code=\"5\"/>", 0}, {"<okay/>", 0}, {"<ok/>", 1}};
    size_t asked = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.answer);
        {
            std::lock_guard lock(c.profiles->mutex);
            c.profiles->deleteAnswer = k.answer;
        }
        // The question first; yes sends the deletion.
        c.client.with([&] { p->deleteAccount(); });
        auto q = c.client.with([] {
            auto m = Views::BVVModalManager::manager();
            return m ? m->modalGet<Views::BVVModalYesNo>() : nullptr;
        });
        ASSERT_NE(q, nullptr);
        c.client.with([&] { q->onYesPress(); });
        ++asked;
        // Each answer ends in one of the two log lines (the wait overlay is no signal: a
        // session event may hide it while the request is still out).
        ASSERT_TRUE(c.until([&] {
            return c.client.countLogged("account deleted") + c.client.countLogged("account deletion not confirmed") ==
                   static_cast<int32_t>(asked);
        }));
        c.client.frames(3);
        {
            std::lock_guard lock(c.profiles->mutex);
            EXPECT_EQ(c.profiles->deletions.size(), asked);
        }
        EXPECT_EQ(restarts, k.restarts);
        EXPECT_EQ(c.ownContent(), p); // nothing else changed
    }
    std::lock_guard lock(c.profiles->mutex);
    EXPECT_EQ(c.profiles->deletions.back().rfind("/user/delete/?key=", 0), 0u) << c.profiles->deletions.back();
    EXPECT_EQ(c.client.countLogged(BV::Test::BVPackPeer::key()), 0);
}

TEST_F(OwnProfile, AnOkDeletionRestartsTheApplicationFromItsRootViewSignedOut)
{
    ASSERT_TRUE(opened());
    auto before = c.client.with([] { return Modules::BVApplication::app(); });
    std::weak_ptr<Modules::BVSession> oldSession = c.client.with([] { return Views::BVEntryHost::current()->session(); });
    ASSERT_TRUE(before && !oldSession.expired());
    c.client.with([&] { p->deleteAccount(); });
    auto q = c.client.with([] {
        auto m = Views::BVVModalManager::manager();
        return m ? m->modalGet<Views::BVVModalYesNo>() : nullptr;
    });
    ASSERT_NE(q, nullptr);
    c.client.with([&] { q->onYesPress(); });
    // The application is made again from the root view: a new one, its navigator on the entry
    // screens with no profile left on the stack, the old session gone and no one signed in.
    auto names = [&] {
        std::vector<std::string> out;
        if (auto* nav = c.nav())
            for (const auto& l : nav->layouts())
                out.push_back(l && l->node() ? l->node()->name() : std::string());
        return out;
    };
    ASSERT_TRUE(c.until([&] {
        auto app = Modules::BVApplication::app();
        return app && app != before && c.nav() && c.nav()->sceneCount() > 0;
    })) << "the application was not made again";
    c.client.with([&] {
        for (const auto& n : names())
            EXPECT_EQ(n.find("BVSProfile"), std::string::npos) << n;
        EXPECT_TRUE(oldSession.expired() || !oldSession.lock()->isOpen());
        auto s = Views::BVEntryHost::current()->session();
        ASSERT_TRUE(s);
        EXPECT_NE(s, oldSession.lock());
        EXPECT_FALSE(s->isValid());
    });
    {
        std::lock_guard lock(c.profiles->mutex);
        EXPECT_EQ(c.profiles->deletions.size(), 1u);
    }
    // From there the entry road signs in again as at the start.
    ASSERT_TRUE(c.signIn());
    EXPECT_TRUE(c.client.with([] { return Views::BVEntryHost::current()->session()->isValid(); }));
}

TEST_F(OwnProfile, TheModalFillsTheOwnProfileAndItsGiftCounterSwitchesTheTab)
{
    using Social::Profiles::BVVModalProfile;
    auto modal = [&] {
        auto m = Views::BVVModalManager::manager();
        return m ? std::dynamic_pointer_cast<BVVModalProfile>(m->modalGet(BVVModalProfile::ClassName)) : nullptr;
    };
    c.client.with([&] { Social::Profiles::showOwnProfile(); });
    ASSERT_TRUE(c.until([&] {
        auto m = modal();
        auto own = m ? std::dynamic_pointer_cast<BVVMiniProfile>(m->m_tabs.m_content) : nullptr;
        return own && own->m_open;
    }));
    std::shared_ptr<Social::Profiles::BVVBaseProfile> first;
    c.client.with([&] {
        first = modal()->m_tabs.m_content;
        EXPECT_TRUE(first->m_modal);
        Social::Profiles::showOwnProfile(); // reused and refilled
    });
    ASSERT_TRUE(c.until([&] { return modal() && modal()->m_tabs.m_content && modal()->m_tabs.m_content != first; }));
    c.client.with([&] {
        EXPECT_EQ(modal()->m_tabs.infoPlace->children().size(), 1u);
        auto own = std::dynamic_pointer_cast<BVVMiniProfile>(modal()->m_tabs.m_content);
        own->giftButton->onClick();
        EXPECT_TRUE(shows(modal()->m_tabs.giftTab));
        EXPECT_FALSE(shows(modal()->m_tabs.profileTab));
        modal()->onClosePress();
    });
    EXPECT_TRUE(c.until([&] { return !modal(); }));
}

TEST_F(OwnProfile, TheScreenPassesTheGeometryChecks)
{
    ASSERT_TRUE(opened());
    auto check = [&](const char* what) {
        ASSERT_TRUE(c.until([&] { return c.settled(); }));
        c.client.frames(4);
        auto* s = c.own();
        ASSERT_NE(s, nullptr);
        auto violations = c.check(s->node());
        EXPECT_TRUE(violations.empty()) << what << ":\n" << BV::Test::BVGeometryCheck::describe(violations);
    };
    check("profile");
    c.client.with([&] { c.own()->statTabPress(); });
    // The own statistics came with the sign-in (none in this script): the page is shown at once.
    ASSERT_TRUE(c.until([&] { return c.ownContent() && c.ownContent()->m_isStat; }))
        << (c.top() && c.top()->node() ? c.top()->node()->name() : std::string("none"));
    check("statistics");

}

} // namespace
