#pragma once
// The contexts screens of the entry road are pushed with: a text (a localized key, a network
// word) or a failure code. textOf / codeOf read either form, and also the modal layer's text
// and the navigator's values (a model object whose key is the text, or whose id is the code).

#include "core/BVMObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Views {

class BVContextText : public Common::BVMObject {
public:
    explicit BVContextText(std::string t) : BVMObject("BVContextText", t), text(std::move(t)) {}
    static std::shared_ptr<BVContextText> make(std::string t) { return std::make_shared<BVContextText>(std::move(t)); }
    std::string text;
};

class BVContextCode : public Common::BVMObject {
public:
    explicit BVContextCode(int64_t c) : BVMObject("BVContextCode"), code(c) {}
    static std::shared_ptr<BVContextCode> make(int64_t c) { return std::make_shared<BVContextCode>(c); }
    int64_t code = 0;
};

std::optional<std::string> textOf(const Common::BVObjectPtr& context);
std::optional<int64_t> codeOf(const Common::BVObjectPtr& context);

} // namespace BV::Views
