/*
 * Implements the guarded begin and end, the access to named contexts and the base node form.
 * Derived kinds reach that node form through the two Named helpers, which add the element name to
 * it.
 */
#include "quests/BVQuestObject.h"

namespace BV::Common::Quest {

bool BVQuestObject::begin(int64_t time)
{
    // The checks stop at the first refusal. The time is stored after the hook, so onBegin() still
    // sees an object that has not begun, and a false from it changes no time.
    if (isBegin() || !tryBegin() || !onBegin(time))
        return false;
    m_timeBegin = time;
    return true;
}

bool BVQuestObject::end(int64_t time)
{
    if (isEnd() || !tryEnd() || !onEnd(time))
        return false;
    m_timeEnd = time;
    return true;
}

bool BVQuestObject::contextAdd(const std::string& name, const BVQuestContextPtr& context)
{
    // A name already present keeps its old context, since emplace() does not overwrite;
    // contextSave() is the call that replaces.
    m_contexts.map().emplace(name, context);
    return true;
}

bool BVQuestObject::contextSave(const std::string& name, const BVQuestContextPtr& context)
{
    auto it = m_contexts.map().find(name);
    if (it == m_contexts.map().end())
        return false;
    it->second = context;
    return true;
}

BVQuestContextPtr BVQuestObject::contextLoad(const std::string& name) const
{
    auto it = m_contexts.map().find(name);
    return it == m_contexts.map().end() ? nullptr : it->second;
}

bool BVQuestObject::fromData(const BVDataPtr& node)
{
    if (!node)
        return false;
    // Reset first, so an absent attribute leaves an empty name or a 0 time instead of the previous
    // value.
    m_name.clear();
    m_timeBegin = 0;
    m_timeEnd = 0;
    if (auto name = node->attrStr("name"))
        m_name = *name;
    if (node->attrStr("begin"))
        m_timeBegin = node->attrLong("begin");
    if (node->attrStr("end"))
        m_timeEnd = node->attrLong("end");
    return true;
}

BVDataPtr BVQuestObject::toData() const
{
    auto node = BVData::bvData("object");
    node->attrAddStr("name", m_name);
    node->attrAddLong("begin", m_timeBegin);
    node->attrAddLong("end", m_timeEnd);
    return node;
}

bool BVQuestObject::fromDataNamed(const BVDataPtr& node, const char* element)
{
    if (!node || !node->isName(element))
        return false;
    // The qualified call bypasses virtual dispatch; a derived fromData() calls this helper, so a
    // virtual call would recurse without end.
    return BVQuestObject::fromData(node);
}

BVDataPtr BVQuestObject::toDataNamed(const char* element) const
{
    auto node = BVQuestObject::toData();
    node->nameSet(element);
    return node;
}

void BVQuestObject::onDestroy()
{
    m_name.clear();
    m_timeBegin = 0;
    m_timeEnd = 0;
    m_contexts.clear();
    eventUnsignAll();
    eventUnscheduleAll();
    BVObjectUpdate::onDestroy();
}

} // namespace BV::Common::Quest
