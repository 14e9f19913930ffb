/*
 * Draws a jointed cartoon figure with Cairo and computes the poses that animate it. A pose
 * function turns a frame index and count into a Pose of joint angles, offsets and switches;
 * drawCharacter combines that with a CharacterLook from lookFor and calls the part painters from
 * back to front. The parts share one small coordinate box with x to the right, y downwards and the
 * figure facing right, so callers set scale and position on the cairo context beforehand. Angles
 * are in radians.
 */
#include "art/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;

constexpr double kOutline = 1.4;
// The hip is also the pivot for leaning. A straight leg ends at 52 + 9.5 + 9.0 = 70.5 and the boot
// drawn there reaches down to about 74, so changing a leg length moves the soles off the ground.
constexpr double kHipX = 26, kHipY = 52;
constexpr double kThigh = 9.5, kShin = 9.0;
constexpr double kUpperArm = 7.0, kForearm = 6.5;
constexpr double kHeadX = 28, kHeadY = 27, kHeadR = 11.5;
constexpr double kFeetY = 73;

struct Point {
    double x, y;
};

// Angles count from straight down and grow towards the front: 0 points down, pi / 2 points right,
// and values between pi / 2 and pi raise the limb above its joint. Small negative angles swing it
// behind the figure.
Point along(Point from, double angle, double length) {
    return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

// A two-segment limb with an ink outline; returns the far end.
Point limb(cairo_t* cr, Point joint, double a1, double l1, double a2, double l2, double width, const Color& color) {
    const Point mid = along(joint, a1, l1);
    const Point end = along(mid, a2, l2);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The whole limb is stroked in ink first and then in colour, so no ink line crosses the joint.
    // A 6.0 wide leg gets an 8.8 wide ink stroke, leaving 1.4 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, joint.x, joint.y);
        cairo_line_to(cr, mid.x, mid.y);
        cairo_line_to(cr, end.x, end.y);
        draw::stroke(cr, pass == 0 ? ink : color, pass == 0 ? width + 2 * kOutline : width);
    }
    cairo_restore(cr);
    return end;
}

void outlined(cairo_t* cr, const Color& color) { draw::fillAndOutline(cr, color, ink, kOutline); }

void drawLeg(cairo_t* cr, const CharacterLook& look, double hip, double knee, bool far) {
    const Color trousers = far ? look.trousers.darker(0.25) : look.trousers;
    const Color boots = far ? look.boots.darker(0.25) : look.boots;
    // A positive knee bends the shin backwards from the thigh: hip 0.8 and knee 0.25 put the shin
    // at 0.55.
    const double shinAngle = hip - knee;
    const Point foot = limb(cr, {kHipX + (far ? -2 : 1), kHipY}, hip, kThigh, shinAngle, kShin, 6.0, trousers);
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    cairo_rotate(cr, -shinAngle * 0.5);
    draw::ellipse(cr, 2.0, 0.6, 4.6, 2.9);
    outlined(cr, boots);
    cairo_restore(cr);
}

void drawArm(cairo_t* cr, const CharacterLook& look, double shoulder, double elbow, bool far, bool open) {
    const Color sleeve = far ? look.coatShade : look.coat;
    const Color mitten = far ? look.scarf.darker(0.2) : look.scarf;
    // The elbow is added where the knee was subtracted, so a positive elbow folds the forearm
    // forwards.
    const Point end = limb(cr, {far ? 23.0 : 28.0, 39}, shoulder, kUpperArm, shoulder + elbow, kForearm, 5.2, sleeve);
    draw::circle(cr, end.x, end.y, open ? 3.3 : 2.9);
    outlined(cr, mitten);
    if (open) {
        // Spread fingers of a waving hand.
        for (int f = -1; f <= 1; ++f) {
            // An ordinary angle from the x axis, unlike the one along() takes. It points from
            // shoulder to hand, and the shoulder position repeats the one passed to limb(), so the
            // two must change together.
            const double a = std::atan2(end.y - 39, end.x - (far ? 23.0 : 28.0)) + f * 0.45;
            draw::line(cr, end.x, end.y, end.x + std::cos(a) * 4.2, end.y + std::sin(a) * 4.2, ink, 2.4);
            draw::line(cr, end.x, end.y, end.x + std::cos(a) * 4.0, end.y + std::sin(a) * 4.0, mitten, 1.2);
        }
    }
}

void drawWings(cairo_t* cr, const Pose& pose) {
    if (pose.wings <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, 22, 38);
    const double base = -2.25 + pose.wingFlap * 0.45;
    // Feathers are drawn from the shortest to the longest, so the longest lies on top. Fully
    // spread they measure 14, 17, 20 and 23; at wings = 0.35 the longest shrinks to about 14.8 and
    // the fan closes up.
    for (int k = 3; k >= 0; --k) {
        const double angle = base + k * 0.32 * pose.wings;
        const double length = (23 - k * 3.0) * (0.45 + 0.55 * pose.wings);
        cairo_save(cr);
        cairo_rotate(cr, angle);
        draw::ellipse(cr, length / 2, 0, length / 2, 3.8);
        draw::fillAndOutline(cr, k % 2 ? snowShade : snow, ink, 1.1);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawScarfTail(cairo_t* cr, const CharacterLook& look, const Pose& pose) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Point points[5];
    points[0] = {20, 38};
    for (int k = 1; k < 5; ++k) {
        const double wave = std::sin(2 * M_PI * (pose.scarfPhase + k * 0.22)) * 0.9 * k * (0.4 + 0.6 * pose.scarfLift);
        // scarfLift blends between hanging and streaming: at 1 the tip lies at x 6.4, level with
        // the start of the tail apart from the wave; at 0 it lies at about x 12.5 and 10.4 lower.
        points[k] = {20 - 3.4 * k * (0.55 + 0.45 * pose.scarfLift), 38 + (1 - pose.scarfLift) * 2.6 * k + wave};
    }
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, points[0].x, points[0].y);
        for (int k = 1; k < 5; ++k) cairo_line_to(cr, points[k].x, points[k].y);
        draw::stroke(cr, pass == 0 ? ink : look.scarf, pass == 0 ? 3.6 + 2 * kOutline : 3.6);
    }
    cairo_restore(cr);
}

void drawTorso(cairo_t* cr, const CharacterLook& look) {
    const double rx = 11 * look.bodyWidth;
    // The gown replaces the coat entirely and ignores bodyWidth. It hangs down to y 70, over the
    // legs, which drawCharacter has already drawn by then.
    if (look.dress) {
        const double gown[] = {kHipX - 6, 40, kHipX + 6, 40, kHipX + 15, kFeetY - 3, kHipX - 15, kFeetY - 3};
        draw::polygon(cr, gown, 4);
        draw::fillVertical(cr, 40, kFeetY, look.coat.lighter(0.15), look.coatShade, true);
        draw::stroke(cr, ink, kOutline);
        for (int i = 0; i < 5; ++i) draw::circle(cr, kHipX - 10 + i * 5, kFeetY - 8, 1.2);
        draw::fill(cr, look.gearTrim);
        return;
    }
    draw::ellipse(cr, kHipX, 45, rx, 10);
    draw::fillVertical(cr, 35, 55, look.coat.lighter(0.12), look.coatShade, true);
    draw::stroke(cr, ink, kOutline);
    // Fur hem and a zip line catch the light.
    draw::ellipse(cr, kHipX, 53.2, rx * 0.9, 2.4);
    draw::fill(cr, snow.withAlpha(0.9));
    draw::line(cr, kHipX + rx * 0.45, 40, kHipX + rx * 0.5, 51, look.coatShade.darker(0.2), 1.0);
}

void drawFace(cairo_t* cr, const CharacterLook& look, const Pose& pose, double r) {
    const double ex1 = kHeadX + 2.8, ex2 = kHeadX + 8.2, ey = kHeadY + 0.5;
    if (pose.blink) {
        draw::line(cr, ex1 - 1.8, ey, ex1 + 1.8, ey, ink, 1.2);
        draw::line(cr, ex2 - 1.6, ey, ex2 + 1.6, ey, ink, 1.2);
    } else {
        for (double ex : {ex1, ex2}) {
            draw::ellipse(cr, ex, ey, 2.1, 2.8);
            draw::fill(cr, white);
            draw::circle(cr, ex + 0.7, ey + 0.3, 1.35);
            draw::fill(cr, ink);
            draw::circle(cr, ex + 1.1, ey - 0.5, 0.45);
            draw::fill(cr, white);
        }
    }
    draw::circle(cr, kHeadX + 10.2, kHeadY + 4.5, 1.7);
    draw::circle(cr, kHeadX + 0.6, kHeadY + 4.5, 1.7);
    draw::fill(cr, berry.withAlpha(0.35));
    if (look.beard) {
        draw::ellipse(cr, kHeadX + 4.5, kHeadY + 7.5, 8.5 * r / kHeadR, 5.5);
        outlined(cr, look.hair);
        draw::ellipse(cr, kHeadX + 6.5, kHeadY + 4.6, 3.4, 1.3);  // moustache
        outlined(cr, look.hair.lighter(0.15));
        // A beard takes the place of the mouth, so mouthOpen has no effect on a bearded look.
        return;
    }
    if (pose.mouthOpen) {
        draw::ellipse(cr, kHeadX + 6.2, kHeadY + 6, 1.7, 1.5);
        draw::fill(cr, ink);
    } else {
        cairo_save(cr);
        cairo_new_sub_path(cr);
        // With y pointing down, this arc from 0.3 to pi - 0.3 is the lower part of the circle, a
        // smile.
        cairo_arc(cr, kHeadX + 6.0, kHeadY + 4.6, 2.0, 0.3, M_PI - 0.3);
        draw::stroke(cr, ink, 1.1);
        cairo_restore(cr);
    }
}

void drawBeanie(cairo_t* cr, const CharacterLook& look, double r) {
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kHeadX, kHeadY - 1, r + 0.6, M_PI * 1.02, M_PI * 1.98);
    cairo_close_path(cr);
    outlined(cr, look.gear);
    draw::roundedRect(cr, kHeadX - r - 1.2, kHeadY - 3.5, 2 * r + 2.4, 4.2, 2);
    outlined(cr, look.gear.darker(0.15));
    for (int i = 0; i < 5; ++i) draw::line(cr, kHeadX - r + 2 + i * r * 0.42, kHeadY - 3, kHeadX - r + 2 + i * r * 0.42, kHeadY, look.gear.darker(0.35), 0.9);
    draw::circle(cr, kHeadX - 2, kHeadY - r - 3.2, 4.0);
    outlined(cr, look.gearTrim);
    cairo_restore(cr);
}

// Drawn in two calls from drawHead: back = true puts the ears and the hood behind the head, back =
// false lays the rim over the edge of the face afterwards.
void drawRabbitHood(cairo_t* cr, const CharacterLook& look, const Pose& pose, double r, bool back) {
    if (back) {
        // The ears stand behind the head and bounce a little with the motion.
        const double bounce = std::sin(2 * M_PI * pose.scarfPhase) * 0.12;
        for (int side = 0; side < 2; ++side) {
            cairo_save(cr);
            cairo_translate(cr, kHeadX - 3 + side * 6, kHeadY - r + 2);
            cairo_rotate(cr, -0.35 + side * 0.3 + bounce - pose.scarfLift * 0.5);
            draw::ellipse(cr, 0, -8, 3.4, 9.5);
            outlined(cr, side ? look.gear : look.gear.darker(0.15));
            draw::ellipse(cr, 0, -8, 1.6, 6.8);
            draw::fill(cr, look.gearTrim);
            cairo_restore(cr);
        }
        draw::circle(cr, kHeadX - 0.5, kHeadY, r + 2.4);
        outlined(cr, look.gear);
        return;
    }
    // Hood rim framing the face.
    cairo_save(cr);
    // Under the even-odd rule the area inside both circles stays empty, leaving a ring. That works
    // while the inner circle lies wholly within the outer one: the centres are about 2.24 apart
    // and the radii differ by 3.0, so the ring is about 0.76 at its thinnest.
    draw::circle(cr, kHeadX + 1.5, kHeadY + 1, r - 0.6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::circle(cr, kHeadX - 0.5, kHeadY, r + 2.4);
    draw::fill(cr, look.gear);
    cairo_restore(cr);
}

void drawWideHat(cairo_t* cr, const CharacterLook& look, double r) {
    // The hat is built up from its brim height. With r = 11.5 the brim lies at about 20.7 and the
    // crown's tip at about 1.7, so a much taller crown would leave the top of the box.
    const double brimY = kHeadY - r * 0.55;
    const double crown[] = {kHeadX - 9, brimY, kHeadX - 6, brimY - 13, kHeadX - 2, brimY - 19,
                            kHeadX + 7, brimY - 12, kHeadX + 9, brimY};
    draw::polygon(cr, crown, 5);
    outlined(cr, look.gear);
    draw::roundedRect(cr, kHeadX - 8, brimY - 4, 16, 3.5, 1);
    outlined(cr, look.gearTrim);
    draw::ellipse(cr, kHeadX, brimY, 20, 3.8);
    outlined(cr, look.gear.darker(0.1));
    draw::star(cr, kHeadX + 2, brimY - 9, 2.6, 1.1, 5);
    draw::fill(cr, lamp);
}

void drawHornedHelm(cairo_t* cr, const CharacterLook& look, double r) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_new_sub_path(cr);
        const double bx = kHeadX + side * (r - 1), by = kHeadY - r * 0.45;
        cairo_move_to(cr, bx - 2.2, by);
        cairo_curve_to(cr, bx + side * 7, by - 2, bx + side * 9, by - 9, bx + side * 6, by - 15);
        cairo_curve_to(cr, bx + side * 5, by - 9, bx + side * 3, by - 5, bx + 2.2, by - 3);
        cairo_close_path(cr);
        outlined(cr, look.gearTrim);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kHeadX, kHeadY - 0.5, r + 1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    draw::fillVertical(cr, kHeadY - r - 1, kHeadY, look.gear.lighter(0.3), look.gear.darker(0.15), true);
    draw::stroke(cr, ink, kOutline);
    draw::roundedRect(cr, kHeadX - r - 1.5, kHeadY - 2.5, 2 * r + 3, 3.4, 1.5);
    outlined(cr, look.gear.darker(0.25));
    for (int i = 0; i < 4; ++i) {
        draw::circle(cr, kHeadX - r + 2.5 + i * r * 0.6, kHeadY - 0.8, 0.8);
        draw::fill(cr, white.withAlpha(0.8));
    }
    cairo_restore(cr);
}

void drawCrown(cairo_t* cr, const CharacterLook& look, double r) {
    const double y = kHeadY - r + 1;
    const double points[] = {kHeadX - 7, y + 2, kHeadX - 7, y - 6, kHeadX - 3.5, y - 2, kHeadX, y - 8,
                             kHeadX + 3.5, y - 2, kHeadX + 7, y - 6, kHeadX + 7, y + 2};
    draw::polygon(cr, points, 7);
    outlined(cr, look.gear);
    for (int i = -1; i <= 1; ++i) {
        draw::circle(cr, kHeadX + i * 4.5, y - 0.5, 1.1);
        draw::fill(cr, look.gearTrim);
    }
}

void drawHead(cairo_t* cr, const CharacterLook& look, const Pose& pose) {
    const double r = kHeadR * look.headSize;
    // The hood's back and the long hair have to be down before the face disc, since later shapes
    // paint over earlier ones. The headgear that sits on top follows the face, in the switch
    // below.
    if (look.headgear == Headgear::RabbitHood) drawRabbitHood(cr, look, pose, r, true);
    if (look.headgear == Headgear::Crown) {
        // Long hair falls behind the shoulders.
        draw::ellipse(cr, kHeadX - 3, kHeadY + 5, r * 0.95, r * 1.25);
        outlined(cr, look.hair);
    }
    draw::circle(cr, kHeadX, kHeadY, r);
    draw::fillVertical(cr, kHeadY - r, kHeadY + r, skin, skinShade, true);
    draw::stroke(cr, ink, kOutline);
    if (look.headgear != Headgear::RabbitHood && look.headgear != Headgear::HornedHelm) {
        // Fringe of hair under the headgear.
        cairo_save(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, kHeadX - 1, kHeadY - 2, r * 0.95, M_PI * 1.0, M_PI * 1.85);
        cairo_close_path(cr);
        draw::fill(cr, look.hair);
        cairo_restore(cr);
    }
    drawFace(cr, look, pose, r);
    switch (look.headgear) {
    case Headgear::Beanie: drawBeanie(cr, look, r); break;
    case Headgear::RabbitHood: drawRabbitHood(cr, look, pose, r, false); break;
    case Headgear::WideHat: drawWideHat(cr, look, r); break;
    case Headgear::HornedHelm: drawHornedHelm(cr, look, r); break;
    case Headgear::Crown: drawCrown(cr, look, r); break;
    }
}

// Entries are filled by position. Eight values in a row are Colors, so swapping two of them still
// compiles and only shows as wrong colours.
const CharacterLook kLooks[] = {
    {"tavo", Color::hex(0xee5a3c), Color::hex(0xb53a2a), Color::hex(0x2d3470), Color::hex(0x5a3322),
     Color::hex(0xffcf40), Color::hex(0xffa94d), Color::hex(0xfff3d6), Color::hex(0x6b3a1e), 1.0, 1.0,
     Headgear::Beanie, false, false},
    {"keffa", Color::hex(0x35c9a4), Color::hex(0x1f8f7a), Color::hex(0x27496b), Color::hex(0x3b2a4d),
     Color::hex(0xff7eb6), Color::hex(0xf3f6fd), Color::hex(0xffb3d1), Color::hex(0x9a6a3a), 0.9, 0.95,
     Headgear::RabbitHood, false, false},
    {"wendo", Color::hex(0xffd64a), Color::hex(0xd19a1c), Color::hex(0x3a3f8f), Color::hex(0x2a2356),
     Color::hex(0x6fd3ff), Color::hex(0x3a3f9c), Color::hex(0x6fd3ff), Color::hex(0x3a2a1a), 1.3, 1.0,
     Headgear::WideHat, false, false},
    {"ulgar", Color::hex(0x7fa83a), Color::hex(0x4f7424), Color::hex(0x4a3a5a), Color::hex(0x3a2418),
     Color::hex(0xc0392b), Color::hex(0xd8dfec), Color::hex(0xfff1d0), Color::hex(0xf08a3a), 1.3, 1.05,
     Headgear::HornedHelm, true, false},
    // The snow princess: an ice-blue gown with a fur stole, a silver tiara set with gems.
    {"princess", ice, iceMid, ice, iceDeep, snow, silver, gem, lamp, 0.9, 1.0, Headgear::Crown, false, true},
};

}  // namespace

const CharacterLook* lookFor(const std::string& name) {
    // An exact, case-sensitive match. The pointer refers to the static table, so callers must not
    // free it, and an unknown name gives null, which they have to check before calling
    // drawCharacter.
    for (const CharacterLook& look : kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

void drawCharacter(cairo_t* cr, const CharacterLook& look, const Pose& pose) {
    cairo_save(cr);
    // Cairo applies the transform set last to the drawing first, so read these upwards: spin, then
    // lean about the hip, then squash about the feet, then bob. A negative bob raises the figure.
    cairo_translate(cr, 0, pose.bob);
    cairo_translate(cr, kHipX, kFeetY);
    // Scaling about kFeetY keeps the feet in place: at squash 1.02 the hip rises from 52 to about
    // 51.6 while y 73 stays.
    cairo_scale(cr, 1, pose.squash);
    cairo_translate(cr, -kHipX, -kFeetY);
    // Leaning swings the head forward; shift back so the figure stays in its box.
    cairo_translate(cr, kHipX - std::sin(pose.lean) * 9, kHipY);
    cairo_rotate(cr, pose.lean);
    cairo_translate(cr, -kHipX, -kHipY);
    if (pose.spin != 0) {
        // A somersault turns a tucked, smaller figure about the middle of the
        // box so every angle stays inside the picture.
        cairo_translate(cr, 27 + std::sin(pose.lean) * 9, 40 - pose.bob);
        // With no lean and no squash the figure's point (26, 43) lands on (27, 40) at every spin;
        // the step before cancels the bob.
        cairo_rotate(cr, pose.spin);
        cairo_scale(cr, 0.72, 0.72);
        cairo_translate(cr, -kHipX, -43);
    }

    // Back to front: the far limbs are darker and go under the torso, and the near arm goes last,
    // over body and head. The torso hides the hip ends of the legs, so it must follow them. Only
    // the far arm can wave.
    drawWings(cr, pose);
    drawArm(cr, look, pose.shoulderFar, pose.elbowFar, true, pose.wave);
    drawLeg(cr, look, pose.hipFar, pose.kneeFar, true);
    drawScarfTail(cr, look, pose);
    drawLeg(cr, look, pose.hipNear, pose.kneeNear, false);
    drawTorso(cr, look);
    draw::ellipse(cr, 27, 38.5, 8.5 * look.bodyWidth, 2.8);
    outlined(cr, look.scarf);
    drawHead(cr, look, pose);
    drawArm(cr, look, pose.shoulderNear, pose.elbowNear, false, false);
    cairo_restore(cr);
}

Pose runPose(int index, int count) {
    // A quarter-phase offset so a two-frame cycle shows both stride extremes.
    const double phase = (index + 0.25) / std::max(1, count);
    // With two frames the phases are 0.125 and 0.625, so s is about 0.71 and -0.71. Without the
    // offset both would give s = 0 and the same pose.
    const double s = std::sin(2 * M_PI * phase);
    Pose p;
    p.lean = 0.14;
    p.bob = -2.4 * (1 - std::fabs(s));
    p.hipNear = 0.8 * s;
    p.hipFar = -0.8 * s;
    // The knee folds up to 1.2 while its thigh is swung back and opens to 0.25 when it is forward.
    // The arms below swing against the leg of the same side.
    p.kneeNear = 0.25 + 0.95 * (1 - s) / 2;
    p.kneeFar = 0.25 + 0.95 * (1 + s) / 2;
    p.shoulderNear = -0.9 * s;
    p.shoulderFar = 0.9 * s;
    p.elbowNear = p.elbowFar = 1.3;
    p.scarfPhase = phase;
    p.scarfLift = 0.75;
    return p;
}

Pose jumpPose(int index, int count) {
    // Runs from 0 at the first frame to 1 at the last. A single frame would divide by zero, so it
    // takes the middle of the motion.
    const double t = count <= 1 ? 0.5 : static_cast<double>(index) / (count - 1);
    Pose p;
    p.lean = 0.08;
    p.bob = -1.5 - 2.5 * t;
    p.hipNear = 1.0 - 0.35 * t;
    p.kneeNear = 1.6 - 0.6 * t;
    p.hipFar = 0.2 + 0.2 * t;
    p.kneeFar = 1.9 - 0.4 * t;
    // One arm reaches forward, the other swings up behind the head: both stay
    // clear of the face.
    p.shoulderNear = 1.7 + 0.35 * t;
    p.elbowNear = -0.4;
    p.shoulderFar = -2.2 - 0.3 * t;
    p.elbowFar = -0.3;
    p.scarfPhase = t;
    p.scarfLift = 0.3;
    p.mouthOpen = true;
    return p;
}

Pose doubleJumpPose(int index, int count) {
    Pose p;
    // Divided by count, not count - 1, so the last frame stops one step short of a full turn and a
    // loop does not show the same angle twice. Four frames give about 0.35, 1.92, 3.49 and 5.06.
    p.spin = count <= 1 ? 0.7 : 2 * M_PI * index / count + 0.35;
    p.hipNear = 1.7;
    p.kneeNear = 2.5;
    p.hipFar = 1.5;
    p.kneeFar = 2.6;
    p.shoulderNear = 1.3;
    p.elbowNear = 1.7;
    p.shoulderFar = 1.1;
    p.elbowFar = 1.8;
    p.scarfPhase = static_cast<double>(index) / std::max(1, count);
    p.scarfLift = 1;
    p.blink = true;
    return p;
}

Pose fallPose(int index, int count) {
    const double t = count <= 1 ? 0.5 : static_cast<double>(index) / (count - 1);
    // Quarter-phase offset, as in the run: even two frames flail opposite ways.
    const double flail = std::sin(2 * M_PI * (index + 0.25) / std::max(1, count));
    Pose p;
    p.lean = -0.12;
    p.bob = -1.5;
    p.hipNear = 0.45 + 0.2 * flail;
    p.kneeNear = 0.7;
    p.hipFar = -0.25 - 0.15 * flail;
    p.kneeFar = 0.9;
    p.shoulderNear = 1.9 + 0.35 * flail;
    p.elbowNear = -0.6;
    p.shoulderFar = -2.3 - 0.35 * flail;
    p.elbowFar = -0.4;
    p.scarfPhase = t;
    p.scarfLift = 0.1;
    p.mouthOpen = true;
    return p;
}

Pose flyReadyPose(int index, int count) {
    // Counting from index + 1 makes the last frame reach t = 1, with the wings fully spread, and
    // keeps the first above 0.
    const double t = static_cast<double>(index + 1) / std::max(1, count);
    Pose p = jumpPose(count <= 1 ? 0 : index, count);
    p.lean = 0.15 + 0.25 * t;
    p.wings = 0.35 + 0.65 * t;
    p.wingFlap = 1 - 2 * t;
    p.mouthOpen = false;
    return p;
}

Pose flyPose(int index, int count) {
    Pose p;
    p.lean = 0.55;
    p.bob = -3;
    p.hipNear = -0.45;
    p.kneeNear = 0.5;
    p.hipFar = -0.7;
    p.kneeFar = 0.7;
    p.shoulderNear = 1.7;
    p.elbowNear = 0.1;
    p.shoulderFar = 1.5;
    p.elbowFar = 0.2;
    p.wings = 1;
    // Raised and lowered wings alternate frame by frame, so a loop needs an even count to keep
    // alternating where it restarts.
    p.wingFlap = count <= 1 ? 0.3 : (index % 2 == 0 ? 1.0 : -0.8);
    p.scarfPhase = static_cast<double>(index) / std::max(1, count);
    p.scarfLift = 1;
    return p;
}

Pose idlePose(int index, int count, int variant) {
    const double phase = static_cast<double>(index) / std::max(1, count);
    const double s = std::sin(2 * M_PI * phase);
    Pose p;
    p.squash = 1 + 0.02 * s;
    p.hipNear = 0.12;
    p.hipFar = -0.1;
    p.kneeNear = p.kneeFar = 0.1;
    p.shoulderNear = 0.35;
    p.shoulderFar = -0.3;
    p.elbowNear = p.elbowFar = 0.5;
    p.scarfPhase = phase;
    p.scarfLift = 0.35 + 0.15 * s;
    // One blink per loop, and only with more than four frames; with 8 it falls on frame 4.
    p.blink = count > 4 && index == count / 2;
    switch (variant) {
    case 0:  // waves the far hand beside the head
        p.shoulderFar = -2.05 + 0.2 * s;
        p.elbowFar = -0.6 - 0.45 * s;
        p.wave = true;
        break;
    case 1:  // breathes, swinging the arms a little
        p.shoulderNear = 0.3 + 0.25 * s;
        p.shoulderFar = -0.3 - 0.2 * s;
        break;
    case 2:  // hops with both arms up
        // Two hops per loop, as the absolute value of the sine peaks twice; bob runs between -3
        // and -6.
        p.bob = -3 - 3 * std::fabs(s);
        p.shoulderNear = 2.8;
        p.shoulderFar = 2.5;
        p.elbowNear = p.elbowFar = 0.2;
        p.kneeNear = 0.9;
        p.kneeFar = 1.0;
        p.mouthOpen = true;
        break;
    case 3:  // sways side to side
        p.lean = 0.08 * s;
        p.shoulderNear = 1.0 + 0.4 * s;
        p.elbowNear = 1.2;
        break;
    default:  // breathes deeply, fists ready
        p.squash = 1 + 0.035 * s;
        p.shoulderNear = 0.7 + 0.15 * s;
        p.elbowNear = 1.1;
        p.shoulderFar = -0.5 - 0.15 * s;
        p.elbowFar = 0.9;
        break;
    }
    return p;
}

}  // namespace assetgen
