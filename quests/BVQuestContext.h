/*
 * Holds a context's name, its parent's name and two times supplied by the caller, together with a
 * string-keyed map that shares such contexts. The map key is chosen by whoever inserts, and
 * nothing here ties it to the context's own name.
 */
#pragma once
// BVQuestContext: a named context a quest record carries in memory (never in its node).

#include "core/BVMObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace BV::Common::Quest {

class BVQuestContext : public BVMObject {
public:
    BVQuestContext(std::string name, std::string parent)
        : BVMObject("BVQuestContext"), m_name(std::move(name)), m_parent(std::move(parent))
    {
    }

    const std::string& name() const { return m_name; }
    const std::string& parent() const { return m_parent; }
    // An empty parent adds no separator: parent "a" with name "b" gives "a_b", while "b" without a
    // parent stays "b".
    std::string path() const { return m_parent.empty() ? m_name : m_parent + "_" + m_name; }
    int64_t build() const { return m_timeBuild; }
    int64_t change() const { return m_timeChange; }
    bool build(int64_t time)
    {
        m_timeBuild = time;
        return true;
    }
    bool change(int64_t time)
    {
        m_timeChange = time;
        return true;
    }

private:
    std::string m_name;
    std::string m_parent;
    int64_t m_timeBuild = 0;
    int64_t m_timeChange = 0;
};

using BVQuestContextPtr = std::shared_ptr<BVQuestContext>;

class BVQuestContexts {
public:
    explicit BVQuestContexts(size_t capacity = 0) { (void)capacity; }
    void clear() { m_map.clear(); }
    // Gives out the live map, so inserting or erasing through the reference changes this object
    // directly.
    std::map<std::string, BVQuestContextPtr>& map() { return m_map; }
    const std::map<std::string, BVQuestContextPtr>& map() const { return m_map; }

private:
    std::map<std::string, BVQuestContextPtr> m_map;
};

} // namespace BV::Common::Quest
