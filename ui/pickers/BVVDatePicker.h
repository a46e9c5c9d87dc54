#pragma once
// BVVDatePicker: three wheels (month, day, year 1900..2100) that keep a valid date: the day
// wheel offers only the days of the selected month, and a day beyond them slides back to the
// last one. Reports (text, month, day, year) as rows pass and come to rest. Main thread only.

#include "ui/pickers/BVVPickerBase.h"
#include "ui/pickers/Picker.h"

#include "platform/scene/BVSignal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Views {

class BVVDatePicker : public BVVPickerBase {
public:
    using Handlers = Platform::BVSignal<const std::string&, const std::string&, const std::string&, const std::string&>;

    static constexpr const char* ClassName = "BVVDatePicker";
    BVVDatePicker() : BVVPickerBase(ClassName) {}

    std::shared_ptr<Picker> pickerMonth, pickerDay, pickerYear;
    Platform::BVNodePtr placeMonth, placeDay, placeYear;
    Platform::BVTemplatePtr CellHolderPrefab, CellPrefab;
    static constexpr int32_t minYear = 1900;
    static constexpr int32_t maxYear = 2100;

    Handlers onSelectItem, onSelectStopItem;

    void onAwake() override;

    void selectedMonth(const std::optional<std::string>& s);
    void selectedDay(const std::optional<std::string>& s);
    void selectedYear(const std::optional<std::string>& s);
    int32_t month() const { return m_selectedMonthInt; }
    int32_t day() const { return m_selectedDayInt; }
    int32_t year() const { return m_selectedYearInt; }

    void onPickerItemChangedDay(int32_t n);
    void onPickerItemStopDay(int32_t n);
    void onPickerItemChangedMonth(int32_t n);
    void onPickerItemStopMonth(int32_t n);
    void onPickerItemChangedYear(int32_t n);
    void onPickerItemStopYear(int32_t n);

    static int32_t daysInMonth(int32_t mon, int32_t yea);

private:
    void fill();
    void fillWheel(const Platform::BVNodePtr& place, int32_t from, int32_t to, bool months);
    void bindWheel(const std::shared_ptr<Picker>& p, void (BVVDatePicker::*changed)(int32_t),
                   void (BVVDatePicker::*stop)(int32_t));
    void preselectMonth();
    void preselectYear();
    void preselectDay();
    void applyDayCount();
    void setDayFromRow(int32_t n);
    void setMonthFromRow(int32_t n);
    void setYearFromRow(int32_t n);
    void report(Handlers& h);
    bool applies() const { return isStarted(); }

    int32_t m_selectedMonthInt = 1;
    int32_t m_selectedDayInt = 1;
    int32_t m_selectedYearInt = 1900;
};

} // namespace BV::Views
