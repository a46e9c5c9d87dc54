/*
 * Checks how a game's convention writes itself as an XML element, reads one back and keeps its
 * settings between sessions. saveConvention(false) gives the plain form for the wire; with true it
 * adds the highest bet and a filters element. Storing splits the data: the settings go to a file
 * named after version and game handle, the password to the credential store. QuickConvention
 * overrides the quick-play steps to record their order and to leave marks that show which step had
 * the last word.
 */
#include "tests/game/framework/BVFrameworkFixture.h"

#include "platform/credentials/BVCredentialStore.h"

using namespace BV;
using namespace BV::Test;
using Game::BVMGameConvention;

namespace {

using ConventionTest = FrameworkTest;

// A game's convention with quick-play entries, recording the order of the quick calls.
struct QuickConvention : BVMGameConvention {
    explicit QuickConvention(Trace& t) : BVMGameConvention("durak2_podkidnoy"), trace(t)
    {
        // The places filter starts out empty, so the value 3 found after loadQuick can only come
        // from the keyed useDefault.
        setFilter("places", {});
    }
    void useDefault() override
    {
        trace.push_back("useDefault");
        BVMGameConvention::useDefault();
    }
    void useDefault(const std::string& key) override
    {
        trace.push_back("useDefault " + key);
        // The two marks meet different fates. The plain useDefault that runs next puts
        // m_placeCount back to 1 but leaves the filter alone, which is how the test tells the
        // order of the steps.
        setFilter("places", {"3"});
        m_placeCount = 3;
    }
    void overrideBet(const std::string& key) override
    {
        trace.push_back("overrideBet " + key);
        // This step runs last, so its two bets must survive the defaults.
        m_bet = 500000;
        m_betMax = 100000000;
    }
    Trace& trace;
};

} // namespace

TEST_F(ConventionTest, FreshConventionWritesTheDefaults)
{
    BVMGameConvention c("pool_8");
    EXPECT_EQ(c.saveConvention(false)->toString(),
              R"(<convention places="1" chcn="1" chpr="10000" bet="10000" turntime="20" roundtime="60" observe="1"/>)");
}

TEST_F(ConventionTest, FilterFormCarriesBetMaxAndTheBetRangeLast)
{
    BVMGameConvention c("pool_8");
    c.m_betMax = 100000;
    c.setFilter("times", {"60+20", "180+50"});
    // An empty filter is not written, so only times and the added bets remain and the attribute
    // count is 2.
    c.setFilter("empty", {});
    auto data = c.saveConvention(true);
    EXPECT_EQ(data->attrStr("betMax"), "100000");
    auto filters = data->node("filters");
    ASSERT_TRUE(filters);
    ASSERT_EQ(filters->attrCount(), 2) << data->toString();
    EXPECT_EQ(filters->attrName(0), "times");
    EXPECT_EQ(filters->attrValue(0), "60+20,180+50");
    EXPECT_EQ(filters->attrName(1), "bets");
    // The range runs from the default bet of 10000 up to betMax, with the step of 50000 between
    // them.
    EXPECT_EQ(filters->attrValue(1), "10000,50000,100000");
}

TEST_F(ConventionTest, BetRange)
{
    struct Case {
        int32_t bet, betMax;
        const char* want;
    };
    // The range starts with the bet and goes on through the fixed steps up to betMax. A betMax
    // below the bet, as with 123 after 50000, leaves the bet alone. A bet that is not a step
    // itself, such as 123, still comes first and the steps above it follow: 123, 10000, 50000.
    for (auto [bet, betMax, want] : std::initializer_list<Case>{{50000, 500000, "50000,100000,500000"},
                                                                {50000, 50000, "50000"},
                                                                {500000, 50000, "500000"},
                                                                {50000, 123, "50000"},
                                                                {123, 50000, "123,10000,50000"}}) {
        BVMGameConvention c("pool_8");
        c.m_bet = bet;
        c.m_betMax = betMax;
        EXPECT_EQ(c.betRange(), want) << bet << " " << betMax;
    }
}

TEST_F(ConventionTest, LoadReadsByNameAndTakesTheBetAsBetMaxWhenAbsent)
{
    BVMGameConvention c("pool_8");
    // The attributes stand in another order than the one saveConvention writes, so reading by
    // position would fail. The empty item between the two commas is kept, which gives three
    // entries for times.
    ASSERT_TRUE(c.loadConvention(
        xml(R"(<convention roundtime="180" bet="50000" places="2" observe="no"><filters times="60+20,,x" bets="50000"/></convention>)")));
    EXPECT_EQ(c.m_bet, 50000);
    EXPECT_EQ(c.m_betMax, 50000);
    EXPECT_EQ(c.m_placeCount, 2);
    EXPECT_EQ(c.m_timeGame, 180);
    EXPECT_FALSE(c.m_watch);
    EXPECT_FALSE(c.m_private);
    ASSERT_EQ(c.m_filters.size(), 2u);
    EXPECT_EQ(c.m_filters[0].second, (std::vector<std::string>{"60+20", "", "x"}));
    EXPECT_EQ(c.m_filters[1].first, "bets");
}

TEST_F(ConventionTest, BadNumberOrMissingElementLeavesTheSettingsAsTheyWere)
{
    BVMGameConvention c("pool_8");
    // The valid places="4" stands before the broken bet, yet m_placeCount stays 1: nothing is
    // taken over until the whole element reads. Leading digits do not make 12abc a number.
    EXPECT_FALSE(c.loadConvention(xml(R"(<convention places="4" bet="12abc"/>)")));
    EXPECT_TRUE(logged("\"bet\" is not a number"));
    EXPECT_EQ(c.m_placeCount, 1);
    EXPECT_EQ(c.m_bet, 10000);
    EXPECT_FALSE(c.loadConvention(nullptr));
}

TEST_F(ConventionTest, BetText)
{
    BVMGameConvention c("pool_8");
    EXPECT_EQ(c.betToString(), "(L) " + Common::BVCommon::moneyFormatted(100));
    c.m_chipCount = 50;
    c.m_chipPrice = 100000;
    EXPECT_EQ(c.betToString(),
              " " + Common::BVCommon::moneyFormatted(2000) + "/" + Common::BVCommon::moneyFormatted(1000));
}

TEST_F(ConventionTest, BalanceMustCoverTheBet)
{
    BVMGameConvention c("pool_8");
    // One unit short of the default bet of 10000 is refused; the exact amount is enough.
    gameHost->money = 9999;
    EXPECT_FALSE(c.checkBalance());
    gameHost->money = 10000;
    EXPECT_TRUE(c.checkBalance());
}

TEST_F(ConventionTest, PrivatePasswordGoesOnlyToTheWireAndTheProtectedStore)
{
    // The space, the ampersand and the less-than sign make the plain and the encoded form differ,
    // so the searches below are two separate checks.
    const std::string password = "s3cr et&<pw";
    BVMGameConvention c("pool_8");
    c.m_private = true;
    c.m_password = password;
    auto wire = c.saveConvention(false);
    EXPECT_EQ(wire->attrStr("key"), Common::BVCommon::urlEncode(password));
    ASSERT_TRUE(c.storeConvention(wire));
    ASSERT_TRUE(c.storeQuick(c.saveConvention(true), "quick1"));

    // Nothing in the data folder or the log holds the password, plain or encoded.
    for (const auto& file : tmp.files()) {
        auto text = tmp.read(file).value_or("");
        EXPECT_EQ(text.find(password), std::string::npos) << file;
        EXPECT_EQ(text.find(Common::BVCommon::urlEncode(password)), std::string::npos) << file;
    }
    EXPECT_FALSE(logged(password));
    EXPECT_FALSE(logged(Common::BVCommon::urlEncode(password)));
    // The password is filed under the convention's file name, so another object with the same
    // handle can find it again.
    EXPECT_EQ(platform->credentials()->get(c.conventionFileName()), password);

    // A second object shares nothing with the first in memory, so what it reads must come from the
    // file and the credential store.
    BVMGameConvention back("pool_8");
    ASSERT_TRUE(back.useLast());
    EXPECT_TRUE(back.m_private);
    EXPECT_EQ(back.m_password, password);
    ASSERT_TRUE(back.useQuick("quick1"));
    EXPECT_EQ(back.m_password, password);

    // Settings that are not private forget the stored password.
    back.m_private = false;
    ASSERT_TRUE(back.storeConvention(back.saveConvention(false)));
    EXPECT_FALSE(platform->credentials()->get(c.conventionFileName()));
}

TEST_F(ConventionTest, AFileWithItsOwnKeyIsReadAndTheNextStoreMovesThePassword)
{
    BVMGameConvention c("pool_8");
    // Here the file itself holds the key and the credential store has no entry yet. The key is
    // decoded and used, and the next store writes the file without it and files the password in
    // the credential store.
    tmp.write("data/" + c.conventionFileName(), R"(<convention bet="50000" key="old%20pw"/>)");
    ASSERT_TRUE(c.useLast());
    EXPECT_EQ(c.m_password, "old pw");
    ASSERT_TRUE(c.storeConvention(c.saveConvention(false)));
    EXPECT_EQ(tmp.read("data/" + c.conventionFileName()).value_or("").find("key"), std::string::npos);
    EXPECT_EQ(platform->credentials()->get(c.conventionFileName()), "old pw");
}

TEST_F(ConventionTest, FileNamesFollowVersionHandleAndKey)
{
    BVMGameConvention c("pool_8");
    EXPECT_EQ(c.conventionFileName(), "app.3.1.0.game.pool_8.convention");
    EXPECT_EQ(c.quickFileName("hi"), "app.3.1.0.game.pool_8.quickhi");
    // This handle would lead out of the data folder, so it gets no file name, and storing fails
    // because of that.
    BVMGameConvention bad("../pool");
    EXPECT_EQ(bad.conventionFileName(), "");
    EXPECT_FALSE(bad.storeConvention(bad.saveConvention(false)));
}

TEST_F(ConventionTest, MissingOrBrokenFilesFallBackToTheDefaults)
{
    BVMGameConvention c("pool_8");
    EXPECT_FALSE(c.useLast());
    // The texts stand for an empty file, one cut off in the middle and a well-formed one with the
    // wrong element name. The first useLast above covers a missing file.
    for (const char* text : {"", "<convention bet=", "<other bet=\"5\"/>"}) {
        tmp.write("data/" + c.conventionFileName(), text);
        // A bet set by hand shows that the 10000 found afterwards was really put there by
        // loadDefault.
        c.m_bet = 777;
        EXPECT_FALSE(c.useLast()) << text;
        EXPECT_TRUE(c.loadDefault()) << text;
        EXPECT_EQ(c.m_bet, 10000) << text;
    }
}

TEST_F(ConventionTest, QuickWithoutAFileRunsKeyDefaultsThenDefaultsThenTheBet)
{
    QuickConvention c(trace);
    EXPECT_TRUE(c.loadQuick("hi"));
    EXPECT_EQ(joined(trace), "useDefault hi | useDefault | overrideBet hi");
    // The filter set by the keyed step is still there, while the place count from the same step
    // was reset by the plain defaults.
    EXPECT_EQ(*c.filter("places"), std::vector<std::string>{"3"});
    EXPECT_EQ(c.m_placeCount, 1);
    EXPECT_EQ(c.m_bet, 500000);
    EXPECT_EQ(c.m_betMax, 100000000);
}

TEST_F(ConventionTest, StoringQuickSettingsSetsTheClientsConditions)
{
    BVMGameConvention c("pool_8");
    EXPECT_EQ(c.saveConditions()->toString(), "<conditions/>");
    c.setFilter("times", {"60+20"});
    c.setFilter("none", {});
    c.m_betMax = 50000;
    c.storeQuick(c.saveConvention(true), "q");
    EXPECT_EQ(c.saveConditions()->toString(), R"(<conditions times="60+20" bets="10000,50000"/>)");
    // A convention for another game reports the same conditions, because they belong to the client
    // and not to the object that stored them.
    EXPECT_EQ(BVMGameConvention("other").saveConditions(), c.saveConditions());

    // Another client in the same process has conditions of its own.
    BVTestRuntime other;
    EXPECT_FALSE(BVMGameConvention::currentFilter());
}
