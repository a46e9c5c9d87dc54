/*
 * Stores a filter's choices behind a leading number 0 and reads them back by index, as a number or
 * as text. Constructors pass their list through withNone, so index 0 exists even for an empty
 * list.
 */
#include "lobby/rooms/BVPMFilter.h"

namespace BV::Lobby {

namespace {

// {40, 80} becomes {0, 40, 80}, so real choices start at index 1. In a text list the first entry
// is still the number 0, so text(0) gives "".
template <class T>
std::vector<BVPMFilter::Value> withNone(const std::vector<T>& values)
{
    std::vector<BVPMFilter::Value> out{BVPMFilter::Value(0)};
    for (const auto& v : values)
        out.emplace_back(v);
    return out;
}

} // namespace

BVPMFilter::BVPMFilter() : BVPMFilter("BVPMFilter") {}
BVPMFilter::BVPMFilter(const std::vector<int32_t>& numbers) : BVPMFilter("BVPMFilter", numbers) {}
BVPMFilter::BVPMFilter(const std::vector<std::string>& texts) : BVPMFilter("BVPMFilter", texts) {}

BVPMFilter::BVPMFilter(const char* className) : BVObject(className), m_content(withNone(std::vector<int32_t>{1})) {}

BVPMFilter::BVPMFilter(const char* className, const std::vector<int32_t>& numbers)
    : BVObject(className), m_content(withNone(numbers))
{
}

BVPMFilter::BVPMFilter(const char* className, const std::vector<std::string>& texts)
    : BVObject(className), m_content(withNone(texts))
{
}

int32_t BVPMFilter::number(int32_t index) const
{
    if (index < 0 || index >= count())
        return 0;
    const auto* n = std::get_if<int32_t>(&m_content[static_cast<size_t>(index)]);
    return n ? *n : 0;
}

std::string BVPMFilter::text(int32_t index) const
{
    if (index < 0 || index >= count())
        return {};
    const auto* s = std::get_if<std::string>(&m_content[static_cast<size_t>(index)]);
    return s ? *s : std::string();
}

} // namespace BV::Lobby
