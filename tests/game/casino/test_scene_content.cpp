// The casino tables' scene content: the cloth painted from the theme, the camera sets, the
// sound managers with their stored switches.

#include "tests/game/casino/BVKitFixture.h"

#include "game/casino/BVCameraManager.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVVCarpet.h"

#include "platform/image/BVTexture.h"
#include "platform/media/BVAudio.h"

#include "ui/media/frame/BVVFrameViews.h"

#include "core/BVEvent.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace BV::Test {
namespace {

using Game::Casino::BlackjackAudioManager;
using Game::Casino::BVCasinoGame;
using Game::Casino::BVCasinoHost;
using Game::Casino::BVVCarpet;
using Game::Casino::CameraManager;
using Game::Casino::DebugManager;
using Game::Casino::RouletteAudioManager;
using Platform::BVColor;

// The tests build a BVKitClient, put a component on one of its nodes and read the result from what
// it touched: the material, the camera nodes, recorded audio calls, log lines or files in a
// temporary folder. Theme and device answers are callbacks on the current hosts, so they are set
// once the client exists and before the carpet paints. CarpetRig and RouletteRig fill in the
// fields their components need. Fades run on the client's clock, so their length is measured in
// game time by stepping frames.
constexpr float kEps = 1e-4f;

// The wanted colours come from adding shifts to floats, so channels are compared within kEps, far
// below one 8-bit step of about 0.0039.
void expectColour(const BVColor& got, const BVColor& want)
{
    EXPECT_NEAR(got.r, want.r, kEps);
    EXPECT_NEAR(got.g, want.g, kEps);
    EXPECT_NEAR(got.b, want.b, kEps);
    EXPECT_NEAR(got.a, want.a, kEps);
}

// Only the pixel at (0, 0) gets argb and the others keep the fill, so reading any other pixel, or
// an average, would give a different colour. With a width or height of 0 there is no pixel to
// read, which serves as the unreadable image. A call makes a new sprite and texture.
Platform::BVSpritePtr spriteOf(uint32_t argb, int32_t w = 4, int32_t h = 4)
{
    auto s = std::make_shared<Platform::BVSprite>();
    s->name = "theme";
    auto t = std::make_shared<Platform::BVTexture>(w, h, 0xff000000u);
    if (w > 0 && h > 0)
        t->setPixel(0, 0, argb);
    s->texture = t;
    return s;
}

struct CarpetRig {
    std::shared_ptr<Platform::BVMaterial> material = Platform::BVMaterial::make("Carpet");
    std::shared_ptr<Platform::BVMeshRenderer> renderer;
    std::shared_ptr<BVVCarpet> carpet;
    CarpetRig(BVKitClient& k, BVCasinoGame game)
    {
        auto n = k.node("Cloth");
        renderer = n->addComponent<Platform::BVMeshRenderer>();
        // Off while the carpet is added, so that m_material is in place before activation lets it
        // start. The renderer is already on the node by then; the rig hands the carpet no pointer
        // to it.
        n->setActive(false);
        carpet = n->addComponent<BVVCarpet>(game);
        carpet->m_material = material;
        n->setActive(true);
    }
};

TEST(CasinoKitCarpet, ClothColoursByDeviceAndGame)
{
    // The theme colour's corner pixel: (0.4, 0.6, 0.8, 1).
    const uint32_t theme = 0xff6699ccu;
    const BVColor base{0x66 / 255.0f, 0x99 / 255.0f, 0xcc / 255.0f, 1.0f};
    // d shifts the three colour channels and a the alpha, and nothing is clamped. Roulette on a
    // desktop gives a cloth of (0.4 - 0.35, 0.6 - 0.35, 0.8 - 0.35, 1 - 1) = (0.05, 0.25, 0.45, 0)
    // and a specular alpha of 1 + 1 = 2.
    auto off = [&](float d, float a) { return BVColor{base.r + d, base.g + d, base.b + d, base.a + a}; };
    // The phone's shift takes the red here to 0.2 - 0.3 = -0.1, and the material is expected to
    // hold that negative value.
    const BVColor fallback{0.2f, 0.7f, 0.747f, 2.0f};
    auto offFallback = [&](float d, float a) {
        return BVColor{fallback.r + d, fallback.g + d, fallback.b + d, fallback.a + a};
    };
    struct Case {
        const char* name;
        BVCasinoGame game;
        bool pc;
        bool themeColour; // false: no colour sprite (or an unreadable one)
        BVColor cloth, specular;
    };
    const std::vector<Case> cases{
        {"roulette on a desktop: darker", BVCasinoGame::Roulette, true, true, off(-0.35f, -1), off(0.05f, 1)},
        {"blackjack on a desktop: lighter", BVCasinoGame::Blackjack, true, true, off(-0.15f, -1), off(0.15f, 1)},
        {"roulette on a phone", BVCasinoGame::Roulette, false, true, off(-0.3f, -1), off(-0.1f, -1)},
        {"blackjack on a phone", BVCasinoGame::Blackjack, false, true, off(-0.3f, -1), off(-0.1f, -1)},
        {"no theme colour: the default plus 0.2", BVCasinoGame::Roulette, false, false, offFallback(-0.3f, -1),
         offFallback(-0.1f, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BVKitClient k;
        auto& frame = Views::BVVFrameHost::current();
        // One sprite for the whole case, so the material's texture can be compared by identity
        // below. The colour sprite may be made anew at each call, since only its pixel counts.
        auto art = spriteOf(0xff112233u);
        frame.themeArtSprite = [art] { return art; };
        frame.themeColorSprite = [&c, theme] { return c.themeColour ? spriteOf(theme) : spriteOf(theme, 0, 0); };
        BVCasinoHost::current().isPc = [pc = c.pc] { return pc; };
        CarpetRig r(k, c.game);
        k.frames(1);
        expectColour(r.material->color("_Color"), c.cloth);
        expectColour(r.material->color("_SpecColor"), c.specular);
        EXPECT_EQ(r.material->mainTexture(), art->texture);
        EXPECT_EQ(r.material->wrapMode(), Platform::BVMaterial::Wrap::Repeat);
        EXPECT_EQ(r.renderer->sharedMaterial(), r.material);
        // The first frame paints once; a second log line would mean that the start paints the
        // cloth twice.
        EXPECT_EQ(k.logged("paintCarpet").size(), 1u);
    }
}

TEST(CasinoKitCarpet, WithoutThemeArtTheClothKeepsItsLookAndATheChangeRepaints)
{
    BVKitClient k;
    auto& frame = Views::BVVFrameHost::current();
    Platform::BVSpritePtr art;
    // art and colour are captured by reference, so the assignments further down change the theme's
    // answer without new callbacks.
    frame.themeArtSprite = [&art] { return art; };
    uint32_t colour = 0xff6699ccu;
    frame.themeColorSprite = [&colour] { return spriteOf(colour); };
    BVCasinoHost::current().isPc = [] { return false; };
    CarpetRig r(k, BVCasinoGame::Blackjack);
    k.frames(1);
    // With a null art sprite nothing is painted, although a theme colour is on offer: no colour is
    // set and the renderer is left without a material.
    EXPECT_FALSE(r.material->hasColor("_Color"));
    EXPECT_FALSE(r.renderer->sharedMaterial());
    art = spriteOf(0xff112233u);
    colour = 0xffccccccu; // 0.8
    // 0xcc / 255 = 0.8, less the phone's 0.3, gives 0.5, and the alpha is 1 - 1 = 0.
    r.carpet->eventSend(BVVCarpet::eventThemeChange);
    expectColour(r.material->color("_Color"), {0.5f, 0.5f, 0.5f, 0.0f});
    // Retired, it no longer listens.
    r.carpet->retire(false);
    // 0x99 / 255 = 0.6 would paint 0.3 if the carpet still heard the event, so an unchanged 0.5
    // shows that it does not.
    colour = 0xff999999u;
    k.bus->eventSend(nullptr, BVVCarpet::eventThemeChange);
    expectColour(r.material->color("_Color"), {0.5f, 0.5f, 0.5f, 0.0f});
}

TEST(CasinoKitCarpet, ColourQueriesFallBackToTheDefault)
{
    BVKitClient k;
    auto& frame = Views::BVVFrameHost::current();
    // Three ways for a theme image to be absent: no callback, a texture of size zero and a null
    // sprite. The results share the base (0, 0.5, 0.547, 1): the back query returns it as it is,
    // the colour query adds 0.2 and the art query 0.3, both with 1 more alpha.
    frame.themeColorSprite = nullptr;
    frame.themeBackSprite = [] { return spriteOf(0, 0, 0); };
    frame.themeArtSprite = [] { return Platform::BVSpritePtr{}; };
    CarpetRig r(k, BVCasinoGame::Roulette);
    expectColour(r.carpet->colorFromThemeColorSprite(), {0.2f, 0.7f, 0.747f, 2.0f});
    expectColour(r.carpet->colorFromThemeBackSprite(), {0.0f, 0.5f, 0.547f, 1.0f});
    expectColour(r.carpet->colorFromThemeArtSprite(), {0.3f, 0.8f, 0.847f, 2.0f});
    // A readable pixel is returned as it stands, with no shift: the alpha 0x80 becomes 128 / 255.
    frame.themeBackSprite = [] { return spriteOf(0x80ff0000u); };
    expectColour(r.carpet->colorFromThemeBackSprite(), {1.0f, 0.0f, 0.0f, 128 / 255.0f});
}

TEST(CasinoKitCameras, TheSetFollowsTheDevicePlatformAndSwitchesItsViews)
{
    struct Case {
        const char* name;
        std::function<void(Platform::BVDeviceProfile&)> device;
        bool mobile;
    };
    // The cases edit a phone profile: Android leaves it as it is, iOS changes only the platform
    // facts, and the desktop only clears the mobile flag, so that flag alone is enough to change
    // the set.
    const std::vector<Case> cases{
        {"Android", [](Platform::BVDeviceProfile&) {}, true},
        {"iOS",
         [](Platform::BVDeviceProfile& p) {
             p.facts.platform = "IPhonePlayer";
             p.facts.osFamily = "iOS";
         },
         true},
        {"desktop", [](Platform::BVDeviceProfile& p) { p.mobile = false; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BVKitClient k;
        auto profile = Platform::BVDeviceProfile::phonePortrait();
        c.device(profile);
        k.presentAs(profile);
        auto n = k.node("Cameras");
        auto desktop = k.node("Desktop", n), mobile = k.node("Mobile", n);
        for (auto& set : {desktop, mobile}) {
            // The views are checked by child index below, so Bet has to be made first (child 0)
            // and Spin second (child 1). Spin starts off, which is the betting state.
            k.node("Bet", set);
            k.node("Spin", set)->setActive(false);
        }
        auto manager = n->addComponent<CameraManager>();
        // The sets are assigned after the component is added, so the choice between them is
        // checked only once a frame has run.
        manager->desktopCameras = desktop;
        manager->mobileCameras = mobile;
        k.frames(1);
        EXPECT_EQ(CameraManager::getInstance(), manager);
        EXPECT_EQ(mobile->activeSelf(), c.mobile);
        EXPECT_EQ(desktop->activeSelf(), !c.mobile);
        auto used = c.mobile ? mobile : desktop;
        // Held weakly: the manager refers to the set in use without owning it.
        EXPECT_EQ(manager->cameras.lock(), used);
        manager->Spin();
        // Both views switch within the call, with no frame in between, and Bet() has to undo what
        // Spin() did.
        EXPECT_FALSE(used->child(0)->activeSelf());
        EXPECT_TRUE(used->child(1)->activeSelf());
        manager->Bet();
        EXPECT_TRUE(used->child(0)->activeSelf());
        EXPECT_FALSE(used->child(1)->activeSelf());
    }
}

TEST(CasinoKitCameras, ManagersBelongToTheirClientAndALaterOneReplaces)
{
    BVKitClient a;
    auto first = a.node("M1")->addComponent<DebugManager>();
    a.frames(1);
    EXPECT_EQ(DebugManager::getInstance(), first);
    {
        // While b lives it is the current client, and getInstance() answers for the current one.
        // When the scope ends a is current again, which the checks after it rely on.
        BVKitClient b;
        EXPECT_EQ(DebugManager::getInstance(), nullptr) << "another client has none of its own";
    }
    // M1 is still in the scene at this point, so the later manager wins by replacing the first and
    // not because the first is gone.
    auto second = a.node("M2")->addComponent<DebugManager>();
    a.frames(1);
    EXPECT_EQ(DebugManager::getInstance(), second);
    second->node()->destroy();
    a.frames(1);
    // The test's own shared pointer would keep the component alive after its node is destroyed, so
    // it is dropped before asking. The first manager still exists, yet it is not put back.
    second.reset();
    EXPECT_EQ(DebugManager::getInstance(), nullptr) << "a manager gone with its scene is not reached";
}

// Recording sources turn sounds into text such as "play chip" that a test can compare. m_collect
// gets no clip here, which the switch test uses for its no-clip case.
struct RouletteRig {
    std::shared_ptr<Platform::BVRecordingAudioSource> source = std::make_shared<Platform::BVRecordingAudioSource>();
    std::shared_ptr<Platform::BVRecordingAudioSource> loop = std::make_shared<Platform::BVRecordingAudioSource>();
    std::shared_ptr<RouletteAudioManager> audio;
    explicit RouletteRig(BVKitClient& k)
    {
        audio = k.node("Audio")->addComponent<RouletteAudioManager>();
        audio->m_audioSource = source;
        audio->m_audioSourceLoop = loop;
        audio->m_chip = Platform::BVAudioClip::make("chip");
        audio->m_win = Platform::BVAudioClip::make("win");
        audio->m_ballRolling = Platform::BVAudioClip::make("ball_rolling");
        audio->m_ballStopping = Platform::BVAudioClip::make("ball_stopping");
    }
    // Searches everything recorded and not just the last call, so a source used again after a stop
    // needs its calls cleared first.
    bool stopped() const
    {
        const auto& c = source->calls();
        return std::find(c.begin(), c.end(), "stop") != c.end();
    }
};

TEST(CasinoKitSound, FadeOutByTimeFactor)
{
    struct Case {
        float factor;
        bool stops;
        // The first step falls at the call itself, so n steps end after n - 1 waits of 0.04 s: 37
        // steps take 1.44 s and 31 take 1.2 s. The count follows from the 0.15 limit: 0.95^36 is
        // about 0.158, still above it, and 0.95^37 about 0.1499.
        double seconds; // of game time until the stop
    };
    // 0.95 a step from volume 1: 37 steps; the wheel's 0.9: 0.94 a step, 31 steps; from 1.5 the
    // factor a step is 1 or more and the fade goes on until the next sound.
    for (auto c : std::initializer_list<Case>{{1.0f, true, 36 * 0.04}, {0.9f, true, 30 * 0.04}, {1.5f, false, 0}, {2.0f, false, 0}}) {
        SCOPED_TRACE(c.factor);
        BVKitClient k;
        RouletteRig r(k);
        k.frames(1);
        r.audio->PlayWin();
        const double start = k.time().time();
        r.audio->soundStop(c.factor);
        double stoppedAt = -1.0;
        // Ends at the first recorded stop. The 400 frames bound the cases that fade on, which
        // leave stoppedAt at -1.
        for (int i = 0; i < 400 && stoppedAt < 0.0; ++i) {
            k.frames(1);
            if (r.stopped())
                stoppedAt = k.time().time() - start;
        }
        if (c.stops) {
            // The tolerance is smaller than one 0.04 s step, so a fade one step too long or too
            // short fails.
            EXPECT_NEAR(stoppedAt, c.seconds, 0.03);
            EXPECT_LT(r.source->volume(), 0.15f);
            EXPECT_EQ(k.logged("soundStopping end").size(), 1u);
            EXPECT_FALSE(k.time().isInvoking(r.audio, "soundStopping"));
        } else {
            EXPECT_LT(stoppedAt, 0.0);
            EXPECT_GE(r.source->volume(), 0.15f);
            EXPECT_TRUE(k.time().isInvoking(r.audio, "soundStopping")) << "pinned: it fades on until the next sound";
            r.audio->PlayChip();
            // Asked without a method name, isInvoking covers whatever is still scheduled for the
            // manager, so the new sound must have cancelled the fade.
            EXPECT_FALSE(k.time().isInvoking(r.audio));
        }
    }
}

TEST(CasinoKitSound, StopAtOnceAndTheBallStopsInSevenSteps)
{
    BVKitClient k;
    RouletteRig r(k);
    k.frames(1);
    r.audio->BallRolling();
    EXPECT_NEAR(r.source->volume(), 0.8f, kEps);
    // Factor 0 stops within the call: no frame is run before the stop is looked for.
    r.audio->soundStop(0.0f);
    EXPECT_TRUE(r.stopped());
    r.source->clearCalls();
    r.audio->BallRolling();
    const double start = k.time().time();
    r.audio->BallStopping(3.0f);
    double playedAt = -1.0;
    for (int i = 0; i < 60 && playedAt < 0.0; ++i) {
        k.frames(1);
        const auto& calls = r.source->calls();
        if (std::find(calls.begin(), calls.end(), "play ball_stopping") != calls.end())
            playedAt = k.time().time() - start;
    }
    // Seven volume steps pass before the stopping clip starts, 0.3 s after the call.
    EXPECT_NEAR(playedAt, 0.3, 0.03);
    EXPECT_EQ(k.logged("BallRollingDecrease m_audioSource.volume=").size(), 7u);
    // The steps lowered the volume of the source that also plays the stopping clip, so it has to
    // be back at the rolling level of 0.8 or the clip would be faint.
    EXPECT_NEAR(r.source->volume(), 0.8f, kEps);
    EXPECT_FALSE(k.time().isInvoking(r.audio));
}

TEST(CasinoKitSound, ANewSoundStopsARunningFadeAndPlaysOnTheSameSource)
{
    BVKitClient k;
    RouletteRig r(k);
    k.frames(1);
    r.audio->BallRolling();
    r.audio->BallStopping(0.0f);
    k.frames(4);
    r.audio->PlayChip();
    // Taken after PlayChip, so a fade still running in the next 40 frames would raise the count.
    const auto steps = k.logged("BallRollingDecrease").size();
    k.frames(40);
    EXPECT_EQ(k.logged("BallRollingDecrease").size(), steps);
    EXPECT_EQ(r.source->clip()->name(), "chip");
    // The chip plays at full volume, not at the 0.8 of the rolling ball or at the level the
    // broken-off fade had reached.
    EXPECT_NEAR(r.source->volume(), 1.0f, kEps);
    EXPECT_EQ(r.source->calls().back(), "play chip");
}

TEST(CasinoKitSound, SwitchedOffSoundsAreIgnoredTheLoopMutedAndTheSwitchStored)
{
    BVKitClient k;
    RouletteRig r(k);
    k.frames(1);
    r.audio->switchOn(false);
    EXPECT_EQ(k.tmp.read("data/roulette_sound_on"), "0");
    EXPECT_TRUE(r.loop->mute());
    // While switched off, a play is dropped before it reaches the source, so the recorded list
    // stays empty; the loop is silenced by its mute instead.
    r.audio->PlayChip();
    r.audio->BallRolling();
    r.audio->BallStopping(1.0f);
    r.audio->m_collect = nullptr;
    EXPECT_TRUE(r.source->calls().empty());
    r.audio->switchOn(true);
    EXPECT_EQ(k.tmp.read("data/roulette_sound_on"), "1");
    EXPECT_FALSE(r.loop->mute());
    // The switch is on again by now, so the empty list is due to the missing clip and not to the
    // switch.
    r.audio->PlayCollect(); // no clip: nothing
    EXPECT_TRUE(r.source->calls().empty());
    r.audio->PlayChip();
    EXPECT_EQ(r.source->calls(), (std::vector<std::string>{"play chip"}));
    // Written whole through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(k.tmp.files(), (std::vector<std::string>{"data/roulette_sound_on"}));
}

TEST(CasinoKitSound, TheStoredSwitchReadsOnOnlyForOne)
{
    struct Case {
        const char* name;
        std::function<void(BVTempDir&)> file;
        std::optional<bool> want;
    };
    // The text has to be exactly 1: "11" begins with it and still reads as off. A missing or
    // unreadable file gives no value, which differs from off, because the toggle then keeps the
    // state it had.
    const std::vector<Case> cases{
        {"\"1\"", [](BVTempDir& t) { t.write("data/blackjack_sound_on", "1"); }, true},
        {"\"0\"", [](BVTempDir& t) { t.write("data/blackjack_sound_on", "0"); }, false},
        {"other text", [](BVTempDir& t) { t.write("data/blackjack_sound_on", "11"); }, false},
        {"missing", [](BVTempDir&) {}, std::nullopt},
        {"unreadable (a folder)", [](BVTempDir& t) { t.makeDir("data/blackjack_sound_on"); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BVKitClient k;
        // Put in place before the manager is added, so it is there however early the manager reads
        // it.
        c.file(k.tmp);
        auto audio = k.node("Audio")->addComponent<BlackjackAudioManager>();
        EXPECT_EQ(audio->storedSwitch(), c.want);
        // The table's sound toggle shows it (or keeps the template's state) and switches the sound.
        auto toggle = k.node("Sound")->addComponent<Platform::BVToggle>();
        // This plays the template's state, set silently before binding. With nothing stored it is
        // the state that must survive, hence value_or(true) below.
        toggle->setIsOnWithoutNotify(true);
        audio->bindToggle(toggle);
        EXPECT_EQ(toggle->isOn(), c.want.value_or(true));
        EXPECT_EQ(audio->m_isOn, toggle->isOn()) << "the sounds follow the switch shown";
        // This setter does notify, so the bound handler runs, changes m_isOn and stores the new
        // value.
        toggle->setIsOn(!toggle->isOn());
        EXPECT_EQ(audio->m_isOn, toggle->isOn());
        // Read back only for the cases that began with a readable file.
        if (c.want.has_value()) {
            EXPECT_EQ(k.tmp.read("data/blackjack_sound_on"), toggle->isOn() ? "1" : "0");
        }
    }
}

TEST(CasinoKitSound, BlackjackPlaysNowOrAfterTheDelayOnItsTwoSources)
{
    BVKitClient k;
    auto now = std::make_shared<Platform::BVRecordingAudioSource>();
    auto later = std::make_shared<Platform::BVRecordingAudioSource>();
    auto audio = k.node("Audio")->addComponent<BlackjackAudioManager>();
    // No frame has been run: adding the component is enough to register it.
    EXPECT_EQ(BlackjackAudioManager::instance(), audio) << "registered when woken";
    audio->m_audioSource = now;
    audio->m_audioSourceWithDelay = later;
    audio->m_bet = Platform::BVAudioClip::make("bet");
    audio->m_placeCard = Platform::BVAudioClip::make("place_card");
    audio->bet();
    // The delay picks the source: 0.5 goes to the delayed one together with its delay, while 0
    // plays on the immediate one. A call without a clip reaches neither.
    audio->placeCard(0.5f);
    audio->placeCard(0.0f);
    audio->clearBets(1.0f); // no clip
    EXPECT_EQ(now->calls(), (std::vector<std::string>{"play bet", "play place_card"}));
    EXPECT_EQ(later->calls(), (std::vector<std::string>{"playDelayed place_card 0.5"}));
    audio->switchOn(false);
    EXPECT_EQ(k.tmp.read("data/blackjack_sound_on"), "0");
    audio->bet();
    // Still the two calls from before: the bet made while switched off left no trace.
    EXPECT_EQ(now->calls().size(), 2u);
    // The fade is the immediate source's; the delayed one is never faded.
    audio->switchOn(true);
    audio->bet();
    audio->soundStop(1.0f);
    // Factor 1 takes about 1.44 s of game time to fade out, so the frames run here have to cover
    // at least that.
    k.frames(100);
    EXPECT_EQ(now->calls().back(), "stop");
    EXPECT_EQ(later->calls().back(), "playDelayed place_card 0.5");
}

} // namespace
} // namespace BV::Test
