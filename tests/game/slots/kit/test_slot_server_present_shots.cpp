// The server machine's message box, free-game panel and big win as a person sees them, drawn
// in a window on a phone held upright and a tablet held sideways.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVTableShots.h"

#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#ifdef BV_SLOTS_WINDOW
#include "platform/window/BVWindow.h"
#include "tests/support/BVWindowShot.h"
#include "tests/window/BVWindowFixture.h"
#endif

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

#ifdef BV_SLOTS_WINDOW
// Only the balance is overridden; any other question to the host gets the interface's default
// answer.
struct RichHost : Game::IBVGameHost {
    int64_t balance() const override { return 12345600; }
};

TEST(SlotKitWindow, TheServerMachinesMessageBoxFreeGamesAndBigWinAreDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    auto host = std::make_shared<RichHost>();
    // Each profile gets its own client, scene and machine, but both share one test, so a skip or a
    // fatal check in the first pass ends the second too.
    for (const char* profile : {"phone-portrait", "tablet-landscape"}) {
        SlotKitClient k;
        Game::IBVGameHost::install(host);
        k.useShipped();
        BVShotDevice device(profile, true);
        device.fit(k.scene);
        auto root = Slot::Slots::BVWSlot::registerTemplate()->build();
        k.scene.root()->addChild(root);
        auto machine = root->component<Slot::Slots::BVWSlot>();
        machine->m_handle = "slots_kingocean";
        machine->initTemplate(nullptr);
        auto tick = [&](int n) { k.tick(n); };
        tick(2);
        // The game's attributes go in as raw text: offer("bet", "") sends a place holding a turn
        // with the action bet and a game element without attributes.
        auto offer = [&](const std::string& actions, const std::string& game) {
            k.send(Game::BVGameCentralizedSlot::eventTurnOffer,
                   Common::BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/><game " +
                                                    game + "/></place>"));
        };
        offer("bet", "");
        tick(2);
        Platform::BVWindow window(k.scene, device.profile);
        std::string error;
        if (!window.open("server slot machine", error))
            GTEST_SKIP() << "no window: " << error;
        auto shoot = [&](const std::string& name) {
            drawnNotBlank(window, shotsDir(k.tmp) / ("slot-server-" + name + "-" + profile + ".png"), 8, name);
        };
        // Sent by hand, so the box opens although the host reports 12345600.
        k.send(Game::Slots::BVES::eBalanceLessBet);
        tick(2);
        shoot("popup");
        // The check is fatal because a box left open would also stand in the two later pictures.
        k.send(Game::Slots::BVES::eSpinStart);
        ASSERT_FALSE(machine->m_popup->isShow()) << "a spin start closes it";
        // The free games start from an offer with freeround 10 of 10; a second offer, 6 of 10 with
        // winround 120, is in place before the passive phase, so the picture shows a series under
        // way.
        offer("round", "freeround=\"10\" allround=\"10\" mult=\"2\"");
        k.send(Game::Slots::BVES::eFreespinFirst);
        offer("round", "freeround=\"6\" allround=\"10\" mult=\"2\" winround=\"120\"");
        k.send(Game::Slots::BVES::eAnimPassive);
        tick(2);
        shoot("freegames");
        // No spin runs here: the result is built on the machine's own model and its win set
        // directly to 12500.
        auto r = std::make_shared<Slot::Slots::BVMSlotSpinResult>(machine->m_modelSlot.get());
        r->m_win = 12500;
        k.send(Game::Slots::BVES::eAnimBigwin, r);
        tick(2);
        shoot("bigwin");
        root->destroy();
        tick(1);
        Game::IBVGameHost::install(nullptr);
    }
}
#endif

} // namespace
} // namespace BV::Test::SlotKit
