/*
 * Builds node trees from named builder functions and keeps the templates in a library held by the
 * current runtime. build() runs the builder anew on each call, while prototype() keeps its first
 * non-null result.
 */
#include "platform/scene/BVTemplate.h"

#include "core/BVRuntime.h"

namespace BV::Platform {

// Uses new because the constructor is private and out of reach of make_shared; build() needs
// shared ownership for shared_from_this().
std::shared_ptr<BVTemplate> BVTemplate::make(std::string name, Builder builder)
{
    return std::shared_ptr<BVTemplate>(new BVTemplate(std::move(name), std::move(builder)));
}

BVNodePtr BVTemplate::build() const
{
    if (!m_builder)
        return nullptr;
    BVNodePtr n = m_builder();
    if (n)
        n->setSourceTemplate(shared_from_this());
    return n;
}

const BVNodePtr& BVTemplate::prototype() const
{
    if (!m_prototype)
        m_prototype = build();
    return m_prototype;
}

BVTemplateLibrary& BVTemplateLibrary::current()
{
    auto lib = Common::BVRuntime::current().slotOr<BVTemplateLibrary>([] { return std::make_shared<BVTemplateLibrary>(); });
    return *lib;
}

BVTemplatePtr BVTemplateLibrary::add(std::string name, BVTemplate::Builder builder)
{
    auto t = BVTemplate::make(name, std::move(builder));
    // Replacing an entry leaves the old template alive for those still holding it.
    m_templates[name] = t;
    return t;
}

BVTemplatePtr BVTemplateLibrary::get(const std::string& name) const
{
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : it->second;
}

} // namespace BV::Platform
