#pragma once
// Hands an address to the system's opener (browser or store), returning at
// once. Only "http", "https" and "market" addresses are opened; anything else
// (file, javascript, addresses with spaces or control characters) is refused
// with a log line. With no desktop window (headless runs, SDL's offscreen or
// dummy video driver) the address is logged instead. Main thread only.
// Returns true when the address was handed over.
#include <string>

namespace frost {

bool openUrl(const std::string& url);

// Whether openUrl would accept the address (scheme and characters).
bool isOpenableUrl(const std::string& url);

// Makes Application::openUrl use openUrl above.
void useSystemUrlOpener();

}  // namespace frost
