/*
 * Checks an address in two stages before SDL gets it: isOpenableUrl judges the text alone, then
 * hasDesktopWindow judges the environment. openUrl stops with a log line and false at the first
 * step that fails. useSystemUrlOpener installs this function in Application.
 */
#include "frost/net/OpenUrl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "frost/base/Log.h"
#include "frost/core/Application.h"

namespace frost {

namespace {

constexpr std::size_t kMaxUrlLength = 4096;
constexpr std::array<const char*, 3> kOpenableSchemes = {"http", "https", "market"};

std::string lowercase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7f become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool hasOnlyPrintableCharacters(const std::string& url) {
    // Bytes from 0x80 up pass, so UTF-8 text is accepted.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// The address as it may appear in a log line: no control characters.
std::string printable(const std::string& url) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

// A desktop window exists: video runs on a real display driver and a window
// is current or focused. SDL's offscreen and dummy drivers have no desktop.
bool hasDesktopWindow() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return false;
    return SDL_GL_GetCurrentWindow() || SDL_GetKeyboardFocus() || SDL_GetMouseFocus();
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength || !hasOnlyPrintableCharacters(url)) return false;
    const std::size_t separator = url.find("://");
    if (separator == std::string::npos || separator + 3 == url.size()) return false;
    const std::string scheme = lowercase(url.substr(0, separator));
    return std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) != kOpenableSchemes.end();
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        // Only this message needs printable(); the later ones print an address that has already
        // passed the character check.
        log("openUrl: refusing to open \"%s\" (only http, https and market addresses)", printable(url).c_str());
        return false;
    }
    if (!hasDesktopWindow()) {
        log("openUrl: no window, not opening %s", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("openUrl: the system could not open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void useSystemUrlOpener() { Application::setUrlOpener(openUrl); }

}  // namespace frost
