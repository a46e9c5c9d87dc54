// The table-list text and the big-table lines made from a table's "custom" text, as the table's
// game reads them.
#include "core/BVGameRows.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"

namespace BV::Models {

namespace {

// What the game's texts read of this table: the texts, the settings and the chip price.
class Facts : public Common::BVTableFacts {
public:
    Facts(const BVMConvention& c, const BVMTable& t) : m_c(c), m_t(t) {}
    std::string key(const std::string& key, const std::string& fallback) const override
    {
        return m_c.localizable(key, fallback);
    }
    std::optional<std::string> text(const std::string& setting) const override { return m_c.dataStr(setting); }
    bool number(const std::string& setting, int32_t& value) const override { return m_c.dataInt(setting, value); }
    int32_t chipPrice() const override { return m_t.m_chipPrice; }

private:
    const BVMConvention& m_c;
    const BVMTable& m_t;
};

} // namespace

std::string BVMConvention::expandCustomFieldTableList(const std::optional<std::string>& custom) const
{
    const Common::BVCustomText c(custom);
    if (!m_table)
        return c.whole;
    const Common::BVGameRow* game = Common::gameRow(m_table->handle());
    if (!game || !game->tableList)
        return c.whole;
    return game->tableList(m_table->handle(), c, Facts(*this, *m_table));
}

std::vector<std::string> BVMConvention::expandCustomFieldBigTable(const std::optional<std::string>& custom) const
{
    const Common::BVCustomText c(custom);
    if (!m_table)
        return {};
    const Common::BVGameRow* game = Common::gameRow(m_table->handle());
    if (!game || !game->bigTable)
        return {};
    return game->bigTable(m_table->handle(), c, Facts(*this, *m_table));
}

} // namespace BV::Models
