#pragma once
// The room logic tests' client: a manual clock and bus, a test platform over a temporary data
// folder (in-memory credential store), and a localizer that answers "<key>" for the keys a
// test names and nothing for the others. Tables are made from the four keys of the list order.

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "platform/device/BVPlatform.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace BV::Test {

struct TableSpec {
    int32_t id = 1;
    std::string status = "1";
    int32_t places = 4;
    int32_t free = 4;
    int32_t bet = 10000;
};

inline Models::BVMTablePtr makeTable(const TableSpec& s)
{
    auto t = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, s.id);
    for (int32_t p = 1; p <= s.places; ++p)
        t->m_places.push_back(std::make_shared<Models::BVMPlace>(p));
    t->m_status = s.status;
    t->m_placeFree = s.free;
    t->m_placeOccupied = s.places - s.free;
    t->m_bet = s.bet;
    return t;
}

class RoomsTest : public ::testing::Test {
protected:
    BVTestRuntime rt;
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data");
    Platform::BVPlatform::Install install{platform};
    std::map<std::string, std::string> texts;

    RoomsTest()
    {
        rt.runtime().setLocalize([this](const std::string& key, const std::optional<std::string>& fallback) {
            auto it = texts.find(key);
            return it != texts.end() ? it->second : fallback.value_or("");
        });
    }
    // Every key answers "<key>".
    void localizeAll(std::initializer_list<const char*> keys)
    {
        for (const char* k : keys)
            texts[k] = std::string("<") + k + ">";
    }
    static bool logged(const std::string& text) { return Common::BVCommon::logHistory().find(text) != std::string::npos; }
};

} // namespace BV::Test
