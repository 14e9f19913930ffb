#pragma once
// Turning the command line into a session: the seed, the pinned clock, the
// recording's header, a replay read and checked (with a fresh data folder
// holding the recorded saves), the certification's settings; and at the end
// the recording written.
#include "HostOptions.h"
#include "Session.h"

namespace flurrio::host {

struct SessionStart {
    Session::Settings settings;
    bool fixedStep = false;  // the game clock moves 1/60 s per frame, also in a window
};

// After the asset pack and the data folder are set, before the game starts.
// Returns -1 to go on, or the exit code (2: a refused replay or option).
int prepareSession(HostOptions& options, SessionStart& start);

// After the loop: writes the recording (0, or 1 when it cannot be written),
// or gives the certification's result.
int finishSession(const HostOptions& options, const Session& session);

}  // namespace flurrio::host
