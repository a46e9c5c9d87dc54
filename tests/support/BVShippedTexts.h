#pragma once
// The shipped language table's English texts, for tests that check a screen's keys all have one.
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <fstream>
#include <optional>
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

// A lookup over the shipped English texts that answers as the client's localizer does: the
// table's text when the key is there (even an empty one), else the caller's fallback.
inline Common::BVRuntime::Localize shippedEnglishLocalize()
{
    auto en = shippedEnglishTexts();
    return [en](const std::string& key, const std::optional<std::string>& fallback) {
        if (en && !key.empty() && en->isAttr(key))
            return en->attrStr(key).value_or(std::string());
        return fallback.value_or(std::string());
    };
}

} // namespace BV::Test
