/*
 * Keeps id, key and index in step: a setter first stores its values and then calls
 * onIndexChange(), so an override already sees the new index.
 */
#include "core/BVMObject.h"

#include "core/BVCommon.h"

#include <charconv>

namespace BV::Common {

BVMObject::BVMObject(const char* className) : BVObject(className) {}

BVMObject::BVMObject(const char* className, int32_t id)
    : BVObject(className), m_id(id), m_index(std::to_string(id))
{
}

// m_index copies m_key and not the moved-from parameter, which works because m_key is declared
// before it.
BVMObject::BVMObject(const char* className, std::string key)
    : BVObject(className), m_key(std::move(key)), m_index(m_key)
{
}

void BVMObject::setId(int32_t id)
{
    m_id = id;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    m_index.assign(digits, static_cast<size_t>(end - digits));
    onIndexChange();
}

void BVMObject::setKey(const std::string& key)
{
    m_key = key;
    m_index = key;
    onIndexChange();
}

void BVMObject::setIndex(const std::string& index)
{
    m_id = BVCommon::stringToInt(index);
    m_index = index;
    onIndexChange();
}

} // namespace BV::Common
