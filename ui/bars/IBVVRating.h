#pragma once
// What the tool bar needs of a rating view: a level number, or one to six silver or gold
// stars with a rating when the level is -1.

#include <cstdint>

namespace BV::Views {

class IBVVRating {
public:
    virtual ~IBVVRating() = default;
    virtual void setRating(int32_t stars, double rate, int32_t level) = 0;
};

} // namespace BV::Views
