#pragma once
// Layer and window ids: ids 0 to 8 are layers, 9 to 19 windows; the id is
// also a window's default tag. Screens open each other by these ids.

namespace nsLayerId {
enum _enLayerId {
    TitleLayer = 0,
    LoadingLayer = 1,
    LobbyLayer = 2,
    LobbyQuestLayer = 3,
    LobbyUserLayer = 4,
    LobbyADLayer = 5,
    LobbyTopBarLayer = 6,
    GameLayer = 7,
    GameUILayer = 8,
    VersatileWindowLayer = 9,
    LevelUpWindowLayer = 10,
    MessageWindowLayer = 11,
    OptionWindowLayer = 12,
    ReadyWindowLayer = 13,
    ResultWindowLayer = 14,
    PauseWindowLayer = 15,
    PurchaseWindowLayer = 16,
    QuestInfoWindowLayer = 17,
    RecordWindowLayer = 18,
    WaitingWindowLayer = 19,
};
inline constexpr int FIRST_WINDOW = VersatileWindowLayer;
inline constexpr int LAST = WaitingWindowLayer;
}  // namespace nsLayerId
