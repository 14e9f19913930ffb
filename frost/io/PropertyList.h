#pragma once
// XML property lists (the sprite-sheet format), read into Values.
//
// dict -> map, array -> list, string/key -> text, integer -> int (a number
// too large for an int becomes a double), real -> double, true/false -> bool,
// date -> its text, data -> the decoded bytes as text.
#include <cstddef>
#include <string>

#include "frost/base/Value.h"

namespace frost {

// The top value of the list (normally a map); null, with a log line naming
// source, when the text is not a well-formed property list.
Value parsePropertyList(const char* xml, std::size_t length, const std::string& source = "<text>");

}  // namespace frost
