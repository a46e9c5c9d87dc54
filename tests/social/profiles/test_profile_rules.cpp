// The rules the profile views share: row texts, per-opponent totals from the history, game order,
// the play-together rule, the relation buttons and actions, the builder token and the deletion address.

#include "social/profiles/BVProfileRules.h"

#include "core/BVData.h"
#include "model/users/BVMUser.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Models::BVMUser;
using BV::Social::Profiles::BVProfileGames;
using BV::Social::Profiles::BVProfileRules;

namespace {

// Tests compare opponents by pointer, not by id, so a test keeps the returned object and uses the
// same one in all its games.
Models::BVMUserPtr user(int32_t id, const std::string& nick = {})
{
    auto u = BVMUser::bvUser();
    u->setId(id);
    u->setNick(nick);
    return u;
}

// The result codes follow from the totals test below: 1 counts as a win, 2 as a draw and 3 as a
// loss. Bet, win and the two ratings are adjacent numbers, so a swapped pair would compile
// unnoticed.
Models::BVMUserGamePtr game(int32_t gameId, int32_t result, int32_t bet, int32_t win, double before, double after,
                            std::vector<Models::BVMUserPtr> users)
{
    auto g = std::make_shared<Models::BVMUserGame>();
    g->m_gameId = gameId;
    g->m_result = result;
    g->m_bet = bet;
    g->m_win = win;
    g->m_rate_before = before;
    g->m_rate_after = after;
    for (const auto& u : users)
        g->m_users.push_back(u);
    return g;
}

// "slot_fruit" is deliberately matched by both predicates, so a case using it shows that the
// tunnel rule overrides inclusion. rfind() with position 0 can match only at the start, which
// makes it a prefix test.
BVProfileGames games()
{
    BVProfileGames g;
    g.included = [](const std::string& h) { return h == "durak" || h == "slot_fruit"; };
    g.tunnel = [](const std::string& h) { return h.rfind("slot_", 0) == 0; };
    return g;
}

} // namespace

TEST(ProfileRules, HistoryRowTexts)
{
    // The text is win minus bet: 190 - 100 gives +90. Gains are bold, a loss has its minus sign,
    // and an even result gets a plus but no bold.
    struct Case {
        int32_t bet, win;
        const char* text;
    } cases[] = {{100, 190, "<b>+90</b>"}, {100, 100, "+0"}, {100, 0, "-100"}, {0, 1, "<b>+1</b>"}};
    for (const auto& k : cases)
        EXPECT_EQ(BVProfileRules::profitText(k.bet, k.win), k.text) << k.bet << " " << k.win;

    // The last row is the edge case: a change of -0.004 is below zero, so it gets no plus, and it
    // rounds to zero, so it must not read "-0.00" either. An exact zero reads "+0.00".
    struct Rate {
        double before, after;
        const char* text;
    } rates[] = {{1500, 1500, "+0.00"}, {1500, 1498.5, "-1.50"}, {1500, 1502.25, "<b>+2.25</b>"},
                 {0, -0.004, "0.00"}};
    for (const auto& k : rates)
        EXPECT_EQ(BVProfileRules::rateChangeText(k.before, k.after), k.text) << k.after;
    EXPECT_EQ(BVProfileRules::rateText(1510.5), "1510.50");
    // 7.25 is exact in binary, so this is a true tie and pins rounding away from zero. Rounding
    // ties to even would give 7.2.
    EXPECT_EQ(BVProfileRules::oneDecimal(7.25), "7.3");
    // The fraction is cut off towards zero, so -5.9 gives -5, where rounding down would give -6.
    EXPECT_EQ(BVProfileRules::whole(-5.9), "-5");
    EXPECT_EQ(BVProfileRules::whole(12.99), "12");
}

TEST(ProfileRules, RowsOneThreeFiveAreTinted)
{
    // Rows are numbered from 1, so the odd ones carry the tint of 0.1 and the even ones are fully
    // transparent.
    for (int32_t k = 1; k <= 5; ++k)
        EXPECT_FLOAT_EQ(BVProfileRules::rowAlpha(k), k % 2 ? 0.1f : 0.0f) << k;
}

TEST(ProfileRules, PlayersTextBoldsWinnersAndEscapesNicks)
{
    // Nicks have to be escaped before the bold tags are put round them. In the other order the
    // winner's own tags would be escaped, and without escaping Bob's nick would act as markup.
    EXPECT_EQ(BVProfileRules::playersText({{"Ann", true}, {"<b>Bob</b>", false}, {"C&D", true}}),
              "<b>Ann</b>, &lt;b&gt;Bob&lt;/b&gt;, <b>C&amp;D</b>");
    EXPECT_EQ(BVProfileRules::playersText({}), "");
}

TEST(ProfileRules, APlainLabelShowsMarkupWithoutItsTags)
{
    // The inverse of the row texts. Tags must go before entities are decoded, or the literal
    // "<b>Bob</b>" of a nick would be stripped as well. There is one bold flag for the whole text,
    // so Ann's tags alone set it in the third case.
    struct Case {
        const char* markup;
        const char* text;
        bool bold;
    } cases[] = {{"<b>+90</b>", "+90", true}, {"-100", "-100", false},
                 {"<b>Ann</b>, &lt;b&gt;Bob&lt;/b&gt;", "Ann, <b>Bob</b>", true}, {"C&amp;D", "C&D", false}};
    for (const auto& k : cases) {
        auto s = BVProfileRules::shown(k.markup);
        EXPECT_EQ(s.text, k.text) << k.markup;
        EXPECT_EQ(s.bold, k.bold) << k.markup;
    }
}

TEST(ProfileRules, ProfilePageTexts)
{
    // The mark is dropped wherever it stands, not just at the ends.
    EXPECT_EQ(BVProfileRules::nickShown("#Ni#ck#"), "Nick");
    EXPECT_EQ(BVProfileRules::levelText("Level ", 5, 40, " of Level ", 6), "Level 5 (40% of Level 6)");
    // The time after the space is cut off. The last argument drops the leading label, and an empty
    // date then leaves the whole text empty.
    EXPECT_EQ(BVProfileRules::registerText("Since", "2019-05-06 07:08:09", false), "Since 2019-05-06");
    EXPECT_EQ(BVProfileRules::registerText("Since", "2019-05-06 07:08:09", true), "2019-05-06");
    EXPECT_EQ(BVProfileRules::registerText("Since", "", true), "");
    struct Case {
        // The steps run 1, 2, 3 and back to 1. Zero and values outside that range, such as 7 and
        // -1, also lead to 1, so an odd stored value cannot get stuck.
        int32_t from, to;
    } steps[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {7, 1}, {-1, 1}};
    for (const auto& k : steps)
        EXPECT_EQ(BVProfileRules::nextGender(k.from), k.to) << k.from;
}

TEST(ProfileRules, TwoGamesAgainstOneOpponentSumToOneRecord)
{
    auto me = user(77), ann = user(501), bob = user(502);
    Models::BVMUserHistory history(77, 0);
    // Ann's two games add up to a profit of (400 - 100) + (0 - 100) = 200 and a rating change of
    // 12.5 - 7 = 5.5. She is listed second in one game and first in the other, so the opponent
    // must be found by id, not by position.
    history.m_games = {game(98, 1, 100, 400, 1500, 1512.5, {me, ann}), game(98, 3, 100, 0, 1512.5, 1505.5, {ann, me}),
                       game(98, 2, 50, 50, 1505.5, 1505.5, {me, bob})};
    // A null filter lets all the games count.
    auto rows = BVProfileRules::byOpponent(history, 77, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    // The record refers to its opponent weakly, so lock() succeeds because the local variables
    // above still hold the users.
    EXPECT_EQ(rows[0]->m_user.lock(), ann);
    EXPECT_EQ(rows[0]->m_win, 1);
    EXPECT_EQ(rows[0]->m_draw, 0);
    EXPECT_EQ(rows[0]->m_lose, 1);
    EXPECT_DOUBLE_EQ(rows[0]->m_profit, 200);
    EXPECT_DOUBLE_EQ(rows[0]->m_rate, 5.5);
    EXPECT_EQ(rows[1]->m_user.lock(), bob);
    EXPECT_EQ(rows[1]->m_draw, 1);

    // A filter keeps only the games it passes; the shown user never gets a record.
    auto none = BVProfileRules::byOpponent(history, 77, [](const Models::BVMUserGame& g) { return g.m_gameId == 5; });
    EXPECT_TRUE(none.empty());
    for (const auto& row : BVProfileRules::byOpponent(history, 501, nullptr))
        EXPECT_NE(row->m_user.lock(), ann);
}

TEST(ProfileRules, StatisticsGamesByGamesPlayedEmptyRecordsLast)
{
    std::map<int32_t, Models::BVMUserStatPtr> stats;
    auto stat = [](int32_t w, int32_t d, int32_t l) {
        auto s = Models::BVMUserStat::bvStat();
        s->m_win = w;
        s->m_draw = d;
        s->m_lose = l;
        return s;
    };
    stats[3] = stat(1, 0, 0);
    // A game may be present with a null record. It has to be sorted without being dereferenced and
    // ends up last.
    stats[5] = nullptr;
    stats[7] = stat(4, 1, 2);
    stats[9] = stat(0, 1, 0);
    // Games played are wins, draws and losses together: game 7 has 4 + 1 + 2 = 7, while 3 and 9
    // have one each. That tie is resolved by the lower id, and the draw in game 9 weighs as much
    // as the win in game 3.
    EXPECT_EQ(BVProfileRules::orderedGames(stats), (std::vector<int32_t>{7, 3, 9, 5}));
}

TEST(ProfileRules, PreselectTakesTheLastOptionOfTheRoomsGame)
{
    // "durak" stands at 1 and 3, and the later index wins. An unknown or empty game falls back to
    // index 0, which is "all" here.
    const std::vector<std::string> options{"all", "durak", "bura", "durak"};
    EXPECT_EQ(BVProfileRules::preselect(options, "durak"), 3);
    EXPECT_EQ(BVProfileRules::preselect(options, "poker"), 0);
    EXPECT_EQ(BVProfileRules::preselect(options, ""), 0);
}

TEST(ProfileRules, PlayTogetherRule)
{
    // A location needs exactly three dotted parts, so "durak.5" and "durak.5.19.2" both fail. An
    // open game blocks a location that would otherwise pass, "poker" is not an included game, and
    // the last part counts too: 19 passes and 9 does not.
    struct Case {
        const char* location;
        bool gameOpen, playable;
    } cases[] = {
        {"durak.5.19", false, true},   {"durak.5.19", true, false}, {"durak.5.9", false, false},
        {"durak.5", false, false},     {"durak.5.19.2", false, false}, {"poker.5.19", false, false},
        {"slot_fruit.1.22", false, false}, {"", false, false},       {"..", false, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(BVProfileRules::playable(k.location, k.gameOpen, games()), k.playable) << k.location;
}

TEST(ProfileRules, RelationButtonTable)
{
    using B = BVProfileRules::RelationButtons;
    // In each row exactly one of the ban and unban buttons is shown. For the own user the ignored
    // flag changes nothing, whereas an ignored friend loses messaging and gets the unban button.
    // The wanted values are positional, so reordering the fields of RelationButtons would silently
    // shift them.
    struct Case {
        int32_t relation;
        bool ignored;
        B want;
    } cases[] = {
        // relationOn, remove, message, banOn, banShown, unbanOn, unbanShown, friendActive, enemyActive
        {BVMUser::relationMe, false, {false, false, false, false, true, true, false, false, false}},
        {BVMUser::relationMe, true, {false, false, false, false, true, true, false, false, false}},
        {BVMUser::relationFriend, true, {true, false, false, false, false, true, true, true, false}},
        {BVMUser::relationNobody, false, {true, false, true, true, true, false, false, false, false}},
        {BVMUser::relationNeutral, false, {true, true, true, true, true, false, false, false, false}},
        {BVMUser::relationEnemy, false, {true, true, true, true, true, false, false, false, true}},
    };
    for (const auto& k : cases) {
        auto b = BVProfileRules::relationButtons(k.relation, k.ignored);
        // Tuples bring a field-by-field comparison. A field added to RelationButtons is not
        // checked until it is listed here as well.
        auto tuple = [](const B& x) {
            return std::tuple(x.relationOn, x.removeOn, x.messageOn, x.banOn, x.banShown, x.unbanOn, x.unbanShown,
                              x.friendActive, x.enemyActive);
        };
        EXPECT_EQ(tuple(b), tuple(k.want)) << k.relation << " " << k.ignored;
    }
}

TEST(ProfileRules, FriendAndEnemyToggle)
{
    // Pressing the button of the current relation takes it back to neutral, not to nobody, and
    // pressing the opposite one switches directly, for example from enemy to friend. The type is 5
    // when there is no relation yet and 6 for the other three.
    struct Case {
        int32_t relation;
        int32_t friendType, friendRelation, enemyType, enemyRelation;
    } cases[] = {
        {BVMUser::relationNobody, 5, BVMUser::relationFriend, 5, BVMUser::relationEnemy},
        {BVMUser::relationNeutral, 6, BVMUser::relationFriend, 6, BVMUser::relationEnemy},
        {BVMUser::relationFriend, 6, BVMUser::relationNeutral, 6, BVMUser::relationEnemy},
        {BVMUser::relationEnemy, 6, BVMUser::relationFriend, 6, BVMUser::relationNeutral},
    };
    for (const auto& k : cases) {
        auto f = BVProfileRules::friendAction(k.relation);
        auto e = BVProfileRules::enemyAction(k.relation);
        EXPECT_EQ(std::pair(f.type, f.relation), std::pair(k.friendType, k.friendRelation)) << k.relation;
        EXPECT_EQ(std::pair(e.type, e.relation), std::pair(k.enemyType, k.enemyRelation)) << k.relation;
    }
}

TEST(ProfileRules, BuilderTokenOnlyFromAnOkAnswerWithAToken)
{
    // The root element decides first: an error answer is refused even though it carries a token.
    // An empty token counts as none, and text that is not XML gives none either.
    struct Case {
        const char* answer;
        std::optional<std::string> token;
    } cases[] = {
        {"<ok token=\"t0k3n\"/>", "t0k3n"}, {"<ok/>", std::nullopt}, {"<ok token=\"\"/>", std::nullopt},
        {"<error token=\"t0k3n\"/>", std::nullopt}, {"not xml", std::nullopt},
    };
    for (const auto& k : cases)
        EXPECT_EQ(BVProfileRules::builderToken(Common::BVData::bvDataFromString(k.answer)), k.token) << k.answer;
    // A missing answer is valid input and yields no token, so callers need no null check of their
    // own.
    EXPECT_EQ(BVProfileRules::builderToken(nullptr), std::nullopt);
}

TEST(ProfileRules, DeletionGoesOnlyToAnHttpsDeleteAddressAndIsLoggedWithoutItsKey)
{
    // Each refused address breaks one condition: the https scheme, a path ending in "/delete/", a
    // host that is not empty, or no query of its own. With "?x=1" already present, appending
    // "?key=" would produce a second question mark.
    struct Case {
        const char* setting;
        bool sent;
    } cases[] = {
        {"https://auth.example.test/user/delete/", true}, {"http://auth.example.test/user/delete/", false},
        {"https://auth.example.test/user/remove/", false}, {"https:///delete/", false},
        {"https://auth.example.test/delete/?x=1", false},  {"", false},
    };
    for (const auto& k : cases) {
        auto url = BVProfileRules::deletionUrl(k.setting, "K3Y");
        EXPECT_EQ(url.has_value(), k.sent) << k.setting;
        // A refused setting has no value to dereference. For an accepted one, cutting the query
        // must give back the exact setting, which shows that the key is confined to the part left
        // out of the log.
        if (url) {
            EXPECT_EQ(*url, std::string(k.setting) + "?key=K3Y");
            EXPECT_EQ(BVProfileRules::withoutQuery(*url), k.setting);
        }
    }
}
