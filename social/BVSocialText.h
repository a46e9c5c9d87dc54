#pragma once
// Text rules the chat and contact modules share: the cut of an outgoing text, the language
// prefix of a received one, and the answer code of a request or push event.

#include "core/BVData.h"
#include "core/BVEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace BV::Modules {
class BVSessionRequest;
}

namespace BV::Social {

// The longest text a message carries, in UTF-16 code units.
constexpr size_t kTextMax = 768;

// The first `max` UTF-16 code units of a UTF-8 text, never ending inside a character (a
// character that would straddle the cut is left out whole).
std::string cutUtf16(const std::string& text, size_t max = kTextMax);
// A received text without its "_lang=<code>_" prefix: only a text longer than the 6 prefix
// characters loses them, then everything up to and including the next "_" (none: the rest stays).
std::string stripLang(const std::string& text);
// The error of an answer or push event: the event's, else the request's, else the code of an
// "error" child of the answer element.
int64_t eventError(const Common::BVEventPtr& e);
// The request's own element (its command) and the answer element; null when absent.
Common::BVDataPtr commandOf(const Common::BVEventPtr& e);
Common::BVDataPtr answerOf(const Common::BVEventPtr& e);
// The event's request, when it is one.
std::shared_ptr<Modules::BVSessionRequest> requestOf(const Common::BVEventPtr& e);

} // namespace BV::Social
