// The checkers game's server forms: offered steps as path-library entries, relayed moves as
// queue steps, board layouts, and what each reader refuses.

#include "games/checkers/BVShashkiWire.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

namespace BV::Test::Shashki {
namespace {

using namespace BV::Game::Shashki;

Common::BVDataPtr xml(const std::string& text)
{
    auto d = Common::BVData::bvData("x");
    return d->fromString(text) ? d : nullptr;
}

std::string entries(const std::vector<OfferEntry>& list)
{
    std::string out;
    for (const auto& e : list)
        out += (out.empty() ? "" : " ") + e.prefix + ">" + std::to_string(e.next) +
               (e.del ? "x" + std::to_string(*e.del) : "");
    return out;
}

std::string steps(const std::vector<RelayStep>& list)
{
    std::string out;
    for (const auto& s : list) {
        out += out.empty() ? "" : " ";
        out += s.kind == RelayStep::Move      ? "move " + std::to_string(s.from) + "-" + std::to_string(s.to)
               : s.kind == RelayStep::Capture ? "del " + std::to_string(s.from)
                                              : "king " + std::to_string(s.from);
    }
    return out;
}

TEST(ShashkiWire, OffersAsPathEntries)
{
    struct Case {
        const char* steps;
        bool corners;
        const char* want;
        size_t errors;
    };
    for (const auto& c : std::initializer_list<Case>{
             // Plain moves: one step each.
             {R"(<step begin="21" end="28,30"/>)", false, "21>28 21>30", 0},
             {R"(<step begin="21" end="30" del=""/>)", false, "21>30", 0},
             // One jump: no intermediate entries.
             {R"(<step begin="21" end="39" del="25"/>)", false, "21>39x25", 0},
             // The path so far 21,30: 30 after 21 capturing 25, then 39 after 21,30 capturing 34.
             {R"(<step begin="21,30" end="39" del="25,34"/>)", false, "21>30x25 21,30>39x34", 0},
             // Two ends share the last capture.
             {R"(<step begin="21,30" end="39,48" del="25,34"/>)", false, "21>30x25 21,30>39x34 21>30x25 21,30>48x34", 0},
             // Corners: groups by ";".
             {R"(<step begin="10" end="12,14;28" beat="1"/>)", true, "10>12 10>14 10>28", 0},
             // Bad input: left out with a reason, the good steps kept.
             {R"(<step begin="21,30" end="39" del="25"/><step begin="9" end="18"/>)", false, "9>18", 1},
             {R"(<step begin="64" end="18"/>)", false, "", 1},
             {R"(<step begin="9" end="18,x"/>)", false, "", 1},
             {R"(<step begin="9" end="-1"/>)", false, "", 1},
             {R"(<step begin="" end="18"/>)", false, "", 1},
             {R"(<step begin="9" end="18" del="70"/>)", false, "", 1},
             {R"(<step begin="10" end="12;99"/>)", true, "", 1},
             {R"(<step begin="10,12" end="14"/>)", true, "", 1},
         }) {
        std::vector<std::string> errors;
        auto user = xml(std::string("<user id=\"1\"><timer/>") + c.steps + "</user>");
        ASSERT_TRUE(user) << c.steps;
        EXPECT_EQ(entries(readOffer(user, c.corners, errors)), c.want) << c.steps;
        EXPECT_EQ(errors.size(), c.errors) << c.steps;
    }
}

TEST(ShashkiWire, RelaysAsQueueSteps)
{
    struct Case {
        const char* turn;
        bool white;
        const char* want; // "!" refused
    };
    for (const auto& c : std::initializer_list<Case>{
             {R"(<turn set="9,18,27" beat="13"/>)", true, "move 9-18 del 13 move 18-27"},
             {R"(<turn set="9,18,27" beat="13,22"/>)", true, "move 9-18 del 13 move 18-27 del 22"},
             {R"(<turn set="21,28"/>)", true, "move 21-28"},
             {R"(<turn set="21,28" beat=""/>)", true, "move 21-28"},
             // The crown follows the first landing on the mover's last row, after its capture.
             {R"(<turn set="23,5,19,1" beat="14,12,10" damka=""/>)", true,
              "move 23-5 del 14 king 5 move 5-19 del 12 move 19-1 del 10"},
             {R"(<turn set="42,56,42" beat="49,49" damka="1"/>)", false, "move 42-56 del 49 king 56 move 56-42 del 49"},
             // A white man passing row 7 is not crowned by it; a black one on row 0 neither.
             {R"(<turn set="51,60,51,5" beat="1,2,3" damka="1"/>)", true, "move 51-60 del 1 move 60-51 del 2 move 51-5 del 3 king 5"},
             {R"(<turn set="12,3" damka="1"/>)", false, "move 12-3"},
             {R"(<turn set="12,3"/>)", true, "move 12-3"},
             {R"(<turn set="12"/>)", true, ""},
             {R"(<turn set=""/>)", true, ""},
             {R"(<turn/>)", true, ""},
             {R"(<turn set="12,64"/>)", true, "!"},
             {R"(<turn set="12,a"/>)", true, "!"},
             {R"(<turn set="12,21" beat="x"/>)", true, "!"},
         }) {
        std::string error;
        auto got = readRelay(xml(c.turn), c.white, error);
        if (std::string(c.want) == "!") {
            EXPECT_FALSE(got) << c.turn;
            EXPECT_FALSE(error.empty()) << c.turn;
            continue;
        }
        ASSERT_TRUE(got) << c.turn << " " << error;
        EXPECT_EQ(steps(*got), c.want) << c.turn;
    }
}

TEST(ShashkiWire, BoardLayouts)
{
    std::vector<std::string> errors;
    auto chips = readBoard(xml(R"(<board><chip set="1,3" color="1"/><chip set="" color="2"/><chip set="62" color="8"/>)"
                               R"(<chip set="5" color="3"/><chip set="7,64,9" color="4"/></board>)"),
                           errors);
    std::string got;
    for (const auto& c : chips)
        got += (got.empty() ? "" : " ") + std::to_string(c.cell) + ":" + std::to_string(c.colour) + "#" +
               std::to_string(c.number);
    EXPECT_EQ(got, "1:1#0 3:1#1 62:8#0 7:4#0 9:4#2");
    EXPECT_EQ(errors.size(), 2u) << "the colour 3 and the cell 64";
    EXPECT_TRUE(readBoard(nullptr, errors).empty());
}

// What a layout or an offer makes the reader build is bounded by the board, whatever the text.
TEST(ShashkiWire, ReadingStopsAtWhatABoardHolds)
{
    auto repeat = [](const std::string& item, char sep, int times) {
        std::string s;
        for (int i = 0; i < times; ++i)
            s += (i ? std::string(1, sep) : "") + item;
        return s;
    };
    struct Case {
        const char* name;
        std::string board;
        size_t most;       // chips read at most
        size_t mostErrors; // reasons given at most
    };
    for (const auto& c : std::initializer_list<Case>{
             // One more than the board's cells, so that the caller sees the layout does not fit.
             {"pieces on one cell", R"(<chip set=")" + repeat("27", ',', 10000) + R"(" color="1"/>)", 65, 1},
             {"bad entries", R"(<chip set=")" + repeat("x", ',', 10000) + R"(" color="1"/>)", 0, 65},
             {"bad chips", repeat(R"(<chip set="1" color="3"/>)", ' ', 3000), 0, 65},
         }) {
        std::vector<std::string> errors;
        auto chips = readBoard(xml("<board>" + c.board + "</board>"), errors);
        EXPECT_LE(chips.size(), c.most) << c.name;
        EXPECT_LE(errors.size(), c.mostErrors) << c.name;
    }
    std::vector<std::string> errors;
    const std::string longPath = repeat("9", ',', 300);
    auto entries = readOffer(xml("<user id=\"1\"><step begin=\"" + longPath + "\" end=\"" + longPath + "\" del=\"" +
                                 longPath + "\"/>" + repeat(R"(<step begin="9" end="18,27"/>)", ' ', 5000) + "</user>"),
                             false, errors);
    EXPECT_LE(entries.size(), 64u * 64u);
    EXPECT_LE(errors.size(), 65u);

    // A relayed move visits each cell once at most: a longer one is no move.
    std::string error;
    EXPECT_FALSE(readRelay(xml("<turn set=\"" + repeat("9,18", ',', 5000) + "\"/>"), true, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace BV::Test::Shashki
