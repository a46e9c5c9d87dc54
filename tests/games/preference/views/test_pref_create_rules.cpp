// The create-table page's rules: what each variant lets the user press and fixes, the whist
// price texts and the bet-to-whist-price link, over the table options' own variant defaults.
#include "games/preference/views/BVVPrefConventionRules.h"

#include "games/preference/BVMPrefConvention.h"

#include <gtest/gtest.h>

#include <clocale>

namespace BV::Test {
namespace {

using namespace Game::Pref;
using ConventionRules::Lock;

TEST(PrefCreateRules, EachVariantSetsAndFixesItsChoices)
{
    // The flags in progressOn are indexed by the value itself, those in exitOn by the value less
    // one. For type 3, progress 4 needs progressOn[4] and exit 1 needs exitOn[0], the only true
    // flags in that row.
    struct Case {
        int32_t gameType;
        int32_t progress, exit;
        std::array<bool, 5> progressOn;
        std::array<bool, 3> exitOn;
        bool whist10, exitWithout3, slide;
        Lock whist10Lock, exitWithout3Lock, slideLock;
    };
    for (const auto& k : std::vector<Case>{
             {1, 0, 1, {true, true, false, false, false}, {true, true, false}, true, false, true, Lock::Pressable,
              Lock::Pressable, Lock::Locked},
             {2, 2, 2, {false, false, true, true, false}, {false, true, true}, false, true, true, Lock::Locked,
              Lock::Locked, Lock::Locked},
             {3, 4, 1, {false, false, false, false, true}, {true, false, false}, true, false, false, Lock::Pressable,
              Lock::Locked, Lock::Locked},
         }) {
        // A fresh model for each row, so that no setting of the previous variant can pass for this
        // one's default.
        Convention::BVMPrefConvention c("preference");
        c.changeDefault(k.gameType);
        EXPECT_EQ(c.m_raspasyProgress, k.progress) << k.gameType;
        EXPECT_EQ(c.m_raspasyExit, k.exit) << k.gameType;
        EXPECT_EQ(c.m_whist10, k.whist10) << k.gameType;
        EXPECT_EQ(c.m_exitWithout3, k.exitWithout3) << k.gameType;
        EXPECT_EQ(c.m_raspasySlide, k.slide) << k.gameType;
        // The variant's own progression and exit are among the pressable options.
        EXPECT_TRUE(ConventionRules::progressPressable(k.gameType)[static_cast<size_t>(c.m_raspasyProgress)]);
        // Exit values start at 1, hence the shift; a default of 0 would wrap round to a huge
        // index.
        EXPECT_TRUE(ConventionRules::exitPressable(k.gameType)[static_cast<size_t>(c.m_raspasyExit - 1)]);
        EXPECT_EQ(ConventionRules::progressPressable(k.gameType), k.progressOn) << k.gameType;
        EXPECT_EQ(ConventionRules::exitPressable(k.gameType), k.exitOn) << k.gameType;
        // The positions match the page's m_ruleGroups: 0 is whist10 and 2 is exitWithout3. Locked
        // fixes a rule at the variant's own value, whichever that is: the slide at 5 is locked on
        // for types 1 and 2 and off for type 3.
        const auto locks = ConventionRules::ruleLocks(k.gameType);
        EXPECT_EQ(locks[0], k.whist10Lock) << k.gameType;
        EXPECT_EQ(locks[1], Lock::Untouched) << k.gameType;
        EXPECT_EQ(locks[2], k.exitWithout3Lock) << k.gameType;
        EXPECT_EQ(locks[5], k.slideLock) << k.gameType;
    }
}

TEST(PrefCreateRules, WhistPricesReadTheSameInEveryLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text the returned pointer
    // refers to.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a comma locale when installed; harmless when not
    Convention::BVMPrefConvention c("preference");
    std::string texts;
    for (int32_t p : c.m_whistPriceList)
        texts += (texts.empty() ? "" : ", ") + ConventionRules::whistPriceText(p);
    // The locale belongs to the whole process, so it is put back before the results are compared
    // and before other tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Prices are whole hundredths: 2000 reads "20" and 20 reads "0.2", with no trailing zeros,
    // while 5 keeps its inner zero as "0.05".
    EXPECT_EQ(texts, "0.2, 1, 2, 10, 20, 50, 200, 500, 1000, 2000");
    EXPECT_EQ(ConventionRules::whistPriceText(5), "0.05");
    EXPECT_EQ(ConventionRules::whistPriceText(0), "0");
}

TEST(PrefCreateRules, TheBetAndTheWhistPriceMoveTogether)
{
    Convention::BVMPrefConvention c("preference");
    // Stops the test before the lists are indexed at 3 and 4.
    ASSERT_GT(c.m_betsList.size(), 4u);
    // The two lists run side by side: the bet at index 3 is the whist price at index 3.
    EXPECT_EQ(ConventionRules::whistPriceOfBet(c.m_betsList[3], c.m_chipCount), c.m_whistPriceList[3]);
    EXPECT_EQ(ConventionRules::whistPriceText(c.m_whistPriceList[3]), "10");
    EXPECT_EQ(c.m_whistPriceList[4], 2000);
    // The way back from price to bet, at the next position: 2000 gives 1000000, the same pair the
    // page shows.
    EXPECT_EQ(ConventionRules::betOfWhistPrice(c.m_whistPriceList[4], c.m_chipCount), 1000000);
    // A chip count of zero gives a price of zero.
    EXPECT_EQ(ConventionRules::whistPriceOfBet(1000, 0), 0);
}

TEST(PrefCreateRules, AValueMatchingNoOptionKeepsTheSelection)
{
    const std::vector<std::string> variants{"1", "2", "3"};
    EXPECT_EQ(ConventionRules::optionIndex(variants, "2", 0), 1);
    // The last argument is the current selection, returned when nothing matches: "0" is not in the
    // list, so 2 stays.
    EXPECT_EQ(ConventionRules::optionIndex(variants, "0", 2), 2);
    // With no options the current index comes back unchanged, so the result is not proof that the
    // list has such an entry.
    EXPECT_EQ(ConventionRules::optionIndex({}, "1", 1), 1);
}

} // namespace
} // namespace BV::Test
