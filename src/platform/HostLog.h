#pragma once
// Debug lines of the host bridge: on Android the system log at debug
// priority under the tag "FLR_LOG"; elsewhere the engine log as
// "FLR_LOG :: <message>". printf-style; text from outside goes in as an
// argument, never as the format. Lines are cut to 255 characters.

namespace nsHostLog {

void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace nsHostLog
