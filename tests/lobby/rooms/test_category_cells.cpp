// The cells of the category grid: what each kind shows for its model, the counter badge, the
// pictures-only cells, the slot edition's colours, and icons by name or downloaded on loopback.
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "tests/peer/BVPeer.h"
#include "ui/style/BVVStyle.h"
#include "tests/support/BVPeerNet.h"
#include "tests/ui/BVUiFixture.h"
#include "ui/templates/BVVGameStorage.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <map>

namespace BV::Test {
namespace {

using namespace BV::Lobby;
using Platform::BVColor;
using Platform::BVImageGraphic;
using Platform::BVLabel;

// Fully transparent. A pictures-only cell gives its button this colour, and the slot edition's
// cells must not have it.
constexpr BVColor kClear{0, 0, 0, 0};
// The other applications' "white" cells: the style's light text on its surface, so the caption
// keeps its contrast on the kit's cell.
constexpr BVColor kWhiteText = BV::Views::Style::text;
// Kept as a pair with kWhiteText: the slot edition test expects a "pointOther" cell to use both
// together.
constexpr BVColor kWhiteCell = BV::Views::Style::surface;

// Supplies what a cell looks up while it fills itself: texts by key, the lobby source with its
// edition name, and a sprite storage that knows a single icon. Tests change texts and
// source->settings before the cells update.
class CategoryCells : public BVUiFixture {
protected:
    CategoryCells()
    {
        // The map is searched at call time, so a test may fill texts after construction. An absent
        // key answers the caller's fallback, or an empty string without one.
        runtime.setLocalize([this](const std::string& key, const std::optional<std::string>& fallback) {
            auto it = texts.find(key);
            return it != texts.end() ? it->second : fallback.value_or("");
        });
        // A name without slots, so the ordinary edition's look applies until a test replaces it.
        source->settings.targetName = "durak_android";
        BVLobbySource::install(source);
        auto storage = std::make_shared<Views::BVVSpriteStorage>();
        // The sprite map is optional and has to be engaged before the next line dereferences it.
        storage->m_sprites.emplace();
        (*storage->m_sprites)["icons"]["durak_h"] = Platform::BVSprite::named("durak_h");
        // With "durak_h" as the one known icon, a durak room finds its picture and a chess room
        // does not.
        Views::BVVSpriteStorage::setInstance(storage);
    }
    // The storage is process-wide, so it is cleared here to keep these sprites out of later tests.
    ~CategoryCells() override { Views::BVVSpriteStorage::setInstance(nullptr); }

    // A cell as the templates build it, its counter inside the badge or beside it, woken in the
    // scene; update() then runs before its start, as on the screen.
    template <class Cell>
    std::shared_ptr<Cell> make(bool counterInBadge = true)
    {
        // Built detached and added to the scene at the end, so the cell's fields are filled before
        // it can be woken.
        auto n = Platform::BVNode::make("Cell");
        auto cell = n->addComponent<Cell>();
        auto b = n->addChild("Button");
        cell->button = b->addComponent<Platform::BVButton>();
        b->addComponent<BVImageGraphic>();
        cell->buttonIcon = n->addChild("Icon")->addComponent<BVImageGraphic>();
        // A marker sprite: reading "template" later means that no other picture was put on the
        // cell.
        cell->buttonIcon->setSprite(Platform::BVSprite::named("template"));
        cell->buttonIconMask = n->addChild("Mask")->addComponent<Platform::BVRectMask>();
        cell->CaptionText = n->addChild("Caption")->addComponent<BVLabel>();
        auto badge = n->addChild("Badge");
        cell->iconCount = badge->addComponent<Views::BVVObject>();
        // The counter's parent is the only difference between the two layouts, and it is what the
        // cell uses to choose between a number and the "others" text.
        cell->count = (counterInBadge ? badge : n)->addChild("Count")->addComponent<BVLabel>();
        scene.root()->addChild(n);
        return cell;
    }
    // The argument only names the cell for the reader. The step runs the whole scene, so the first
    // call also starts other cells already added to it.
    void place(const std::shared_ptr<Lobby::BVVCategoryCell>&) { probe.step(1, 16); }
    static bool shown(const std::shared_ptr<Platform::BVComponent>& c) { return c->node()->activeSelf(); }
    // Reads the image on the button's own node, where make() puts the two components side by side.
    static BVColor buttonColor(const std::shared_ptr<Lobby::BVVCategoryCell>& cell)
    {
        return cell->button->node()->component<BVImageGraphic>()->color();
    }
    // The title serves as the name too, so captions can be looked up by it. Without an icon
    // argument the category has none and nothing is downloaded for it.
    static Models::BVMCategoryPtr category(const std::string& title, const std::string& type = "",
                                           std::optional<std::string> icon = std::nullopt)
    {
        auto c = std::make_shared<Models::BVMCategory>();
        c->m_title = title;
        c->m_name = title;
        c->m_type = type;
        c->m_icon = std::move(icon);
        return c;
    }
    // The icon path is built so that removing folder and extension gives a storage key: "durak"
    // becomes "icon/game/durak_h.png" and then "durak_h".
    static Models::BVMRoomPtr room(const std::string& handle, int32_t users)
    {
        auto r = std::make_shared<Models::BVMRoom>();
        r->m_handle = handle;
        r->m_name = handle + " room";
        r->m_path = handle + ".1";
        r->m_userCount = users;
        r->m_icon = "icon/game/" + handle + "_h.png";
        return r;
    }

    std::map<std::string, std::string> texts;
    // The installed source and this pointer are the same object, so a test's changes to settings
    // reach the cells directly.
    std::shared_ptr<BVLobbySource> source = std::make_shared<BVLobbySource>();
};

// With the counter inside the badge, its text is the number. With the counter beside the badge,
// its text is the localized "others" and stays visible whatever the count. The badge itself
// follows the sign of the count in both layouts.
TEST_F(CategoryCells, CounterBadgeShowsOnlyPositiveCountsAndAnOutsideCounterNamesTheOthers)
{
    texts["games.others"] = "others";
    auto inside = make<BVVCategoryCollectionRoomCell>(true);
    auto outside = make<BVVCategoryCollectionRoomCell>(false);
    place(inside);
    place(outside);
    struct Case {
        int32_t value;
        bool badge;
    };
    // The order matters: -1 comes after 7, so the badge has to be hidden again rather than merely
    // stay hidden.
    for (auto [value, badge] : std::initializer_list<Case>{{0, false}, {7, true}, {-1, false}}) {
        inside->setCounter(value);
        outside->setCounter(value);
        EXPECT_EQ(shown(inside->iconCount), badge) << value;
        // The number is written even while the badge is hidden, "0" and "-1" included.
        EXPECT_EQ(inside->count->text(), std::to_string(value));
        EXPECT_EQ(shown(outside->iconCount), badge) << value;
        EXPECT_EQ(outside->count->text(), "others");
        EXPECT_TRUE(shown(outside->count)) << value;
    }
}

// Covers how each kind of cell forms its text key: "lobby." plus the name for a category, "games."
// plus the handle for a room, and two keys for a double cell.
TEST_F(CategoryCells, KindsCaptionTheirModels)
{
    texts = {{"lobby.cards", "Cards"},          {"games.durak", "Durak"},       {"lobby.friends", "Friends"},
             {"lobby.c1bank2", "Buy"},          {"lobby.c2bank2", "Sell"},      {"games.durak_fast", "Fast durak"},
             {"quick.PlayQuickButtonLabel", "Play"}};
    auto grid = make<BVVCategoryCollectionCategoryCell>();
    grid->m_category = category("cards");
    auto unnamed = make<BVVCategoryCollectionCategoryCell>();
    // No text exists for "puzzles", so the caption falls back to the category's own title.
    unnamed->m_category = category("puzzles");
    auto other = make<BVVCategoryCollectionCategoryCell>();
    // The type decides here: an "other" category is expected to have an empty caption although its
    // title is "chess".
    other->m_category = category("chess", "other");
    auto doubled = make<BVVCategoryCollectionDoubleCell>();
    doubled->m_category = category("bank2");
    // The shared make() has no second caption, so it is added before the cell first updates; the
    // same goes for the quick cell's play label.
    doubled->Caption2Text = doubled->node()->addChild("Caption2")->addComponent<BVLabel>();
    auto r = make<BVVCategoryCollectionRoomCell>();
    r->m_room = room("durak", 3);
    auto contact = make<BVVCategoryCollectionRoomCell>();
    contact->m_room = room("friends", 0);
    // A contact room takes its caption from the "lobby." texts: "friends" gives "lobby.friends",
    // not a "games." key.
    contact->m_room->m_type = "contact";
    auto quick = make<BVVCategoryCollectionQuickCell>();
    quick->m_room = room("durak", 5);
    // The key is appended to the handle, so "durak" with "fast" looks up "games.durak_fast".
    quick->m_key = "fast";
    quick->PlayText = quick->node()->addChild("Play")->addComponent<BVLabel>();
    auto listRoom = make<BVVCategoryTableRoomCell>();
    listRoom->m_room = room("durak", 1);
    auto listCategory = make<BVVCategoryTableCategoryCell>();
    listCategory->m_category = category("cards");

    std::vector<std::pair<std::shared_ptr<Lobby::BVVCategoryCell>, std::string>> want = {
        {grid, "Cards"},        {unnamed, "puzzles"},  {other, ""},        {doubled, "Buy"},
        {r, "Durak"},           {contact, "Friends"},  {quick, "Fast durak"}, {listRoom, "Durak"},
        {listCategory, "Cards"}};
    for (auto& [cell, caption] : want) {
        // Updating ahead of the step reproduces the order on the screen, where update() runs
        // before the cell's start.
        cell->update();
        place(cell);
        EXPECT_EQ(cell->CaptionText->text(), caption) << cell->className();
    }
    EXPECT_EQ(doubled->Caption2Text->text(), "Sell");
    EXPECT_EQ(quick->PlayText->text(), "Play");
    EXPECT_TRUE(shown(quick->iconCount)) << "a quick-play cell always shows its badge";
    EXPECT_EQ(quick->count->text(), "5");
    // The contact room has a count of 0, so its badge is hidden under the same rule as for other
    // room cells.
    EXPECT_FALSE(shown(contact->iconCount));
    EXPECT_EQ(other->CaptionText->color(), kWhiteText);

    // A cell without its model logs and keeps the template's texts.
    auto empty = make<BVVCategoryCollectionRoomCell>();
    empty->update();
    place(empty);
    EXPECT_EQ(empty->CaptionText->text(), "Unknown");
}

// Two separate flags lead to a pictures-only cell: m_mask clips the icon and strips caption,
// counter, badge and button colour, while m_mask2 also draws the mask inwards.
TEST_F(CategoryCells, IconsByNameAndPicturesOnlyCells)
{
    auto known = make<BVVCategoryCollectionRoomCell>();
    known->m_room = room("durak", 2);
    known->m_room->m_mask = true;
    auto unknown = make<BVVCategoryCollectionRoomCell>();
    // Its icon name becomes "chess_h", which the storage does not hold, so the template's sprite
    // has to remain.
    unknown->m_room = room("chess", 2);
    auto inset = make<BVVCategoryCollectionQuickCell>();
    inset->m_room = room("durak", 2);
    inset->m_room->m_mask2 = true;
    for (const auto& c : {known, unknown})
        c->update();
    // Updated apart from the loop because its type differs, and a braced list needs one common
    // type.
    inset->update();
    place(known);
    place(unknown);
    place(inset);

    EXPECT_EQ(known->buttonIcon->spriteName(), "durak_h");
    EXPECT_TRUE(known->buttonIconMask->isEnabled());
    EXPECT_EQ(unknown->buttonIcon->spriteName(), "template");
    EXPECT_FALSE(shown(known->CaptionText));
    EXPECT_FALSE(shown(known->count));
    EXPECT_FALSE(shown(known->iconCount));
    EXPECT_EQ(buttonColor(known), kClear);
    EXPECT_FALSE(shown(inset->CaptionText));
    // Positive minimum and negative maximum offsets of equal size move the mask in evenly, 55 from
    // the left and right edges and 40 from the top and bottom.
    auto& t = inset->buttonIconMask->node()->transform();
    EXPECT_EQ(t.offsetMin().x, 55.0f);
    EXPECT_EQ(t.offsetMin().y, 40.0f);
    EXPECT_EQ(t.offsetMax().x, -55.0f);
    EXPECT_EQ(t.offsetMax().y, -40.0f);
    EXPECT_EQ(Lobby::BVVCategoryCell::iconName("icon/game/durak_h.png"), "durak_h");
    // A name without folder or extension passes through unchanged.
    EXPECT_EQ(Lobby::BVVCategoryCell::iconName("plain"), "plain");
}

// Where the ordinary edition may blank the caption and button of a picture cell, a slot edition
// keeps both visible.
TEST_F(CategoryCells, SlotEditionKeepsEveryCaptionAndItsCell)
{
    // The pictures carry no names: a slot edition's cells are read by their captions too.
    source->settings.targetName = "club_slots";
    auto grid = make<BVVCategoryCollectionCategoryCell>();
    grid->m_category = category("cards");
    auto other = make<BVVCategoryCollectionCategoryCell>();
    other->m_category = category("chess", "pointOther");
    auto r = make<BVVCategoryCollectionRoomCell>();
    r->m_room = room("durak", 0);
    for (const auto& c : std::initializer_list<std::shared_ptr<Lobby::BVVCategoryCell>>{grid, other, r}) {
        c->update();
        place(c);
    }
    // These checks ask only that the colours are not transparent, leaving the exact shade open;
    // the "pointOther" cell below is held to exact colours.
    EXPECT_NE(grid->CaptionText->color(), kClear);
    EXPECT_NE(buttonColor(grid), kClear);
    EXPECT_NE(r->CaptionText->color(), kClear);
    EXPECT_EQ(other->CaptionText->color(), kWhiteText);
    EXPECT_EQ(buttonColor(other), kWhiteCell);
}

// A registry of games as a client has it: these handles have descriptions, one with a picture.
struct GameRegistry {
    // Installs the registry for the lifetime of the object. The games are added and create() is
    // run before the instance is published, so lookups do not meet a half-filled list.
    GameRegistry()
    {
        auto games = std::make_shared<Views::BVVGameStorage>();
        for (const char* h : {"slots_paradise", "slots_m3xmas"}) {
            auto g = std::make_shared<Views::BVGameDescription>();
            g->gameName = h;
            // One game has a picture and the other does not, which separates "described without a
            // picture" from "not described at all".
            if (std::string(h) == "slots_paradise")
                g->lobbyPicture = "slot_paradise_wild";
            games->games.push_back(g);
        }
        games->create();
        Views::BVVGameStorage::setInstance(games);
    }
    // Cleared on leaving the test, even after a failed assertion, because other tests rely on
    // there being no registry.
    ~GameRegistry() { Views::BVVGameStorage::setInstance(nullptr); }
};

TEST_F(CategoryCells, AGamesPointShowsTheGamesOwnPictureWhereItHasOne)
{
    GameRegistry registry;
    struct Case {
        const char* handle;
        const char* sprite;
    };
    // The second handle has a description without a picture and the third has no description; both
    // keep the template's sprite.
    for (const auto k : {Case{"slots_paradise", "slot_paradise_wild"}, Case{"slots_m3xmas", "template"},
                         Case{"slots_maya", "template"}}) {
        SCOPED_TRACE(k.handle);
        auto cell = make<BVVCategoryCollectionCategoryCell>();
        cell->m_category = category(k.handle, "point");
        cell->m_category->m_rooms.add("1", room(k.handle, 0));
        cell->update();
        place(cell);
        // Stops the test here if the sprite is null, since the next line reads through it.
        ASSERT_TRUE(cell->buttonIcon->sprite());
        EXPECT_EQ(cell->buttonIcon->sprite()->name, k.sprite);
    }
}

// A point is hidden when it has rooms, a registry exists, none of its games is described or can be
// downloaded, and it holds no subcategory. Each of these conditions is changed in turn below.
TEST_F(CategoryCells, APointOfGamesTheClientCannotOpenIsNotListed)
{
    auto point = [](std::vector<std::string> handles) {
        auto c = category("point", "point");
        int32_t id = 0;
        // Rooms get the keys "1", "2" and so on, so several handles can sit in one point without
        // replacing each other.
        for (const auto& h : handles)
            c->m_rooms.add(std::to_string(++id), room(h, 0));
        return c;
    };
    // Must run before the registry below is created: without one, even an unknown handle does not
    // hide the point.
    EXPECT_FALSE(BVSCategory::pointCannotOpen(*point({"slots_maya"}))) << "no registry yet: nothing is judged";
    GameRegistry registry;
    struct Case {
        std::vector<std::string> rooms;
        bool hidden;
    };
    const Case cases[] = {
        {{"slots_maya"}, true},
        {{"slots_paradise"}, false},
        {{"slots_maya", "slots_m3xmas"}, false}, // one room that opens keeps the point
        {{"slots_maya", "slots_cleo"}, true},
        {{}, false}, // a point without rooms is not a game's
    };
    for (const auto& c : cases) {
        // The guard is needed because front() on the empty room list would be undefined.
        SCOPED_TRACE(c.rooms.empty() ? std::string("none") : c.rooms.front());
        EXPECT_EQ(BVSCategory::pointCannotOpen(*point(c.rooms)), c.hidden);
    }
    // A game whose bundle the client can fetch is listed.
    source->canDownloadGame = [](const std::string& h) { return h == "slots_maya"; };
    // The same handle was hidden in the first case, so the changed answer comes from
    // canDownloadGame alone.
    EXPECT_FALSE(BVSCategory::pointCannotOpen(*point({"slots_maya"})));
    // Reset before the group check; otherwise the downloadable game would keep the point listed by
    // itself and the subcategory would prove nothing.
    source->canDownloadGame = nullptr;
    // A point holding a category is a group, not a game.
    auto group = point({"slots_maya"});
    group->m_subcategories.add("sub", category("sub"));
    EXPECT_FALSE(BVSCategory::pointCannotOpen(*group));
}

// The handlers are called directly, without a step of the scene. The main press passes the cell to
// its delegate, and the classic press goes to the second delegate.
TEST_F(CategoryCells, PressesReachTheirDelegates)
{
    auto quick = make<BVVCategoryCollectionQuickCell>();
    std::vector<std::string> seen;
    quick->OnButtonPress = [&](Lobby::BVVCategoryCell* c) { seen.push_back("main " + c->className()); };
    quick->OnButtonPress2 = [&](Lobby::BVVCategoryCell*) { seen.push_back("classic"); };
    quick->onButtonPress();
    quick->onClassicPress();
    auto bare = make<BVVCategoryCollectionDoubleCell>();
    bare->onButtonPress(); // nothing bound: nothing happens
    bare->onButton2Press();
    // The list holds just the quick cell's two presses, in order.
    EXPECT_EQ(seen, (std::vector<std::string>{"main BVVCategoryCollectionQuickCell", "classic"}));
}

// Four cells cover the outcomes: a category picture, a body that is not an image, a plain outside
// address that is not requested, and a relative name loaded from the application's image folder.
TEST_F(CategoryCells, DownloadedPicturesReplaceTheIconAndFailuresKeepIt)
{
    BVPeer peer;
    auto service = BVPeerNet::service();
    // Installed before any cell updates, since updating is what starts the category downloads.
    Platform::BVNetService::install(runtime, service);
    // The width of 12 is the mark by which the served picture is recognised later.
    Platform::BVTexture served(12, 10);
    auto png = Platform::BVImageCodec::encodePng(served).value();
    peer.answer("/app/Resources/img/bank.png", BVPeer::Answer::of(200, std::string(png.begin(), png.end())));
    peer.answer("/other.png", BVPeer::Answer::of(200, std::string(png.begin(), png.end())));
    // The answer has status 200, so the failure comes from decoding the body and not from the
    // request.
    peer.answer("/broken.png", BVPeer::Answer::of(200, "<html>no picture</html>"));
    // Relative pictures are resolved against the folder of this page: "/app/index.html" with
    // "bank.png" gives "/app/Resources/img/bank.png".
    source->absoluteUrl = peer.httpUrl("/app/index.html");

    auto other = make<BVVCategoryCollectionCategoryCell>();
    other->m_category = category("chess", "other", peer.httpUrl("/other.png"));
    auto broken = make<BVVCategoryCollectionCategoryCell>();
    broken->m_category = category("checkers", "pointOther", peer.httpUrl("/broken.png"));
    auto outside = make<BVVCategoryCollectionCategoryCell>();
    outside->m_category = category("go", "other", "http://example.com/go.png");
    auto own = make<BVVCategoryCollectionRoomCell>();
    for (const auto& c : {other, broken, outside}) {
        c->update();
        place(c);
    }
    place(own);
    // Called directly on a cell without a model. Passing false leaves the mask off, unlike the
    // category downloads, which switch it on.
    own->download("bank.png", false);
    EXPECT_TRUE(other->buttonIconMask->isEnabled());
    EXPECT_FALSE(own->buttonIconMask->isEnabled());

    // The three deliveries are the other, broken and own cells. The assertion ends the test early
    // if they do not arrive in time.
    ASSERT_TRUE(service->waitHttpDelivered(3, 5000)) << "the plain outside address is never asked";
    probe.step(2, 16);
    for (const auto& c : std::initializer_list<std::shared_ptr<Lobby::BVVCategoryCell>>{other, own}) {
        auto sprite = c->buttonIcon->sprite();
        // Both the sprite and its texture are checked before the width is read, as an icon set by
        // name need not carry a texture.
        ASSERT_TRUE(sprite && sprite->texture) << c->className();
        EXPECT_EQ(sprite->texture->width, 12);
        EXPECT_EQ(sprite->pivot.x, 0.5f);
    }
    EXPECT_EQ(broken->buttonIcon->spriteName(), "template");
    EXPECT_EQ(outside->buttonIcon->spriteName(), "template");
    // One request for each of the three served paths, so no picture was asked for twice.
    EXPECT_EQ(peer.requests().size(), 3u);

    // The web page's own folder wins inside a page.
    source->settings.web = true;
    source->webTargetPath = "https://games.test/root/";
    // With web set, the folder comes from webTargetPath and the absoluteUrl set earlier is
    // ignored.
    EXPECT_EQ(Lobby::BVVCategoryCell::webImageFolder(), "https://games.test/root/Resources/img/");

    // The cells leave the scene before the network service is released and shut down, so they are
    // no longer stepped while it goes away.
    for (const auto& c : std::initializer_list<std::shared_ptr<Lobby::BVVCategoryCell>>{other, broken, outside, own})
        c->node()->setParent(nullptr);
    Platform::BVNetService::release(runtime);
    service->shutdown();
}

} // namespace
} // namespace BV::Test
