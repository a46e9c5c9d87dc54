// The tops screen, its lists and top users, and the user search, built from their registered
// templates in a signed-in client's scene against the scripted peer: which cells a list of
// each kind holds and in what order, the first top each tab opens, 50 rows and the own row,
// opening the open top again, and the search's key, limit, cache and latest result.

#include "core/BVCollation.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMRoom.h"
#include "platform/scene/BVTemplate.h"
#include "platform/scene/BVSceneProbe.h"
#ifdef BV_TOPS_POINTER
#include "platform/window/BVPointerRouter.h"
#endif
#include "social/tops/BVSTop.h"
#include "social/tops/BVSUserFind.h"
#include "social/tops/BVTopsTemplates.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopUserCell.h"
#include "social/tops/BVVTopUsers.h"
#include "social/tops/BVVTopsList.h"
#include "social/tops/BVVUserFind.h"
#include "social/views/BVVUserParts.h"
#include "tests/social/tops/BVTopsFixture.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

class TopsTest : public BVTopsTest {
protected:
    void SetUp() override
    {
        BVTopsTest::SetUp();
        a.with([] { BVTopsTemplates::registerAll(); });
    }
    template <class T>
    std::shared_ptr<T> build(const std::string& name)
    {
        return a.with([&] {
            auto n = Platform::BVTemplateLibrary::current().get(name)->build();
            scene->root()->addChild(n);
            scene->frame();
            auto c = n->component<T>();
            return c ? c : n->componentInChildren<T>(true);
        });
    }
    std::vector<std::string> names(const BVVTopsList& list)
    {
        std::vector<std::string> out;
        for (const auto& [name, holder] : list.tops())
            out.push_back(name);
        return out;
    }
    void remember(const std::string& name)
    {
        a.with([&] { BVVTopsList::lastViewedTop(name); });
    }
};

TEST_F(TopsTest, EachKindOfListHoldsItsTopsThenTheSortedGames)
{
    struct Case {
        bool win, rate;
        std::vector<std::string> first;
    };
    const Case cases[] = {{true, true, {"top_rich", "top_100"}},
                          {true, false, {"top_rich"}},
                          {false, true, {"top_100"}},
                          {false, false, {}}};
    for (const auto& c : cases) {
        auto screen = build<BVSTop>(BVSTop::sceneName);
        auto list = screen->CompetitionList;
        a.with([&] {
            list->m_winTop = c.win;
            list->m_rateTop = c.rate;
            list->create();
        });
        auto got = names(*list);
        ASSERT_GE(got.size(), c.first.size() + 3);
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), got.begin())) << c.win << c.rate;
        std::vector<std::string> games(got.begin() + static_cast<std::ptrdiff_t>(c.first.size()), got.end());
        for (const auto& g : games) {
            EXPECT_NE(g.rfind("top_", 0), 0u) << g;
            if (!c.win && !c.rate) // a competition list
                for (const char* word : {"slots", "roulette", "blackjack"}) {
                    EXPECT_EQ(g.find(word), std::string::npos) << g;
                }
        }
        // In caption order.
        std::vector<std::string> captions;
        a.with([&] {
            for (const auto& g : games)
                captions.push_back(topCaption(*list, g, Models::BVMRoom(g + ".1").m_name));
        });
        EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end(), [](const auto& x, const auto& y) {
            return Common::BVCollation::less(x, y);
        }));
        a.with([&] { screen->node()->destroy(); });
        frame();
    }
}

TEST(Collation, CaseAndYoFoldThenCodePoints)
{
    EXPECT_TRUE(Common::BVCollation::less("apple", "Banana"));
    EXPECT_TRUE(Common::BVCollation::less("Zebra", "акула")); // Latin before Cyrillic
    EXPECT_TRUE(Common::BVCollation::less("ёж", "жук"));       // ё with е, before ж
    EXPECT_TRUE(Common::BVCollation::less("Ab", "ab"));        // equal without case: by code points
    EXPECT_EQ(Common::BVCollation::compare("дурак", "дурак"), 0);
}

TEST_F(TopsTest, TheFirstTopOfEachTab)
{
    struct Case {
        std::string remembered;
        std::string rating, win;
    };
    const Case cases[] = {{"", "top_100", "top_rich"},
                          {"top_rich", "top_100", "top_rich"},
                          {"durak2_podkidnoy", "durak2_podkidnoy", "durak2_podkidnoy"}};
    for (const auto& c : cases) {
        remember(c.remembered);
        auto screen = build<BVSTop>(BVSTop::sceneName);
        a.with([&] {
            screen->OnBVSceneCreate();
            screen->OnBVSceneOpen();
        });
        ASSERT_TRUE(screen->m_topView->top());
        EXPECT_EQ(screen->m_topView->top()->name(), c.rating) << c.remembered;
        auto cell = screen->m_topView->m_list->holder(c.rating);
        if (cell) {
            EXPECT_TRUE(cell->needTurnOnHighlightSelection);
        }
        // The win tab opens on its first press only, the remembered top being the rating tab's.
        remember(c.remembered == "" ? "top_100" : c.remembered);
        a.with([&] { screen->top2TabPress(); });
        ASSERT_TRUE(screen->m_top2View->top());
        EXPECT_EQ(screen->m_top2View->top()->name(), c.win) << c.remembered;
        EXPECT_TRUE(screen->top2Tab->activeSelf());
        EXPECT_FALSE(screen->topTab->activeSelf());
        a.with([&] {
            screen->OnBVSceneDestroy();
            screen->node()->destroy();
        });
        frame();
    }
}

TEST_F(TopsTest, CompetitionTabBindsTheFirstGameOfItsListWhenATopOfUsersWasLast)
{
    remember("top_100");
    auto screen = build<BVSTop>(BVSTop::sceneName);
    a.with([&] {
        screen->OnBVSceneCreate();
        screen->absoluteTabPress();
    });
    auto first = screen->CompetitionList->defaultTop();
    ASSERT_TRUE(first);
    ASSERT_TRUE(screen->Competition->competition());
    EXPECT_EQ(screen->Competition->competition()->m_gameHandle, *first);
    EXPECT_EQ(screen->Competition->competition()->m_chartSize, 15);
    EXPECT_TRUE(screen->competitionTab->activeSelf());
    EXPECT_TRUE(screen->absoluteSelection->activeSelf());
    // A handle without a game id disables the competition tabs and keeps the bound panel.
    a.with([&] { screen->createCompetition("top_rich"); });
    EXPECT_FALSE(screen->absoluteButton->interactable());
    EXPECT_EQ(screen->Competition->competition()->m_gameHandle, *first);
    a.with([&] { screen->OnBVSceneClose(); });
}

TEST_F(TopsTest, FiftyRowsAndTheOwnRowInTheSecondContainer)
{
    serveTopRows(a.peer, 80);
    auto users = build<BVVTopUsers>("BVRoomPlaceTopRate");
    a.with([&] { users->topOpen("top_100", true); });
    ASSERT_TRUE(settle([&] { return users->m_userViews.size() == 50; }));
    ASSERT_TRUE(users->m_my);
    EXPECT_TRUE(users->m_myCell->node()->activeSelf());
    EXPECT_EQ(users->m_myCell->m_topPlace->text(), "-");
    EXPECT_EQ(users->m_userViews.front()->node()->parent(), users->m_topUsersPlace1);
    const size_t asked = a.peer.commands("/top/userrate").size();
    // The open top again: the same rows, nothing asked.
    a.with([&] { users->topOpen("top_100", false); });
    sentThrough();
    EXPECT_EQ(a.peer.commands("/top/userrate").size(), asked);
    EXPECT_EQ(users->m_userViews.size(), 50u);
}

TEST_F(TopsTest, TheOwnUserAmongTheRowsGetsNoOwnRowAndRichShowsWholeUnits)
{
    a.peer.respond("/top/userrich", [](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c, "<users><user id=\"205\" top=\"1\" move=\"0\" rate=\"90\"/>"
                                 "<user id=\"201\" top=\"2\" move=\"1\" rate=\"80\"/></users>");
    });
    auto win = build<BVVTopUsers>("BVRoomPlaceTopWin");
    a.with([&] { win->topOpen("top_rich", true); });
    ASSERT_TRUE(settle([&] { return win->m_userViews.size() == 2; }));
    EXPECT_FALSE(win->m_my);
    EXPECT_FALSE(win->m_myCell->node()->activeSelf());
    EXPECT_EQ(win->m_userViews.front()->node()->parent(), win->m_topUsersPlace);
    // Unranked in the rich top: the balance without its hundredths.
    serveTopRows(a.peer, 3);
    auto other = build<BVVTopUsers>("BVRoomPlaceTopWin");
    a.with([&] {
        Models::BVMTop::bvTop("top_rich")->m_last = -1; // stale: asked again
        other->topOpen("top_rich", true);
    });
    ASSERT_TRUE(settle([&] { return other->m_userViews.size() == 3; }));
    ASSERT_TRUE(other->m_my);
    const int64_t balance = a.with([&] { return a.client.m_session->balance(); });
    EXPECT_EQ(other->m_my->m_rate, static_cast<double>(balance / 100));
}

TEST_F(TopsTest, SearchKeyLimitCacheAndOnlyTheLatestResult)
{
    // Spaces and "+" in a nick travel encoded: the key keeps exactly four separators.
    const std::string key = Models::BVMFindUser::makeKey("a b+c", 1, true, 7, 0);
    EXPECT_EQ(std::count(key.begin(), key.end(), '+'), 4) << key;

    serveTops(a.peer, board, 120);
    auto screen = build<BVSUserFind>(BVSUserFind::sceneName);
    a.with([&] { screen->OnBVSceneCreate(); });
    frame();
    auto view = screen->m_view;
    ASSERT_TRUE(view);
    // The picker layout starts on country 0, location 0 and gender 0, both flags made.
    EXPECT_EQ(view->m_countrySelected, "0");
    EXPECT_EQ(view->m_glonasSelected, "0");
    EXPECT_EQ(view->m_genderSelected, "0");
    EXPECT_TRUE(view->countryFlag);
    EXPECT_TRUE(view->locCountryFlag);

    a.with([&] { view->onFindTouch(); });
    ASSERT_TRUE(settle([&] { return view->m_userViews.size() == 50; }));
    EXPECT_EQ(a.peer.commands("/user/find").size(), 1u);
    a.with([&] { view->onFindTouch(); }); // the same criteria within 100 s
    ASSERT_TRUE(settle([&] { return view->m_userViews.size() == 50; }));
    EXPECT_EQ(a.peer.commands("/user/find").size(), 1u);

    // A narrower search; then the first one's result comes again: the list keeps the latest.
    a.with([&] {
        view->Nick->setText("Player 11");
        view->onFindTouch();
    });
    ASSERT_TRUE(settle([&] { return view->m_userViews.size() == 11; })); // 11, 110 to 119
    a.with([&] {
        auto first = Models::BVMFindUser::bvFind(Models::BVMFindUser::makeKey("", 0, false, 0, 0));
        Common::BVEventManager::manager()->eventSend(nullptr, first->eventFindUser(), first, 0);
    });
    frame();
    EXPECT_EQ(view->m_userViews.size(), 11u);
}

} // namespace

namespace {

// The room screen and the table page find their panels by the places' names, as the lobby's
// interfaces.
TEST_F(TopsTest, ThePlacesViewsAnswerTheRoomInterfaces)
{
    const std::pair<const char*, const char*> places[] = {
        {"BVRoomPlaceCompetition", "Competition"}, {"BVRoomPlaceTopRate", "TopRate"}, {"BVRoomPlaceTopWin", "TopWin"}};
    for (const auto& [name, place] : places) {
        auto n = a.with([&] { return Platform::BVTemplateLibrary::current().get(name)->build(); });
        ASSERT_TRUE(n);
        EXPECT_EQ(n->name(), place);
        bool found = false;
        for (const auto& c : n->components())
            found = found || std::dynamic_pointer_cast<Views::IBVRoomCompetition>(c) ||
                    std::dynamic_pointer_cast<Views::IBVRoomTops>(c);
        EXPECT_TRUE(found) << name;
        // The hosts switch their own parts by name: none of those names is used inside.
        for (const char* part : {"competitionTab", "topTab", "top2Tab", "tableInfoTab", "topSelection",
                                 "top2Selection", "absoluteSelection", "progressSelection", "Caption"})
            n->visit(true, [&, part = std::string(part)](const Platform::BVNode& at) {
                EXPECT_NE(at.name(), part) << name << " holds " << part;
                return true;
            });
    }
    // The room's rating list opens its game's top once it has an owner.
    serveTopRows(a.peer, 5);
    auto tops = build<BVVTopUsers>("BVRoomPlaceTopRate");
    Views::IBVRoomTops* room = tops.get();
    EXPECT_EQ(room->owner(), nullptr);
    a.with([&] {
        room->owner(tops.get());
        room->topOpen("durak2_podkidnoy", true);
    });
    ASSERT_TRUE(settle([&] { return tops->m_userViews.size() == 5; }));
    EXPECT_EQ(tops->top()->name(), "durak2_podkidnoy");
}

} // namespace

#include "social/tops/BVVRankColour.h"

namespace {

TEST_F(TopsTest, RowsAreGoldForTheOwnUserAndHalfSeenForUsersOffline)
{
    struct Case {
        int32_t id;
        bool online;
        Platform::BVColor colour;
    };
    const Case cases[] = {{201, false, {206.0f / 255.0f, 177.0f / 255.0f, 81.0f / 255.0f, 1.0f}},
                          {203, true, {1.0f, 1.0f, 1.0f, 1.0f}},
                          {204, false, {1.0f, 1.0f, 1.0f, 0.5f}}};
    for (const auto& c : cases) {
        auto colour = a.with([&] {
            auto user = Models::BVMUser::bvUser(c.id);
            user->setOnline(c.online);
            return rankColour(user);
        });
        EXPECT_EQ(colour, c.colour) << c.id;
    }
}

TEST_F(TopsTest, ACellMadeAfterItsHolderWasHighlightedShowsTheHighlightAndNoIcon)
{
    auto screen = build<BVSTop>(BVSTop::sceneName);
    auto list = screen->m_topView->m_list;
    a.with([&] { list->create(); });
    auto holder = list->holder("top_100");
    ASSERT_TRUE(holder);
    a.with([&] {
        if (auto cell = holder->cell()) // a cell made already: start over without it
            holder->m_cell.reset();
        holder->turnOnHighlight();
        holder->createCell();
    });
    auto cell = holder->cell();
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->HighlightSelection->activeSelf());
    EXPECT_FALSE(cell->Panel->activeSelf());
    EXPECT_EQ(cell->CaptionText->text(), "Top 100");
    // No "gameicon" sprites in this client: the icon hides.
    EXPECT_FALSE(cell->buttonIcon->node()->activeSelf());
}

} // namespace

namespace {

// A press on a cell's button opens its top in the list's owner; once the screen is gone its
// lists, cells and their rooms are gone too (nothing among them keeps another alive).
TEST_F(TopsTest, APressedCellOpensItsTopAndAScreenLetGoFreesItsListsCellsAndRooms)
{
    remember("");
    auto screen = build<BVSTop>(BVSTop::sceneName);
    a.with([&] {
        screen->OnBVSceneCreate();
        screen->OnBVSceneOpen();
        screen->top2TabPress(); // the win tab's list is made too
        screen->topTabPress();
    });
    auto list = screen->m_topView->m_list;
    std::shared_ptr<BVVTopCellHolder> holder;
    for (const auto& [name, h] : list->tops())
        if (name.rfind("top_", 0) != 0) {
            holder = h;
            break;
        }
    ASSERT_TRUE(holder);
    auto cell = a.with([&] { return holder->createCell(); });
    auto top = std::dynamic_pointer_cast<BVVTopCell>(cell);
    ASSERT_TRUE(top && top->button);
    const std::string game = top->handle();
    a.with([&] {
        Platform::BVSceneProbe probe(*scene);
        EXPECT_TRUE(probe.press(top->button));
    });
    ASSERT_TRUE(screen->m_topView->top());
    EXPECT_EQ(screen->m_topView->top()->name(), game);
    EXPECT_TRUE(holder->needTurnOnHighlightSelection);
    EXPECT_EQ(a.with([] { return BVVTopsList::lastViewedTop(); }), game);

#ifdef BV_TOPS_POINTER
    // A pointer on the caption or on the cell's empty end reaches the cell's button.
    a.with([&] {
        scene->frame();
        const auto r = top->node()->worldRect();
        const auto c = top->CaptionText->node()->worldRect();
        for (Platform::BVVector2 at : {Platform::BVVector2{c.x + 4.0f, c.y + c.height / 2.0f},
                                       Platform::BVVector2{r.x + r.width - 2.0f, r.y + r.height / 2.0f}})
            EXPECT_EQ(Platform::BVPointerRouter::handlerNode(Platform::BVPointerRouter::hit(*scene, at)), top->button)
                << at.x << "," << at.y;
    });
#endif

    std::weak_ptr<BVSTop> screenSeen = screen;
    std::weak_ptr<BVVTopsList> listSeen = list, winListSeen = screen->m_top2View->m_list;
    std::weak_ptr<BVVTopCellHolder> holderSeen = holder;
    std::weak_ptr<BVVTopCell> cellSeen = top;
    std::weak_ptr<Common::BVObject> roomSeen = top->m_room;
    a.with([&] {
        screen->OnBVSceneDestroy();
        screen->node()->destroy();
        screen.reset();
        list.reset();
        holder.reset();
        cell.reset();
        top.reset();
    });
    frame();
    EXPECT_TRUE(screenSeen.expired());
    EXPECT_TRUE(listSeen.expired());
    EXPECT_TRUE(winListSeen.expired());
    EXPECT_TRUE(holderSeen.expired());
    EXPECT_TRUE(cellSeen.expired());
    EXPECT_TRUE(roomSeen.expired());
}

} // namespace

namespace {

// Held upright in a window on a short desktop the screens are 286 units wide: the four tabs'
// captions ran past their buttons (or broke "winners" across two lines) and the search's
// country fields left "Not stated" 25 units.
TEST_F(TopsTest, AtAnUprightWindowsWidthTheTabsAndTheSearchFieldsShowTheirWholeCaptions)
{
    a.with([&] { scene->setSize(286.0f, 560.0f); });
    auto top = build<BVSTop>("BVSTop");
    auto screen = build<BVSUserFind>(BVSUserFind::sceneName);
    ASSERT_TRUE(top && screen);
    a.with([&] { screen->OnBVSceneCreate(); });
    frame();
    auto find = screen->m_view;
    ASSERT_TRUE(find);
    struct Case {
        std::shared_ptr<Platform::BVLabel> label;
        const char* text;
    };
    const Case cases[] = {{top->topLabel, "Best players"},      {top->top2Label, "Best winners"},
                          {top->absoluteLabel, "Overall"},      {top->progressLabel, "Progress"},
                          {find->genderLabel, "Not stated"},    {find->countryLabel, "Not stated"},
                          {find->locCountryLabel, "Not stated"}};
    a.with([&] {
        for (const auto& c : cases)
            c.label->setText(c.text);
    });
    for (int i = 0; i < 4; ++i)
        frame();
    a.with([&] {
        for (const auto& c : cases) {
            const auto& l = c.label->textLayout();
            const auto r = c.label->node()->localRect();
            EXPECT_TRUE(l.fits) << c.text << " " << l.width << "x" << l.height << " in " << r.width << "x" << r.height;
            EXPECT_GE(l.fontSize, Views::Style::textMin) << c.text;
            EXPECT_EQ(c.label->text(), c.text) << "cut";
            // Broken only between words: the lines joined by spaces give the text back.
            std::string joined;
            for (const auto& line : l.lines)
                joined += (joined.empty() ? "" : " ") + c.label->text().substr(line.begin, line.end - line.begin);
            EXPECT_EQ(joined, c.text) << "a word broken across lines";
        }
    });
}

} // namespace
