// The hands' layouts, per layout: the domino snake of 113 entries (57 bones in two arms) on its
// reused 70 x 70 grid, and an 18-card fan re-laid after each play (18 cards, then 17, ... 1).
// Each beside its baseline in the same run: the same views set to fixed places, without the
// placement search or the fan's angles, so the figure's excess is the layout's own work.
#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVCardHand.h"

#include "game/cards/views/BVVBoneSet.h"
#include "game/cards/views/BVVBoneSpriteStorage.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/cards/BVMBone.h"
#include "game/cards/BVMCard.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Common = BV::Common;
namespace Platform = BV::Platform;
namespace Card = BV::Game::Cards::Card;
namespace Bone = BV::Game::Cards::Bone;

namespace {

// One client with a scene, the kit's pictures and both storages.
struct Client {
    // The order of these members matters: the runtime takes the clock, and the scope is entered
    // before the bus and the scene are built. Destruction goes the other way, so bus and scene are
    // gone before the scope ends.
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    Platform::BVNodePtr cards, bones, table;

    Client()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        bus->create();
        bus->start(1);
        scene.setSize(1280.0f, 1024.0f);
        cards = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        bones = Bone::BVVBoneSpriteStorage::standard();
        Bone::BVVBoneSet::install();
        table = scene.root()->addChild("Table");
        table->transform().setAnchors({0, 0}, {1, 1});
        table->transform().setSizeDelta({0, 0});
    }
    // The body runs before the members are destroyed, so the bus is shut down while the runtime
    // and its scope are still in place.
    ~Client() { bus->destroy(); }
    // Adds a named area to the table with a child called "card" that carries the size of one
    // piece. Snake later passes the same name, "Field", to the bone field, so the two strings have
    // to match.
    Platform::BVNodePtr rect(const std::string& name, Platform::BVVector2 size, Platform::BVVector2 card)
    {
        auto r = table->addChild(name);
        r->transform().setSizeDelta(size);
        r->addChild("card")->transform().setSizeDelta(card);
        return r;
    }
};

// A chain of one opening bone followed by 28 rows of bone, gap, bone, gap: 1 + 28 * 4 = 113
// entries, of which 57 are bones and 56 are gaps. The client comes first among the members, so it
// outlives the field and the views.
struct Snake {
    Client client;
    std::shared_ptr<Bone::BVVBoneField> field;
    Bone::BVVBoneField::List list;
    Snake()
    {
        client.rect("Field", {1750, 1000}, {50, 100});
        auto chain = Bone::BVMBoneField::field();
        Bone::BVMBone::bone("01")->move(chain);
        for (int32_t row = 0; row < 28; ++row) {
            // The digits stay within 0 to 6: row 0 gives "12" and "30", row 5 gives "60" and "15".
            // Bones must repeat, because a double-six set has only 28 different ones.
            Bone::BVMBone::bone(std::to_string(row % 6 + 1) + std::to_string((row + 2) % 7))->move(chain);
            Bone::BVMBone::gap()->move(chain);
            Bone::BVMBone::bone(std::to_string((row + 3) % 7) + std::to_string(row % 6))->move(chain);
            Bone::BVMBone::gap()->move(chain);
        }
        field = Bone::BVVBoneField::field(chain, client.table, "Field");
        field->m_immediate = true;
        // The field hands out weak pointers; locking them here keeps the views alive for the whole
        // run. An entry with no view stays in the list as null, so positions still match the
        // chain, and the baseline steps over it.
        for (auto& w : field->bones())
            list.push_back(w.lock());
    }
};

void BM_SnakeLayout113(benchmark::State& state)
{
    Snake s;
    // The same views are laid out again each time, so building them is not measured. One iteration
    // is one layout, which makes the item rate layouts per second.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.field->placeBones(s.list));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnakeLayout113)->Unit(benchmark::kMicrosecond);

// Gives each view the same three kinds of order, rotate, scale and move, but at positions counted
// up by one. What the layout costs beyond this is the search for places.
void BM_SnakeBaselineFixedPlaces(benchmark::State& state)
{
    Snake s;
    for (auto _ : state) {
        float x = 0.0f;
        for (auto& v : s.list)
            if (v) {
                v->rotateTo(0.0f, 0.0f, 0.0f, 3);
                v->scaleTo(1.0f, 1.0f, 0.0f, 0.0f, 3);
                v->moveTo(x += 1.0f, 0.0f, 0.0f, 0.0f, 3);
            }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnakeBaselineFixedPlaces)->Unit(benchmark::kMicrosecond);

// A hand of 18 cards at a seat of 120 x 120. As in Snake, the client is declared first so that it
// is destroyed last, and the list holds the card views by locked pointers.
struct Fan {
    Client client;
    std::shared_ptr<Card::BVVCardHandFan> fan;
    Card::BVVCardHand::List list;
    Fan()
    {
        auto seat = client.table->addChild("Seat");
        seat->transform().setSizeDelta({120, 120});
        seat->addChild("card")->transform().setSizeDelta({50, 70});
        auto hand = Card::BVMCardHand::hand();
        hand->m_sort = Card::BVMCardHand::CardSortNone;
        for (int32_t id = 1; id <= 18; ++id)
            Card::BVMCard::card(id)->move(hand);
        fan = Card::BVVCardHandFan::handFan(hand, client.table, seat);
        fan->m_immediate = true;
        for (auto& w : fan->cards())
            list.push_back(w.lock());
    }
};

// After each play the fan is laid out again with one card less: 18 layouts per round.
void BM_FanRelaidAfterEachPlay18(benchmark::State& state)
{
    Fan f;
    // The hand shrinks from the end of the list: 18 cards, then 17, down to 1, and an empty hand
    // is not laid out. One iteration thus makes 18 layouts and places 18 * 19 / 2 = 171 cards.
    for (auto _ : state)
        for (size_t n = f.list.size(); n > 0; --n) {
            // The shorter hand is a copy of the first n pointers. This small copy is inside the
            // measured time and has no counterpart in the baseline.
            Card::BVVCardHand::List held(f.list.begin(), f.list.begin() + static_cast<std::ptrdiff_t>(n));
            benchmark::DoNotOptimize(f.fan->placeCards(held));
        }
    state.SetItemsProcessed(state.iterations() * 18);
}
BENCHMARK(BM_FanRelaidAfterEachPlay18)->Unit(benchmark::kMicrosecond);

// Moves the same 171 cards per iteration as the fan benchmark, to positions taken from the index
// alone.
void BM_FanBaselineFixedPlaces(benchmark::State& state)
{
    Fan f;
    for (auto _ : state)
        for (size_t n = f.list.size(); n > 0; --n)
            for (size_t i = 0; i < n; ++i) {
                auto& v = f.list[i];
                v->scaleTo(1.0f, 1.0f, 0.0f, 0.0f, 3);
                v->rotateTo(0.0f, 0.0f, 0.0f, 3);
                v->moveTo(static_cast<float>(i), 0.0f, 0.0f, 0.0f, 3);
            }
    // Counted as 18 items, like the real layouts, so the two item rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * 18);
}
BENCHMARK(BM_FanBaselineFixedPlaces)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
