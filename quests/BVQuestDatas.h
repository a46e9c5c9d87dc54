/*
 * Stores a value in two places: a vector under its key for lookup by key, and one order vector for
 * access by index. Adding writes both; removing by key then searches the order for an equal value,
 * and removing by index searches the keys. A default V{} is the answer for "nothing found", so V
 * must be default-constructible and comparable with ==.
 */
#pragma once
// BVQuestData: base of the quest containers. BVQuestDatas<K, V>: values under keys, with the
// order of every successful add kept. The container holds references and neither makes nor
// destroys its values; a value may stand under two keys (then twice in the order). Main
// thread only.

#include "core/BVData.h"
#include "core/BVMObject.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BV::Common::Quest {

class BVQuestData : public BVMObject {
public:
    BVQuestData() : BVMObject("BVQuestData") {}
    explicit BVQuestData(int32_t id) : BVMObject("BVQuestData", id) {}
    explicit BVQuestData(std::string key) : BVMObject("BVQuestData", std::move(key)) {}

    virtual bool fromData(const BVDataPtr& data) { return data != nullptr; }
    virtual BVDataPtr toData() const { return BVData::bvData("data"); }
    virtual bool fromString(const std::optional<std::string>& text) { return text.has_value(); }
    virtual std::string toString() const { return {}; }
};

template <class K, class V>
class BVQuestDatas : public BVQuestData {
public:
    // A negative size would become a huge unsigned request in reserve(), so it counts as 0.
    BVQuestDatas(int32_t size, bool unique) : m_unique(unique) { m_order.reserve(size > 0 ? size : 0); }

    void clear()
    {
        m_data.clear();
        m_order.clear();
    }
    int32_t count() const { return static_cast<int32_t>(m_order.size()); }
    int32_t count(const K& k) const
    {
        auto it = m_data.find(k);
        if (it == m_data.end())
            return 0;
        return m_unique ? 1 : static_cast<int32_t>(it->second.size());
    }

    bool add(const K& k, const V& v)
    {
        // A unique container refuses a key that is taken; otherwise just the same value under the
        // same key is refused. Without uniqueness, adding p under "a", q under "a" and p under "b"
        // leaves the order p, q, p, and adding p under "a" again returns false.
        auto it = m_data.find(k);
        if (it != m_data.end()) {
            if (m_unique)
                return false;
            if (std::find(it->second.begin(), it->second.end(), v) != it->second.end())
                return false;
            it->second.push_back(v);
        } else {
            m_data.emplace(k, std::vector<V>{v});
        }
        m_order.push_back(v);
        return true;
    }

    V pop(const K& k)
    {
        auto it = m_data.find(k);
        if (it == m_data.end())
            return V{};
        if (it->second.empty()) {
            m_data.erase(it);
            return V{};
        }
        // Copied before the erasures below, which free the storage it comes from.
        V first = it->second.front();
        if (m_unique) {
            for (const auto& v : it->second) {
                if (m_order.empty())
                    break;
                removeFirst(v);
            }
            m_data.erase(it);
            return first;
        }
        if (!m_order.empty())
            removeFirst(first);
        // The key goes with its last value, so no empty vector is left behind for later lookups.
        if (it->second.size() > 1)
            it->second.erase(it->second.begin());
        else
            m_data.erase(it);
        return first;
    }

    bool check(const V& v) const { return std::find(m_order.begin(), m_order.end(), v) != m_order.end(); }
    bool contain(const K& k) const
    {
        auto it = m_data.find(k);
        return it != m_data.end() && !it->second.empty();
    }
    V find(const K& k) const
    {
        auto it = m_data.find(k);
        return it == m_data.end() || it->second.empty() ? V{} : it->second.front();
    }
    V get(int32_t i) const { return i < 0 || i >= count() ? V{} : m_order[static_cast<size_t>(i)]; }
    V cut(int32_t i)
    {
        V v = get(i);
        if (v != V{})
            del(i);
        return v;
    }

    bool del(int32_t i)
    {
        if (m_order.empty() || i < 0 || i >= count())
            return false;
        // Must be a copy: the erase from the order would invalidate a reference, and the value is
        // still needed to search the keys.
        V v = m_order[static_cast<size_t>(i)];
        if (v == V{})
            return true;
        m_order.erase(m_order.begin() + i);
        // One order entry goes with one key entry, so a value standing under two keys keeps its
        // other entry.
        for (auto it = m_data.begin(); it != m_data.end(); ++it) {
            auto at = std::find(it->second.begin(), it->second.end(), v);
            if (at == it->second.end())
                continue;
            it->second.erase(at);
            if (it->second.empty())
                m_data.erase(it);
            // Leaving the loop here is required, because erasing the key has invalidated the
            // iterator that the loop would advance.
            break;
        }
        return true;
    }

    V rem(const V& v)
    {
        auto at = std::find(m_order.begin(), m_order.end(), v);
        if (at == m_order.end())
            return V{};
        // With repeated values the earliest in the order is the one taken out.
        return cut(static_cast<int32_t>(at - m_order.begin()));
    }

    bool isUnique() const { return m_unique; }

private:
    void removeFirst(const V& v)
    {
        auto at = std::find(m_order.begin(), m_order.end(), v);
        if (at != m_order.end())
            m_order.erase(at);
    }

    bool m_unique = false;
    std::map<K, std::vector<V>> m_data;
    std::vector<V> m_order;
};

} // namespace BV::Common::Quest
