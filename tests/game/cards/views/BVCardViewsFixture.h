/*
 * Sets up what a card or bone view test needs before its body runs; googletest builds a new
 * fixture object per test, so the table and its nodes start over each time. Tests ask for a view
 * tied to a model, act on either one, then read recorded steps, shown parts or sprite names. Time
 * moves when a test advances the manual clock, and due work runs in the scene frame that follows.
 * The storages and view sets must be in place before a view is made, since the helpers take their
 * templates from the current storage.
 */
#pragma once
// A client for the card view tests: the view fixture's scene, bus and manual clock, the kit's
// pictures from the source tree, the client's card storage, a table node with the toolkit's
// layout rectangles, and a recording collection view that lists the steps a move makes.

#include "tests/ui/BVUiFixture.h"
#include "tests/seats/BVSeatCardViews.h"

#include "game/cards/views/BVVBoneDeck.h"
#include "game/cards/views/BVVBoneSet.h"
#include "game/cards/views/BVVBoneSpriteStorage.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "core/BVCommon.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardSet.h"
#include "platform/files/BVResourceDir.h"

#include <string>
#include <vector>

namespace BV::Test {

namespace Card = Game::Cards::Card;
namespace Bone = Game::Cards::Bone;

// Lists the steps it is told, as "setDelay 0.5", "remove 7", "place 7@2", "display 0.5".
class BVRecordingCards : public Card::BVVCardCollection {
public:
    BVRecordingCards() : BVVCardCollection("BVRecordingCards") {}
    std::vector<std::string> steps;
    void setDelay(float d) override { steps.push_back("setDelay " + number(d)); }
    // Records the step without calling the base, so the card is not kept as a piece of this view.
    void placeCard(const std::shared_ptr<Card::IBVVCard>& c, int32_t pos) override
    {
        steps.push_back("place " + id(c) + "@" + std::to_string(pos));
    }
    void removeCard(const std::shared_ptr<Card::IBVVCard>& c) override { steps.push_back("remove " + id(c)); }
    void displayCards(float d) override { steps.push_back("display " + number(d)); }

private:
    static std::string id(const std::shared_ptr<Card::IBVVCard>& c)
    {
        return c && c->model() ? std::to_string(c->model()->id()) : std::string("none");
    }
    // std::to_string writes six decimals, so 0.25 arrives as "0.250000" and is cut to "0.25". Zero
    // becomes "0." and then loses its point. The cut stops at the point, so 10 keeps its own zero.
    static std::string number(float d)
    {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
};

struct BVCardViewsFixture : BVUiFixture {
    Platform::BVNodePtr storage, boneStorage;
    Platform::BVNodePtr table;

    BVCardViewsFixture()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        boneStorage = Bone::BVVBoneSpriteStorage::standard();
        Bone::BVVBoneSet::install();
        table = makeCardTable(scene.root());
    }

    // Links both ways: the view is built with the model, and the model is told its view, which is
    // how tests later reach one from the other.
    std::shared_ptr<Card::BVVCard> cardView(int32_t id)
    {
        auto model = Card::BVMCard::card(id);
        auto v = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), table, model);
        model->setView(v);
        return v;
    }
    // A null model is allowed and leaves the view unlinked. Otherwise m_model is set before the
    // model learns of the view, so the link is whole from either side.
    template <class T>
    std::shared_ptr<T> collection(const std::shared_ptr<Card::BVMCardCollection>& model, const std::string& name = "c")
    {
        auto n = table->addChild(name);
        auto v = n->addComponent<T>();
        v->setOwner(table);
        v->m_piecePattern = Card::BVVCardSpriteStorage::current()->templateOf("card");
        v->m_model = model;
        if (model)
            model->setView(v);
        return v;
    }
    // Frames on the manual clock, `ms` apart.
    void frames(int count, int64_t ms = 16)
    {
        // The clock moves before the frame runs, so frames(1, 200) runs work due at 200 ms in that
        // one frame, and frames(20, 16) covers 320 ms.
        for (int i = 0; i < count; ++i) {
            clock->advance(ms);
            scene.frame();
        }
    }
    static std::string spriteOf(const std::shared_ptr<Card::BVVCard>& v, const char* part)
    {
        auto img = Game::Cards::partImage(v->node(), part);
        return img ? img->spriteName() : std::string();
    }
    static bool shown(const std::shared_ptr<Card::BVVCard>& v, const char* part)
    {
        return Game::Cards::partShown(v->node(), part);
    }
};

} // namespace BV::Test
