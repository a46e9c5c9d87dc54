#pragma once
// BVPeerMultipart: a strict multipart/form-data reader for what the peer received. The
// boundary comes from the request's Content-Type; every part needs well-formed header lines
// and a form-data Content-Disposition with a name; the form must end with its closing
// delimiter. Any fault gives none and says why.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

struct BVPeerMultipart {
    struct Part {
        std::vector<std::pair<std::string, std::string>> headers; // in order, values trimmed
        std::string name;
        std::optional<std::string> filename;
        std::optional<std::string> contentType;
        std::string body;
        // First value of a header, names compared without case.
        std::optional<std::string> header(const std::string& name) const;
    };

    std::string boundary;
    std::string preamble; // before the first delimiter (without the line break that ends it)
    std::string epilogue; // after the closing delimiter
    std::vector<Part> parts;

    static std::optional<BVPeerMultipart> parse(const std::string& contentType, const std::string& body,
                                                std::string* error = nullptr);
};

} // namespace BV::Test
