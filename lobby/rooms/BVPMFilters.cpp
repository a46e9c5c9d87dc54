/*
 * Gives each filter kind its label and its table test, both driven by the current choice index
 * that the base class holds. getName rebuilds the label and stores it in m_name, and in two kinds
 * it also resets an index past the end; isSatisfy is const and just reads. Tests compare either
 * the number stored at the index or the index itself, so the order of a choice list matters
 * wherever labels are picked by position. Stakes are compared in stored units, a hundred to one
 * displayed unit.
 */
#include "lobby/rooms/BVPMFilters.h"

#include "core/BVCommon.h"
#include "model/tables/BVMTable.h"

#include <charconv>

namespace BV::Lobby {

using Common::BVCommon;
using Models::BVMTable;

namespace {

// The custom value at an index equals the text; a list too short fails.
bool customIs(const BVMTable& t, size_t index, const std::string& want)
{
    // The size test must come first, since indexing past the end of the vector is undefined.
    return index < t.m_customs2.size() && t.m_customs2[index] == want;
}

// Whole displayed units of a range bound; a bound that is not a number reads as 0.
int64_t bound(std::string_view text)
{
    // from_chars leaves v untouched when it finds no digits or the number overflows, so the 0 set
    // here is the result then.
    int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    // Scales to the units of m_bet: "200" gives 20000.
    return v * 100;
}

} // namespace

// ---- Places

BVPMFilterPlaces::BVPMFilterPlaces(const std::vector<int32_t>& places) : BVPMFilter("BVPMFilterPlaces", places) {}

std::string BVPMFilterPlaces::getName()
{
    m_name = isFilter() ? named("filters.FilterPlaces") + std::to_string(currentNumber())
                        : named("filters.FilterPlacesAll");
    return m_name;
}

bool BVPMFilterPlaces::isSatisfy(const BVMTable& table) const
{
    return !isFilter() || table.placeCount() == currentNumber();
}

// ---- Suitable

BVPMFilterSuitable::BVPMFilterSuitable() : BVPMFilter("BVPMFilterSuitable") {}

std::string BVPMFilterSuitable::getName()
{
    m_name = named(isFilter() ? "filters.FilterSuitableSuitable" : "filters.FilterSuitableAll");
    return m_name;
}

bool BVPMFilterSuitable::isSatisfy(const BVMTable& table) const
{
    return !isFilter() || table.m_placeFree > 0;
}

// ---- Stake ranges

BVPMFilterRangeBets::BVPMFilterRangeBets(const std::vector<std::string>& ranges)
    : BVPMFilter("BVPMFilterRangeBets", ranges)
{
}

std::string BVPMFilterRangeBets::getName()
{
    m_name = isFilter() ? text(m_currentStateOfTheContent) : named("filters.FilterBetsAll");
    return m_name;
}

bool BVPMFilterRangeBets::isSatisfy(const BVMTable& table) const
{
    // Must precede the parsing: index 0 holds a number, so its text is "" and would match no
    // table.
    if (!isFilter())
        return true;
    std::string range = text(m_currentStateOfTheContent);
    int64_t bet = table.m_bet;
    // "200-5000" passes 20000 <= bet < 500000. The upper bound is excluded, so a bet of exactly
    // 500000 belongs to "5000+" and adjoining ranges don't overlap.
    if (auto dash = range.find('-'); dash != std::string::npos)
        return bound(std::string_view(range).substr(0, dash)) <= bet &&
               bet < bound(std::string_view(range).substr(dash + 1));
    if (!range.empty() && range.back() == '+')
        return bet >= bound(std::string_view(range).substr(0, range.size() - 1));
    // Text with neither a dash nor a trailing plus lets no table through.
    return false;
}

// ---- Exact bets

BVPMFilterBets::BVPMFilterBets(const std::vector<int32_t>& bets) : BVPMFilterBets("BVPMFilterBets", bets) {}

BVPMFilterBets::BVPMFilterBets(const char* className, const std::vector<int32_t>& bets)
    : BVPMFilter(className, bets)
{
}

std::string BVPMFilterBets::getName()
{
    // The choices are in the stored units of m_bet, which isSatisfy compares directly; the
    // division is for the label alone, so 5000 is formatted as 50.
    m_name = isFilter() ? named("filters.FilterBets") + BVCommon::moneyFormatted(currentNumber() / 100)
                        : named("filters.FilterBetsAll");
    return m_name;
}

bool BVPMFilterBets::isSatisfy(const BVMTable& table) const
{
    return !isFilter() || table.m_bet == currentNumber();
}

// Label and test come from BVPMFilterBets. The three extra lists start empty, which
// BVPMRoom::setMarsBets takes as the sign that it has to build them.
BVPMFilterNardidBets::BVPMFilterNardidBets(const std::vector<int32_t>& bets)
    : BVPMFilterBets("BVPMFilterNardidBets", bets)
{
}

// ---- Long backgammon: Mars

BVPMFilterNardidMars::BVPMFilterNardidMars(const std::vector<int32_t>& choices)
    : BVPMFilter("BVPMFilterNardidMars", choices)
{
}

std::string BVPMFilterNardidMars::getName()
{
    static const char* const keys[] = {"filters.FilterNardidMarsAll", "filters.FilterNardidWithMars",
                                       "filters.FilterNardidWithoutMars"};
    // An index outside the key table leaves the previous label in place.
    if (m_currentStateOfTheContent >= 0 && m_currentStateOfTheContent < 3)
        m_name = named(keys[m_currentStateOfTheContent]);
    return m_name;
}

bool BVPMFilterNardidMars::isSatisfy(const BVMTable& table) const
{
    // The test goes by the index, not by the number stored there, so the values in the choice list
    // have no effect on it.
    switch (m_currentStateOfTheContent) {
    case 1:
        return table.m_expandCustom == "M";
    case 2:
        return table.m_expandCustom == "-";
    default:
        return true;
    }
}

// ---- Short backgammon

BVPMFilterNardikMaxScore::BVPMFilterNardikMaxScore(const std::vector<int32_t>& choices)
    : BVPMFilter("BVPMFilterNardikMaxScore", choices)
{
}

std::string BVPMFilterNardikMaxScore::getName()
{
    m_name = isFilter() ? named("filters.FilterNardikMaxScore") + std::to_string(currentNumber())
                        : named("filters.FilterNardikMaxScoreAll");
    return m_name;
}

bool BVPMFilterNardikMaxScore::isSatisfy(const BVMTable& table) const
{
    // The number is turned into text because custom values are strings; a choice of 5 needs "5"
    // exactly.
    return !isFilter() || customIs(table, 0, std::to_string(currentNumber()));
}

BVPMFilterNardikType::BVPMFilterNardikType(const std::vector<int32_t>& choices)
    : BVPMFilter("BVPMFilterNardikType", choices)
{
}

std::string BVPMFilterNardikType::getName()
{
    // Asking for the name can change the filter: an index of 3 or more has no key here and is set
    // back to 0.
    if (m_currentStateOfTheContent >= 3)
        m_currentStateOfTheContent = 0;
    static const char* const keys[] = {"filters.FilterNardikTypeAll", "filters.FilterNardikTypeOff",
                                       "filters.FilterNardikTypeOn"};
    m_name = named(keys[m_currentStateOfTheContent < 0 ? 0 : m_currentStateOfTheContent]);
    return m_name;
}

bool BVPMFilterNardikType::isSatisfy(const BVMTable& table) const
{
    // A const test can't reset the index as getName does, so it treats 3 and above as no
    // filtering. Both orders of calling the two therefore give the same answer.
    if (!isFilter() || m_currentStateOfTheContent >= 3)
        return true;
    return customIs(table, 2, std::to_string(currentNumber()));
}

// ---- Preference and Thousand

BVPMFilterPrefGameType::BVPMFilterPrefGameType(const std::vector<int32_t>& choices)
    : BVPMFilter("BVPMFilterPrefGameType", choices)
{
}

std::string BVPMFilterPrefGameType::getName()
{
    static const char* const keys[] = {"filters.FilterPrefGameTypeAll", "filters.FilterPrefGameTypeSochi",
                                       "filters.FilterPrefGameTypePiter", "filters.FilterPrefGameTypeRostov"};
    if (m_currentStateOfTheContent >= 0 && m_currentStateOfTheContent < 4)
        m_name = named(keys[m_currentStateOfTheContent]);
    return m_name;
}

bool BVPMFilterPrefGameType::isSatisfy(const BVMTable& table) const
{
    // The label goes by position and the test by the stored number. With choices {1, 2, 3}, index
    // 2 shows the third key and needs "2" as the first custom value; a reordered list would pair
    // labels with other tables.
    return !isFilter() || customIs(table, 0, std::to_string(currentNumber()));
}

BVPMFilterThousandGameType::BVPMFilterThousandGameType(const std::vector<int32_t>& choices)
    : BVPMFilter("BVPMFilterThousandGameType", choices)
{
}

std::string BVPMFilterThousandGameType::getName()
{
    static const char* const keys[] = {"filters.FilterThousandGameTypeAll", "filters.FilterThousandGameTypeShtraf",
                                       "filters.FilterThousandGameTypeZolotoy"};
    if (m_currentStateOfTheContent >= 0 && m_currentStateOfTheContent < 3)
        m_name = named(keys[m_currentStateOfTheContent]);
    return m_name;
}

bool BVPMFilterThousandGameType::isSatisfy(const BVMTable& table) const
{
    // The two choices look at different custom values, the first and the second, and each wants
    // "1". They are independent flags, so one table can pass under both choices.
    switch (m_currentStateOfTheContent) {
    case 1:
        return customIs(table, 0, "1");
    case 2:
        return customIs(table, 1, "1");
    default:
        return true;
    }
}

// ---- Game times

BVPMFilterShashkiTimes::BVPMFilterShashkiTimes(const std::vector<int32_t>& seconds)
    : BVPMFilter("BVPMFilterShashkiTimes", seconds)
{
}

std::string BVPMFilterShashkiTimes::getName()
{
    // The limit is the size of the list, since labels are formatted from the seconds and not taken
    // from a key table.
    if (m_currentStateOfTheContent >= count())
        m_currentStateOfTheContent = 0;
    m_name = isFilter() ? BVCommon::timeFormatted(currentNumber(), true) : named("filters.FilterShashkiTimesAll");
    return m_name;
}

bool BVPMFilterShashkiTimes::isSatisfy(const BVMTable& table) const
{
    return !isFilter() || table.m_gameTime == currentNumber();
}

// ---- Corners layouts

BVPMFilterUgolkiGameType::BVPMFilterUgolkiGameType(const std::vector<int32_t>& choices)
    : BVPMFilter("BVPMFilterUgolkiGameType", choices)
{
}

std::string BVPMFilterUgolkiGameType::getName()
{
    static const char* const keys[] = {"filters.FilterUgolkiLayoutTypeAll", "filters.FilterUgolkiLayoutType9",
                                       "filters.FilterUgolkiLayoutType12", "filters.FilterUgolkiLayoutType10"};
    if (m_currentStateOfTheContent >= 0 && m_currentStateOfTheContent < 4)
        m_name = named(keys[m_currentStateOfTheContent]);
    return m_name;
}

bool BVPMFilterUgolkiGameType::isSatisfy(const BVMTable& table) const
{
    // As with the preference types, the number at the index is compared, so the choice list must
    // keep the order of the keys in getName.
    return !isFilter() || customIs(table, 0, std::to_string(currentNumber()));
}

} // namespace BV::Lobby
