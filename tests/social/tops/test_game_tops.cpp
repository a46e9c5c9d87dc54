// The game's tops on a table's side panel: the panel's first top page holds the rating kind's
// view and its second the win kind's, each opened on the table's game the first time its page
// shows and never again; the band over each page switches between them; the chat area's
// filler still fills the panel beside the tops'; the panel with the tops on either page passes
// the geometry checks in every device profile (and is drawn, under a display, to BV_SHOTS_DIR
// when it is set).

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameTemplates.h"
#include "model/users/BVMTop.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTemplate.h"
#include "social/tops/BVTopsGameSeat.h"
#include "social/tops/BVTopsTemplates.h"
#include "social/tops/BVVTop.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVTempDir.h"
#include "tests/social/tops/BVTopsFixture.h"
#include "ui/style/BVVStyle.h"
#ifdef BV_TOPS_POINTER
#include "tests/window/BVWindowFixture.h"
#endif

#include <cstdlib>
#include <filesystem>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

const std::string kGame = "durak2_podkidnoy";
const std::string kLongNick = "Очень длинное имя игрока";

class GameTopsTest : public BVTopsTest {
protected:
    std::shared_ptr<Game::BVVGameChatModal> panel;
    std::shared_ptr<BVVTop> rate, win;
    int chatFills = 0;

    // A scene of the given size with a side panel on it, its tops on the table's game (no
    // navigator here: a game screen would give it).
    void openPanel(float width, float height)
    {
        serveTopRows(a.peer, 12);
        panel = a.with([&] {
            scene->setSize(width, height);
            BVTopsTemplates::registerAll();
            BVTopsGameSeat::install();
            Game::BVVGameChatModal::setFiller([this](Game::BVVGameChatModal&) { ++chatFills; });
            Game::BVVGameTemplates::registerAll();
            auto n = Platform::BVTemplateLibrary::current().get(Game::BVVGameTemplates::chatPanel)->build();
            scene->root()->addChild(n);
            auto p = n->component<Game::BVVGameChatModal>();
            for (auto* page : {&p->topTab, &p->top2Tab})
                if (*page)
                    for (auto& o : (*page)->componentsInChildren<BVVGameTopOpener>(true))
                        o->m_game = kGame;
            return p;
        });
        ASSERT_TRUE(panel);
        a.with([&] {
            ASSERT_TRUE(panel->topTab && panel->top2Tab);
            rate = panel->topTab->componentInChildren<BVVTop>(true);
            win = panel->top2Tab->componentInChildren<BVVTop>(true);
        });
        ASSERT_TRUE(rate && win);
    }
    void TearDown() override
    {
        a.with([&] {
            Game::BVVGameChatModal::addFiller("tops", nullptr);
            Game::BVVGameChatModal::setFiller(nullptr);
            if (panel && panel->node())
                panel->node()->destroy();
        });
        panel.reset();
        rate.reset();
        win.reset();
        BVTopsTest::TearDown();
    }
    bool press(const Platform::BVNodePtr& at, const std::string& path)
    {
        return a.with([&] { return Platform::BVSceneProbe(*scene).press(at->find(path)); });
    }
    bool shown(const Platform::BVNodePtr& n)
    {
        return a.with([&] { return n && n->activeInHierarchy(); });
    }
    size_t asked() { return a.peer.commands("/top/userrategame").size() + a.peer.commands("/top/userwingame").size(); }
};

TEST_F(GameTopsTest, ThePanelsTopPagesShowTheGamesTopsEachOpenedOnce)
{
    openPanel(800.0f, 800.0f);
    frame();
    EXPECT_EQ(chatFills, 1) << "the chat's filler fills the panel beside the tops'";
    EXPECT_FALSE(shown(rate->node()));
    EXPECT_FALSE(rate->top()) << "a page not shown asks nothing";
    EXPECT_TRUE(panel->Top && panel->Top2) << "the game's top route opens the panel's own pages";

    a.with([&] { panel->switchToTop(); });
    frame();
    EXPECT_TRUE(shown(panel->topTab));
    EXPECT_FALSE(shown(panel->top2Tab));
    EXPECT_FALSE(shown(panel->tableInfoTab));
    EXPECT_TRUE(shown(panel->topSelection));
    ASSERT_TRUE(settle([&] { return rate->top() && !rate->m_users.empty(); }));
    EXPECT_EQ(rate->top()->name(), kGame);
    EXPECT_FALSE(win->top()) << "the other kind waits until its page shows";
    readThrough(); // the game top's win rows came with its rating rows

    // The band's win button shows the second page.
    ASSERT_TRUE(press(panel->topTab, "Kinds/TopWinButton"));
    EXPECT_FALSE(shown(panel->topTab));
    EXPECT_TRUE(shown(panel->top2Tab));
    EXPECT_TRUE(shown(panel->top2Selection));
    EXPECT_FALSE(shown(panel->topSelection));
    ASSERT_TRUE(settle([&] { return win->top() && !win->m_users.empty(); }));
    EXPECT_EQ(win->top()->name(), kGame);
    readThrough();

    // Away and back on every way in: each page shows its top again, asking nothing.
    const size_t before = asked();
    ASSERT_TRUE(press(panel->top2Tab, "Kinds/TopRateButton"));
    EXPECT_TRUE(shown(panel->topTab));
    a.with([&] {
        panel->showTableInfoTab();
        panel->switchToChat();
        panel->switchToTop();
        panel->showTop2Tab();
        panel->showTopTab();
    });
    frame();
    EXPECT_TRUE(shown(rate->node()));
    readThrough();
    EXPECT_EQ(asked(), before);
    EXPECT_EQ(rate->top()->name(), kGame);
    EXPECT_EQ(win->top()->name(), kGame);
    EXPECT_EQ(a.with([&] { return panel->node()->componentsInChildren<BVVGameTopOpener>(true).size(); }), 2u)
        << "the panel is filled once";
}

// The panel's information tab, pressed while nothing is placed on its table page, shows the
// game's rating tops, not an empty page.
TEST_F(GameTopsTest, TheInformationTabOpensOnTheTopsWhileItsTablePageIsEmpty)
{
    openPanel(800.0f, 800.0f);
    frame();
    ASSERT_TRUE(a.with([&] { return panel->tableInfoTab->children().empty(); }));
    ASSERT_TRUE(press(panel->node(), "SafeArea/Panel/Top/Info"));
    frame();
    EXPECT_TRUE(shown(panel->infoPage));
    EXPECT_FALSE(shown(panel->tableInfoTab));
    EXPECT_TRUE(shown(panel->topTab));
    EXPECT_TRUE(shown(panel->topSelection));
    ASSERT_TRUE(settle([&] { return rate->top() && !rate->m_users.empty(); }));
    EXPECT_EQ(rate->top()->name(), kGame);
}

// In the shipped language every tab of the panel and every kind button over its top pages
// has a text: none of them comes up as an empty box.
TEST_F(GameTopsTest, EveryTabHeaderOfThePanelShowsAShippedText)
{
    a.with([] { Common::BVRuntime::current().setLocalize(shippedEnglishLocalize()); });
    openPanel(800.0f, 800.0f);
    frame();
    const auto headers = a.with([&] {
        std::vector<std::pair<std::string, std::string>> out; // node path, text
        auto take = [&](const Platform::BVNodePtr& header) {
            for (const auto& l : header->componentsInChildren<Platform::BVLabel>(true))
                out.emplace_back(header->path(), l->text());
        };
        for (const auto& s : panel->m_sels)
            take(s.toggle->node());
        for (const auto& page : {panel->topTab, panel->top2Tab})
            for (const auto& b : page->find("Kinds")->children())
                if (b->component<Platform::BVButton>())
                    take(b);
        return out;
    });
    EXPECT_EQ(headers.size(), 3u + 2u * 2u) << "three tabs, two kind buttons on each top page";
    for (const auto& [path, text] : headers)
        EXPECT_FALSE(text.empty()) << path;
}

// The win page opened after the game top's rating rows came but before its win rows: the
// page stays empty until the win answer and then shows its rows.
TEST_F(GameTopsTest, TheWinPageOpenedBetweenTheTwoAnswersFillsWithTheWinAnswer)
{
    openPanel(800.0f, 800.0f);
    a.peer.holdPath("/top/userwingame");
    a.with([&] { panel->switchToTop(); });
    frame();
    ASSERT_TRUE(settle([&] { return rate->top() && !rate->m_users.empty(); }));
    ASSERT_TRUE(settle([&] { return !a.peer.commands("/top/userwingame").empty(); }));
    readThrough();

    a.with([&] { panel->showTop2Tab(); });
    ASSERT_TRUE(settle([&] { return win->top() != nullptr; }));
    EXPECT_EQ(win->top()->name(), kGame);
    readThrough();
    EXPECT_TRUE(win->m_users.empty()) << "no win rows before the win answer";

    std::string rows = "<users>";
    for (int i = 1; i <= 7; ++i)
        rows += "<user id=\"" + std::to_string(2000 + i) + "\" top=\"" + std::to_string(i) + "\" move=\"0\" total_win=\"" +
                std::to_string(900 - i) + "\"/>";
    ASSERT_TRUE(a.peer.send(BVPackPeer::ok(a.peer.commands("/top/userwingame")[0], rows + "</users>")));
    ASSERT_TRUE(settle([&] { return win->m_users.size() == 7; })) << win->m_users.size() << " win rows";
    EXPECT_DOUBLE_EQ(a.with([&] { return win->m_users[0]->m_rate; }), 899.0);
    EXPECT_EQ(a.peer.commands("/top/userwingame").size(), 1u) << "the view asked once";
}

// The panel with full tops of long Cyrillic nicknames on either page, in each device profile.
class GameTopsGeometry : public GameTopsTest, public ::testing::WithParamInterface<const char*> {
protected:
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;
    std::unique_ptr<Platform::BVPlatform::Install> install;

    void SetUp() override
    {
        GameTopsTest::SetUp();
        a.with([&] {
            Common::BVRuntime::current().setLocalize(shippedEnglishLocalize()); // the texts a user reads
            install = std::make_unique<Platform::BVPlatform::Install>(
                Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile));
        });
        std::map<int32_t, std::string> users;
        for (int32_t id = 201; id <= 212; ++id)
            users[id] = "nick=\"User" + std::to_string(id) + "\"";
        for (int32_t id = 2001; id <= 2012; ++id)
            users[id] = "nick=\"" + Common::BVCommon::urlEncode(kLongNick + " " + std::to_string(id)) + "\"";
        a.peer.serveUsers(users);
    }
    void TearDown() override
    {
        GameTopsTest::TearDown();
        a.with([&] { install.reset(); });
    }
    std::string check()
    {
        frame();
        frame();
        return a.with([&] {
            BVGeometryCheck checker(BVGeometryCheck::Device{scale, profile.safeArea});
            checker.setBackdrop(Views::Style::background);
            return BVGeometryCheck::describe(checker.check(panel->node()));
        });
    }
    // The long nicks shown on a page (they come with the users' profiles, after the rows).
    size_t longNicks(const Platform::BVNodePtr& page)
    {
        return a.with([&] {
            size_t n = 0;
            if (page && page->activeInHierarchy())
                for (const auto& l : page->componentsInChildren<Platform::BVLabel>(false))
                    n += l->text().find(kLongNick) != std::string::npos;
            return n;
        });
    }
    // The panel drawn in a window of the profile, to be looked at.
    void shot(const std::string& name)
    {
#ifdef BV_TOPS_POINTER
        if (!haveDisplay())
            return;
        Platform::BVWindow window(*scene, profile);
        std::string error;
        ASSERT_TRUE(window.open("game tops", error)) << error;
        const char* env = std::getenv("BV_SHOTS_DIR");
        std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
        std::filesystem::create_directories(dir);
        auto file = dir / (name + "-" + GetParam() + ".png");
        a.with([&] { ASSERT_TRUE(window.draw(file, &error)) << error; });
        EXPECT_GT(std::filesystem::file_size(file), 0u);
#else
        (void)name;
#endif
    }
};

TEST_P(GameTopsGeometry, ThePanelWithTheTopsFitsTheDevice)
{
    openPanel(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
    a.with([&] { panel->switchToTop(); });
    ASSERT_TRUE(settle([&] { return rate->top() && rate->m_users.size() >= 12 && longNicks(panel->topTab) >= 6; }))
        << longNicks(panel->topTab) << " long nicks";
    EXPECT_EQ(check(), "") << GetParam() << " rating page";
    shot("game-tops-rate");
    readThrough();
    a.with([&] { panel->showTop2Tab(); });
    ASSERT_TRUE(settle([&] { return win->top() && win->m_users.size() >= 12 && longNicks(panel->top2Tab) >= 6; }))
        << longNicks(panel->top2Tab) << " long nicks";
    EXPECT_EQ(check(), "") << GetParam() << " win page";
    shot("game-tops-win");
}

INSTANTIATE_TEST_SUITE_P(Profiles, GameTopsGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
