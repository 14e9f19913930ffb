#pragma once
// Finding installed fonts by name, without fontconfig.
//
// The font folders of the system (/usr/share/fonts, /usr/local/share/fonts
// and the user's font folders) are indexed once, by file name: "DejaVu
// Sans", "dejavusans" and "DejaVuSans" all name DejaVuSans.ttf (case,
// spaces, '-' and '_' do not matter). A name with a font extension
// (".ttf", ".otf", ".ttc") may also be a file found through the file system.
// Names the machine has no font for - "Arial" on most Linux systems - fall
// back to the default font.
#include <string>

namespace frost {

// The path of the font of that name, or "" when there is none.
std::string findSystemFont(const std::string& name);

// DejaVu Sans where Debian installs it, else the asset pack's
// "fonts/SeoulNamsan.ttf"; "" when neither exists.
std::string defaultFontPath();

// findSystemFont, else the default font (logged once per name).
std::string systemFontPath(const std::string& name);

}  // namespace frost
