/*
 * Collects events for tests: hear subscribes to one name, its handler appends what arrives to one
 * shared list, and names and count read that list back in order of arrival. Names must be
 * subscribed before the events are sent.
 */
#pragma once
// A listener that writes down the slot events it hears, in order, with their data.

#include "core/BVEvent.h"
#include "core/BVObject.h"

#include <string>
#include <vector>

namespace BV::Test::SlotModel {

struct Heard {
    std::string name;
    Common::BVObjectPtr data;
};

class Recorder : public Common::BVObject {
public:
    Recorder() : BVObject("Recorder") {}
    std::vector<Heard> heard;
    void hear(const std::string& name)
    {
        eventSign(name, Common::BVAction::fn([this, name](const Common::BVEventPtr& e) {
            // An empty event is kept with null data, so it still counts.
            heard.push_back({name, e ? e->m_data : nullptr});
        }));
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& h : heard)
            out.push_back(h.name);
        return out;
    }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const auto& h : heard)
            n += h.name == name;
        return n;
    }
};

} // namespace BV::Test::SlotModel
