// The user badge and its small views: the rating views and relation marks as tables of cases,
// the badge from its template in a scene (spinner until a stale profile arrives, status icon or
// project icon, rebinding rules, a relation press reaching only its own badge), and the icon
// file cache over a real download.

#include "common/file/BVFileImage.h"
#include "core/BVData.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMUser.h"
#include "platform/device/BVPlatform.h"
#include "platform/image/BVImageCodec.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTemplate.h"
#include "social/views/BVSocialTemplates.h"
#include "social/views/BVVIconCache.h"
#include "social/views/BVVUser.h"
#include "social/views/BVVUserCell.h"
#include "social/views/BVVUserParts.h"
#include "tests/peer/BVPeer.h"
#include "tests/social/BVSocialFixture.h"
#include "tests/support/BVTempDir.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// A rating view whose every element exists, the level element with its text.
struct RatingParts {
    // The nodes stay in creation order in the list, and shown() reports them in that order, which
    // is why expected strings read "s1,s2" and not the reverse.
    Platform::BVNodePtr root = Platform::BVNode::make("Rating");
    std::vector<Platform::BVNodePtr> all;

    // Works for both rating views because they share these field names. Node, field and name are
    // matched by index, so the two arrays must keep the same order and length.
    template <class R>
    std::shared_ptr<R> make()
    {
        auto r = root->addComponent<R>();
        Platform::BVNodePtr* fields[] = {&r->m_noRate,    &r->m_silverRate1, &r->m_silverRate2, &r->m_silverRate3,
                                         &r->m_goldRate1, &r->m_goldRate2,   &r->m_goldRate3,   &r->m_level};
        const char* names[] = {"no", "s1", "s2", "s3", "g1", "g2", "g3", "level"};
        for (size_t i = 0; i < std::size(fields); ++i) {
            Platform::BVNodePtr part = root->addChild(names[i]);
            *fields[i] = part;
            all.push_back(part);
            // Each element gets a label of its own, since the second view writes its number into
            // whichever element it shows.
            Platform::BVNodePtr text = part->addChild("Text");
            auto label = text->addComponent<Platform::BVLabel>();
            // Index 7 is the level element, whose label the view reaches through a separate field.
            if (i == 7)
                r->m_levelLabel = label;
        }
        return r;
    }
    // Joins the names of the elements that are switched on themselves, whatever the state of their
    // parents; an empty string means that nothing is shown.
    std::string shown() const
    {
        std::string s;
        for (const auto& n : all)
            if (n->activeSelf())
                s += (s.empty() ? "" : ",") + n->name();
        return s;
    }
};

// A level other than -1 replaces the stars, so {3, 12} shows the level element and no silver.
// Without a level, 1 and 2 light that many silver stars, while 5 and 6 light two and three gold
// ones. The values 0, 7 and -1 show nothing.
TEST(Rating, StarsOrLevel)
{
    struct Case {
        int32_t n, level;
        std::string shown;
    };
    const Case cases[] = {{5, -1, "g1,g2"}, {0, -1, ""},       {3, 12, "level"}, {1, -1, "s1"},
                          {6, -1, "g1,g2,g3"}, {2, -1, "s1,s2"}, {7, -1, ""},      {-1, -1, ""}};
    for (const auto& c : cases) {
        // Fresh parts for each case, so nothing left visible by an earlier rating can hide a
        // mistake.
        RatingParts p;
        auto r = p.make<BVVRating>();
        r->setRating(c.n, 1500.0, c.level);
        EXPECT_EQ(p.shown(), c.shown) << c.n << "/" << c.level;
        if (c.level != -1) {
            EXPECT_EQ(r->m_levelLabel->text(), std::to_string(c.level));
        }
    }
}

// Unlike the first view, this one lights a single element: 5 shows g2 alone, not g1 and g2. Zero
// has its own element, and 9 is outside the range and shows none. The rating loses its fraction
// without rounding up, so 1499.7 reads 1499.
TEST(Rating2, OneElementWithTheRatingRoundedDown)
{
    struct Case {
        int32_t n;
        double rate;
        std::string shown, text;
    };
    const Case cases[] = {{0, 1234.9, "no", "1234"}, {5, 1499.7, "g2", "1499"}, {3, 7.0, "s3", "7"}, {9, 1.0, "", ""}};
    for (const auto& c : cases) {
        RatingParts p;
        auto r = p.make<BVVRating2>();
        // Removes the level node from the list shown() walks, though the node stays in the tree
        // and a level of 12 is still passed in.
        p.all.pop_back(); // the level element is not its business
        r->setRating(c.n, c.rate, 12);
        EXPECT_EQ(p.shown(), c.shown) << c.n;
        if (!c.shown.empty()) {
            // Looks the element up by the expected name and reads the label beneath it, so the
            // number must stand in the visible element.
            EXPECT_EQ(p.root->find(c.shown)->componentInChildren<Platform::BVLabel>(true)->text(), c.text);
        }
    }
}

// The ignore flag overrides the relation: {3, true} shows the ignore mark and not the friend mark.
// The numbers -1 and 9 have no mark and leave everything hidden.
TEST(Relation, ExactlyOneMarkOrOnlyTheIgnoreMark)
{
    struct Case {
        int32_t relation;
        bool ignore;
        std::string shown;
    };
    const Case cases[] = {{3, true, "ignore"}, {-1, false, ""}, {3, false, "friend"}, {0, false, "nobody"},
                          {4, false, "enemy"}, {1, false, "self"}, {9, false, ""}};
    for (const auto& c : cases) {
        auto root = Platform::BVNode::make("Relation");
        auto r = root->addComponent<BVVRelation>();
        std::vector<Platform::BVNodePtr> marks;
        // Pointers to members tie each field to the name of its node, so one loop can fill the
        // view and build the list to check.
        const std::pair<Platform::BVNodePtr BVVRelation::*, const char*> fields[] = {
            {&BVVRelation::m_relationNobody, "nobody"}, {&BVVRelation::m_relationSelf, "self"},
            {&BVVRelation::m_relationFriend, "friend"}, {&BVVRelation::m_relationNeutral, "neutral"},
            {&BVVRelation::m_relationEnemy, "enemy"},   {&BVVRelation::m_relationIgnore, "ignore"}};
        // The assignment yields the new node, which therefore goes into the view's field and the
        // list at once.
        for (const auto& [f, name] : fields)
            marks.push_back((r.get()->*f) = root->addChild(name));
        r->setRelation(c.relation, c.ignore);
        // Names are joined without a separator, so two marks shown together would read
        // "friendignore" and match no expected value.
        std::string shown;
        for (const auto& m : marks)
            if (m->activeSelf())
                shown += m->name();
        EXPECT_EQ(shown, c.shown) << c.relation << c.ignore;
    }
}

// A signed-in client with a scene of its own, in which badges are built from their template. Scene
// and views are mostly touched through a.with, which runs the code in the client's context, and
// profiles arrive from the scripted peer while the test pumps.
class BadgeTest : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVSocialClient a{201, hub};
    std::unique_ptr<Platform::BVScene> scene;

    void SetUp() override
    {
        // Set before any badge asks for a profile. The two users differ in status, 9 for Anna and
        // 1 for Boris, and the tests of the status and project icons rest on that difference.
        a.peer.serveUsers({{501, "nick=\"Anna\" status=\"9\" rating=\"1500\""}, {502, "nick=\"Boris\" status=\"1\""}});
        ASSERT_TRUE(a.signIn());
        a.with([&] {
            scene = std::make_unique<Platform::BVScene>();
            scene->setSize(400.0f, 400.0f);
            // The templates must be registered before badge() can fetch "UserBadge" from the
            // library.
            BVSocialTemplates::registerAll();
        });
    }
    void TearDown() override
    {
        // Frees the scene inside the client's context; left to the fixture's destructor, it would
        // go outside of it. A test that has already dropped its scene loses nothing by the second
        // reset.
        a.with([&] { scene.reset(); });
    }
    // Runs one frame after the node joins the scene and before the component is handed out. Each
    // call adds another badge to the same scene, which the test with two badges uses.
    std::shared_ptr<BVVUser> badge()
    {
        return a.with([&] {
            auto n = Platform::BVTemplateLibrary::current().get("UserBadge")->build();
            scene->root()->addChild(n);
            scene->frame();
            return n->component<BVVUser>();
        });
    }
    // Draws a frame before each check, so the condition sees the views after they have been
    // updated with whatever the client received.
    bool pump(const std::function<bool()>& pred)
    {
        return pumpAll({&a}, [&] {
            a.with([&] { scene->frame(); });
            return pred();
        });
    }
    static bool active(const std::shared_ptr<Platform::BVLabel>& l) { return l->node()->activeSelf(); }
};

// The bind is not forced and the profile has not been loaded yet, so the badge shows its spinner
// and hides the name. The arrival of the profile then swaps the two without another setUser call.
TEST_F(BadgeTest, SpinnerUntilTheStaleProfileArrivesThenStatusNotProject)
{
    auto b = badge();
    auto anna = a.with([] { return Models::BVMUser::bvUser(501); });
    a.with([&] { b->setUser(anna, false); });
    EXPECT_TRUE(b->m_load->activeSelf());
    EXPECT_FALSE(active(b->m_nick));
    ASSERT_TRUE(pump([&] { return b->m_nick->text() == "Anna"; }));
    EXPECT_FALSE(b->m_load->activeSelf());
    EXPECT_TRUE(active(b->m_nick));
    // Gold status: its icon, opaque, and no project icon.
    EXPECT_EQ(b->m_status->color().a, 1.0f);
    EXPECT_FALSE(b->m_project->node()->activeSelf());
}

TEST_F(BadgeTest, OrdinaryUserShowsTheProjectIconAndNoStatus)
{
    auto b = badge();
    auto boris = a.with([] { return Models::BVMUser::bvUser(502); });
    a.with([&] { b->setUser(boris, true); });
    ASSERT_TRUE(pump([&] { return b->m_nick->text() == "Boris"; }));
    // The status icon is hidden through its alpha and the project icon through its node, so the
    // two are checked in different ways.
    EXPECT_EQ(b->m_status->color().a, 0.0f);
    EXPECT_TRUE(b->m_project->node()->activeSelf());
}

TEST_F(BadgeTest, RebindingTheSameUserChangesNothingUnlessForced)
{
    auto b = badge();
    auto anna = a.with([] { return Models::BVMUser::bvUser(501); });
    a.with([&] { b->setUser(anna, true); });
    ASSERT_TRUE(pump([&] { return b->m_nick->text() == "Anna"; }));
    // A marker the badge would not write itself: it survives the unforced bind and is replaced by
    // the forced one, which tells a redraw from a skipped call.
    b->m_nick->setText("changed");
    a.with([&] { b->setUser(anna, false); });
    EXPECT_EQ(b->m_nick->text(), "changed");
    a.with([&] { b->setUser(anna, true); }); // fresh now: drawn at once
    EXPECT_EQ(b->m_nick->text(), "Anna");
}

// Each badge reports with its own number, so a press that reached both would leave 1 in the list
// next to 2.
TEST_F(BadgeTest, ARelationPressReachesOnlyItsOwnBadge)
{
    auto first = badge(), second = badge();
    std::vector<int32_t> pressed;
    a.with([&] {
        first->setUser(Models::BVMUser::bvUser(501), true);
        second->setUser(Models::BVMUser::bvUser(502), true);
        first->setUserButtonLongPressDelegate([&](const Models::BVMUserPtr& u) { pressed.push_back(1); });
        second->setUserButtonLongPressDelegate([&](const Models::BVMUserPtr& u) { pressed.push_back(2); });
        second->m_relation->onPress();
    });
    EXPECT_EQ(pressed, std::vector<int32_t>{2});
    // Retired, a badge is deaf to its user's events.
    a.with([&] {
        // The delegate is still set after retiring, so the unchanged list shows that the badge
        // itself no longer passes the press on.
        first->retire(false);
        first->m_relation->onPress();
    });
    EXPECT_EQ(pressed, std::vector<int32_t>{2});
}

// Award 7 already has a file under the data folder and award 8 has none. The first icon must
// therefore be served from disk, while the second downloads its picture and leaves a file for
// later use.
TEST_F(BadgeTest, IconCacheUsesTheFileAndSavesADownload)
{
    BVTempDir tmp;
    BVPeer pictures;
    const auto png = *Platform::BVImageCodec::encodePng(Platform::BVTexture(16, 16, 0xFF336699u));
    // The host has a picture for award 8 alone.
    pictures.answer("/award_8.png", BVPeer::Answer::of(200, std::string(png.begin(), png.end())));
    std::unique_ptr<Platform::BVPlatform::Install> install;
    a.with([&] {
        // Points the platform's data at the temporary folder. This must come before the save
        // below, or the file would land elsewhere.
        install = std::make_unique<Platform::BVPlatform::Install>(Platform::BVPlatform::makeForTests(tmp / "data"));
        Common::File::BVFileImage cached;
        cached.contentImageSet(std::make_shared<Platform::BVTexture>(16, 16, 0xFF00FF00u));
        // The name is built from the award's id, and the icon for award 7 has to look for exactly
        // this path.
        ASSERT_TRUE(cached.save("awards/award_7.png"));

        auto n = Platform::BVNode::make("Icon");
        auto icon = n->addComponent<BVVAwardIcon>();
        icon->m_mainImage = n->addComponent<Platform::BVImageGraphic>();
        scene->root()->addChild(n);
        auto seven = Models::BVMAward::bvAward(7);
        // A valid address on the host, so the lack of a request comes from the cached file and not
        // from a missing link.
        seven->m_icon = pictures.httpUrl("/award_7.png");
        icon->awardDownloadfromHttp(seven);
        EXPECT_TRUE(pictures.requests().empty());

        auto n8 = Platform::BVNode::make("Icon8");
        auto icon8 = n8->addComponent<BVVAwardIcon>();
        icon8->m_mainImage = n8->addComponent<Platform::BVImageGraphic>();
        scene->root()->addChild(n8);
        auto eight = Models::BVMAward::bvAward(8);
        eight->m_icon = pictures.httpUrl("/award_8.png");
        icon8->awardDownloadfromHttp(eight);
    });
    // Waits for the file and not for the picture on screen, since writing the cache is what is
    // being tested.
    ASSERT_TRUE(pump([&] { return std::filesystem::exists(tmp / "data" / "awards" / "award_8.png"); }));
    // One request in total, the one for award 8; a late request for award 7 would have made it
    // two.
    EXPECT_EQ(pictures.requests().size(), 1u);
    a.with([&] {
        // The scene goes before the installed platform, so the icons do not outlive the platform
        // they were loaded with. Both go before the temporary folder, a local declared earlier and
        // so destroyed later.
        scene.reset();
        install.reset();
    });
}

} // namespace

namespace {

// The cell hands a user item on to its badge. An item of another type must clear the badge,
// otherwise the cell would go on showing Boris for something that is not a user.
TEST_F(BadgeTest, UserCellShowsAUserItemAndNothingElse)
{
    auto b = badge();
    a.with([&] {
        auto n = Platform::BVNode::make("Cell");
        auto cell = n->addComponent<BVVUserCell>();
        cell->UserView = b;
        scene->root()->addChild(n);
        auto boris = Models::BVMUser::bvUser(502);
        cell->setItem(boris);
        EXPECT_EQ(b->user(), boris);
        EXPECT_EQ(cell->getItem(), boris);
        cell->setItem(std::make_shared<Common::BVObject>());
        EXPECT_EQ(b->user(), nullptr);
    });
}

} // namespace

namespace {

TEST_F(BadgeTest, TheTouchButtonTellsAShortPressFromALongOne)
{
    auto b = badge();
    std::vector<std::string> presses;
    a.with([&] {
        b->setUser(Models::BVMUser::bvUser(502), true);
        b->setUserButtonShortPressDelegate([&](const Models::BVMUserPtr&) { presses.push_back("short"); });
        b->setUserButtonLongPressDelegate([&](const Models::BVMUserPtr&) { presses.push_back("long"); });
    });
    // The profile is awaited first, so the press meets a badge that is fully drawn.
    ASSERT_TRUE(pump([&] { return b->m_nick->text() == "Boris"; }));
    a.with([&] {
        Platform::BVSceneProbe probe{*scene};
        // The probe presses the node through the scene, unlike the tests that call the handler
        // directly, so the touch target itself is exercised.
        ASSERT_TRUE(probe.press(b->touchButton));
    });
    EXPECT_EQ(presses, std::vector<std::string>{"short"});
}

// Both entry points, onTouch2 and info2, end in the same opener, which is told whether the user is
// the signed-in one. The list has exactly two entries, so the two calls made before an opener
// existed added nothing.
TEST_F(BadgeTest, TheBadgesOwnRoadOpensTheOwnProfileForMeAndTheUserInfoForOthers)
{
    auto b = badge();
    std::vector<std::string> opened;
    a.with([&] {
        b->onTouch2(); // no user bound: nothing to open
        b->setUser(Models::BVMUser::bvUser(502), true);
        b->onTouch2(); // no opener yet: nothing opens, nothing breaks
        setUserInfoOpener([&](const Models::BVMUserPtr& u, bool self) {
            opened.push_back(std::to_string(u->id()) + (self ? " self" : " other"));
        });
        b->onTouch2();
        b->setUser(Models::BVMUser::bvMe(), true);
        b->info2();
        // The opener is shared by the whole program and this one captures a local list, so it must
        // be removed before the test returns.
        setUserInfoOpener(nullptr);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"502 other", "201 self"}));
}

TEST_F(BadgeTest, AvatarCallbackTouchSpritesAndBackground)
{
    auto b = badge();
    int touched = 0;
    Models::BVMUserPtr seen;
    a.with([&] {
        ASSERT_TRUE(b->m_avatar);
        b->setUser(Models::BVMUser::bvUser(502), true);
        // An avatar callback as is, then one that carries the bound user.
        b->setAvatarButtonDelegate([&] { ++touched; });
        b->m_avatar->onButtonTouch();
        // Takes the place of the first callback: after the second touch the counter still stands
        // at 1.
        b->setAvatarButtonDelegateUser([&](const Models::BVMUserPtr& u) { seen = u; });
        b->m_avatar->onButtonTouch();
        EXPECT_EQ(touched, 1);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->id(), 502);
        EXPECT_TRUE(b->m_avatarButtonDelegate);

        auto storage = std::make_shared<Views::BVVSpriteStorage>();
        auto kit = std::make_shared<Views::BVVSpriteCollection>();
        kit->m_name = "kit";
        // The names must match those passed to setTouchButtonSprites below, because the sprites
        // are looked up by name.
        for (const char* name : {"button", "button_secondary", "button_pressed", "button_disabled"}) {
            auto sp = std::make_shared<Platform::BVSprite>();
            sp->name = name;
            kit->m_sprites.push_back(sp);
        }
        storage->m_collections.push_back(kit);
        // The collection is filled and added before create() runs, and the storage is published
        // after that.
        storage->create();
        Views::BVVSpriteStorage::setInstance(storage);
        // Hidden on purpose, so the check below shows that setting the sprites also switches the
        // button on.
        b->touchButton->setActive(false);
        b->setTouchButtonSprites("button", "button_secondary", "button_pressed", "button_disabled");
        EXPECT_TRUE(b->touchButton->activeSelf());
        auto button = b->touchButton->component<Platform::BVButton>();
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->spriteState().pressed);
        EXPECT_TRUE(button->spriteState().disabled);
        // None of the four names is meant for the selected state, so it stays empty.
        EXPECT_FALSE(button->spriteState().selected);
        EXPECT_EQ(button->spriteState().pressed->name, "button_pressed");
        // The instance is global, so it is taken back to keep this kit out of later tests.
        Views::BVVSpriteStorage::setInstance(nullptr);

        // The background is added by hand here, so showBG has a node to switch whatever the
        // template provides.
        auto bg = b->m_avatar->node()->addChild("BG");
        b->m_avatar->m_BG = bg->addComponent<Platform::BVImageGraphic>();
        b->showBG(false);
        EXPECT_FALSE(bg->activeSelf());
        b->showBG(true);
        EXPECT_TRUE(bg->activeSelf());
    });
}

// A picture that arrives replaces the default, and a 404 leaves the default in its place; in both
// cases exactly one of the two is visible at the end. The avatar's own node must stay active
// throughout, because hiding it would take the touch target away.
TEST_F(BadgeTest, TheAvatarShowsItsDownloadOrItsDefaultAndStaysShownWhileLoading)
{
    // A picture the host has, and one it answers 404 for.
    BVPeer pictures;
    const auto png = *Platform::BVImageCodec::encodePng(Platform::BVTexture(32, 32, 0xFF336699u));
    pictures.answer("/a1.png", BVPeer::Answer::of(200, std::string(png.begin(), png.end())));
    struct Case {
        const char* path;
        bool picture;
    };
    for (const auto& c : {Case{"/a1.png", true}, Case{"/missing.png", false}}) {
        auto b = badge();
        auto avatar = b->m_avatar;
        ASSERT_TRUE(avatar && avatar->m_default && avatar->m_mainImage);
        // Asks for visibility through all parents, so an image under a hidden node counts as not
        // shown.
        auto shown = [](const std::shared_ptr<Platform::BVImageGraphic>& g) { return g->node()->activeInHierarchy(); };
        a.with([&] { avatar->DownloadImageFromHttp(pictures.httpUrl(c.path)); });
        // While the picture is on its way the avatar itself (its touch target too) stays.
        EXPECT_TRUE(avatar->node()->activeInHierarchy()) << c.path;
        // Waits for either image, so a wrong outcome fails in the checks below with its path
        // instead of running into the time limit.
        ASSERT_TRUE(pump([&] { return shown(avatar->m_mainImage) || shown(avatar->m_default); })) << c.path;
        EXPECT_TRUE(avatar->node()->activeInHierarchy()) << c.path;
        EXPECT_EQ(shown(avatar->m_mainImage), c.picture) << c.path;
        EXPECT_EQ(shown(avatar->m_default), !c.picture) << c.path;
        if (c.picture) {
            // A missing sprite gives width 0 and a failed comparison instead of a null access; 32
            // is the width of the served picture.
            EXPECT_EQ(avatar->m_mainImage->sprite() ? avatar->m_mainImage->sprite()->texture->width : 0, 32);
        }
    }
}

} // namespace

namespace {

TEST(Flag, SpriteByNumberWithItsFallbackAndTheSwitchOff)
{
    // There is no client in this test, so the runtime is set up directly.
    BVTestRuntime rt;
    auto storage = std::make_shared<Views::BVVSpriteStorage>();
    auto flags = std::make_shared<Views::BVVSpriteCollection>();
    flags->m_name = "flag";
    // One sprite for each naming scheme. Number 7 is found as "c7"; 8 has no "c8" here and is
    // found as "flag_8"; 9 has neither and ends with no sprite.
    flags->m_sprites = {Platform::BVSprite::named("c7"), Platform::BVSprite::named("flag_8")};
    storage->m_collections.push_back(flags);
    storage->create();
    Views::BVVSpriteStorage::setInstance(storage);
    struct Case {
        int32_t num;
        std::string sprite;
    };
    const Case cases[] = {{7, "c7"}, {8, "flag_8"}, {9, ""}};
    for (const auto& c : cases) {
        auto n = Platform::BVNode::make("Flag");
        auto f = n->addComponent<BVVFlag>();
        f->m_mainFlag = n->addComponent<Platform::BVImageGraphic>();
        // A sprite from earlier use, so the case of 9 shows that an unknown number clears the old
        // flag and does not keep it.
        f->m_mainFlag->setSprite(Platform::BVSprite::named("old"));
        f->setFlag(c.num);
        EXPECT_EQ(f->m_mainFlag->spriteName(), c.sprite) << c.num;
        EXPECT_EQ(f->m_mainFlag->color().a, 1.0f);
    }
    // The switch is static and acts on flags created afterwards too, so it comes after the table.
    // Number 7 still has its sprite, yet the flag turns transparent.
    BVVFlag::disable();
    auto n = Platform::BVNode::make("Flag");
    auto f = n->addComponent<BVVFlag>();
    f->m_mainFlag = n->addComponent<Platform::BVImageGraphic>();
    f->setFlag(7);
    EXPECT_EQ(f->m_mainFlag->color().a, 0.0f);
    Views::BVVSpriteStorage::setInstance(nullptr);
}

} // namespace
