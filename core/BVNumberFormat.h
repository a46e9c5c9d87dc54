#pragma once
// BVNumberFormat: the number-format record the helpers read and write number text with.
// Invariant by default; the platform layer installs the device's locale record.

#include <string>

namespace BV::Common {

struct BVNumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
};

} // namespace BV::Common
