#pragma once
// A pack owner for transport tests: counts sequence and command numbers, holds the
// session identity a test sets (empty by default).

#include "session/BVPackOwner.h"

#include <cstdint>
#include <string>

namespace BV::Test {

class BVTestPackOwner : public BV::Modules::BVPackOwner {
public:
    int32_t seq(bool next) override { return next ? ++m_seq : m_seq; }
    int32_t cmdServer(bool next) override { return next ? ++m_srv : m_srv; }
    int32_t cmdProxy(bool next) override { return next ? ++m_prx : m_prx; }
    const std::string& sid() const override { return m_sid; }
    const std::string& key() const override { return m_key; }
    const std::string& hsh() const override { return m_hsh; }
    int32_t m_seq = 0, m_srv = 0, m_prx = 0;
    std::string m_sid, m_key, m_hsh;
};

} // namespace BV::Test
