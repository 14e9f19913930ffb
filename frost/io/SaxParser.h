#pragma once
// Event-driven XML reading (expat underneath).
//
// One SaxParser per document: init, set a delegate, parse. Every parse runs
// on its own expat parser, so a delegate callback may start another parse (a
// new SaxParser, the same delegate) and the outer document carries on where
// it was once the inner one returns. Nesting stops (the inner parse returns
// false) at 16 documents deep, so a file that includes itself cannot recurse
// without end.
#include <cstddef>
#include <string>

namespace frost {

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    // ctx is the SaxParser running the parse. attributes alternates names and
    // values (entity references decoded) and ends with a null entry; it is
    // null when the element has no attributes.
    virtual void onStartElement(void* ctx, const char* name, const char** attributes) = 0;
    // Called for every end tag, also right after the start of an empty element.
    virtual void onEndElement(void* ctx, const char* name) = 0;
    // Character data, including the whitespace between elements. Not
    // zero-terminated, and one run of text may arrive in several calls.
    virtual void onText(void* ctx, const char* text, int length) = 0;
};

class SaxParser {
public:
    // Accepts "UTF-8" (and the other encodings expat reads natively:
    // "UTF-16", "ISO-8859-1", "US-ASCII"); null or "" means UTF-8.
    // False for an encoding the parser cannot read.
    bool init(const char* encoding);
    // Not owned. A parse without a delegate only checks well-formedness.
    void setDelegate(SaxDelegate* delegate) { delegate_ = delegate; }
    SaxDelegate* delegate() const { return delegate_; }

    // Reads the file through FileSystem (relative names in the resource
    // search paths) and parses it. False when missing or malformed.
    bool parseFile(const std::string& path);
    // False when the text is not well-formed XML (an empty text included).
    bool parseText(const char* xml, std::size_t length);

private:
    bool parse(const char* xml, std::size_t length, const std::string& source);

    std::string encoding_ = "UTF-8";
    SaxDelegate* delegate_ = nullptr;
};

}  // namespace frost
