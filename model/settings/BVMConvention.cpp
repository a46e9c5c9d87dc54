#include "model/settings/BVMConvention.h"

#include "core/BVCommon.h"

namespace BV::Models {

using Common::BVCommon;

void BVConventionRows::set(const std::string& label, const std::string& value)
{
    for (auto& row : m_rows)
        if (row.first == label) {
            row.second = value;
            return;
        }
    m_rows.emplace_back(label, value);
}

std::optional<std::string> BVConventionRows::value(const std::string& label) const
{
    for (const auto& row : m_rows)
        if (row.first == label)
            return row.second;
    return std::nullopt;
}

BVMConvention::BVMConvention() : BVMObject("BVMConvention") {}

BVMConvention::BVMConvention(BVMTable* table) : BVMObject("BVMConvention"), m_table(table) {}

BVMConvention::BVMConvention(const Common::BVDataPtr& node) : BVMObject("BVMConvention")
{
    setXml(node);
}

void BVMConvention::setXml(const Common::BVDataPtr& node)
{
    m_data.clear();
    m_xml = node;
    if (!node)
        return;
    for (int32_t i = 0; i < node->attrCount(); ++i) {
        const std::string& name = node->attr(i);
        m_data[name] = node->attrStr(name).value_or("");
    }
}

void BVMConvention::clean()
{
    m_xml = nullptr;
    m_data.clear();
}

void BVMConvention::fromString(const std::optional<std::string>& text)
{
    m_data.clear();
    if (!text)
        return;
    for (const auto& item : BVCommon::stringToArray(*text, ":")) {
        auto parts = BVCommon::stringToArray(item, "=");
        // A name given twice keeps its later value.
        if (parts.size() >= 2)
            m_data[parts[0]] = parts[1];
    }
}

bool BVMConvention::dataBool(const std::string& name, bool& value) const
{
    value = false;
    auto it = m_data.find(name);
    if (it == m_data.end())
        return false;
    value = BVCommon::stringToBool(it->second);
    return true;
}

bool BVMConvention::dataInt(const std::string& name, int32_t& value) const
{
    value = 0;
    auto it = m_data.find(name);
    if (it == m_data.end())
        return false;
    value = BVCommon::stringToInt(it->second);
    return true;
}

std::optional<std::string> BVMConvention::dataStr(const std::string& name) const
{
    auto it = m_data.find(name);
    if (it == m_data.end())
        return std::nullopt;
    return it->second;
}

} // namespace BV::Models
