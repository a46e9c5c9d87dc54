/*
 * Extends the base node form with the attributes of paths and moves. The named helper runs first,
 * so a null node or a wrong element name leaves the record as it was.
 */
#include "quests/BVQuestRecords.h"

namespace BV::Common::Quest {

bool BVQuestPath::fromData(const BVDataPtr& node)
{
    if (!fromDataNamed(node, "path"))
        return false;
    m_steps = node->attrStr("steps");
    return true;
}

BVDataPtr BVQuestPath::toData() const
{
    auto node = toDataNamed("path");
    node->attrAddStr("steps", m_steps);
    return node;
}

bool BVQuestMove::fromData(const BVDataPtr& node)
{
    if (!fromDataNamed(node, "move"))
        return false;
    // Any of the three may be none; that does not fail the read.
    m_path = node->attrStr("path");
    m_from = node->attrStr("from");
    m_to = node->attrStr("to");
    return true;
}

BVDataPtr BVQuestMove::toData() const
{
    auto node = toDataNamed("move");
    node->attrAddStr("path", m_path);
    node->attrAddStr("from", m_from);
    node->attrAddStr("to", m_to);
    return node;
}

} // namespace BV::Common::Quest
