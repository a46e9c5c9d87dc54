/*
 * Declares the Joker options as one table of rows and hands it to the base class. The type row
 * reaches m_gameType through a member pointer, so one static table serves every instance. The
 * constructor then sets the seats and the bet that a new convention starts with.
 */
#include "games/joker/BVMJokerConvention.h"

namespace BV::Game::Joker::Convention {

const BVOptions& BVMJokerConvention::options()
{
    using M = BVMJokerConvention;
    // onWhen makes type 6 the on case, so the on texts are the classic ones and the off texts the
    // mini ones. The preset "duel" gives type 7 with 2 seats, "mini" type 7 with 4.
    static const BVOptions o{
        .infoStem = "joker.infotable.",
        .rows = {BVOptionRow::constant("insurance", "0"), BVOptionRow::constant("team_size", "1"),
                 BVOptionRow::constant("teams", ""),
                 BVOptionRow::number("type_game", &M::m_gameType)
                     .searched()
                     .onWhen([](int32_t type) { return type == kClassic; })
                     .offers({"joker.convention.gametype", "Game"}, {{"6", "Full", "joker.convention.gametype_full"},
                                                                     {"7", "Mini", "joker.convention.gametype_mini"}})},
        .filters = {"places", "times", "type_game"},
        .presets = {{.attr = "type_game",
                     .byKey = {{{"classic", "cla"}, "6"}, {{"mini", "min"}, "7"}, {{"duel", "due"}, "7"}}},
                    {.attr = "places", .byKey = {{{"classic", "cla"}, "4"}, {{"mini", "min"}, "4"}, {{"duel", "due"}, "2"}}},
                    {.attr = "times", .otherwise = "60+20", .filterOnly = true}},
        .info = {{.attr = "type_game",
                  .title = {"joker.info.type_game"},
                  .value = BVOptionInfo::Value::OnOff,
                  .on = {"joker.info.classic"},
                  .off = {"joker.info.mini"}}},
        .lines = {{.attr = "type_game",
                   .kind = BVOptionLine::Kind::OnOff,
                   .text = {"joker.infotable.gametype_full"},
                   .after = {"joker.infotable.gametype_mini"}}},
    };
    return o;
}

BVMJokerConvention::BVMJokerConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMJokerConvention", options())
{
    m_placesList = {2, 3, 4};
    m_placeCount = m_placesList.front();
    // front() needs a list that is not empty, so the base must have filled m_betsList by now.
    m_bet = m_betsList.front();
}

} // namespace BV::Game::Joker::Convention
