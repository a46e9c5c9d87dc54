#include "model/tables/BVMCompetition.h"

#include "core/BVCommon.h"
#include "model/cache/BVGameHandles.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"

#include <algorithm>

namespace BV::Models {

using Common::BVCommon;
using Common::BVDataPtr;

BVMCompetitionUser::BVMCompetitionUser(BVMUserPtr user, BVMCompetition* competition, int32_t place, double rate,
                                       std::string progress, int32_t procent)
    : BVMObject("BVMCompetitionUser", user ? user->id() : 0), m_user(std::move(user)), m_comp(competition),
      m_place(place), m_rate(rate), m_progress(std::move(progress)), m_procent(procent)
{
}

BVMCompetitionUserPtr BVMCompetitionUser::bvCompUser(BVMUserPtr user, BVMCompetition* competition, int32_t place,
                                                     double rate, std::string progress, int32_t procent)
{
    return std::make_shared<BVMCompetitionUser>(std::move(user), competition, place, rate, std::move(progress),
                                                procent);
}

BVMCompetitionUserPtr BVMCompetitionUser::bvCompUser(const std::string& data, BVMCompetition* competition)
{
    auto parts = TableText::split(data, ':');
    if (parts.size() < 4) {
        if (competition)
            competition->logErr("competition row \"" + data + "\" of " + std::to_string(parts.size()) +
                                " parts skipped");
        return nullptr;
    }
    std::string progress = parts[3];
    int32_t procent = BVCommon::stringToInt(parts[3]);
    if (parts.size() >= 5)
        progress = parts[3] + "/" + parts[4];
    if (parts.size() >= 6)
        procent = BVCommon::stringToInt(parts[5]);
    return bvCompUser(BVMUser::bvUser(BVCommon::stringToInt(parts[1])), competition,
                      BVCommon::stringToInt(parts[0]), BVCommon::stringToDouble(parts[2]), progress, procent);
}

BVMCompetition::BVMCompetition(const std::string& handle, int32_t size)
    : BVMObject("BVMCompetition"), m_gameId(BVGameHandles::gameId(handle)), m_gameHandle(handle), m_chartSize(size)
{
}

std::string BVMCompetition::update(const BVDataPtr& comp)
{
    return read(comp, Op::update);
}
std::string BVMCompetition::run(const BVDataPtr& comp)
{
    return read(comp, Op::run);
}
std::string BVMCompetition::end(const BVDataPtr& comp)
{
    return read(comp, Op::end);
}
std::string BVMCompetition::info(const BVDataPtr& comp)
{
    return read(comp, Op::info);
}
std::string BVMCompetition::result(const BVDataPtr& comp)
{
    return read(comp, Op::result);
}

void BVMCompetition::refill(std::vector<BVMCompetitionUserPtr>& list, const BVDataPtr& comp, const char* name)
{
    auto text = comp->attrStr(name);
    if (!text) {
        logErr(std::string("competition without \"") + name + "\": its rows kept");
        return;
    }
    list.clear();
    for (const auto& row : TableText::list(*text, ';'))
        if (auto user = BVMCompetitionUser::bvCompUser(row, this))
            list.push_back(user);
}

void BVMCompetition::progressFrom(BVMCompetitionSide& side, const std::string& text)
{
    auto parts = TableText::split(text, ':');
    if (parts.size() >= 2) {
        const int32_t a = BVCommon::stringToInt(parts[0]);
        const int32_t b = BVCommon::stringToInt(parts[1]);
        side.m_progress = parts[0] + "/" + parts[1];
        const int64_t percent = b == 0 ? 0 : int64_t(a) * 100 / b;
        side.m_procent = static_cast<int32_t>(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX));
    } else {
        side.m_progress = text;
        side.m_procent = BVCommon::stringToInt(text);
    }
}

void BVMCompetition::selfFrom(BVMCompetitionSide& side, const BVDataPtr& comp, const std::string& text)
{
    auto parts = TableText::split(text, ':');
    if (parts.size() < 3) {
        logErr("competition own progress \"" + text + "\" of " + std::to_string(parts.size()) + " parts: kept");
    } else {
        side.m_selfProcent = BVCommon::stringToInt(parts[2]);
        side.m_selfProgress = parts[0] + "/" + parts[1];
    }
    if (comp->isAttr("place"))
        side.m_selfPlace = comp->attrInt("place");
    else
        side.m_selfPlace = comp->attrInt(side.m_selfProcent < 100 ? "user_place" : "user_place_chart");
}

void BVMCompetition::durationFrom(BVMCompetitionSide& side, const BVDataPtr& comp)
{
    auto parts = TableText::split(comp->attrStr("duration").value_or(""), ':');
    if (parts.size() < 2) {
        logErr("competition duration of " + std::to_string(parts.size()) + " parts: the remaining time kept");
        return;
    }
    const int64_t left = BVCommon::stringToLong(parts[1]) - BVCommon::stringToLong(parts[0]);
    side.m_duration = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

std::string BVMCompetition::read(const BVDataPtr& comp, Op op)
{
    if (!comp) {
        logErr("competition element missing");
        return {};
    }
    if (comp->attrInt("game") != m_gameId)
        return {};
    const std::string name = comp->attrStr("name").value_or("");
    BVMCompetitionSide* side = name == "win" ? &m_win : (name == "rate" ? &m_rate : nullptr);
    if (!side)
        return name;
    auto& s = *side;
    s.m_id = comp->attrInt("id");
    switch (op) {
    case Op::update:
    case Op::info:
    case Op::run:
        s.m_updateTime = BVCommon::now();
        if (op != Op::run)
            s.m_prize = comp->attrInt("prize") / 100;
        durationFrom(s, comp);
        if (op == Op::info && comp->isAttr("complete"))
            progressFrom(s, comp->attrStr("complete").value_or(""));
        else
            progressFrom(s, comp->attrStr("progress").value_or(""));
        refill(s.m_topChart, comp, "chart");
        refill(s.m_topList, comp, "list");
        if (op == Op::update) {
            s.m_selfValue = comp->attrDouble("user_value");
            selfFrom(s, comp, comp->attrStr("user_progress").value_or(""));
        } else if (op == Op::info) {
            s.m_selfValue = comp->attrDouble(comp->isAttr("user_value") ? "user_value" : "value");
            auto own = comp->attrStr("user_progress");
            selfFrom(s, comp, own ? *own : comp->attrStr("progress").value_or(""));
            s.m_status = comp->attrStr("status").value_or("");
        }
        break;
    case Op::end:
        s.m_updateTime = BVCommon::now();
        s.m_prize = 0;
        s.m_selfValue = 0;
        s.m_selfPlace = 0;
        s.m_selfProgress = "0:5:0";
        break;
    case Op::result:
        s.m_lastPrize = comp->attrInt("prize") / 100;
        refill(s.m_topChartLast, comp, "chart");
        s.m_selfLastValue = comp->attrDouble("user_value");
        s.m_selfLastPlace = comp->attrInt("user_place");
        break;
    }
    return name;
}

} // namespace BV::Models
