#pragma once
// Scene ids: screens ask the scene manager for a scene by these ids.

namespace nsSceneId {
enum _enSceneId {
    Title = 0,
    Loading = 1,
    Lobby = 2,
    Game = 3,
};
}  // namespace nsSceneId
