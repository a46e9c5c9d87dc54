// The common windows, waits and pickers drawn in a window on each device profile: every
// template opens through the modal manager and its frame is written as a picture, so that
// the ones no road reaches can be looked at. The pictures go to BV_SHOTS_DIR when it is set.

#include "tests/support/BVTempDir.h"
#include "tests/ui/BVUiFixture.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/bars/BVVToolBars.h"
#include "ui/navigation/BVVLayouts.h"
#include "ui/pickers/BVVPickerBase.h"
#include "platform/scene/BVTemplate.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Views::BVVModalManager;

// Each entry pairs a template's name with the call that opens it, and one test walks this table
// once per device profile. The test installs a platform, sizes the scene, fills the prefab storage
// and creates the modal manager, in that order, before the first window opens. Each round opens an
// entry, steps the scene, draws it to a PNG, hides everything and checks that the modal place is
// empty, so no window shows in the next picture. The screen layouts follow, built straight from
// their templates without the manager and destroyed one by one.
struct Shot {
    const char* name;
    std::function<void(BVVModalManager&)> open;
};

// Built on the first call and shared by every profile's run. The name serves as both the picture's
// file name and the failure trace.
const std::vector<Shot>& shots()
{
    static const std::vector<Shot> all{
        {"BVVModalExit", [](BVVModalManager& m) { m.modalShow<Views::BVVModalExit>(nullptr, true); }},
        {"BVVModalYesNo",
         [](BVVModalManager& m) {
             m.modalShow<Views::BVVModalYesNo>(nullptr, true)
                 ->setLabes("Покинуть стол?", "Покинуть", "Остаться",
                            "Игра продолжится без вас, а ставка останется на столе до конца партии.");
         }},
        {"BVVModalNews",
         [](BVVModalManager& m) {
             m.modalShow<Views::BVVModalNews>(nullptr, true)
                 ->setLabes("News", "The spring tournament starts on Saturday: every table of the room counts.",
                            "OK");
         }},
        {"BVVWait", [](BVVModalManager& m) { m.modalWaitShow("Connecting to the server"); }},
        {"BVVWaitLarge", [](BVVModalManager& m) { m.modalWaitLargeShow("Connection lost, reconnecting"); }},
        {"BVVPicker4Buttons",
         [](BVVModalManager&) {
             // The labels are set right after the picker is shown, so they are in place before the
             // scene steps and the picture is drawn.
             auto p = BVVModalManager::Button4PickerShow(nullptr, nullptr, nullptr, nullptr);
             p->setButton1Label("Take a photo");
             p->setButton2Label("Choose from the gallery");
             p->setButton3Label("Delete");
             p->setButton4Label("Save");
         }},
        {"BVVPickerString",
         [](BVVModalManager&) {
             BVVModalManager::StringPickerShow("BVVPickerString",
                                               {{"0", "Не указан"}, {"1", "Мужской"}, {"2", "Женский"}}, nullptr);
         }},
        {"BVVPickerCountry",
         [](BVVModalManager&) {
             // The same call as the entry above with another template name; the second label is
             // far longer than its neighbours, which shows how a row copes with it.
             BVVModalManager::StringPickerShow(
                 "BVVPickerCountry",
                 {{"1", "Россия"}, {"2", "Соединённое Королевство Великобритании и Северной Ирландии"}, {"3", "Chile"}},
                 nullptr);
         }},
        {"BVVDatePicker", [](BVVModalManager&) { BVVModalManager::DataPickerShow(nullptr); }},
    };
    return all;
}

// The fixture already brings a test base, so only the parameter interface is added; TestWithParam
// would bring in a second one.
class StandardShots : public BVUiFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(StandardShots, EveryCommonWindowIsDrawnOnTheProfile)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    // The result is dereferenced at once, so each name in the suite's list below must be one that
    // byName knows.
    auto profile = *Platform::BVDeviceProfile::byName(GetParam());
    // Declared before the platform and the window, so it is destroyed after them.
    BVTempDir tmp;
    auto platform = Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};
    // The root's rule: phones draw one unit a pixel, tablets two pixels a unit.
    const float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;
    // A tablet 2048 pixels wide gives a scene 1024 units wide; a phone 1080 pixels wide stays at
    // 1080.
    scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
    // Month names as the texts give them.
    runtime.setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
        static const char* months[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                       "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
        if (key.rfind("month.m", 0) == 0) {
            // The prefix is seven characters, so "month.m3" is read from its "3" and gives
            // months[2]. A tail that is no number reads as 0, fails the range check and falls
            // through to the fallback.
            int m = std::atoi(key.c_str() + 7);
            if (m >= 1 && m <= 12)
                return std::string(months[m - 1]);
        }
        return fallback.value_or("");
    });
    auto place = scene.root()->addChild("ModalPlace");
    // Anchors at opposite corners with no size delta stretch the place over the whole root.
    place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    place->transform().setSizeDelta({0.0f, 0.0f});
    auto storage = std::make_shared<Views::BVVPrefabStorage>();
    Views::BVVStandardTemplates::fill(*storage);
    Views::BVVPrefabStorage::setInstance(storage);
    auto mgr = std::make_shared<BVVModalManager>(place);
    mgr->create();

    Platform::BVWindow window(scene, profile);
    std::string error;
    // A display can be named and still refuse a window; that skips the test and does not fail it.
    if (!window.open("standard templates", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // Unset and empty both mean the temporary folder.
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    for (auto& shot : shots()) {
        SCOPED_TRACE(shot.name);
        shot.open(*mgr);
        probe.step(4);
        auto file = dir / (std::string(shot.name) + "-" + GetParam() + ".png");
        // An assertion, because file_size below throws when the file does not exist.
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        // The table does not say which entries are modals and which are waits, so both kinds are
        // hidden after each one.
        mgr->modalHideAll();
        mgr->modalWaitHide(true);
        probe.step();
        EXPECT_TRUE(place->children().empty());
    }
    // The screen layouts, as a screen would fill their bars.
    auto screens = scene.root()->addChild("NavigatorPlace");
    screens->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    screens->transform().setSizeDelta({0.0f, 0.0f});
    for (auto& name : Views::BVVStandardTemplates::layoutNames()) {
        SCOPED_TRACE(name);
        auto n = Platform::BVTemplateLibrary::current().get(name)->build();
        screens->addChild(n);
        auto layout = n->component<Views::BVVLayout>();
        // Called by hand, once the layout is in the tree and before its caption is set.
        layout->onConstruct();
        layout->setCaption("Дурак подкидной");
        probe.step();
        // Layouts of other kinds give null here and are drawn with their caption alone.
        if (auto tb = std::dynamic_pointer_cast<Views::BVVLayoutNavbarToolbar>(layout)) {
            auto bar = tb->toolBar->component<Views::BVVToolBarLobby>();
            bar->SetNickname("Очень длинный никнейм");
            bar->SetRating("Уровень ", "42");
            bar->cashText->setText("1 234 567");
        }
        probe.step(2);
        auto file = dir / (name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        // All layouts share one full-size parent, so each goes before the next is built.
        n->destroy();
        probe.step();
    }
    mgr->destroy();
}

INSTANTIATE_TEST_SUITE_P(Profiles, StandardShots,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             // Test names take letters, digits and underscores, so
                             // "phone-portrait" becomes "phone_portrait"; the picture files keep
                             // the hyphen.
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test
