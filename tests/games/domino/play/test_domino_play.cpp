// The local service's osel table on a complete client over loopback: the client signs in, opens
// the game screen at the table and sits down; the service deals, the other player opens the line
// with 3-4 and the client is offered its doubles. The real table view must draw what the model
// holds: my seven bones, the other player's six face down, and the opening bone on the line.
// Every wait is bounded in real time, as the network works on its own thread.
#include "tests/games/domino/play/BVDominoTableClient.h"
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/service/BVServiceDomino.h"

#include "game/views/BVVGame.h"
#include "games/domino/views/BVVDomino.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVMDomino.h"
#include "model/tables/BVMTable.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/views/BVVBoneDeck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace BV::Test {
namespace {

namespace Bone = Game::Cards::Bone;
using Game::Domino::BVMDomino;
using Game::Domino::BVVDomino;

struct DominoClient : DominoTableClient {
    BVServiceDomino domino{service, joins};
    DominoClient() { registerDomino("domino_osel"); }
};

bool drawn(const std::shared_ptr<Bone::BVVBone>& v)
{
    if (!v || !v->node() || !v->node()->activeInHierarchy())
        return false;
    const auto r = v->node()->worldRect();
    return r.width > 0.0f && r.height > 0.0f;
}

// The bones of a hand whose views are on screen.
size_t shown(const std::shared_ptr<Bone::BVMBoneHand>& hand)
{
    size_t n = 0;
    for (const auto& b : hand ? hand->bones() : std::vector<Bone::BVMBonePtr>{})
        if (!b->isGap() && drawn(std::dynamic_pointer_cast<Bone::BVVBone>(b->view())))
            ++n;
    return n;
}

TEST(DominoPlay, TheOtherPlayersOpeningBoneIsDrawnOnTheLine)
{
    DominoClient w;
    ASSERT_TRUE(w.signIn());
    w.open(std::make_shared<Models::BVMTable>("domino_osel", 1, 1));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    ASSERT_TRUE(w.until([&] { return w.tableView() != nullptr; })) << "no domino table view";
    ASSERT_TRUE(w.until([&] {
        auto m = w.model();
        return m && m->m_field && m->m_field->boneCount() == 1;
    })) << "the opening bone never reached the line";
    auto m = w.model();
    const auto opening = m->m_field->boneAt(0);
    ASSERT_EQ(Game::Domino::Line::boneText(opening->id()), "34");
    // The deal's draws wait for their delay; once the stock has none left, every hand has laid
    // out its bones.
    ASSERT_TRUE(w.until([&] {
        auto tv = w.tableView();
        return tv && tv->m_stock && tv->m_stock->pendingDraws() == 0;
    })) << "the deal never left the stock";
    EXPECT_TRUE(w.until([&] {
        auto* my = m->seatMy();
        return my && shown(my->m_hand) == 7;
    })) << "my seven bones are not on screen";
    // The offer of my doubles 3-3 and 4-4 shows them touchable and shades the rest (whose touch
    // state the offer leaves alone).
    EXPECT_TRUE(w.until([&] {
        auto* my = m->seatMy();
        if (!my)
            return false;
        for (const auto& b : my->m_hand->bones()) {
            auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
            const bool offered = b->value1() == b->value2();
            if (!v || v->shadowed() == offered || (offered && !v->m_active))
                return false;
        }
        return true;
    })) << "the offered doubles are not the touchable bones of my hand";
    // Once the deal's delayed layouts have run, the opening bone is still on the line, drawn
    // at the centre.
    EXPECT_TRUE(w.until([&] {
        auto tv = w.tableView();
        auto field = tv ? tv->m_field : nullptr;
        auto v = std::dynamic_pointer_cast<Bone::BVVBone>(opening->view());
        auto area = field ? field->m_view.lock() : nullptr;
        if (!area || !v || !drawn(v) || field->pieces().empty() || field->pieces()[0].lock() != v ||
            v->node()->parent() != field->node())
            return false;
        const auto a = area->worldRect(), r = v->node()->worldRect();
        const float dx = r.x + r.width / 2 - (a.x + a.width / 2), dy = r.y + r.height / 2 - (a.y + a.height / 2);
        const float bone = std::min(r.width, r.height);
        return std::fabs(dx) < bone && std::fabs(dy) < bone;
    })) << "the opening bone has no drawn view at the line's centre";
    // By then the fan has laid out the other player's bones, face down at a bone's size.
    EXPECT_TRUE(w.until([&] {
        for (int32_t i = 0; i < m->placeCount(); ++i)
            if (auto* s = m->seatAt(i); s && s != m->seatMy()) {
                if (shown(s->m_hand) != 6)
                    return false;
                for (const auto& b : s->m_hand->bones())
                    if (auto v = b->view(); !v || !v->disclosed())
                        return false;
            }
        return true;
    })) << "the other player's six bones are not on screen";
}

} // namespace
} // namespace BV::Test
