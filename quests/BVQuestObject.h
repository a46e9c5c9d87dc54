#pragma once
// BVQuestObject: base of every quest record and of the quest: a name, begin and end times
// (BVCommon::now milliseconds; below 1 means not begun) and named contexts. Its phase follows
// from the two times: not begun, working, ended; nothing moves a record back.

#include "core/BVData.h"
#include "core/BVObjectUpdate.h"
#include "quests/BVQuestContext.h"

#include <cstdint>
#include <string>

namespace BV::Common::Quest {

class BVQuestObject : public BVObjectUpdate {
public:
    const std::string& name() const { return m_name; }
    void name(std::string text) { m_name = std::move(text); }
    int64_t beginTime() const { return m_timeBegin; }
    int64_t endTime() const { return m_timeEnd; }
    bool isBegin() const { return m_timeBegin > 0; }
    bool isWork() const { return m_timeBegin >= 1 && m_timeEnd < m_timeBegin; }
    bool isEnd() const { return m_timeBegin >= 1 && m_timeEnd >= m_timeBegin; }

    bool begin(int64_t time);
    bool end(int64_t time);

    bool contextAdd(const std::string& name, const BVQuestContextPtr& context);
    bool contextSave(const std::string& name, const BVQuestContextPtr& context);
    BVQuestContextPtr contextLoad(const std::string& name) const;

    virtual bool fromData(const BVDataPtr& node);
    virtual BVDataPtr toData() const;
    virtual bool tryBegin() { return !isBegin(); }
    virtual bool tryEnd() { return isWork(); }

    using BVObjectUpdate::create;
    bool onCreate() override { return BVObjectUpdate::onCreate(); }
    void onDestroy() override;

protected:
    explicit BVQuestObject(const char* className) : BVObjectUpdate(className), m_contexts(128) {}
    virtual bool onBegin(int64_t time) { return true; }
    virtual bool onEnd(int64_t time) { return true; }
    // Reads another record kind's element: checks its name, then the base attributes.
    bool fromDataNamed(const BVDataPtr& node, const char* element);
    BVDataPtr toDataNamed(const char* element) const;

    std::string m_name;
    int64_t m_timeBegin = 0;
    int64_t m_timeEnd = 0;
    BVQuestContexts m_contexts;
};

using BVQuestObjectPtr = std::shared_ptr<BVQuestObject>;

} // namespace BV::Common::Quest
