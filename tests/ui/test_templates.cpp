/*
 * Checks how packs of templates, games and sprite collections are merged, looked up and unpacked,
 * and how a holder of several variants picks one for the current device. The Modules tests mostly
 * start from a default pack with one sub-module, run awake and then create on it, and read the
 * result through the static storage accessors. The Variants tests set the current device first and
 * then ask a holder for its template. The device and the storage instances are reached through
 * static calls, so what a test sees depends on what was set before the lookup.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/templates/BVModule.h"
#include "ui/templates/BVVCurrent.h"
#include "ui/templates/BVVDevice.h"
#include "ui/templates/BVVSpecific.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "core/BVData.h"
#include "ui/templates/BVVGameStorage.h"

#include <string>
#include <vector>

using namespace BV::Views;
using BV::Platform::BVNode;
using BV::Platform::BVNodePtr;
using BV::Platform::BVSprite;
using BV::Platform::BVTemplate;
using BV::Platform::BVTemplatePtr;

namespace {

BVTemplatePtr screen(const std::string& name)
{
    // The name is captured by value because the lambda runs when the template builds its node,
    // which can be after the caller's string is gone.
    return BVTemplate::make(name, [name] { return BVNode::make(name); });
}

// Adds a collection component to the node and fills it with named sprites. It does not register
// the collection anywhere: the caller still has to put it into a storage's m_collections.
std::shared_ptr<BVVSpriteCollection> collection(const BVNodePtr& at, const std::string& name,
                                                std::vector<std::string> sprites)
{
    auto c = at->addComponent<BVVSpriteCollection>();
    c->m_name = name;
    for (auto& s : sprites)
        c->m_sprites.push_back(BVSprite::named(s));
    return c;
}

// A module node with its three storages, outside any scene (kept alive by `keep`).
std::vector<BVNodePtr> keep;
// The storages start out empty, so a caller fills them before the module is created, loaded or
// merged into another pack.
std::shared_ptr<BVModule> moduleNode(const std::string& name)
{
    auto n = BVNode::make(name);
    keep.push_back(n);
    auto m = n->addComponent<BVModule>();
    m->m_prefabStorage = n->addComponent<BVVPrefabStorage>();
    m->m_gameStorage = n->addComponent<BVVGameStorage>();
    m->m_spriteStorage = n->addComponent<BVVSpriteStorage>();
    return m;
}

struct Modules : BV::Test::BVUiFixture {
    // The list has namespace scope and outlives the fixture, so it is emptied here to keep one
    // test's nodes from living on into the next.
    ~Modules() override { keep.clear(); }
    std::shared_ptr<BVModule> pack;
    std::shared_ptr<BVModule> sub;

    // Builds the default pack and its sub-module, then brings the pack to life. Tests call it
    // themselves because they differ in subFilter, which becomes the sub-module's device filter,
    // and one of them needs to begin with no storage. A failed ASSERT_EQ inside leaves this
    // function only, so the calling test would go on.
    void setUpDefault(const std::string& subFilter = "")
    {
        // Has to come before awake and create, since the sub-module's filter is judged against the
        // current device while the pack is being set up.
        BVVDevice::setCurrent({BVVDevice::Type::Phone, BVVDevice::Screen::Ordinary, BVVDevice::Orientation::Landscape});
        pack = moduleNode("Default");
        pack->m_isDefaultPack = true;
        pack->m_prefabStorage->scenes = {screen("BVSLobby")};
        pack->m_prefabStorage->sceneDownloading = screen("Downloading");
        pack->m_prefabStorage->sceneNotFound = screen("NotFound");
        // The sub-module's collection below is spelled "gender", so a merge has to ignore case to
        // see the two as one.
        collection(pack->node(), "Gender", {"G1", "g2"});
        pack->m_spriteStorage->m_collections = {pack->node()->component<BVVSpriteCollection>()};

        sub = moduleNode("CardsModule");
        sub->m_specific = subFilter;
        sub->m_prefabStorage->scenes = {screen("BVSRoom")};
        // The name differs from the pack's own NotFound, so a test can tell whose screen was kept.
        // No sceneDownloading is set here, which leaves the pack's screen in place after the
        // merge.
        sub->m_prefabStorage->sceneNotFound = screen("NotFound2");
        // The game sits on a child node, so it is listed in the storage explicitly. Its name has
        // capitals on purpose: tests look it up in lower case.
        auto g = sub->node()->addChild("DurakGame")->addComponent<BVGame>();
        g->gameName = "Durak2_Podkidnoy";
        g->m_gameAdapterName = "BVADurak";
        sub->m_gameStorage->games = {g};
        auto c = collection(sub->node(), "gender", {"g9"});
        sub->m_spriteStorage->m_collections = {c};
        pack->modules = {sub};
        // The pack must hang under the scene root before findPack, which searches from there.
        scene.root()->addChild(pack->node());

        auto found = BVAssetPack::findPack(scene.root());
        ASSERT_EQ(found, pack);
        found->awake();
        found->create();
    }
};

} // namespace

TEST_F(Modules, TheDefaultPackMergesItsSubModules)
{
    setUpDefault();
    auto cur = BVVPrefabStorage::getInstance();
    ASSERT_EQ(cur, pack->m_prefabStorage);
    EXPECT_EQ(BVAssetPack::defaultPack(), pack);
    EXPECT_TRUE(cur->scene("bvslobby"));
    EXPECT_TRUE(cur->scene("BVSROOM"));
    EXPECT_EQ(cur->sceneNotFound->name(), "NotFound2");       // a later module's special screen wins
    EXPECT_EQ(cur->sceneDownloading->name(), "Downloading"); // the sub-module has none
    // Games are kept under lower-case names, but the argument is not lowered. Even the spelling in
    // gameName is therefore not found, and callers must pass lower case.
    EXPECT_TRUE(BVVGameStorage::isIncludedGame("durak2_podkidnoy"));
    EXPECT_FALSE(BVVGameStorage::isIncludedGame("Durak2_Podkidnoy"));
    // Merging a whole module replaces a collection of the same name.
    EXPECT_TRUE(BVVSpriteStorage::sprite("GENDER", "g9"));
    // The pack's "Gender" held G1 and g2. The sub-module's "gender" with g9 took its place as a
    // whole, so the sprites of the two are not joined.
    EXPECT_FALSE(BVVSpriteStorage::sprite("gender", "g1"));
}

TEST_F(Modules, AFilteredPackIsSkippedOnOtherDevices)
{
    // The current device is a phone, so a sub-module meant for "pad" contributes nothing: neither
    // its room scene nor its NotFound2 screen reaches the merged storage.
    setUpDefault("pad");
    EXPECT_FALSE(BVVPrefabStorage::getInstance()->scene("BVSRoom"));
    EXPECT_EQ(BVVPrefabStorage::getInstance()->sceneNotFound->name(), "NotFound");
}

TEST_F(Modules, AvailabilityAndUnpackingByExactTypeTexts)
{
    setUpDefault();
    // In this list an element is a bundle, and an attribute inside it is an asset name with its
    // type as the value. Flags="Sprite" within bundle1 thus makes assetName("Flags", "sprite")
    // return "bundle1".
    auto list = BV::Common::BVData::bvDataFromString(
        "<assets><bundle1 BVSTops=\"Scene\" BVWModal=\"Modal\" Flags=\"Sprite\" Cards=\"Module\" x=\"Other\"/>"
        "<durak2_teams Durak2_Teams=\"Game\"/><bundle3 BVDominoDescription=\"Game\"/></assets>");
    ASSERT_TRUE(list);
    pack->config(*list);
    EXPECT_TRUE(pack->hasAvailableAsset("BVSTops", "Scene"));
    EXPECT_TRUE(pack->hasAvailableAsset("BVSTops", "scene"));
    EXPECT_FALSE(pack->hasAvailableAsset("bvstops", "scene")); // the table keeps the names as written
    // "Other" is not among the known types, so the entry cannot be found even with a matching name
    // and type text.
    EXPECT_FALSE(pack->hasAvailableAsset("x", "other"));
    EXPECT_TRUE(pack->hasAvailableAsset("durak2_teams", "game"));
    EXPECT_EQ(pack->assetName("durak2_teams", "game"), "durak2_teams");
    // The entry reads BVDominoDescription. Asking for the game "Domino" finds it by the name
    // between the BV prefix and the Description ending.
    EXPECT_TRUE(pack->hasAvailableAsset("Domino", "Game")); // through its description's name
    EXPECT_EQ(pack->assetName("Flags", "sprite"), "bundle1");
    // A known name with the wrong type gives an empty string, not the bundle of the sprite entry.
    EXPECT_EQ(pack->assetName("Flags", "texture"), "");

    auto bundle = moduleNode("Bundle");
    bundle->m_prefabStorage->scenes = {screen("BVSTops")};
    collection(bundle->node(), "GENDER", {"g5"});
    collection(bundle->node(), "flag", {"ru"});
    // Both collections sit on the bundle's own node, and the search includes that node as well as
    // its children.
    bundle->m_spriteStorage->m_collections = bundle->node()->componentsInChildren<BVVSpriteCollection>(true);
    // The bundle is loaded before anything is unpacked from it.
    bundle->load();
    // Unlike hasAvailableAsset, unpacking compares the type text exactly: "scene" adds nothing and
    // raises no error, while "Scene" two lines down adds the template to the current storage.
    bundle->unpackAsset("BVSTops", "scene");
    EXPECT_FALSE(BVVPrefabStorage::getInstance()->scene("BVSTops"));
    bundle->unpackAsset("BVSTops", "Scene");
    EXPECT_TRUE(BVVPrefabStorage::getInstance()->scene("bvstops"));
    // For sprites the asset name plays no part. The "flag" collection is new and goes in, but
    // "GENDER" matches the present "gender" when case is ignored, so g5 stays out. Merging a whole
    // module would have replaced it instead.
    bundle->unpackAsset("ignored", "Sprite"); // adds only collections not yet present
    EXPECT_TRUE(BVVSpriteStorage::sprite("Flag", "RU"));
    EXPECT_FALSE(BVVSpriteStorage::sprite("gender", "g5"));
}

TEST_F(Modules, ControllersAreMadeByRegisteredClassName)
{
    setUpDefault();
    auto d = std::dynamic_pointer_cast<BVGame>(BVVGameStorage::getGameDescription("durak2_podkidnoy"));
    ASSERT_TRUE(d);
    // The description already names BVADurak, but a name the factory does not know gives null, so
    // callers must check the result.
    EXPECT_EQ(d->getNewGameAdapter(), nullptr); // no such class yet
    BVGameFactory::current().add("BVADurak", [] { return std::make_shared<BV::Common::BVObject>("BVADurak"); });
    // The last argument, false, registers the class as something other than a controller. The
    // factory knows it, yet getNewGameAdapter refuses it below.
    BVGameFactory::current().add("BVHelper", [] { return std::make_shared<BV::Common::BVObject>(); }, false);
    auto made = d->getNewGameAdapter();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), "BVADurak");
    d->m_gameAdapterName = "BVHelper"; // a class that is not a controller
    EXPECT_EQ(d->getNewGameAdapter(), nullptr);
}

// Leaves out setUpDefault so that the first lookup runs with no storage at all. Each missing stage
// gives null and not an error.
TEST_F(Modules, SpriteLookupsIgnoreCaseAndNeedAStorage)
{
    EXPECT_EQ(BVVSpriteStorage::sprite("gender", "g1"), nullptr); // before any storage
    auto storage = node("Sprites")->addComponent<BVVSpriteStorage>();
    EXPECT_EQ(storage->getSprite("gender", "g1"), nullptr); // before create
    // Collections are put in place before create, and setInstance then names the storage that the
    // static sprite calls search.
    storage->m_collections = {collection(storage->node(), "Gender", {"G3"})};
    storage->create();
    BVVSpriteStorage::setInstance(storage);
    auto s = BVVSpriteStorage::sprite("gender", "g3");
    ASSERT_TRUE(s);
    // Compared as pointers: whatever the spelling, the lookup returns the same sprite object and
    // not a copy.
    EXPECT_EQ(BVVSpriteStorage::sprite("GENDER", "G3"), s);
    EXPECT_EQ(BVVSpriteStorage::sprite("GeNdEr", "g3"), s);
    EXPECT_EQ(BVVSpriteStorage::sprite("gender", "g4"), nullptr);
}

// ---- Variants

namespace {

struct Variants : BV::Test::BVUiFixture {
    // Sets the device, gives a fresh holder the listed variants in order and returns the chosen
    // template's name, or "(none)" for null. The holder's name matters, because variant names are
    // read relative to it.
    std::string pick(const std::string& holder, const std::vector<std::string>& variants, BVVDevice device)
    {
        BVVDevice::setCurrent(device);
        auto n = BVNode::make(holder); // alive through this call
        auto h = n->addComponent<BVSpecific>();
        for (auto& v : variants)
            h->m_prefabs.push_back(screen(v));
        auto t = h->getPrefab();
        return t ? t->name() : "(none)";
    }
};

using T = BVVDevice::Type;
using S = BVVDevice::Screen;
using O = BVVDevice::Orientation;

} // namespace

TEST_F(Variants, NameWordsPickTheMostSpecificMatch)
{
    BVVDevice phoneLand{T::Phone, S::Ordinary, O::Landscape};
    BVVDevice phonePort{T::Phone, S::Ordinary, O::Portrait};
    BVVDevice tab{T::Pad, S::Long, O::Landscape};
    BVVDevice pc{T::Pc, S::Wide, O::Landscape};
    BVVDevice odd{T::Unknown, S::Ordinary, O::Landscape};
    struct Case {
        std::vector<std::string> variants;
        BVVDevice device;
        std::string want;
    };
    // For holder H, "HPhoneLand" holds the words Phone and Land. Both fit a landscape phone, so it
    // beats "HPhone"; in portrait, Land rules it out and "HPhone" is left. On a tie the later
    // variant wins, as the two Tab and Pad rows show by swapping their order. A word that does not
    // fit excludes its variant, and if none is left the result is null. A row whose first variant
    // is "HP" uses HP as the holder, the others use H.
    for (auto& c : std::vector<Case>{
             {{"HPad"}, phoneLand, "HPad"}, // a single variant whatever its words
             {{"HPhone", "HPhoneLand"}, phoneLand, "HPhoneLand"},
             {{"HPhone", "HPhoneLand"}, phonePort, "HPhone"},
             {{"HTab", "HPad"}, tab, "HPad"},
             {{"HPad", "HTab"}, tab, "HTab"},
             {{"H", "HIos"}, phoneLand, "H"},
             {{"HIos", "HIosPhone"}, phoneLand, "(none)"},
             {{"HAnd", "HWin"}, tab, "HAnd"},
             {{"HP", "HPC"}, pc, "HPC"}, // the name words begin at the holder's last letter
             {{"HPhone", "H"}, odd, "H"},
             {{"HLong", "HTabLong", "HTab"}, tab, "HTabLong"},
             {{}, phoneLand, "(none)"},
         })
        EXPECT_EQ(pick(c.variants.size() > 0 && c.variants[0] == "HP" ? "HP" : "H", c.variants, c.device), c.want)
            << c.variants.size() << " " << (c.variants.empty() ? "" : c.variants.back());
}

TEST_F(Variants, FixedSlotHoldersChooseTheirField)
{
    // Four separate templates, so comparing pointers tells which slot was used.
    auto a = screen("a"), b = screen("b"), c = screen("c"), d = screen("d");
    auto n = BVNode::make("Holder");
    auto pwltwl = n->addComponent<DeviceSpecificPrefabPwlTwl>();
    pwltwl->defaultPrefab = a;
    pwltwl->tabPrefab = b;
    pwltwl->phoneLongPrefab = c;
    pwltwl->tabLongPrefab = d;
    auto os = n->addComponent<BVOsSpecific>();
    os->defaultPrefab = a;
    struct Case {
        BVVDevice device;
        BVTemplatePtr want;
    };
    for (auto& k : std::vector<Case>{{{T::Phone, S::Ordinary, O::Portrait}, a},
                                     {{T::Pad, S::Ordinary, O::Portrait}, b},
                                     {{T::Phone, S::Long, O::Portrait}, c},
                                     {{T::Pad, S::Long, O::Portrait}, d}}) {
        // The same holder gives a different answer after each change of device, so the choice is
        // made on every getPrefab call and must not be cached.
        BVVDevice::setCurrent(k.device);
        EXPECT_EQ(pwltwl->getPrefab(), k.want);
    }
    // With neither system slot filled, the default is used.
    EXPECT_EQ(os->getPrefab(), a);
    os->m_androidPrefab = b;
    os->m_iosPrefab = c;
    // With all three slots filled, the Android one is chosen in this environment, in line with the
    // HAnd row of the name-word test.
    EXPECT_EQ(os->getPrefab(), b);
}

TEST_F(Variants, CopyingAHolderCopiesTheChosenVariant)
{
    BVVDevice::setCurrent({T::Pad, S::Ordinary, O::Landscape});
    auto holder = BVTemplate::make("Window", [] {
        auto n = BVNode::make("Window");
        auto h = n->addComponent<DeviceSpecificPrefabPT>();
        h->defaultPrefab = BVTemplate::make("WindowPhone", [] { return BVNode::make("WindowPhone"); });
        h->tabPrefab = BVTemplate::make("WindowTab", [] { return BVNode::make("WindowTab"); });
        return n;
    });
    // The holder is the component added to the prototype, and it is found here as a BVVObject.
    // Calling instantiate on it yields a copy of the chosen variant, WindowTab on a pad, and not a
    // copy of the Window node.
    auto view = holder->prototype()->component<BVVObject>();
    ASSERT_TRUE(view);
    auto copy = view->instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "WindowTab");
}

TEST_F(Modules, ADownloadedModuleHandsOverACopyOfItsSubModule)
{
    setUpDefault();
    // The unpacked copy is placed under this node, so it must be in the scene before unpackAsset
    // runs.
    auto modulesPlace = node("Modules");
    auto subTemplate = BVTemplate::make("Cards", [] {
        auto n = BVNode::make("Cards");
        auto m = n->addComponent<BVModule>();
        m->m_prefabStorage = n->addComponent<BVVPrefabStorage>();
        m->m_prefabStorage->modals = {screen("BVWCardsMenu")};
        return n;
    });
    auto bundle = moduleNode("Bundle");
    auto original = subTemplate->build();
    keep.push_back(original);
    bundle->modules = {original->component<BVModule>()};
    scene.root()->addChild(bundle->node());
    bundle->load();
    // Loading fills m_modules under lower-case names: the node "Cards" is found as "cards". The
    // assertion stops the test before at() could throw on a missing key.
    ASSERT_TRUE(bundle->m_modules && bundle->m_modules->count("cards"));
    // Held from before the unpacking, so the checks below look at the very object that load made.
    auto copy = bundle->m_modules->at("cards");
    EXPECT_NE(copy, original->component<BVModule>());

    // Unpacking a module does two things: it moves the copy under the Modules node and makes its
    // templates available in the current storage, here the modal under a lower-case name.
    bundle->unpackAsset("Cards", "Module");
    EXPECT_EQ(copy->node()->parent(), modulesPlace);
    EXPECT_TRUE(BVVPrefabStorage::getInstance()->modal("bvwcardsmenu"));
}
