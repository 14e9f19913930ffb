#pragma once
// A small puppet rig for the four runners (and the two coming-soon figures):
// a look (colours, build, headgear) and a pose (limb angles, lean, wings) give
// one drawing. The rig is laid out in a 54 x 74 unit box, feet at the bottom,
// facing right; callers scale it to the picture they need.
#include <cairo.h>

#include <string>

#include "Color.h"

namespace assetgen {

enum class Headgear { Beanie, RabbitHood, WideHat, HornedHelm, Crown };

struct CharacterLook {
    std::string name;
    Color coat;
    Color coatShade;
    Color trousers;
    Color boots;
    Color scarf;
    Color gear;       // hat, hood or helmet
    Color gearTrim;   // pompom, ear lining, horns, jewels
    Color hair;
    double bodyWidth = 1.0;   // torso width factor
    double headSize = 1.0;    // head radius factor
    Headgear headgear = Headgear::Beanie;
    bool beard = false;
    bool dress = false;       // a long gown instead of a coat and trousers
};

// Angles are radians. Limb angles are measured from straight down, positive
// toward the facing direction (forward); a knee folds the shin backward, an
// elbow folds the forearm forward.
struct Pose {
    double bob = 0;        // units, negative moves the figure up
    double lean = 0;       // whole-figure tilt about the hips, positive leans forward
    double spin = 0;       // extra rotation about the body centre (somersault)
    double squash = 1;     // vertical scale of the figure about the feet
    double hipNear = 0, kneeNear = 0.2, hipFar = 0, kneeFar = 0.2;
    double shoulderNear = 0.2, elbowNear = 0.6, shoulderFar = -0.2, elbowFar = 0.6;
    double wings = 0;      // 0 = none, 1 = fully spread
    double wingFlap = 0;   // -1 (down) .. 1 (up)
    double scarfPhase = 0; // 0..1, moves the wave along the scarf tail
    double scarfLift = 0;  // 0 hangs, 1 streams straight back
    bool blink = false;
    bool mouthOpen = false;
    bool wave = false;     // far hand open, waving
};

// The looks of tavo, keffa, wendo, ulgar, and the princess; nullptr for others.
const CharacterLook* lookFor(const std::string& name);

// Draws the figure into cr's current transform (one unit = one user-space unit).
void drawCharacter(cairo_t* cr, const CharacterLook& look, const Pose& pose);

// Poses of the run motions: frame index of count; the same maths drives the
// idle loops of the lobby illustrations.
Pose runPose(int index, int count);
Pose jumpPose(int index, int count);
Pose doubleJumpPose(int index, int count);
Pose fallPose(int index, int count);
Pose flyReadyPose(int index, int count);
Pose flyPose(int index, int count);
Pose idlePose(int index, int count, int variant);

}  // namespace assetgen
