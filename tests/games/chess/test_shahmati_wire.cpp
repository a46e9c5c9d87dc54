// The chess wire forms read as tables of cases: positions, offer entries and move reports,
// and the bad input each reader refuses.

#include "games/chess/BVShahmatiWire.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace BV::Test::Shahmati {
namespace {

using namespace BV::Game::Shahmati;

Common::BVDataPtr turn(const std::string& attrs)
{
    auto d = Common::BVData::bvData("turn");
    d->fromString("<turn " + attrs + "/>");
    return d;
}

std::string positionText(const std::vector<BVShahmatiPlacedPiece>& list)
{
    std::string out;
    for (const auto& p : list)
        out += (out.empty() ? "" : " ") + std::to_string(p.cell) + ":" + std::to_string(p.color) + "/" +
               std::to_string(p.type);
    return out;
}

TEST(ShahmatiWire, PositionsReadEntryByEntry)
{
    struct Case {
        const char* set;
        const char* want;
        size_t errors;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"4,26;60,16;52,11", "4:2/6 60:1/6 52:1/1", 0},
             {"0,24;4,26;60,16", "0:2/4 4:2/6 60:1/6", 0},
             {"", "", 0},
             {"4,26;", "4:2/6", 0},
             // Codes outside 11-16 and 21-26, cells outside 0-63, entries that are no pair.
             {"1,17;2,10;3,31;5,0;6,27", "", 5},
             {"64,11;-1,11;63,21", "63:2/1", 2},
             {"x,11;7;8,11,3;9,1.5", "", 4},
         }) {
        std::vector<std::string> errors;
        EXPECT_EQ(positionText(readPosition(c.set, errors)), c.want) << c.set;
        EXPECT_EQ(errors.size(), c.errors) << c.set;
    }
    // Reading stops at a board's worth: one piece more than its cells (so the caller sees the
    // position does not fit), or as many bad entries.
    for (const char* entry : {"27,15", "x"}) {
        std::string set;
        for (int i = 0; i < 10000; ++i)
            set += (i ? ";" : "") + std::string(entry);
        std::vector<std::string> errors;
        EXPECT_LE(readPosition(set, errors).size(), 65u) << entry;
        EXPECT_LE(errors.size(), 65u) << entry;
    }
}

std::string offerText(const BVShahmatiOfferTurn& t)
{
    std::string out = std::to_string(t.pathId) + "@" + t.begin + ":";
    for (const auto& d : t.ends)
        out += " " + std::to_string(d.cell) + (d.taken ? "x" + std::to_string(*d.taken) : "");
    return out;
}

TEST(ShahmatiWire, OfferEntriesNameTheMoveTheCellAndWhatEachDestinationTakes)
{
    struct Case {
        const char* attrs;
        const char* want; // empty: the entry is refused
        size_t errors;
    };
    for (const auto& c : std::initializer_list<Case>{
             {R"(id="7,0,52" end="44,0;36,0")", "7@52: 44 36", 0},
             {R"(id="7,0,52" end="45,1")", "7@52: 45x45", 0},
             {R"(id="7,0,52" end="43,1,0,35")", "7@52: 43x35", 0},
             // A fourth field names the taken piece's cell whatever the second says.
             {R"(id="7,0,52" end="43,0,0,35")", "7@52: 43x35", 0},
             {R"(id="3,9,60,5" end="59,0" left="58,1" right="62")", "3@60: 59 58 62", 0},
             {R"(id="3,0,060" end="59,0")", "3@60: 59", 0},
             // Destinations that do not read are left out, the rest kept.
             {R"(id="7,0,52" end="44;70,0;36,0;35,1,0,99")", "7@52: 36", 3},
             {R"(id="7,0,52" end="" left="x")", "7@52:", 1},
             // An id of fewer than three fields, or without a move id or cell, refuses the entry.
             {R"(id="7,52" end="44,0")", "", 1},
             {R"(id="7" end="44,0")", "", 1},
             {R"(id="a,0,52" end="44,0")", "", 1},
             {R"(id="7,0,64" end="44,0")", "", 1},
         }) {
        std::vector<std::string> errors;
        auto t = readOfferTurn(turn(c.attrs), errors);
        EXPECT_EQ(t ? offerText(*t) : std::string(), c.want) << c.attrs;
        EXPECT_EQ(errors.size(), c.errors) << c.attrs;
    }
}

TEST(ShahmatiWire, OfferChangeListsAreKeptOnlyWhenPresent)
{
    std::vector<std::string> errors;
    auto with = readOfferTurn(turn(R"(id="7,0,12" end="4,0" change="15;14;13;12")"), errors);
    ASSERT_TRUE(with && with->changes);
    EXPECT_EQ(*with->changes, (std::vector<std::string>{"15", "14", "13", "12"}));
    auto without = readOfferTurn(turn(R"(id="7,0,20" end="12,0")"), errors);
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->changes);
}

std::string reportText(const BVShahmatiReport& r)
{
    std::string out = std::to_string(r.from) + "-" + std::to_string(r.to);
    if (r.capture)
        out += " x";
    if (r.taken)
        out += " ep" + std::to_string(*r.taken);
    if (r.change)
        out += " =" + std::to_string(*r.change);
    if (r.castle)
        out += " rook" + std::to_string(r.castle->first) + "-" + std::to_string(r.castle->second);
    return out;
}

TEST(ShahmatiWire, ReportsReadWholeOrNotAtAll)
{
    struct Case {
        const char* attrs;
        const char* want; // empty: dropped
    };
    for (const auto& c : std::initializer_list<Case>{
             {R"(id="3,0,28" end="36,1")", "28-36 x"},
             {R"(id="3,0,28" end="36,0")", "28-36"},
             {R"(id="3,0,36" end="43,1,0,35")", "36-43 x ep35"},
             {R"(id="3,0,36" end="43,0,0,35")", "36-43 ep35"},
             {R"(id="1,0,60" end="62,0" castle="63,61")", "60-62 rook63-61"},
             {R"(id="5,0,49" end="57,0" change="25")", "49-57 =25"},
             {R"(id="5,0,49" end="57")", "49-57"},
             // Bad numbers anywhere drop the whole report.
             {R"(id="3,28" end="36,1")", ""},
             {R"(id="3,0,28" end="64,1")", ""},
             {R"(id="3,0,28" end="36,y")", ""},
             {R"(id="3,0,36" end="43,1,0,70")", ""},
             {R"(id="5,0,49" end="57,0" change="27")", ""},
             {R"(id="5,0,49" end="57,0" change="q")", ""},
             {R"(id="1,0,60" end="62,0" castle="63")", ""},
             {R"(id="1,0,60" end="62,0" castle="63,64")", ""},
         }) {
        std::string error;
        auto r = readReport(turn(c.attrs), error);
        EXPECT_EQ(r ? reportText(*r) : std::string(), c.want) << c.attrs;
        EXPECT_EQ(error.empty(), r.has_value()) << c.attrs;
    }
}

} // namespace
} // namespace BV::Test::Shahmati
