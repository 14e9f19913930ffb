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
// Static entry points of the host's push-notification service; its
// reports come back through Java_org_flurrio_runner_PushBridge_... natives.
inline constexpr const char* PUSH = "org/flurrio/runner/PushBridge";
// Reminders the host shows while the game is closed.
inline constexpr const char* LOCAL_NOTIFICATIONS = "org/flurrio/runner/LocalNotificationBridge";
// Debug lines of the host bridge go out under this log tag.
inline constexpr const char* LOG_TAG = "FLR_LOG";

}  // namespace nsHostClass
