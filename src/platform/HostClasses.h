#pragma once
// The Java classes of the host application that the library talks to. The
// exported native callbacks carry these paths in their symbol names
// (Java_org_flurrio_runner_GameActivity_... and
// Java_org_flurrio_runner_AdsBridge_...), so a change here goes with a change
// of those names and of the host's Java sources.

namespace nsHostClass {

// Static helpers of the host activity: app ready, analytics, banner, app end.
inline constexpr const char* ACTIVITY = "org/flurrio/runner/GameActivity";
// Static entry points of the host's advertising service.
inline constexpr const char* ADS = "org/flurrio/runner/AdsBridge";
// Debug lines of the host bridge go out under this log tag.
inline constexpr const char* LOG_TAG = "FLR_LOG";

}  // namespace nsHostClass
