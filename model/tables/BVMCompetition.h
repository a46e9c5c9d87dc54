#pragma once
// BVMCompetition: the client's state of the two running competitions of one game ("win" and
// "rate"): ids, prize, remaining time, progress, the own user's value, place and progress, and
// three row lists per side, read from "competition" elements. The view that made it owns all
// timing; the model keeps the values and each side's update time (BVCommon time). Main thread.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Models {

class BVMCompetition;

// One row of a chart or list; its id is the user's id.
class BVMCompetitionUser : public Common::BVMObject {
public:
    BVMCompetitionUser(BVMUserPtr user, BVMCompetition* competition, int32_t place, double rate,
                       std::string progress, int32_t procent);
    // A row from "place:uid:value[:progress[:of[:percent]]]"; none (logged) under four parts.
    static BVMCompetitionUserPtr bvCompUser(const std::string& data, BVMCompetition* competition);
    static BVMCompetitionUserPtr bvCompUser(BVMUserPtr user, BVMCompetition* competition, int32_t place, double rate,
                                            std::string progress, int32_t procent);

    BVMUserPtr m_user;
    BVMCompetition* m_comp = nullptr; // the owner of the row
    int32_t m_place = 0;
    double m_rate = 0;
    std::string m_progress;
    int32_t m_procent = 0;
};

// One side's values; the side named "win" holds what the fields m_...Win name, "rate" m_...Rate.
struct BVMCompetitionSide {
    int32_t m_id = 0;
    int32_t m_prize = 0;
    int32_t m_duration = 0;
    int32_t m_duration1 = 0;
    std::string m_progress;
    int32_t m_procent = 0;
    std::string m_status;
    int32_t m_lastPrize = 0;
    int32_t m_selfPlace = 0;
    double m_selfValue = 0;
    std::string m_selfProgress;
    int32_t m_selfProcent = 0;
    int32_t m_selfLastPlace = 0;
    double m_selfLastValue = 0;
    std::vector<BVMCompetitionUserPtr> m_topList;
    std::vector<BVMCompetitionUserPtr> m_topChart;
    std::vector<BVMCompetitionUserPtr> m_topChartLast;
    int64_t m_updateTime = 0;
};

class BVMCompetition : public Common::BVMObject {
public:
    BVMCompetition(const std::string& handle, int32_t size);

    // Each reads one "competition" element of this game and answers the side's name; "" for
    // another game (nothing changes). An unknown side name changes nothing and is answered.
    std::string update(const Common::BVDataPtr& comp);
    std::string run(const Common::BVDataPtr& comp);
    std::string end(const Common::BVDataPtr& comp);
    std::string info(const Common::BVDataPtr& comp);
    std::string result(const Common::BVDataPtr& comp);

    int32_t m_gameId = 0;
    std::string m_gameHandle;
    int32_t m_chartSize = 0;
    BVMCompetitionSide m_win;
    BVMCompetitionSide m_rate;
    int64_t m_timeout = 60000;

private:
    enum class Op { update, run, end, info, result };
    std::string read(const Common::BVDataPtr& comp, Op op);
    void refill(std::vector<BVMCompetitionUserPtr>& list, const Common::BVDataPtr& comp, const char* name);
    void progressFrom(BVMCompetitionSide& side, const std::string& text);
    void selfFrom(BVMCompetitionSide& side, const Common::BVDataPtr& comp, const std::string& text);
    void durationFrom(BVMCompetitionSide& side, const Common::BVDataPtr& comp);
};

} // namespace BV::Models
