/*
 * Routes a frame name to the art module that draws it, by the first prefix that matches, and lists
 * the extra frames that two sheets carry beyond the manifest's.
 */
#include "FrameArt.h"

#include "art/CharacterArt.h"
#include "art/EffectArt.h"
#include "art/EnemyArt.h"
#include "art/InterfaceArt.h"
#include "art/WorldArt.h"

namespace assetgen {

std::optional<Canvas> paintFrame(const FrameRequest& request) {
    // The order of the tests matters: longer prefixes come first, since "u_main_img_cha_" also
    // matches "u_" and "c_tavo_" also matches "c_".
    if (request.startsWith("u_main_img_cha_")) return paintIllustration(request);
    for (const char* who : {"c_tavo_", "c_keffa_", "c_wendo_", "c_ulgar_"})
        if (request.startsWith(who)) return paintCharacterFrame(request);
    if (request.startsWith("c_")) return paintEnemyFrame(request);
    if (request.startsWith("o_tile_")) return paintTileFrame(request);
    if (request.startsWith("o_item_")) return paintItemFrame(request);
    if (request.startsWith("e_")) return paintEffectFrame(request);
    if (request.startsWith("u_")) return paintInterfaceFrame(request);
    return std::nullopt;
}

std::vector<std::string> ownFramesOf(const std::string& sheetPath) {
    if (sheetPath == "plist/u_num.plist") return numberFrameNames();
    if (sheetPath == "plist/ui/u_icon.plist") return iconFrameNames();
    return {};
}

}  // namespace assetgen
