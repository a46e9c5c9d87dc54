// The table-list text and the big-table lines made from a table's "custom" text.
#include "core/BVCommon.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"

#include <initializer_list>
#include <string_view>

namespace BV::Models {

using Common::BVCommon;

namespace {

template <class List>
bool among(const std::string& handle, const List& handles)
{
    for (auto h : handles)
        if (handle == h)
            return true;
    return false;
}

constexpr std::string_view kDurak[]{"durak2_podkidnoy", "durak2_teams", "durak2_perevodnoy",
                                                         "durak2_teams_p", "durak2_dozavala"};
constexpr std::string_view kDomino[]{"domino_kozel", "domino_osel", "domino_classical"};

// The custom text's fields: a missing one reads as the empty text, its number as 0.
struct Fields {
    explicit Fields(const std::optional<std::string>& custom)
        : whole(custom.value_or("")), parts(TableText::split(whole, ','))
    {
    }
    std::string f(size_t n) const { return n >= 1 && n <= parts.size() ? parts[n - 1] : std::string(); }
    int32_t num(size_t n) const { return BVCommon::stringToInt(f(n)); }
    size_t count() const { return parts.size(); }
    std::string whole;
    std::vector<std::string> parts;
};

} // namespace

std::string BVMConvention::expandCustomFieldTableList(const std::optional<std::string>& custom) const
{
    const Fields c(custom);
    if (!m_table)
        return c.whole;
    const std::string& h = m_table->handle();
    auto key = [this](const std::string& k) { return localizable(k, ""); };
    auto buraBase = [&] {
        auto maxscore = dataStr("maxscore");
        return maxscore ? TableText::split(*maxscore, ',')[0] : c.f(1);
    };
    if (among(h, std::initializer_list<std::string_view>{"bkozel2", "bura"})) {
        if (c.count() < 3)
            return buraBase();
        const int32_t face = c.num(2);
        const std::string faceText = face == 1   ? key("bura.bura_quick_list_face_up")
                                     : face == 2 ? key("bura.bura_quick_list_face_down")
                                                 : "-";
        return buraBase() + " " + faceText;
    }
    if (among(h, std::initializer_list<std::string_view>{"debertz", "devatka"}))
        return c.f(1);
    if (among(h, kDomino))
        return c.f(2);
    if (h == "joker") {
        if (c.f(1) == "M")
            return key("joker_quick_list_mini");
        return key(c.num(1) == 7 ? "joker.info.quick_list_mini" : "joker.info.quick_list_classic");
    }
    if (h == "nardid")
        return c.num(1) != 0 ? "M" : "-";
    if (h == "nardik")
        return c.count() == 3 && c.f(3) == "2" ? "K " + c.f(1) : c.f(1);
    if (h == "pokers_texas")
        return key("poker.poker_info_quick_list_type_" + c.f(1));
    if (h == "preference") {
        switch (c.num(1)) {
        case 1: return key("pref.info.quick_list_sochi");
        case 2: return key("pref.info.quick_list_piter");
        case 3: return key("pref.info.quick_list_rostov");
        default: return "-";
        }
    }
    if (h == "thousand") {
        std::string text = c.num(1) == 1   ? key("tysacha.info.quick_list_shtraf")
                           : c.num(1) == 0 ? key("tysacha.info.quick_list_rospis")
                                           : std::string();
        if (c.count() >= 2 && c.num(2) == 1)
            text += key("tysacha.info.quick_list_zolotoy");
        if (c.count() >= 3 && c.num(3) == 1)
            text += key("tysacha.info.quick_list_ace_marriage");
        return text.empty() ? "-" : text;
    }
    if (among(h, std::initializer_list<std::string_view>{"shahmati", "shashki", "poddavki"})) {
        std::string text = key(h + (c.num(1) == 2 ? ".info.quick_list_white" : ".info.quick_list_black"));
        if (c.count() >= 2 && c.num(2) == 1)
            text += key("shahmati.info.quick_list_change_color_on");
        return text.empty() ? "-" : text;
    }
    if (h == "ugolki") {
        switch (c.num(1)) {
        case 1: return "3x3";
        case 2: return "4x3";
        case 3: return key("ugolki.info.quick_list_corner");
        default: return "-";
        }
    }
    return c.whole;
}

std::vector<std::string> BVMConvention::expandCustomFieldBigTable(const std::optional<std::string>& custom) const
{
    const Fields c(custom);
    std::vector<std::string> lines;
    if (!m_table)
        return lines;
    const std::string& h = m_table->handle();
    auto key = [this](const std::string& k, const std::string& fallback = std::string()) {
        return localizable(k, fallback);
    };
    if (among(h, std::initializer_list<std::string_view>{"bkozel2", "bura"})) {
        auto maxscore = dataStr("maxscore");
        lines.push_back(key("bura.bura_big_table_upto") + (maxscore ? TableText::split(*maxscore, ',')[0] : c.f(1)));
        if (c.count() >= 2) {
            int32_t face = 0;
            dataInt("facedown", face);
            lines.push_back(face == 1   ? key("bura.bura_big_table_face_up")
                            : face == 2 ? key("bura.bura_big_table_face_down")
                                        : "-");
        }
    } else if (h == "debertz") {
        lines.push_back(key("debertz.info.big_table_upto") + c.f(1));
        if (c.count() >= 2)
            lines.push_back(key("debertz.info.big_table_trumps") +
                            key(c.num(2) == 0 ? "debertz.info.kharkov_moscow" : "debertz.info.kharkov_kharkov"));
    } else if (h == "devatka") {
        lines.push_back(key("devatka.info.big_table_deck") + c.f(1));
    } else if (among(h, kDomino)) {
        lines.push_back(key("domino.info.table_list_cell_upto") + c.f(2));
    } else if (among(h, kDurak)) {
        lines.push_back(key("durak.durak_info", "CARDS IN DECK: ") + c.f(1));
    } else if (h == "joker") {
        lines.push_back(key("joker.info.big_table_info") + key(c.num(1) == 7 ? "joker.info.mini" : "joker.info.classic"));
    } else if (h == "nardid" || h == "nardik") {
        const bool white = c.num(2) == (h == "nardid" ? 1 : 2);
        const std::string colour = key("nardi.nardi_info_left", "COLOR: ") +
                                   (white ? key("nardi.nardi_info_white", "white") : key("nardi.nardi_info_black", "black"));
        if (h == "nardid") {
            const std::string mars = key("nardi.nardid_info_right", "MARS: ") +
                                     (c.num(1) == 1 ? key("nardi.nardi_info_yes", "yes") : key("nardi.nardi_info_no", "no"));
            if (c.count() == 2)
                lines.push_back(colour);
            lines.push_back(mars);
        } else {
            const std::string wins = key("nardi.nardik_info_right") + c.f(1);
            if (c.count() == 2)
                lines.push_back(colour);
            else if (c.count() == 3 && c.f(3) == "2")
                lines.push_back("K");
            lines.push_back(wins);
        }
    } else if (h == "pokers_texas") {
        lines.push_back(key("poker.poker_big_table_blind") + BVCommon::moneyFormatted(m_table->m_chipPrice / 100) + "/" +
                        BVCommon::moneyFormatted(m_table->m_chipPrice / 50));
        const int32_t limit = BVCommon::stringToInt(c.whole);
        lines.push_back(key("poker.poker_big_table_limits") + (limit == 1   ? key("poker.poker_big_table_limit")
                                                               : limit == 2 ? key("poker.poker_big_table_pot_limit")
                                                               : limit == 3 ? key("poker.poker_big_table_no_limit")
                                                                            : std::string()));
    } else if (h == "preference") {
        const int32_t type = c.num(1);
        lines.push_back(key("pref.info.big_table_type") + (type == 1   ? key("pref.info.sochi")
                                                           : type == 2 ? key("pref.info.piter")
                                                           : type == 3 ? key("pref.info.rostov")
                                                                       : c.f(1)));
        if (c.count() >= 2)
            lines.push_back(key("pref.info.big_table_pool") + c.f(2));
    } else if (h == "thousand") {
        lines.push_back(key("tysacha.info.big_table_rospis") + key(c.num(1) == 1   ? "tysacha.info.big_table_shtraf"
                                                                   : c.num(1) == 0 ? "tysacha.info.big_table_yes"
                                                                                   : "tysacha.info.big_table_no"));
        if (c.count() >= 2)
            lines.push_back(key("tysacha.info.big_table_golden") +
                            key(c.num(2) == 1 ? "tysacha.info.big_table_yes" : "tysacha.info.big_table_no"));
    } else if (among(h, std::initializer_list<std::string_view>{"shahmati", "shashki", "poddavki"})) {
        lines.push_back(key(h + ".info.big_table_color") +
                        key(h + (c.num(1) == 2 ? ".info.big_table_white" : ".info.big_table_black")));
        if (c.count() >= 2)
            lines.push_back(key(h + ".info.big_table_swap") +
                            key(h + (c.num(2) == 1 ? ".info.big_table_yes" : ".info.big_table_no")));
    } else if (h == "ugolki") {
        const int32_t type = c.num(1);
        lines.push_back(key("ugolki.info.big_table_type") + (type == 1   ? key("ugolki.info.big_table_layout_9")
                                                             : type == 2 ? key("ugolki.info.big_table_layout_12")
                                                             : type == 3 ? key("ugolki.info.big_table_layout_10")
                                                                         : c.f(1)));
        if (c.count() >= 2)
            lines.push_back(key("ugolki.info.big_table_leave_house") +
                            key(c.num(2) < 1 ? "ugolki.info.big_table_limitation_none"
                                             : "ugolki.info.big_table_limitation_leave_house"));
    }
    return lines;
}

} // namespace BV::Models
