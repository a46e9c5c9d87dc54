#pragma once
// The rows of the settings grid: BVVGridCellDouble shows two captions, BVVGridCell a caption
// and a value.

#include "ui/view/BVVObject.h"

#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
}

namespace BV::Game {

class BVVGridCellDouble : public Views::BVVObject {
public:
    static constexpr const char* ClassName = "BVVGridCellDouble";
    BVVGridCellDouble() : BVVObject(ClassName) {}
    void setCaption(const std::string& cap1, const std::string& cap2);
    std::shared_ptr<Platform::BVLabel> Caption1, Caption2;
};

class BVVGridCell : public Views::BVVObject {
public:
    static constexpr const char* ClassName = "BVVGridCell";
    BVVGridCell() : BVVObject(ClassName) {}
    void setCaption(const std::string& cap);
    void setValue(const std::string& val);
    std::shared_ptr<Platform::BVLabel> Caption, Value;
};

} // namespace BV::Game
