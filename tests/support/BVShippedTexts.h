#pragma once
// The shipped language table's English texts, for tests that check a screen's keys all have one.
#include "core/BVData.h"

#include <fstream>
#include <sstream>
#include <string>

namespace BV::Test {

inline Common::BVDataPtr shippedEnglishTexts()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/localizator/languages.xml", std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    auto doc = Common::BVData::bvData("languages");
    return doc->fromString(text.str()) ? doc->node("en") : nullptr;
}

} // namespace BV::Test
