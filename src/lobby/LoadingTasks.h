#pragma once
// The loading screen's task list: every sound effect, picture, sprite sheet
// and map chunk of the game, in the order they are loaded. The data tables
// and the save files are read between the sounds and the pictures (function
// tasks, queued by the loading layer itself).
#include <string>
#include <vector>

namespace nsLoadingTasks {

// Sound effects, loaded into the audio engine's cache.
const std::vector<std::string>& soundEffects();
// Background pictures of the run, into the texture cache.
const std::vector<std::string>& images();
// Character, world-object and effect sheets; their frames also go into the
// sprite-frame cache at once while the queue is built.
const std::vector<std::string>& objectSheets();
// Interface sheets.
const std::vector<std::string>& interfaceSheets();
// Map chunks (TMX paths) in loading order; "tiled/fever_snow.tmx" is listed
// twice, as the run's fever patterns expect it.
const std::vector<std::string>& maps();

// The number of data-table and save-file tasks between sounds and pictures.
inline constexpr int FUNCTION_TASK_COUNT = 4;
// Every task of the loading screen.
int totalTaskCount();

}  // namespace nsLoadingTasks
