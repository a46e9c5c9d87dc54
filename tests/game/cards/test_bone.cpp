/*
 * Checks bones from reading their wire text to finding, dealing and moving them. Two notations run
 * through the tests: pairs such as 36 go in as wire text, while toString and ids write internal
 * ids, here 47. A face-down bone has id 0 until a use list gives it another. Most cases build a
 * small collection from text, act on it and compare the written ids, and the stock and placeholder
 * tests also read a fake view's counters or the log.
 */
#include "BVPieceFakes.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMBoneCollection.h"
#include "game/cards/BVMBoneDeck.h"
#include "game/cards/BVMBoneField.h"
#include "game/cards/BVMBoneSet.h"

#include <algorithm>
#include <initializer_list>
#include <random>

using namespace BV::Game::Cards::Bone;
using BV::Common::BVData;

namespace {

using BoneTest = BV::Test::BVPieceTest;

// Null and empty stay apart in the result: a failed find shows as (null), while a refused use list
// gives a batch with no bones and so an empty text.
std::string ids(const std::shared_ptr<BVMBoneSet>& set)
{
    if (!set)
        return "(null)";
    std::string out;
    for (const auto& b : set->bones())
        out += (out.empty() ? "" : ",") + std::to_string(b->id());
    return out;
}

} // namespace

TEST_F(BoneTest, WireTextGivesIdAndValues)
{
    struct Case {
        std::string_view text;
        int32_t id, value1, value2;
        bool gap;
    };
    // A pair of digits gives (first + 1) * 10 + (second + 1), so 36 becomes 4 * 10 + 7 = 47 and 00
    // becomes 11, which keeps the double blank apart from the face-down id 0. A single digit is
    // taken as the id itself with both values 0, and 1 makes a placeholder.
    for (auto [text, id, value1, value2, gap] : std::initializer_list<Case>{{"36", 47, 4, 7, false},
                                                                            {"00", 11, 1, 1, false},
                                                                            {"05", 16, 1, 6, false},
                                                                            {"66", 77, 7, 7, false},
                                                                            {"0", 0, 0, 0, false},
                                                                            {"1", 1, 0, 0, true},
                                                                            {"5", 5, 0, 0, false}}) {
        const auto b = BVMBone::bone(text);
        EXPECT_EQ(b->id(), id) << text;
        EXPECT_EQ(b->value1(), value1) << text;
        EXPECT_EQ(b->value2(), value2) << text;
        EXPECT_EQ(b->isGap(), gap) << text;
    }
    EXPECT_EQ(BVMBone::bone()->id(), 0);
    const auto g = BVMBone::gap();
    EXPECT_TRUE(g->isGap());
    g->setId(47); // an id above 10 keeps the flag
    EXPECT_TRUE(g->isGap());
    g->setId(0); // one up to 10 rewrites it
    EXPECT_FALSE(g->isGap());
}

TEST_F(BoneTest, ListsReadWireTextsAndRefuseOthers)
{
    struct Case {
        std::optional<std::string_view> list;
        const char* written;
        bool refused;
    };
    // One bad entry refuses the whole list: 36,77 leaves the new collection empty although 36 is
    // readable. A lone letter reads as a face-down bone, but an empty entry, a letter inside a
    // pair, three digits or a sign is refused.
    for (const auto& [list, written, refused] : std::initializer_list<Case>{{std::nullopt, "", false},
                                                                            {"36,05", "47,16", false},
                                                                            {"0,00,66", "0,11,77", false},
                                                                            {"x", "0", false},
                                                                            {"36,77", "", true},
                                                                            {"36,", "", true},
                                                                            {"3a", "", true},
                                                                            {"123", "", true},
                                                                            {"-1", "", true}}) {
        auto c = BVMBoneCollection::collection();
        EXPECT_EQ(c->fromString(list), !refused) << list.value_or("(none)");
        EXPECT_EQ(c->toString(), written) << list.value_or("(none)");
        // The static reader has to agree with fromString: no bones for a refused list, the same
        // number otherwise.
        EXPECT_EQ(BVMBone::bones(list).size(), refused ? 0u : static_cast<size_t>(c->boneCount()));
    }
}

TEST_F(BoneTest, BoneAtShowsPlaceholders)
{
    auto c = BVMBoneContainer::container("36");
    // Setting slot 2 of a container with one bone fills slot 1 with a placeholder. boneAt hands
    // that placeholder out, so callers must test isGap and not just null.
    c->boneSet(BVMBone::bone("05"), 2);
    ASSERT_NE(c->boneAt(1), nullptr);
    EXPECT_TRUE(c->boneAt(1)->isGap());
    EXPECT_EQ(c->boneCountNoGap(), 2);
    EXPECT_EQ(c->boneAt(3), nullptr);
    // The message ends in the index and then the count, both 3 here, with no space before the
    // index.
    EXPECT_TRUE(logged("!ERROR! boneAt index out of bounds3 3"));
    EXPECT_EQ(BVMBoneContainer::container()->boneFirst(), nullptr);
    EXPECT_TRUE(logged("!ERROR! boneFirst index out of bounds"));
    // A negative slot is refused, so the count stays at 3.
    c->boneSet(BVMBone::bone("05"), -1);
    EXPECT_EQ(c->boneCount(), 3);
}

TEST_F(BoneTest, FindsReadWireNumbersOrInternalIds)
{
    auto c = BVMBoneCollection::collection("36,0,00");
    // bonesFind reads 0 as the pair 00, hence id 11; the face-down bone in slot 1 does not match.
    EXPECT_EQ(ids(c->bonesFind("0")), "11");
    EXPECT_EQ(ids(c->bonesAnyFind("47")), "47");
    // Read as wire digits, 47 asks for 5 * 10 + 8 = 58, which is not held. bonesAnyFind above
    // takes the same text as an internal id and finds the bone.
    EXPECT_EQ(ids(c->bonesFind("47")), "(null)");
    EXPECT_EQ(ids(c->bonesFind("36,00")), "47,11");
    EXPECT_EQ(ids(c->bonesAnyFind("0")), "0");
    EXPECT_EQ(c->boneFind(47), c->boneAt(0));
    EXPECT_EQ(ids(c->bonesFind("2147483647")), "(null)");
}

TEST_F(BoneTest, UseGivesIdsToFaceDownBones)
{
    struct Case {
        // The stock and the list are wire text; the batch and the state afterwards are internal
        // ids.
        const char* stock;
        const char* list;
        const char* batch;
        const char* after;
    };
    // An entry first looks for a bone that already has its id, and otherwise gives the id to a
    // face-down one. That is why 05,05 returns one bone twice and leaves the second at 0. The row
    // with 47 ends in 58 because the list is wire text. A refused entry undoes nothing, since it
    // is caught before 36 is given out.
    for (auto [stock, list, batch, after] : std::initializer_list<Case>{{"0,0,0", "0,36,0", "0,47,0", "0,47,0"},
                                                                        {"0,0", "05,05", "16,16", "16,0"},
                                                                        {"36,0", "36,5", "47,5", "47,5"},
                                                                        {"0,0", "36,99", "", "0,0"},
                                                                        {"0,0", "36,70", "", "0,0"},
                                                                        {"0", "47", "58", "58"},
                                                                        {"0,0", "36,7x", "", "0,0"}}) {
        auto c = BVMBoneCollection::collection(stock);
        EXPECT_EQ(ids(c->bonesUse(list)), batch) << stock << " / " << list;
        EXPECT_EQ(c->toString(), after) << stock << " / " << list;
    }
    auto c = BVMBoneCollection::collection("0");
    // boneUse takes an internal id, so 47 is given to the face-down bone as it stands.
    EXPECT_EQ(c->boneUse(47), c->boneAt(0));
    EXPECT_EQ(c->boneUse(88), nullptr);
    // Asking for more bones than there are returns those present.
    EXPECT_EQ(ids(c->bonesUseCount(3)), "47");
}

TEST_F(BoneTest, HidingTurnsAPlaceholderIntoAFaceDownBone)
{
    auto c = BVMBoneCollection::collection();
    // The flag must be set before the move, because a bone is hidden as it enters.
    c->m_nullify = true;
    const auto g = BVMBone::gap();
    g->move(c);
    // Being hidden clears the placeholder flag, in line with setId(0) above, so the bone now
    // counts.
    EXPECT_FALSE(g->isGap());
    EXPECT_EQ(c->boneCountNoGap(), 1);
}

TEST_F(BoneTest, HandKeepsArrivalOrder)
{
    auto h = BVMBoneHand::hand();
    // The ids are neither rising nor falling, so a hand that sorted would show here.
    for (int32_t id : {47, 16, 23}) {
        auto b = BVMBone::bone();
        b->setId(id);
        h->boneAdd(b);
    }
    EXPECT_EQ(h->toString(), "47,16,23");
    EXPECT_EQ(BVMBoneField::field("36,66")->toString(), "47,77");
}

TEST_F(BoneTest, HandCompareIsNotAnOrder)
{
    auto a = BVMBone::bone();
    a->setId(25); // values 2, 5
    auto b = BVMBone::bone();
    b->setId(31); // values 3, 1
    // Each bone is lower than the other in one value, 2 against 3 and 1 against 5, and compare
    // answers true both ways. std::sort needs a strict weak ordering, so compare cannot serve as
    // its predicate.
    EXPECT_TRUE(BVMBoneHand::compare(*a, *b));
    EXPECT_TRUE(BVMBoneHand::compare(*b, *a));
    EXPECT_FALSE(BVMBoneHand::compare(*a, *a));
    EXPECT_FALSE(BVMBoneHand::compare(*BVMBone::bone(), *a));
}

TEST_F(BoneTest, StockIsTheDoubleSixSet)
{
    const auto deck = BVMBoneDeck::deck();
    // Seven pip values give 7 * 8 / 2 = 28 unordered pairs.
    ASSERT_EQ(deck->pieceTemplate().size(), 28u);
    std::vector<std::string> texts;
    for (const auto& b : deck->pieceTemplate())
        texts.push_back(BVBoneKind::wireText(b->id()));
    EXPECT_EQ(texts.front(), "00");
    // The first row runs from 00 to 06 and fills indexes 0 to 6, so the next row starts with 11 at
    // index 7.
    EXPECT_EQ(texts[6], "06");
    EXPECT_EQ(texts[7], "11");
    EXPECT_EQ(texts.back(), "66");
    for (const auto& t : texts) {
        EXPECT_LE(t[0], t[1]) << t;
        EXPECT_LE(t[1], '6') << t;
    }
    std::sort(texts.begin(), texts.end());
    // Sorting puts equal texts side by side, so finding no equal neighbours proves the 28 pieces
    // distinct.
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
    EXPECT_EQ(BVMBoneDeck::deck("36")->toString(), "47");
}

TEST_F(BoneTest, StockFillsDrawsAndShuffles)
{
    auto deck = BVMBoneDeck::deck();
    auto view = std::make_shared<BV::Test::BVFakeBoneDeckView>();
    // The view is attached before the fill so that it can count the shuffle the fill reports.
    deck->setView(view);
    deck->fill(28);
    EXPECT_EQ(deck->boneCount(), 28);
    EXPECT_EQ(view->shuffles, 1);
    EXPECT_EQ(view->returns, 0);
    auto hand = BVMBoneHand::hand();
    deck->boneAt(0)->move(hand);
    EXPECT_EQ(view->draws, 1);
    hand->boneAt(0)->move(deck);
    EXPECT_EQ(view->returns, 1);

    // The shuffle writes wire texts and the refill from a node reads them, so a deal
    // survives the trip.
    deck->setRandom([rng = std::make_shared<std::mt19937>(3)](int32_t min, int32_t max) {
        // Copies of the lambda share one engine through the pointer, so the sequence goes on
        // instead of restarting. The checks below hold for whatever deal comes out.
        return std::uniform_int_distribution<int32_t>(min, max)(*rng);
    });
    const auto deal = deck->shuffleTry(std::nullopt);
    ASSERT_NE(deal, nullptr);
    // The refill replaces the 28 bones already in the deck; appending would give 56.
    EXPECT_TRUE(deck->fillFromNode(deal));
    EXPECT_EQ(deck->boneCount(), 28);
    for (int32_t i = 0; i < 28; ++i)
        EXPECT_EQ(BVBoneKind::wireText(deck->boneAt(i)->id()), deal->attrStr("c" + std::to_string(i)));
    // This sorts a copy and leaves the deck's order alone. Comparing it with the template, which
    // rises by id, shows that the shuffle neither lost nor doubled a bone.
    auto sorted = deck->bones();
    std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x->id() < y->id(); });
    for (size_t i = 0; i < 28; ++i)
        EXPECT_EQ(sorted[i]->id(), deck->pieceTemplate()[i]->id());

    auto bad = BVData::bvData("ShuffleDeck");
    // 77 would come to 88, which is no bone; the refused node leaves the old contents in place.
    bad->attrAdd("c0", "77");
    EXPECT_FALSE(deck->fillFromNode(bad));
    EXPECT_EQ(deck->boneCount(), 28);
    // With no node the shuffle still succeeds, but what the deck then holds is face-down.
    EXPECT_TRUE(deck->shuffleMake(nullptr));
    EXPECT_EQ(deck->toString().find_first_not_of("0,"), std::string::npos);
}

TEST_F(BoneTest, BatchFindsInternalIdsAndMovesOnce)
{
    auto set = BVMBoneSet::set("36,05");
    // A batch looks up internal ids, unlike the collection, whose bonesFind reads wire numbers.
    EXPECT_EQ(ids(set->bonesFind("47")), "47");
    EXPECT_EQ(ids(set->bonesFind("47,99")), "(null)");

    auto from = BVMBoneCollection::collection("0,0");
    auto to = BVMBoneField::field();
    // Both entries resolve to the same bone, so the batch lists 47 twice while the source holds 47
    // and 0.
    auto batch = from->bonesUse("36,36");
    // Setting a bone at a slot also records that slot under the bone's id, which the move can then
    // use as destination.
    batch->boneSet(batch->boneAt(0), 0);
    EXPECT_EQ(batch->m_destinations.at(47), 0);
    // The bone listed twice must arrive once, leave the other bone behind and empty the batch.
    batch->move(from, to);
    EXPECT_EQ(to->toString(), "47");
    EXPECT_EQ(from->toString(), "0");
    EXPECT_EQ(batch->boneCount(), 0);
}
