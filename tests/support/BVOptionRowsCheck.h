#pragma once
// Checks of a game's table options as rows: an element loaded and saved gives the attributes
// it should, in their order, and the saved element loads and saves the same again; an element
// with a value that is no number is refused, logged, and leaves the options as they were. Each
// case runs in a runtime of its own, so the log holds only its own lines.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace BV::Test::OptionRows {

using Attrs = std::vector<std::pair<std::string, std::string>>;

inline Attrs attrsOf(const Common::BVDataPtr& d)
{
    Attrs out;
    for (int32_t i = 0; d && i < d->attrCount(); ++i)
        out.emplace_back(d->attrName(i), d->attrValue(i).value_or("<none>"));
    return out;
}

struct RoundTrip {
    const char* element;
    Attrs saved; // every attribute saveConvention(false) writes, in order
};

template <class Convention>
void roundTrips(const char* handle, const std::vector<RoundTrip>& cases)
{
    for (const auto& k : cases) {
        Common::BVRuntime runtime;
        Common::BVRuntime::Scope scope{runtime};
        Convention c(handle);
        ASSERT_TRUE(c.loadConvention(Common::BVData::bvDataFromString(k.element))) << k.element;
        const auto saved = c.saveConvention(false);
        EXPECT_EQ(attrsOf(saved), k.saved) << k.element;
        Convention again(handle);
        ASSERT_TRUE(again.loadConvention(saved)) << k.element;
        EXPECT_EQ(attrsOf(again.saveConvention(false)), k.saved) << k.element;
    }
}

struct Refused {
    const char* element;
    const char* attr; // the attribute the log names
};

// Each element is refused on top of the defaults: the log names the attribute and the options
// save as the defaults did.
template <class Convention>
void refuses(const char* handle, const std::vector<Refused>& cases)
{
    for (const auto& k : cases) {
        Common::BVRuntime runtime;
        Common::BVRuntime::Scope scope{runtime};
        Convention c(handle);
        c.useDefault();
        const auto before = attrsOf(c.saveConvention(false));
        EXPECT_FALSE(c.loadConvention(Common::BVData::bvDataFromString(k.element))) << k.element;
        EXPECT_NE(Common::BVCommon::logHistory().find("\"" + std::string(k.attr) + "\" is not a number"),
                  std::string::npos)
            << k.element;
        EXPECT_EQ(attrsOf(c.saveConvention(false)), before) << k.element;
    }
}

} // namespace BV::Test::OptionRows
