#pragma once
// BVMConvention: a table's game settings as pairs of setting name and value text, filled
// either from a settings node's attributes or from the compact "a=b:c=d" text of a full table
// node (each fill replaces all pairs), and the texts that describe them: the table information
// rows, the table-list text and the big-table lines. It belongs to one table and refers to it
// without owning it (the table owns the convention). Main thread.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/tables/BVTableTypes.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Models {

// Rows of label and value in the order of first adding; setting a label again keeps its place.
class BVConventionRows {
public:
    void set(const std::string& label, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& rows() const { return m_rows; }
    std::optional<std::string> value(const std::string& label) const;
    size_t size() const { return m_rows.size(); }

private:
    std::vector<std::pair<std::string, std::string>> m_rows;
};

class BVMConvention : public Common::BVMObject {
public:
    BVMConvention();
    explicit BVMConvention(BVMTable* table);
    explicit BVMConvention(const Common::BVDataPtr& node);

    // ---- The settings node (its attributes become the pairs; later changes are not mirrored)
    const Common::BVDataPtr& xml() const { return m_xml; }
    void setXml(const Common::BVDataPtr& node);

    void clean();
    bool isCleaned() const { return m_data.empty(); }
    // Replaces the pairs by the compact text's "name=value" items joined by ":".
    void fromString(const std::optional<std::string>& text);

    // ---- Readers: the neutral value and false when the name is absent
    bool dataExist(const std::string& name) const { return m_data.count(name) != 0; }
    bool dataBool(const std::string& name, bool& value) const;
    bool dataInt(const std::string& name, int32_t& value) const;
    std::optional<std::string> dataStr(const std::string& name) const;
    const std::map<std::string, std::string>& data() const { return m_data; }

    // ---- Texts
    // The table information rows; none without a table. The rows follow the table's handle.
    std::optional<BVConventionRows> toDictionary(const std::string& handle) const;
    std::string expandCustomFieldTableList(const std::optional<std::string>& custom) const;
    std::vector<std::string> expandCustomFieldBigTable(const std::optional<std::string>& custom) const;

    BVMTable* table() const { return m_table; }

private:
    friend class BVMTable; // clears m_table when it goes, so a kept convention never reads a gone table
    BVMTable* m_table = nullptr;
    Common::BVDataPtr m_xml;
    std::map<std::string, std::string> m_data;
};

} // namespace BV::Models
