/*
 * Supplies the fixed lists of files that the loading layer queues, and the number of tasks they
 * make. Each list is a function-local static, built on the first call and returned by reference,
 * so later calls hand back the same vector. Most are written out literally, while the map list is
 * put together by buildMaps() from numbered and named chunks.
 */
#include "lobby/LoadingTasks.h"

#include <cstdio>

namespace nsLoadingTasks {

namespace {

// "tiled/<prefix>_000.tmx" to "tiled/<prefix>_<last>.tmx".
void addNumberedMaps(std::vector<std::string>& into, const char* prefix, int last) {
    // The last index is included, so last = 4 adds five maps, 000 to 004.
    for (int index = 0; index <= last; ++index) {
        char name[64];
        // Prefix "01" with index 7 gives "tiled/01_007.tmx"; a longer prefix has to fit the
        // 64-byte buffer or the name is cut short.
        std::snprintf(name, sizeof(name), "tiled/%s_%03d.tmx", prefix, index);
        into.emplace_back(name);
    }
}

// The list holds 1 + 5 + 19 + 15 + 14 + 6 + 5 = 65 entries. A changed last index has to match the
// files that exist.
std::vector<std::string> buildMaps() {
    std::vector<std::string> list = {"tiled/startmap.tmx"};
    addNumberedMaps(list, "00", 4);
    addNumberedMaps(list, "01", 18);
    addNumberedMaps(list, "02", 14);
    addNumberedMaps(list, "03", 13);
    for (const char* fever : {"snow", "fever", "snow", "run", "front", "back"})
        list.push_back(std::string("tiled/fever_") + fever + ".tmx");
    // These are fever_000 to fever_004, separate from the named fever maps added above.
    addNumberedMaps(list, "fever", 4);
    return list;
}

}  // namespace

const std::vector<std::string>& soundEffects() {
    static const std::vector<std::string> list = {
        "sound/backbtn_01.wav", "sound/btn_01.wav",     "sound/btn_02.wav",     "sound/coin_01.wav",
        "sound/death_01.wav",   "sound/stone_01.wav",   "sound/jump_01.wav",    "sound/jump_02.wav",
        "sound/item_02.wav",    "sound/shield_00.wav",  "sound/item_spring.wav", "sound/gameover.wav",
        "sound/enemy_death.wav", "sound/levelup.wav",   "sound/ghost_01.wav",   "sound/ghost_02.wav",
        "sound/dash_01.wav",    "sound/quest_01.wav",
    };
    return list;
}

const std::vector<std::string>& images() {
    static const std::vector<std::string> list = {
        "images/b_ice_cloud_00.png",      "images/b_ice_mountain_a_00.png", "images/b_ice_mountain_b_00.png",
        "images/b_ice_mountain_b_01.png", "images/b_ice_sky_00.png",        "images/b_ice_tree_00.png",
        "images/b_ice_tree_01.png",       "images/b_ice_tree_02.png",
    };
    return list;
}

const std::vector<std::string>& objectSheets() {
    static const std::vector<std::string> list = {
        "plist/c_tavo.plist",  "plist/c_keffa.plist", "plist/c_wendo.plist", "plist/c_ulgar.plist",
        "plist/c_oak.plist",   "plist/c_tower.plist", "plist/c_ghost.plist", "plist/c_thorn.plist",
        "plist/c_cloud.plist", "plist/c_fly.plist",   "plist/o_tile.plist",  "plist/o_item.plist",
        "plist/e_effect.plist",
    };
    return list;
}

const std::vector<std::string>& interfaceSheets() {
    static const std::vector<std::string> list = {
        "plist/u_num.plist",          "plist/ui/u_lobby.plist",  "plist/ui/u_icon.plist",
        "plist/ui/u_quest.plist",     "plist/ui/u_questinfo.plist", "plist/ui/u_shop.plist",
        "plist/ui/u_versatile.plist", "plist/ui/u_levelup.plist", "plist/ui/u_result.plist",
        "plist/ui/u_option.plist",    "plist/ui/u_custom.plist", "plist/ui/u_lock.plist",
        "plist/ui/u_illust.plist",    "plist/ui/u_ready.plist",  "plist/ui/u_game.plist",
        "plist/ui/u_pause.plist",     "plist/ui/u_record.plist",
    };
    return list;
}

const std::vector<std::string>& maps() {
    static const std::vector<std::string> list = buildMaps();
    return list;
}

// With the present lists this is 18 + 8 + 13 + 17 + 65 = 143 - 22 = 121 files plus 4 function
// tasks, 125 in all. FUNCTION_TASK_COUNT has to follow the number of addFunctionTask() calls in
// LoadingLayer::queueTasks().
int totalTaskCount() {
    return static_cast<int>(soundEffects().size() + images().size() + objectSheets().size() +
                            interfaceSheets().size() + maps().size()) +
           FUNCTION_TASK_COUNT;
}

}  // namespace nsLoadingTasks
