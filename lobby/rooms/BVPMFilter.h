#pragma once
// BVPMFilter: one filter of a room's table list: a list of choices whose index 0 (the number
// 0) means "no filtering", the current choice, and the test a table must pass at that choice.
// The kinds of the room sets are in BVPMFilters.h. Main thread.

#include "core/BVObject.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace BV::Models {
class BVMTable;
}

namespace BV::Lobby {

class BVPMFilter : public Common::BVObject {
public:
    using Value = std::variant<int32_t, std::string>;

    // An on/off switch: the choices 0 and 1.
    BVPMFilter();
    explicit BVPMFilter(const std::vector<int32_t>& numbers);
    explicit BVPMFilter(const std::vector<std::string>& texts);

    virtual std::string getName() { return m_name; }
    virtual bool isSatisfy(const Models::BVMTable& table) const { return true; }
    bool isFilter() const { return m_currentStateOfTheContent > 0; }

    int32_t count() const { return static_cast<int32_t>(m_content.size()); }
    // The number at an index (0 for a text or an index out of range).
    int32_t number(int32_t index) const;
    int32_t currentNumber() const { return number(m_currentStateOfTheContent); }
    // The text at an index ("" for a number or an index out of range).
    std::string text(int32_t index) const;

    std::string m_name;
    std::vector<Value> m_content;
    int32_t m_currentStateOfTheContent = 0;

protected:
    BVPMFilter(const char* className);
    BVPMFilter(const char* className, const std::vector<int32_t>& numbers);
    BVPMFilter(const char* className, const std::vector<std::string>& texts);
    // The localized text of a key, "" when it has none.
    std::string named(const std::string& key) const { return localizable(key, ""); }
};

} // namespace BV::Lobby
