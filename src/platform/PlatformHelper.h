#pragma once
// The game's analytics hook. Screens report themselves ("GameScene",
// "LoadingScene", "LobbyScene") and the run reports its start
// ("GameEvent", "start", the character's name, 0); the analytics plug-in is
// only initialised at launch and these reports go nowhere yet, so both
// calls deliberately do nothing.

class platformHelper {
public:
    // The launch step's first service: the analytics plug-in belongs to the
    // host, so this only notes in the log that reports are not sent.
    static void initAnalytics();
    static void GA_TrackScene(const char* name);
    static void GA_TrackEvent(const char* category, const char* action, const char* label, int value);
};
