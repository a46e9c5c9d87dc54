#pragma once
// BVMShahmatiConvention: the options of a chess table on top of the framework's: two seats,
// three clocks (3 min + 3 s, 10 min + 5 s, 30 min + 5 s), the creator's colour and whether the
// seats exchange colours after every round, declared as rows; their wire form in the "convention" element, the
// quick-play presets and conditions, and the lines of the table information screens.

#include "game/conventions/BVMOptionsConvention.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Shahmati::Convention {

class BVMShahmatiConvention : public BVMOptionsConvention {
public:
    explicit BVMShahmatiConvention(std::string name);

    static const BVOptions& options();

    // Reads the element; true only when the quick-play "times" filter still holds one of the
    // three clocks (other entries are dropped).
    bool loadConvention(const BVDataPtr& data) override;
    // Reads the element and answers whether it read at all, whatever its time filter holds:
    // the form the controller takes a table's options in. A value a row cannot read is logged
    // and keeps the row's value.
    bool readConvention(const BVDataPtr& data);
    // "m3"/"mm3", "m10"/"mm10", "m30"/"mm30" choose a clock; every key opens both colours and
    // both exchange choices.
    using BVMOptionsConvention::useDefault;

    // 1 white, 2 black.
    int32_t m_color = 1;
    // "swapsides": the seats exchange colours after every round.
    bool m_colorChange = false;
};

// "mm:ss" with two digits each (10:00, 00:05): the table grid's and the create screen's form
// once a clock was chosen.
std::string clockText(int32_t seconds);
// "m:ss", the minutes without a leading zero (10:00, 0:05): the create screen's first form.
std::string clockTextShort(int32_t seconds);

} // namespace BV::Game::Shahmati::Convention
