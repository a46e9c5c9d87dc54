#pragma once
// BVMObject: base of models, session requests and packs: a numeric id, a text key, and the
// index under which collections and request tables find the object (the id's decimal text
// or the key, whichever was set last, or a text set directly). Main thread only.

#include "core/BVObject.h"

#include <cstdint>
#include <string>

namespace BV::Common {

class BVMObject : public BVObject {
public:
    explicit BVMObject(const char* className = "BVMObject");
    BVMObject(const char* className, int32_t id);
    BVMObject(const char* className, std::string key);

    virtual int32_t id() const { return m_id; }
    // The id and the index its decimal text, then onIndexChange().
    virtual void setId(int32_t id);
    const std::string& key() const { return m_key; }
    // The key and the index the text, then onIndexChange(); the id stays.
    void setKey(const std::string& key);
    const std::string& index() const { return m_index; }
    // The id the text read with BVCommon::stringToInt, the index the text, then onIndexChange().
    void setIndex(const std::string& index);

    // Runs after every setter, never from the constructors.
    virtual void onIndexChange() {}

private:
    int32_t m_id = 0;
    std::string m_key;
    std::string m_index;
};

} // namespace BV::Common
