// The colour supply: the ring, the index formula, the three previews of a move and the server's
// pick, and the unscrambling of the lists with the deployment's key.

#include "tests/game/match3/BVMatch3Fixture.h"

#include "core/BVCommon.h"
#include "game/match3/engine/BVMCachedColors.h"
#include "game/match3/engine/BVMMatch3Settings.h"

#include <algorithm>
#include <map>
#include <set>

namespace BV::Test::Match3 {
namespace {

// The script server's side of the lists: each digit shifted by the key built from the same
// deployment setting.
std::vector<int32_t> scramble(const std::vector<int32_t>& digits, const std::string& logId, int64_t userId)
{
    // Reading the setting, and not a literal, keeps this side in step with whatever key the test
    // has installed.
    const std::string constant = BVMMatch3Settings::current().cryptConstant;
    std::string key = constant + logId + std::to_string(userId) + constant;
    // The key is doubled once even when it is long enough already, then until it covers the list,
    // the same lengths getCryptKey is checked for.
    key += key;
    while (key.size() < digits.size())
        key += key;
    std::vector<int32_t> out;
    // Adding modulo 10 keeps each result a single digit: 1 under key digit 9 becomes 0. The key
    // characters must be digits for the subtraction to hold.
    for (size_t i = 0; i < digits.size(); ++i)
        out.push_back((digits[i] + (key[i] - '0')) % 10);
    return out;
}

// The four coordinates become the decimal digits of one number, so leading zeros vanish: 0,0,1,0
// is 10, while 6,5,6,6 is 6566.
TEST(Match3Supply, SwapValues)
{
    struct Case {
        Swap swap;
        int32_t want;
    };
    for (const Case& c : std::initializer_list<Case>{{{0, 0, 1, 0}, 10}, {{6, 5, 6, 6}, 6566}, {{3, 4, 3, 5}, 3435}}) {
        EXPECT_EQ(BVMMatch3Model::swapValue(c.swap.fx, c.swap.fy, c.swap.sx, c.swap.sy), c.want) << c.want;
    }
}

TEST(Match3Supply, TheIndexFormulaAsTheServerComputesIt)
{
    BVMCalcIndex calc;
    EXPECT_EQ(calc.calcIndexFromAllParam(10, 1, 0, 0), (std::array<int32_t, 3>{57, 134, 47}));
    // A new indexer has both id parts at 0, so the short form must agree with the full formula
    // given zeros.
    EXPECT_EQ(calc.calcIndex(10, 1), (std::array<int32_t, 3>{57, 134, 47}));
    // The results are used as ring positions, so large id parts must still land from 0 to 149 for
    // each swap and step.
    for (int32_t swap : {10, 6566, 3435, 1, 6656})
        for (int32_t step = 1; step <= 5; ++step)
            for (int32_t v : calc.calcIndexFromAllParam(swap, step, 987654321, 99999)) {
                EXPECT_GE(v, 0);
                EXPECT_LT(v, 150);
            }
}

// The user part is the last five digits and the log part the last nine, so both fit 32 bits:
// 1234567 gives 34567. Shorter ids are used whole. A log id with no number in its tail gives 0,
// but a letter ahead of the last nine characters does no harm.
TEST(Match3Supply, IdPartsAreTheLastDigits)
{
    struct UserCase {
        int64_t id;
        int32_t want;
    };
    for (const UserCase& c : std::initializer_list<UserCase>{{1234567, 34567}, {12345, 12345}, {42, 42}}) {
        BVMCalcIndex calc;
        calc.userIdSet(c.id);
        EXPECT_EQ(calc.userIdPart(), c.want) << c.id;
    }
    struct LogCase {
        std::string id;
        int32_t want;
    };
    for (const LogCase& c : std::initializer_list<LogCase>{
             {"123456789012", 456789012}, {"12345", 12345}, {"abc", 0}, {"", 0}, {"x123456789", 123456789}}) {
        BVMCalcIndex calc;
        calc.logIdSet(c.id);
        EXPECT_EQ(calc.logIdPart(), c.want) << c.id;
    }
}

// Variants rank by score, lowest first, then by position. The initialiser takes the position
// first, so {140, 4} scores 4 at position 140 and follows {12, 4}. Colour counts sort the other
// way, with the larger first number ahead and ties going to the larger second one.
TEST(Match3Supply, RecordOrders)
{
    std::vector<Variant> variants{{140, 4}, {12, 4}, {77, 10}};
    std::sort(variants.begin(), variants.end());
    EXPECT_EQ(variants, (std::vector<Variant>{{12, 4}, {140, 4}, {77, 10}}));
    EXPECT_EQ(variants[1].index, 140) << "pick 1";
    EXPECT_EQ(variants[0].ToString(), "score:4 index:12");

    std::vector<ColorCount> counts{{5, 2}, {5, 3}, {7, 1}};
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<ColorCount>{{7, 1}, {5, 3}, {5, 2}}));
}

TEST_F(Match3Test, TheRingWrapsAndAShortRingIsReadModuloItsLength)
{
    struct Case {
        const char* name;
        int32_t length;
        int32_t start;
        std::vector<int32_t> want; // the positions drawn
    };
    // A start past the end is reduced by the length: 149 in a ring of 10 begins at position 9, and
    // the next draw wraps to 0. With one value, each draw returns it.
    for (const Case& c : std::initializer_list<Case>{
             {"the last position of 150", 150, 149, {149, 0, 1}},
             {"a start beyond a short ring", 10, 149, {9, 0, 1}},
             {"one value", 1, 57, {0, 0, 0}},
         }) {
        std::vector<int32_t> ring;
        for (int32_t i = 0; i < c.length; ++i)
            ring.push_back(i % 2 ? 1 + i % 4 : 100 + i); // odd: a colour; even: a code drawn as such
        BVMMatch3Model& m = lay(background(3, 3), ring);
        // The start is set after the board is laid, so the first draw checked comes from exactly
        // this position.
        m.currentIndexSet(c.start);
        for (int32_t at : c.want) {
            const BVMMatch3Cell want = BVMMatch3Cell::fromCode(ring[static_cast<size_t>(at)]);
            // Each getData call takes one value and moves on, so the three calls walk three
            // successive positions.
            const auto [color, feature] = m.getData();
            EXPECT_EQ(BVMMatch3Cell(color, feature), want) << c.name << " at " << at;
        }
    }
}

TEST_F(Match3Test, WithoutAListTheFallbackRingHoldsEveryColour)
{
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> list;
        bool high;
        int32_t want;
    };
    for (const Case& c : std::initializer_list<Case>{{"no list, highest draw", std::nullopt, true, 4},
                                                     {"no list, lowest draw", std::nullopt, false, 1},
                                                     {"an empty list", std::vector<int32_t>{}, true, 4}}) {
        BVMMatch3Model model;
        // The upper bound is exclusive: high - 1 gives colour 4 and low gives colour 1, which pins
        // both ends of the range.
        model.randomSet([&](int32_t low, int32_t high) { return c.high ? high - 1 : low; });
        model.fillCachedColor(c.list);
        // An empty list is handled like a missing one, with a full ring of 150, but it is also
        // logged.
        EXPECT_EQ(model.cachedArray(), std::vector<int32_t>(150, c.want)) << c.name;
    }
    EXPECT_TRUE(logged("the cached colours are an empty list"));

    // This model keeps its own random source. With 150 even draws from four colours, the chance of
    // one being absent is negligible.
    BVMMatch3Model drawn;
    drawn.fillCachedColor(std::nullopt);
    const std::set<int32_t> colours(drawn.cachedArray().begin(), drawn.cachedArray().end());
    EXPECT_EQ(colours, (std::set<int32_t>{1, 2, 3, 4}));
}

// A 3 × 3 board whose one move removes the middle row; the refill comes from the ring.
class Match3Previews : public Match3Test {
protected:
    // Ring of plain colours that refill without runs, with a run of three at `runs` positions.
    BVMMatch3Model& play(std::optional<std::vector<int32_t>> variants, std::set<int32_t> runs)
    {
        // Colours 2, 3 and 4 repeat in turn, so no three neighbours match, and since 150 divides
        // by 3 this also holds across the wrap. Colour 1 is kept for the planted runs.
        std::vector<int32_t> ring;
        for (int32_t i = 0; i < 150; ++i)
            ring.push_back(2 + i % 3);
        for (int32_t at : runs)
            for (int32_t i = 0; i < 3; ++i)
                ring[static_cast<size_t>(at + i)] = 1;
        BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), ring, 5, std::move(variants));
        // The swap trades the 8 for the 1 below it, so the middle row becomes 1,1,1 and clears for
        // 2 points. Three cells are then drawn from the ring.
        EXPECT_TRUE(m.swapBallsWithDifficulty(2, 1, 2, 2));
        return m;
    }
    std::array<int32_t, 3> positions()
    {
        // A new indexer has no ids, and the 1 stands for the first move. The three positions come
        // back unordered, so they are sorted for the tests to name them by size.
        auto p = BVMCalcIndex().calcIndex(BVMMatch3Model::swapValue(2, 1, 2, 2), 1);
        std::sort(p.begin(), p.end());
        return p;
    }
};

TEST_F(Match3Previews, TheServersPickChoosesAmongTheRankedOutcomes)
{
    const auto p = positions();
    // From p[0] the refill draws the planted run, which clears in turn and draws three more. Six
    // positions of room keep those draws short of where the next preview starts.
    ASSERT_GE(p[1] - p[0], 6);
    ASSERT_GE(p[2] - p[1], 6);
    // The lowest position brings a run: it ranks last.
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> variants;
        int32_t want;
        const char* line;
    };
    // A pick is a rank from weakest to strongest, and no list acts like pick 0. Only the first
    // entry counts for this first move, so {1, 0} plays rank 1. A pick above 2 is logged and plays
    // the last rank.
    for (const Case& c : std::vector<Case>{
             {"no variants", std::nullopt, p[1], nullptr},
             {"pick 0", std::vector<int32_t>{0}, p[1], nullptr},
             {"pick 1", std::vector<int32_t>{1, 0}, p[2], nullptr},
             {"pick 2", std::vector<int32_t>{2}, p[0], nullptr},
             {"a pick above 2", std::vector<int32_t>{7}, p[0], "variant 7 of move 1 names no outcome"},
         }) {
        BVMMatch3Model& m = play(c.variants, {p[0]});
        // The first two tie at 2 points and go by position. The planted run adds a second triplet,
        // which makes 4 for p[0].
        EXPECT_EQ(m.lastVariants(), (std::vector<Variant>{{p[1], 2}, {p[2], 2}, {p[0], 4}})) << c.name;
        EXPECT_EQ(m.indexStep(), c.want) << c.name;
        EXPECT_EQ(m.score(), c.want == p[0] ? 4 : 2) << c.name;
        EXPECT_EQ(m.step(), 4) << c.name;
        // The start board must still show the layout from before the swap, although the move has
        // been played.
        EXPECT_EQ(m.boardStart().toString(), "5,6,5;1,1,8;6,5,1") << c.name;
        if (c.line) {
            EXPECT_TRUE(logged(c.line)) << c.name;
        }
        const std::vector<std::string> names = m_rec.names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "/event/m3/eModelTurnEnd"), 1) << "previews publish nothing";
    }
}

TEST_F(Match3Previews, AVariantsListTooShortForTheMovePlaysTheWeakest)
{
    std::vector<int32_t> ring;
    for (int32_t i = 0; i < 150; ++i)
        ring.push_back(2 + i % 3);
    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), ring, 5, std::vector<int32_t>{2});
    // Four steps left of five make this the second move, for which the one-entry list kept from
    // the layout has no pick.
    m.initParam(1.0f, 4, 0, gridOf("5,6,5;1,1,8;6,5,1"), ring, std::nullopt); // the second move
    ASSERT_TRUE(m.swapBallsWithDifficulty(2, 1, 2, 2));
    EXPECT_EQ(m.variants()->size(), 1u) << "a round without a list keeps the last one";
    // The 2 is the move number, so the expected positions differ from those of the fixture's first
    // move.
    const auto p2 = BVMCalcIndex().calcIndex(BVMMatch3Model::swapValue(2, 1, 2, 2), 2);
    EXPECT_EQ(m.indexStep(), *std::min_element(p2.begin(), p2.end())) << "every preview ties: the lowest position";
}

TEST_F(Match3Test, TheListsUnscrambleWithTheDeploymentsKey)
{
    BVMMatch3Settings::install({"12345678"});
    BVMCachedColors colors;
    colors.m_logId = "9";
    colors.m_userId = 42;
    // The key is constant, log id, user id, constant: 19 characters, doubled to 38 although only
    // 10 were asked for. For 50 it doubles again to 76.
    EXPECT_EQ(colors.getCryptKey(10), "1234567894212345678" "1234567894212345678");
    EXPECT_EQ(colors.getCryptKey(50).size(), 76u);

    struct Case {
        std::vector<int32_t> in, want;
    };
    BVMCachedColors plain;
    // The key digits here are 1 to 6, and each is taken off its value modulo 10: 13 less 5 gives
    // 8, and 0 less 6 wraps to 4.
    for (const Case& c : std::initializer_list<Case>{{{1, 2, 3, -4, 13, 0}, {0, 0, 0, 0, 8, 4}}, {{}, {}}}) {
        EXPECT_EQ(plain.decryptFromArray(c.in), c.want);
    }

    // With 26 values the list runs past the 19 characters of the single key, so the repeated part
    // is used as well.
    const std::vector<int32_t> ring{1, 2, 3, 4, 4, 3, 2, 1, 1, 1, 2, 2, 3, 3, 4, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
    std::string digits;
    for (int32_t d : scramble(ring, "9", 42))
        digits += static_cast<char>('0' + d);
    EXPECT_EQ(colors.decryptFromDigits(digits), ring);
    // The variants travel as numbers separated by commas, while the ring is an unbroken run of
    // digits; both use the same key from its start.
    std::string variants;
    for (int32_t d : scramble({0, 2, 1, 1, 0}, "9", 42))
        variants += (variants.empty() ? "" : ",") + std::to_string(d);
    EXPECT_EQ(colors.decryptFromString(variants), (std::vector<int32_t>{0, 2, 1, 1, 0}));

    EXPECT_TRUE(colors.decryptFromDigits(std::nullopt).empty());
    EXPECT_TRUE(colors.decryptFromString(std::nullopt).empty());
    EXPECT_EQ(colors.decryptFromDigits("1x").size(), 2u) << "a non-digit still takes its place";
    std::string stray = digits;
    // The letter takes two bytes in UTF-8 but must count as one character. Counted by bytes, each
    // later digit would meet the wrong key digit and the list would be one longer.
    stray.replace(3, 1, "\xD0\x96"); // one Cyrillic letter in place of a digit
    const std::vector<int32_t> got = colors.decryptFromDigits(stray);
    ASSERT_EQ(got.size(), ring.size());
    // The comparison starts after the replaced place, whose own value is not checked.
    EXPECT_EQ(std::vector<int32_t>(got.begin() + 4, got.end()), std::vector<int32_t>(ring.begin() + 4, ring.end()))
        << "the digits after it keep their key";
}

// Shipped resources held in memory.
class Resources : public Common::BVResourceFolder {
public:
    explicit Resources(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    // A path that is not in the map gives no value, which stands for a resource that was not
    // shipped.
    std::optional<std::string> loadText(const std::string& path) override
    {
        auto it = m_texts.find(path);
        return it == m_texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

private:
    std::map<std::string, std::string> m_texts;
};

TEST(Match3Settings, TheDeploymentsResourceGivesTheKey)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> resources;
        std::string want;
        const char* line;
    };
    // A resource that is absent falls back to the default key silently. One that is present but
    // unusable, through a key of four digits or another root element, falls back too and leaves a
    // log line.
    for (const Case& c : std::vector<Case>{
             {"none shipped", {}, BVMMatch3Settings::kCryptConstantDefault, nullptr},
             {"a key", {{"xml/match3", "<match3 key=\"55554444\"/>"}}, "55554444", nullptr},
             {"a key that is no key", {{"xml/match3", "<match3 key=\"5555\"/>"}}, BVMMatch3Settings::kCryptConstantDefault,
              "the colour key must be eight digits"},
             {"another document", {{"xml/match3", "<other/>"}}, BVMMatch3Settings::kCryptConstantDefault,
              "resource 'xml/match3' gives no key"},
         }) {
        Common::BVRuntime runtime;
        Common::BVRuntime::Scope in(runtime);
        // The resources go in before the first call to current(), which is where the key is picked
        // up. A new runtime for each case keeps an earlier key from carrying over.
        runtime.setResources(std::make_shared<Resources>(c.resources));
        EXPECT_EQ(BVMMatch3Settings::current().cryptConstant, c.want) << c.name;
        // Even for length 0 the key holds its full text, so the first eight characters are the
        // constant.
        EXPECT_EQ(BVMCachedColors().getCryptKey(0).substr(0, 8), c.want) << c.name;
        if (c.line) {
            EXPECT_NE(Common::BVCommon::logHistory().find(c.line), std::string::npos) << c.name;
        }
    }
}

TEST(Match3Settings, TheKeyIsTheClientsOwnAndMustBeEightDigits)
{
    Common::BVRuntime a, b;
    {
        Common::BVRuntime::Scope in(a);
        BVMMatch3Settings::install({"11112222"});
        EXPECT_EQ(BVMMatch3Settings::current().cryptConstant, "11112222");
        // A rejected key does not leave the earlier one in place; the setting returns to the
        // default.
        BVMMatch3Settings::install({"12ab"});
        EXPECT_EQ(BVMMatch3Settings::current().cryptConstant, BVMMatch3Settings::kCryptConstantDefault);
        EXPECT_NE(Common::BVCommon::logHistory().find("the colour key must be eight digits"), std::string::npos);
        // Client a is left with a key of its own, so the default read under b below shows that
        // nothing is shared between the two.
        BVMMatch3Settings::install({"11112222"});
    }
    Common::BVRuntime::Scope in(b);
    EXPECT_EQ(BVMMatch3Settings::current().cryptConstant, BVMMatch3Settings::kCryptConstantDefault);
}

} // namespace
} // namespace BV::Test::Match3
