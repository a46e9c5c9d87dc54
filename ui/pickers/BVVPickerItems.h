#pragma once
// The row cells of the wheels (a text; a country's flag and name) and the label lines that
// pickers show beside them. Main thread only.

#include "ui/pickers/BVVPickerBase.h"
#include "ui/view/BVVScrollCell.h"

#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Views {

// What a country row needs of a flag view: showing the flag of a country number.
class IBVVFlag {
public:
    virtual ~IBVVFlag() = default;
    virtual void setFlag(int32_t number) = 0;
};

class BVVPickerItemString : public BVVScrollCell {
public:
    explicit BVVPickerItemString(const char* className = "BVVPickerItemString") : BVVScrollCell(className) {}
    std::shared_ptr<Platform::BVLabel> caption;
    void setItem(Common::BVObjectPtr item) override;
};

class BVVPickerItemCountry : public BVVPickerItemString {
public:
    BVVPickerItemCountry() : BVVPickerItemString("BVVPickerItemCountry") {}
    Platform::BVNodePtr flagPlace;
    Platform::BVTemplatePtr flagPrefab;
    void onAwake() override;
    void setItem(Common::BVObjectPtr item) override;
    IBVVFlag* flag() const { return m_flag.get(); }

private:
    std::shared_ptr<IBVVFlag> m_flag;
};

class BVVPickerLineBase : public BVVObject {
public:
    explicit BVVPickerLineBase(const char* className = "BVVPickerLineBase") : BVVObject(className) {}
    void onAwake() override;
};

class BVVPickerLineString : public BVVPickerLineBase {
public:
    BVVPickerLineString() : BVVPickerLineBase("BVVPickerLineString") {}
    std::string m_label;
    std::shared_ptr<Platform::BVLabel> LabelText;
    void onCreate() override;
};

} // namespace BV::Views
