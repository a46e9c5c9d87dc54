#pragma once
// Placeholder for a modal window until the views subsystem lands: it carries the class name
// it was shown as, its labels, and counts the back presses handed to it.

#include "core/BVObject.h"

#include <cstdint>
#include <string>

namespace BV::Modules::Placeholder {

class BVVModal : public Common::BVObject {
public:
    explicit BVVModal(const std::string& type) : BVObject("BVVModal"), m_type(type) {}

    const std::string& type() const { return m_type; }
    virtual void onHardBackButtonPress() { ++m_backPresses; }
    void setLabes(const std::string& title, const std::string& yes, const std::string& no, const std::string& descr)
    {
        m_title = title;
        m_yes = yes;
        m_no = no;
        m_descr = descr;
    }

    std::string m_type;
    std::string m_title;
    std::string m_yes;
    std::string m_no;
    std::string m_descr;
    int32_t m_backPresses = 0;
};

} // namespace BV::Modules::Placeholder
