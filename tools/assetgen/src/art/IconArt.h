#pragma once
// Icons shared by power-ups, buttons, rewards and badges. Each is drawn
// centred at (cx, cy) to fit a square of the given side.
#include <cairo.h>

namespace assetgen {

enum class Icon {
    None,
    Coin,
    Gem,
    Potion,
    Star,
    Shield,
    StartDash,
    LastSpurt,
    Magnet,
    Wing,
    Giant,
    Cloud,
    Check,
    Cross,
    Ring,
    Play,
    Pause,
    House,
    Restart,
    Gear,
    Plus,
    Trophy,
    Person,
    Pet,  // the runner's companion: a penguin chick in a scarf
    Cart,
    Flag,
    Lock,
    Note,
    Speaker,
    SpeakerOff,
    NoteOff,
    ArrowRight,
    ArrowUp,
    Times,
    Clock,
    Video,
    Snowflake,
    Scroll,
};

// muted draws the icon in greyed colours (disabled looks).
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double side, bool muted = false);

}  // namespace assetgen
