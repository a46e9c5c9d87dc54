#pragma once
// BVMOptionsConvention: the table options of a game that declares them as rows (BVOptions): it
// reads and writes the rows after the framework's attributes, gives them their defaults, applies
// the quick-play presets, sends the searched rows as conditions and writes the table information
// from the rows. The rows are the game's static table; they outlive every model. Main thread.

#include "game/conventions/BVOptionRows.h"
#include "game/framework/BVMGameConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game {

class BVMOptionsConvention : public BVMGameConvention {
public:
    BVMOptionsConvention(std::string name, const char* className, const BVOptions& options);

    // The framework's attributes, then the rows; nothing of the rows is read when the framework
    // refuses the element, and nothing at all when a strict row refuses its text.
    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    using BVMGameConvention::useDefault;
    void useDefault(const std::string& key) override;
    BVDataPtr saveConvention(bool filter) override;
    // The current conditions, or the bet, the times and the searched rows.
    BVDataPtr saveConditions() override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    // The bet and the time, then the rows' lines.
    std::vector<std::string> displayableFields2() override;

    const BVOptions& options() const { return m_options; }
    const BVOptionRow* row(const std::string& attr) const { return m_options.row(attr); }

protected:
    // The rows' values from `data` (none reads as an empty element); false (logged, nothing
    // changed) when the rows read strictly and one refuses its text.
    bool readRows(const BVDataPtr& data);

private:
    std::string text(const BVOptionText& t) const;
    void putRow(Common::BVData& data, const BVOptionRow& r) const;
    // A preset of "times" that is not only the filter's: the game's and the turn's seconds.
    void presetTimes(const std::string& value);
    const BVOptions& m_options;
};

} // namespace BV::Game
