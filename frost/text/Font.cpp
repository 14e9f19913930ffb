#include "frost/text/Font.h"

#include <set>

#include "frost/text/BitmapFont.h"
#include "frost/text/TtfFont.h"

namespace frost {

void purgeFontCaches() {
    TtfFont::purgeCache();
    BitmapFont::purgeCache();
}

namespace text_detail {
bool firstTime(const std::string& key) {
    static auto* seen = new std::set<std::string>();  // kept for the process, like the log it guards
    return seen->insert(key).second;
}
}  // namespace text_detail

}  // namespace frost
