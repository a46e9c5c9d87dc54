#pragma once
// A client for the hand and field tests: the view fixture's scene, bus and manual clock, the
// kit's pictures, the card and bone storages, and a table view that records what the hands and
// fields ask of it (places, swipes, drops, clicks) and plays a piece when told to. The table's
// felt takes the pointer as the game window's does; down(), move() and up() press, drag and
// release it at a point of the scene through the probe.

#include "tests/game/views/BVGameViewFixture.h"

#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVCardHandColumn.h"

#include "game/cards/views/BVVBoneSet.h"
#include "game/cards/views/BVVBoneSpriteStorage.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMCard.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVControls.h"
#include "ui/templates/BVVDevice.h"

#include <functional>
#include <string>
#include <vector>

namespace BV::Test {

namespace Card = Game::Cards::Card;
namespace Bone = Game::Cards::Bone;
using Game::Cards::BVVLayoutOptions;
using Platform::BVNodePtr;
using Platform::BVVector2;

// The model id of a card or bone view, or 0.
inline int32_t pieceId(Views::BVVObject* piece)
{
    if (auto* c = dynamic_cast<Card::BVVCard*>(piece))
        return c->model() ? c->model()->id() : 0;
    if (auto* b = dynamic_cast<Bone::BVVBone*>(piece))
        return b->model() ? b->model()->id() : 0;
    return 0;
}

class HandsTable : public Game::BVVGame, public Game::Cards::IBVVPieceGame {
public:
    HandsTable() : BVVGame("HandsTable") {}
    std::vector<std::string> calls;
    // The answer to setAvailablePlaces, and what it does besides (markers).
    bool single = true;
    std::function<void(int32_t id)> marks;
    // What a swipe, drop or click does (a move of the piece's model), or nothing.
    std::function<void(Views::BVVObject* piece)> play;
    // A second click plays a piece whose places are marked, the table choosing among them.
    bool choosesPlace = false;
    bool clickChoosesPlace() const override { return choosesPlace; }

    bool setAvailablePlaces(int32_t id) override
    {
        calls.push_back("places " + std::to_string(id));
        if (marks)
            marks(id);
        return single;
    }
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override
    {
        calls.push_back("swipe " + std::to_string(pieceId(piece)) + " " + std::to_string(direction));
        if (play)
            play(piece);
        return true;
    }
    bool onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject*) override
    {
        calls.push_back("drag " + std::to_string(pieceId(piece)) + "@" + std::to_string(place));
        if (play)
            play(piece);
        return true;
    }
    bool onClick(Views::BVVObject* piece) override
    {
        calls.push_back("click " + std::to_string(pieceId(piece)));
        if (play)
            play(piece);
        return true;
    }
    void restoreField() override { calls.push_back("restoreField"); }
    // Only what the hands report: the field restores are counted apart.
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind("swipe", 0) == 0 || c.rfind("drag", 0) == 0 || c.rfind("click", 0) == 0)
                out.push_back(c);
        return out;
    }
};

// The felt's pointer into the table view, as the game window's felt does it (mouse: id -1).
class HandsFeltTouch : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    explicit HandsFeltTouch(Game::BVVGame* g) : BVComponent("HandsFeltTouch"), game(g) {}
    Game::BVVGame* game;
    void onPointerDown(const Platform::BVPointerEvent& e) override { game->onPointerDown(-1, e.position); }
    void onPointerUp(const Platform::BVPointerEvent& e) override { game->onPointerUp(-1, e.position); }
    bool handlesDrag() const override { return true; }
    void onDrag(const Platform::BVPointerEvent& e) override { game->onPointerMove(-1, e.position); }
};

struct BVHandsFixture : BVUiFixture {
    Trace trace;
    std::shared_ptr<ViewTestAdapter> adapter = std::make_shared<ViewTestAdapter>(trace);
    std::shared_ptr<ViewTestController> controller = std::make_shared<ViewTestController>(trace);
    std::shared_ptr<Game::BVMGame> gameModel = std::make_shared<Game::BVMGame>();
    BVNodePtr storage, boneStorage, tableNode, pointer;
    std::shared_ptr<HandsTable> table;
    std::shared_ptr<HandsFeltTouch> feltTouch;

    explicit BVHandsFixture(float width = 1280.0f, float height = 720.0f, bool phone = true)
    {
        scene.setSize(width, height);
        Views::BVVDevice d;
        d.type = phone ? Views::BVVDevice::Type::Phone : Views::BVVDevice::Type::Pad;
        d.orientation = width > height ? Views::BVVDevice::Orientation::Landscape : Views::BVVDevice::Orientation::Portrait;
        Views::BVVDevice::setCurrent(d);
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        boneStorage = Bone::BVVBoneSpriteStorage::standard();
        Bone::BVVBoneSet::install();
        tableNode = scene.root()->addChild("Table");
        tableNode->transform().setAnchors({0, 0}, {1, 1});
        tableNode->transform().setSizeDelta({0, 0});
        auto felt = tableNode->addChild("Felt");
        felt->transform().setAnchors({0, 0}, {1, 1});
        felt->transform().setSizeDelta({0, 0});
        table = tableNode->addComponent<HandsTable>();
        table->m_gameLayer = tableNode;
        feltTouch = felt->addComponent<HandsFeltTouch>(table.get());
        pointer = tableNode->addChild("Pointer");
        pointer->transform().setAnchors({0, 0}, {0, 0});
        pointer->transform().setPivot({0.5f, 0.5f});
        pointer->transform().setSizeDelta({1, 1});
        pointer->addComponent<HandsFeltTouch>(table.get());
        controller->m_root = std::static_pointer_cast<Game::IBVAdapterCommon>(adapter);
        table->setAdapterHelper(controller.get());
        adapter->gameRun = true;
        probe.step();
    }
    ~BVHandsFixture() override
    {
        table->setAdapterHelper(nullptr);
        // The table is its own game layer here: the view lets go of its node.
        table->m_gameLayer.reset();
    }

    // A layout rectangle of the table, centred at `at` (from the table's centre), with its
    // piece spot "card".
    BVNodePtr rect(const std::string& name, BVVector2 at, BVVector2 size, BVVector2 card = {70, 100},
                   BVNodePtr parent = nullptr)
    {
        auto r = (parent ? parent : tableNode)->addChild(name);
        r->transform().setSizeDelta(size);
        r->transform().setAnchoredPosition(at);
        auto spot = r->addChild("card");
        spot->transform().setSizeDelta(card);
        return r;
    }

    // Pointer at a point of the scene (screen units, y up).
    void down(BVVector2 p)
    {
        pointer->transform().setAnchoredPosition(p);
        probe.pointerDown(pointer);
    }
    void move(BVVector2 p)
    {
        Platform::BVPointerEvent e;
        e.position = p;
        e.dragging = true;
        feltTouch->onDrag(e);
    }
    void up(BVVector2 p)
    {
        pointer->transform().setAnchoredPosition(p);
        probe.pointerUp(pointer, false);
    }
    // The scene point of a piece's centre.
    static BVVector2 at(const Views::BVVObject& v) { return Game::Cards::worldCentre(v.node()); }

    void frames(int count, int64_t ms = 16) { probe.step(count, ms); }
    // Long enough for every 0.7 s animation to end.
    void settle() { probe.step(60, 16); }
};

// Cards by id, in a hand model (kept in the order given).
inline std::shared_ptr<Card::BVMCardHand> cardHand(const std::vector<int32_t>& ids)
{
    auto h = Card::BVMCardHand::hand();
    h->m_sort = Card::BVMCardHand::CardSortNone;
    // Moved in, as a deal does: each card knows the hand holds it.
    for (int32_t id : ids)
        Card::BVMCard::card(id)->move(h);
    return h;
}

} // namespace BV::Test
