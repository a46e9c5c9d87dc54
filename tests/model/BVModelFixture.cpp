/*
 * Searches the whole kept log history for a text, case-sensitively.
 */
#include "tests/model/BVModelFixture.h"

#include "core/BVCommon.h"

namespace BV::Test {

bool ModelTest::logged(const std::string& text)
{
    return Common::BVCommon::logHistory().find(text) != std::string::npos;
}

} // namespace BV::Test
