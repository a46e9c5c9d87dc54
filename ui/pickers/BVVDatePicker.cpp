/*
 * Keeps month, day and year as numbers and maps them to wheel rows, where a row index is the value
 * minus the wheel's first value. Waking builds the rows, connects the wheels and moves them to the
 * stored date. A wheel movement then goes from row to value, through the day count for month and
 * year, and out to the handlers. The selected setters take the opposite way, from text to value to
 * wheel.
 */
#include "ui/pickers/BVVDatePicker.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Views {

namespace {
// Only a missing or empty text takes the fallback; other text is converted as it stands.
int32_t parsed(const std::optional<std::string>& s, const char* fallback)
{
    return Common::BVCommon::stringToInt(s && !s->empty() ? std::string_view(*s) : std::string_view(fallback));
}
} // namespace

// Century years are leap years only when divisible by 400: February has 28 days in 1900 and 2100,
// but 29 in 2000.
int32_t BVVDatePicker::daysInMonth(int32_t mon, int32_t yea)
{
    switch (mon) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return (yea % 4 == 0 && yea % 100 != 0) || yea % 400 == 0 ? 29 : 28;
    default: return 31;
    }
}

void BVVDatePicker::onAwake()
{
    BVVPickerBase::onAwake();
    fill();
}

void BVVDatePicker::bindWheel(const std::shared_ptr<Picker>& p, void (BVVDatePicker::*changed)(int32_t),
                              void (BVVDatePicker::*stop)(int32_t))
{
    if (!p)
        return;
    // The handlers hold a weak token instead of the picker, so a signal that arrives after the
    // picker is gone does nothing.
    auto self = token();
    p->onItemChanged().add([self, changed](int32_t n) {
        if (auto s = self.lock())
            (static_cast<BVVDatePicker*>(*s)->*changed)(n);
    });
    p->onItemStop().add([self, stop](int32_t n) {
        if (auto s = self.lock())
            (static_cast<BVVDatePicker*>(*s)->*stop)(n);
    });
}

void BVVDatePicker::fillWheel(const Platform::BVNodePtr& place, int32_t from, int32_t to, bool months)
{
    for (int32_t i = from; i <= to; ++i) {
        auto key = std::to_string(i);
        addRow(place, CellHolderPrefab, CellPrefab, key, months ? localizable("month.m" + key) : key);
    }
}

void BVVDatePicker::fill()
{
    fillWheel(placeYear, minYear, maxYear, false);
    fillWheel(placeMonth, 1, 12, true);
    fillWheel(placeDay, 1, 31, false);
    bindWheel(pickerDay, &BVVDatePicker::onPickerItemChangedDay, &BVVDatePicker::onPickerItemStopDay);
    bindWheel(pickerMonth, &BVVDatePicker::onPickerItemChangedMonth, &BVVDatePicker::onPickerItemStopMonth);
    bindWheel(pickerYear, &BVVDatePicker::onPickerItemChangedYear, &BVVDatePicker::onPickerItemStopYear);
    // The day comes last because its limit depends on the month and year already being in range.
    preselectYear();
    preselectMonth();
    preselectDay();
    applyDayCount();
}

void BVVDatePicker::preselectMonth()
{
    m_selectedMonthInt = std::clamp(m_selectedMonthInt, 1, 12);
    if (pickerMonth)
        pickerMonth->SetElementImmediate(m_selectedMonthInt - 1);
}

void BVVDatePicker::preselectYear()
{
    m_selectedYearInt = std::clamp(m_selectedYearInt, minYear, maxYear);
    if (pickerYear)
        pickerYear->SetElementImmediate(m_selectedYearInt - minYear);
}

void BVVDatePicker::preselectDay()
{
    m_selectedDayInt = std::clamp(m_selectedDayInt, 1, daysInMonth(m_selectedMonthInt, m_selectedYearInt));
    if (pickerDay)
        pickerDay->SetElementImmediate(m_selectedDayInt - 1);
}

// Hides surplus day rows instead of removing them, so row indexes keep their meaning. For February
// 2023 n is 28: rows 29 to 31 go inactive, and a selected 31 becomes 28, at index 27.
void BVVDatePicker::applyDayCount()
{
    int32_t n = daysInMonth(m_selectedMonthInt, m_selectedYearInt);
    if (placeDay) {
        int32_t row = 1;
        for (auto& c : placeDay->children())
            c->setActive(row++ <= n);
    }
    if (m_selectedDayInt > n) {
        m_selectedDayInt = n;
        if (pickerDay)
            pickerDay->SetElement(n - 1);
    }
}

void BVVDatePicker::selectedMonth(const std::optional<std::string>& s)
{
    // Stored unclamped; preselectMonth brings it into 1 to 12.
    m_selectedMonthInt = parsed(s, "1");
    if (!applies())
        return;
    preselectMonth();
    applyDayCount();
}

void BVVDatePicker::selectedYear(const std::optional<std::string>& s)
{
    m_selectedYearInt = parsed(s, "1900");
    if (!applies())
        return;
    preselectYear();
    applyDayCount();
}

// Clamps at once against the stored month and year, so set those first: 31 given while April is
// selected becomes 30 and stays 30 if May follows.
void BVVDatePicker::selectedDay(const std::optional<std::string>& s)
{
    m_selectedDayInt = std::clamp(parsed(s, "1"), 1, daysInMonth(m_selectedMonthInt, m_selectedYearInt));
    if (!applies())
        return;
    applyDayCount();
    preselectDay();
}

// A negative row gives day 1, and index 30 in April gives 30 rather than 31.
void BVVDatePicker::setDayFromRow(int32_t n)
{
    m_selectedDayInt = n < 0 ? 1 : std::min(n + 1, daysInMonth(m_selectedMonthInt, m_selectedYearInt));
}

void BVVDatePicker::setMonthFromRow(int32_t n)
{
    m_selectedMonthInt = std::clamp(n, 0, 11) + 1;
    applyDayCount();
}

// Index 124 gives 2024; indexes outside the wheel give the nearest end year.
void BVVDatePicker::setYearFromRow(int32_t n)
{
    m_selectedYearInt = std::clamp(n, 0, maxYear - minYear) + minYear;
    applyDayCount();
}

void BVVDatePicker::report(Handlers& h)
{
    auto m = std::to_string(m_selectedMonthInt), d = std::to_string(m_selectedDayInt),
         y = std::to_string(m_selectedYearInt);
    h(Common::BVCommon::MonthById(m) + " " + d + " " + y, m, d, y);
}

void BVVDatePicker::onPickerItemChangedDay(int32_t n) { setDayFromRow(n); report(onSelectItem); }
void BVVDatePicker::onPickerItemStopDay(int32_t n) { setDayFromRow(n); report(onSelectStopItem); }
// The day is corrected before the report, so handlers receive a date that exists.
void BVVDatePicker::onPickerItemChangedMonth(int32_t n) { setMonthFromRow(n); report(onSelectItem); }
void BVVDatePicker::onPickerItemStopMonth(int32_t n) { setMonthFromRow(n); report(onSelectStopItem); }
void BVVDatePicker::onPickerItemChangedYear(int32_t n) { setYearFromRow(n); report(onSelectItem); }
void BVVDatePicker::onPickerItemStopYear(int32_t n) { setYearFromRow(n); report(onSelectStopItem); }

} // namespace BV::Views
