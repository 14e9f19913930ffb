/*
 * Turns TMX text into a TmxDocument in two passes. First the SAX parser drives Reader, which files
 * elements, attributes and raw layer text into the document in the order they appear. Once parsing
 * has ended, parseTmx decodes the layer data and converts object geometry and codes to numbers.
 * The second pass has to come last, because layer text can arrive in pieces and a property can
 * still replace an object's attribute after its start tag.
 */
#include "content/TmxDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frost/io/Codec.h"
#include "frost/io/SaxParser.h"

namespace content_test {
namespace {

int toInt(const Attributes& a, const char* key) {
    auto it = a.find(key);
    return it == a.end() ? 0 : std::atoi(it->second.c_str());
}

// Reads a number the way the game's value type does: leading digits only.
int leadingInt(const std::string& text, bool* whole) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Text without a leading number, including the empty string of a missing attribute, gives 0
    // and leaves the flag alone. "3.5" gives 3 and clears it. The flag is never set back to true,
    // so one flag can gather the result of several fields.
    if (end == text.c_str()) return 0;
    if (whole && v != std::floor(v)) *whole = false;
    return static_cast<int>(v);
}

// Relies on document order: text, properties and objects go to the most recently opened layer,
// object or group, and the two flags tell whether such an element is open.
class Reader : public frost::SaxDelegate {
public:
    explicit Reader(TmxDocument& doc) : doc_(doc) {}

    void onStartElement(void*, const char* name, const char** attrs) override {
        Attributes a;
        // The array alternates names and values and ends with a null name.
        for (int i = 0; attrs && attrs[i]; i += 2) a[attrs[i]] = attrs[i + 1] ? attrs[i + 1] : "";
        const std::string element = name;
        if (element == "map") {
            doc_.map = a;
        } else if (element == "tileset") {
            doc_.tilesets.push_back(a);
        } else if (element == "layer") {
            doc_.layers.push_back({});
            doc_.layers.back().attributes = a;
            inObject_ = false;
        } else if (element == "data" && !doc_.layers.empty()) {
            doc_.layers.back().encoding = a["encoding"];
            doc_.layers.back().compression = a["compression"];
            inData_ = true;
        } else if (element == "objectgroup") {
            doc_.groups.push_back({a});
            inObject_ = false;
        } else if (element == "object") {
            TmxObject o;
            o.group = doc_.groups.empty() ? "" : doc_.groups.back().attributes["name"];
            o.attributes = a;
            o.hasGid = a.count("gid") > 0;
            doc_.objects.push_back(o);
            // Only properties inside an object are kept; without this flag, those of a map, layer
            // or group would overwrite attributes of the last object.
            inObject_ = true;
        } else if (element == "property" && inObject_ && !doc_.objects.empty()) {
            doc_.objects.back().attributes[a["name"]] = a["value"];  // a property wins over an attribute
        }
    }

    void onEndElement(void*, const char* name) override {
        const std::string element = name;
        if (element == "data") inData_ = false;
        if (element == "object") inObject_ = false;
    }

    void onText(void*, const char* text, int length) override {
        // Appends, since a SAX parser may split one run of character data over several calls.
        if (inData_ && !doc_.layers.empty()) doc_.layers.back().text.append(text, static_cast<size_t>(length));
    }

private:
    TmxDocument& doc_;
    bool inData_ = false;
    bool inObject_ = false;
};

// Leaves decoded false when the encoding is not Base64 or a step yields no bytes. Tiles receives
// its own copy, so the buffers can be freed afterwards.
void decodeLayer(TmxLayer& layer, size_t expectedBytes) {
    if (layer.encoding != "base64") return;
    unsigned char* raw = nullptr;
    int rawLength = frost::base64Decode(reinterpret_cast<const unsigned char*>(layer.text.data()),
                                        static_cast<unsigned>(layer.text.size()), &raw);
    if (rawLength <= 0) return;
    if (layer.compression.empty()) {
        layer.tiles.assign(raw, raw + rawLength);
        layer.decoded = true;
    } else {
        unsigned char* inflated = nullptr;
        size_t n = frost::inflateWithHint(raw, static_cast<size_t>(rawLength), &inflated, expectedBytes);
        if (n > 0) {
            layer.tiles.assign(inflated, inflated + n);
            layer.decoded = true;
        }
        std::free(inflated);
    }
    std::free(raw);
}

}  // namespace

int TmxDocument::width() const { return toInt(map, "width"); }
int TmxDocument::height() const { return toInt(map, "height"); }
int TmxDocument::tileWidth() const { return toInt(map, "tilewidth"); }
int TmxDocument::tileHeight() const { return toInt(map, "tileheight"); }

TmxDocument parseTmx(const std::string& xml) {
    TmxDocument doc;
    Reader reader(doc);
    frost::SaxParser parser;
    if (!parser.init("UTF-8")) return doc;
    parser.setDelegate(&reader);
    doc.parsed = parser.parseText(xml.data(), xml.size());
    for (TmxLayer& layer : doc.layers) {
        // Four bytes per tile: a 64 by 20 layer expects 5120. Negative sizes are raised to 0
        // before the cast, which would otherwise turn them into huge values.
        size_t expected = static_cast<size_t>(std::max(0, std::atoi(layer.attributes["width"].c_str()))) *
                          static_cast<size_t>(std::max(0, std::atoi(layer.attributes["height"].c_str()))) * 4;
        decodeLayer(layer, expected);
    }
    // Runs after parsing, so an attribute special of 11 with a property of 13 yields 13.
    for (TmxObject& o : doc.objects) {
        o.x = leadingInt(o.attributes["x"], &o.wholeNumbers);
        o.y = leadingInt(o.attributes["y"], &o.wholeNumbers);
        o.width = leadingInt(o.attributes["width"], &o.wholeNumbers);
        o.height = leadingInt(o.attributes["height"], &o.wholeNumbers);
        // Passes no flag, because wholeNumbers covers geometry only.
        o.special = leadingInt(o.attributes["special"], nullptr);
    }
    return doc;
}

}  // namespace content_test
