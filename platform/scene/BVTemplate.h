#pragma once
// BVTemplate: a view template: a named C++ builder that makes a fresh node tree (unparented,
// so no hooks run until it is placed in a scene). build() stamps the top node with the
// template it came from, so that copying a built view means building its template again.
// prototype() is one tree built once and kept outside any scene, for asking a template's
// components questions (a variant holder's choice) without placing a copy.
// BVTemplateLibrary holds the client's templates by name (a slot of its runtime).

#include "platform/scene/BVNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace BV::Platform {

class BVTemplate : public std::enable_shared_from_this<BVTemplate> {
public:
    using Builder = std::function<BVNodePtr()>;

    static std::shared_ptr<BVTemplate> make(std::string name, Builder builder);

    const std::string& name() const { return m_name; }
    // A new copy, or null when the builder makes none.
    BVNodePtr build() const;
    const BVNodePtr& prototype() const;

private:
    BVTemplate(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}
    std::string m_name;
    Builder m_builder;
    mutable BVNodePtr m_prototype;
};

using BVTemplatePtr = std::shared_ptr<const BVTemplate>;

class BVTemplateLibrary {
public:
    // The calling client's library (made on first use).
    static BVTemplateLibrary& current();

    // Registers (or replaces) a template under its name; returns it.
    BVTemplatePtr add(std::string name, BVTemplate::Builder builder);
    // By exact name; null when none.
    BVTemplatePtr get(const std::string& name) const;
    size_t size() const { return m_templates.size(); }

private:
    std::map<std::string, BVTemplatePtr> m_templates;
};

} // namespace BV::Platform
