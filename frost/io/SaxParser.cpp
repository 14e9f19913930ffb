/*
 * Runs expat over a whole document held in memory and forwards its callbacks to a SaxDelegate.
 * parseFile and parseText both end in parse, which creates a new expat parser, hands it a
 * ParseContext as user data and feeds it the text; the static callbacks turn that pointer back
 * into the parser and delegate. The calls are synchronous, so a delegate has seen all its events
 * by the time parse returns. Events delivered before a syntax error are not taken back, so a false
 * result can follow a partly processed document.
 */
#include "frost/io/SaxParser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <strings.h>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

namespace frost {

namespace {

constexpr const char* kKnownEncodings[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};

// Documents may pull in others from their callbacks (map -> tile set); a
// document that ends up including itself must not exhaust the stack.
constexpr int kMaxNestedParses = 16;
// Counts the parses now open on this thread; parses on different threads do not add to each
// other's depth.
thread_local int t_parseDepth = 0;

struct DepthGuard {
    DepthGuard() { ++t_parseDepth; }
    ~DepthGuard() { --t_parseDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// What the expat callbacks need; lives on the stack of one parse.
struct ParseContext {
    SaxParser* parser;
    SaxDelegate* delegate;
};

void XMLCALL startElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto* context = static_cast<ParseContext*>(userData);
    if (!context->delegate) return;
    // For an element without attributes expat passes an array holding just the terminating null;
    // the delegate gets a null pointer instead.
    const char** pairs = (attributes && attributes[0]) ? attributes : nullptr;
    context->delegate->onStartElement(context->parser, name, pairs);
}

void XMLCALL endElement(void* userData, const XML_Char* name) {
    auto* context = static_cast<ParseContext*>(userData);
    if (context->delegate) context->delegate->onEndElement(context->parser, name);
}

void XMLCALL characterData(void* userData, const XML_Char* text, int length) {
    auto* context = static_cast<ParseContext*>(userData);
    if (context->delegate) context->delegate->onText(context->parser, text, length);
}

// Owns one expat parser for the length of a parse.
class ExpatParser {
public:
    // An encoding given here overrides the one the document declares. Creation can fail and leave
    // null, which parse checks through get().
    explicit ExpatParser(const std::string& encoding) : parser_(XML_ParserCreate(encoding.c_str())) {}
    ~ExpatParser() {
        if (parser_) XML_ParserFree(parser_);
    }
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;
    XML_Parser get() const { return parser_; }

private:
    XML_Parser parser_;
};

}  // namespace

bool SaxParser::init(const char* encoding) {
    if (!encoding || !*encoding) {
        encoding_ = "UTF-8";
        return true;
    }
    for (const char* known : kKnownEncodings) {
        // The match ignores case and stores the table's spelling, so "utf-8" becomes "UTF-8". An
        // unsupported name leaves the previous encoding in place.
        if (strcasecmp(encoding, known) == 0) {
            encoding_ = known;
            return true;
        }
    }
    log("SaxParser: unsupported encoding %s", encoding);
    return false;
}

bool SaxParser::parseFile(const std::string& path) {
    FileSystem* files = FileSystem::instance();
    // Resolving first separates a missing file from an empty one and lets later log lines show the
    // full path.
    const std::string fullPath = files->resolve(path);
    if (fullPath.empty()) {
        log("SaxParser: cannot find %s", path.c_str());
        return false;
    }
    const Data bytes = files->readData(fullPath);
    return parse(reinterpret_cast<const char*>(bytes.bytes()), bytes.size(), fullPath);
}

bool SaxParser::parseText(const char* xml, std::size_t length) {
    if (!xml) length = 0;
    return parse(xml ? xml : "", length, "<text>");
}

bool SaxParser::parse(const char* xml, std::size_t length, const std::string& source) {
    // The check comes before the guard, so a refused parse leaves the count alone. Depths 0 to 15
    // pass, which allows 16 open documents; the 17th is refused.
    if (t_parseDepth >= kMaxNestedParses) {
        log("SaxParser: %s is nested %d documents deep, refusing it", source.c_str(), t_parseDepth);
        return false;
    }
    const DepthGuard depth;
    ExpatParser expat(encoding_);
    if (!expat.get()) {
        log("SaxParser: could not create a parser for %s", source.c_str());
        return false;
    }
    ParseContext context{this, delegate_};
    XML_SetUserData(expat.get(), &context);
    XML_SetElementHandler(expat.get(), startElement, endElement);
    XML_SetCharacterDataHandler(expat.get(), characterData);

    // expat takes an int length; feed long documents in pieces.
    std::size_t offset = 0;
    // The loop body runs once even for length 0, so expat gets its final call and reports the
    // empty document as an error.
    do {
        const std::size_t piece = std::min<std::size_t>(length - offset, INT_MAX);
        // The last piece must be flagged so that expat can report an unfinished document. With
        // 5000000000 bytes the pieces are 2147483647, 2147483647 and 705032706, and the third is
        // the last.
        const bool last = offset + piece == length;
        if (XML_Parse(expat.get(), xml + offset, static_cast<int>(piece), last ? XML_TRUE : XML_FALSE) ==
            XML_STATUS_ERROR) {
            log("SaxParser: %s:%lu:%lu: %s", source.c_str(),
                static_cast<unsigned long>(XML_GetCurrentLineNumber(expat.get())),
                static_cast<unsigned long>(XML_GetCurrentColumnNumber(expat.get())),
                XML_ErrorString(XML_GetErrorCode(expat.get())));
            return false;
        }
        offset += piece;
    } while (offset < length);
    return true;
}

}  // namespace frost
