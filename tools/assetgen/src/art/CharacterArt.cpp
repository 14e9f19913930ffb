#include "art/CharacterArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "FrameEdges.h"
#include "Palette.h"
#include "art/CharacterRig.h"

namespace assetgen {
namespace {

using namespace palette;

constexpr int kNormalW = 54, kNormalH = 74;
constexpr int kStrongW = 100, kStrongH = 150;

struct CharacterFrameName {
    std::string who;
    bool strong = false;
    std::string motion;
};

std::optional<CharacterFrameName> splitName(const std::string& stem) {
    // c_<who>_<normal|strong>_<motion>
    if (stem.rfind("c_", 0) != 0) return std::nullopt;
    const size_t whoEnd = stem.find('_', 2);
    if (whoEnd == std::string::npos) return std::nullopt;
    const size_t formEnd = stem.find('_', whoEnd + 1);
    if (formEnd == std::string::npos) return std::nullopt;
    CharacterFrameName parts;
    parts.who = stem.substr(2, whoEnd - 2);
    const std::string form = stem.substr(whoEnd + 1, formEnd - whoEnd - 1);
    if (form != "normal" && form != "strong") return std::nullopt;
    parts.strong = form == "strong";
    parts.motion = stem.substr(formEnd + 1);
    return parts;
}

std::optional<Pose> poseFor(const std::string& motion, int index, int count) {
    if (motion == "run") return runPose(index, count);
    if (motion == "jump") return jumpPose(index, count);
    if (motion == "doublejump") return doubleJumpPose(index, count);
    if (motion == "fall") return fallPose(index, count);
    if (motion == "fly_r") return flyReadyPose(index, count);
    if (motion == "fly_a") return flyPose(index, count);
    return std::nullopt;
}

// Motion marks drawn behind the figure: speed streaks while flying, a swirl
// around a somersault. They keep each motion recognisable at a glance.
void drawMotionMarks(cairo_t* cr, const std::string& motion, int index) {
    if (motion == "fly_a" || motion == "fly_r") {
        for (int i = 0; i < 3; ++i) {
            const double y = 36 + i * 9 + (index % 2) * 2;
            draw::line(cr, 1 + i * 2, y, 12 + i * 3, y, snow.withAlpha(0.55), 1.6);
        }
    } else if (motion == "doublejump") {
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 2; ++i) {
            cairo_new_sub_path(cr);
            const double start = index * 1.1 + i * M_PI;
            cairo_arc(cr, 26, 44, 22 - i * 3, start, start + 1.6);
            draw::stroke(cr, snow.withAlpha(0.6), 1.8);
        }
        cairo_restore(cr);
    }
}

// The strong (giant) form glows warm around its silhouette.
void paintWithAura(Canvas& target, const Canvas& figure, const Color& aura, double radius) {
    cairo_t* cr = target.cr();
    cairo_save(cr);
    draw::setColor(cr, aura.withAlpha(0.22));
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        cairo_mask_surface(cr, figure.surface(), std::cos(a) * radius, std::sin(a) * radius);
    }
    draw::setColor(cr, aura.withAlpha(0.3));
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4 + 0.2;
        cairo_mask_surface(cr, figure.surface(), std::cos(a) * radius * 0.5, std::sin(a) * radius * 0.5);
    }
    cairo_restore(cr);
    target.paint(figure, 0, 0);
}

// A frost dragon: ice-blue scales, a snow-white belly, frosted wings, silver
// horns and a warm scarf like the runners wear.
void drawDragon(cairo_t* cr, int index) {
    const Color body = palette::iceMid, belly = palette::snow, wing = palette::ice, horn = palette::silver;
    cairo_save(cr);
    cairo_translate(cr, 0, index % 2 ? -2 : 0);
    // Tail curling round the front.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 80, 230);
    cairo_curve_to(cr, 20, 250, 30, 200, 60, 195);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::stroke(cr, palette::ink, 20);
    cairo_move_to(cr, 80, 230);
    cairo_curve_to(cr, 20, 250, 30, 200, 60, 195);
    draw::stroke(cr, body, 14);
    draw::snowflake(cr, 58, 192, 10, palette::ink, 5);
    draw::snowflake(cr, 58, 192, 10, palette::white, 2.5);
    // Wings.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 170 : 70;
        const double dir = side ? 1 : -1;
        const double wingPoints[] = {x, 120, x + dir * 55, 60, x + dir * 45, 115, x + dir * 60, 130, x + dir * 10, 160};
        draw::polygon(cr, wingPoints, 5);
        draw::fillVertical(cr, 60, 160, wing.lighter(0.4), wing, true);
        draw::stroke(cr, palette::ink, 3.5);
        draw::line(cr, x, 122, x + dir * 45, 115, palette::iceDeep, 2.5);  // wing bones
        draw::line(cr, x, 124, x + dir * 10, 158, palette::iceDeep, 2.5);
    }
    draw::ellipse(cr, 120, 190, 62, 70);
    draw::fillAndOutline(cr, body, palette::ink, 4);
    draw::ellipse(cr, 120, 205, 38, 50);
    draw::fill(cr, belly);
    for (int i = 0; i < 4; ++i) draw::line(cr, 92, 175 + i * 20, 148, 175 + i * 20, palette::snowShade, 2.5);
    // Head with horns.
    for (double side = -1; side <= 1; side += 2) {
        const double hornPoints[] = {120 + side * 22, 70, 120 + side * 40, 28, 120 + side * 34, 72};
        draw::polygon(cr, hornPoints, 3);
        draw::fillAndOutline(cr, horn, palette::ink, 3);
    }
    draw::ellipse(cr, 120, 92, 50, 42);
    draw::fillAndOutline(cr, body, palette::ink, 4);
    for (int side = -1; side <= 1; side += 2) {
        draw::ellipse(cr, 120 + side * 18, 86, 9, 11);
        draw::fill(cr, palette::white);
        draw::circle(cr, 120 + side * 18 + 2, 88, 5);
        draw::fill(cr, palette::ink);
    }
    draw::ellipse(cr, 120, 112, 20, 9);
    draw::fill(cr, body.lighter(0.35));
    draw::circle(cr, 112, 111, 2.5);
    draw::circle(cr, 128, 111, 2.5);
    draw::fill(cr, palette::ink);
    // Scarf under the chin, one end blowing aside.
    draw::roundedRect(cr, 84, 128, 72, 14, 7);
    draw::fillAndOutline(cr, palette::amber, palette::ink, 3);
    draw::roundedRect(cr, 132, 134, 14, 34, 6);
    draw::fillAndOutline(cr, palette::amber.darker(0.12), palette::ink, 3);
    // Frosty breath.
    for (int i = 0; i < 3; ++i) {
        draw::circle(cr, 150 + i * 12, 108 - i * 6 - (index % 2) * 2, 5 + i * 1.5);
        draw::fill(cr, palette::white.withAlpha(0.7 - i * 0.18));
    }
    cairo_restore(cr);
}


constexpr double kAuraRadius = 3.5;

// One motion of one runner in one form, as drawn into its frame.
struct FigureFrame {
    const CharacterLook& look;
    std::string motion;
    bool strong = false;
    int count = 1;

    int width() const { return strong ? kStrongW : kNormalW; }
    int height() const { return strong ? kStrongH : kNormalH; }
    double rigScale() const { return strong ? 1.82 : 1.0; }
};

// How a whole motion is moved into its frame: scaled about the middle of the
// ground line, then shifted sideways. One fit per motion, so the frames of an
// animation do not jump against each other.
struct MotionFit {
    double scale = 1;
    double dx = 0;
};

void drawFigure(cairo_t* cr, const FigureFrame& frame, int index, const MotionFit& fit) {
    const int w = frame.width(), h = frame.height();
    const double scale = frame.rigScale();
    cairo_save(cr);
    cairo_translate(cr, fit.dx + w / 2.0, h);
    cairo_scale(cr, fit.scale, fit.scale);
    cairo_translate(cr, -w / 2.0, -h);
    cairo_translate(cr, (w - kNormalW * scale) / 2, h - kNormalH * scale);
    cairo_scale(cr, scale, scale);
    drawMotionMarks(cr, frame.motion, index);
    drawCharacter(cr, frame.look, *poseFor(frame.motion, index, frame.count));
    cairo_restore(cr);
}

// Hats, horns, ears and wings swing out of the rig's box in some poses
// (leaning into a flight, a somersault). The fit keeps every frame of the
// motion clear of the frame's sides and top by a pixel, plus the glow of the
// strong form, shrinking the motion only when a shift alone cannot.
MotionFit fitMotion(const FigureFrame& frame) {
    const int w = frame.width(), h = frame.height();
    const int pad = w;  // room for whatever sticks out, measured off-frame
    InkBox all;
    for (int i = 0; i < std::max(1, frame.count); ++i) {
        Canvas scratch(w + 2 * pad, h + 2 * pad);
        cairo_translate(scratch.cr(), pad, pad);
        drawFigure(scratch.cr(), frame, i, MotionFit{});
        const InkBox box = inkBounds(scratch);
        if (box.empty) continue;
        if (all.empty) all = box;
        all.left = std::min(all.left, box.left);
        all.top = std::min(all.top, box.top);
        all.right = std::max(all.right, box.right);
    }
    MotionFit fit;
    if (all.empty) return fit;
    // Pixel edges of the drawing in frame coordinates, widened by half a pixel
    // for the anti-aliased rim the scan may have missed.
    const double left = all.left - pad - 0.5, right = all.right - pad + 1.5, top = all.top - pad - 0.5;
    const double margin = 1 + (frame.strong ? kAuraRadius + 1 : 0);
    fit.scale = std::min({1.0, (w - 2 * margin) / (right - left), (h - margin) / (h - top)});
    const double centre = w / 2.0;
    const double fittedLeft = centre + (left - centre) * fit.scale, fittedRight = centre + (right - centre) * fit.scale;
    if (fittedLeft < margin) fit.dx = margin - fittedLeft;
    if (fittedRight > w - margin) fit.dx = (w - margin) - fittedRight;
    return fit;
}
}  // namespace

std::optional<Canvas> paintCharacterFrame(const FrameRequest& request) {
    const auto parts = splitName(request.stem);
    if (!parts) return std::nullopt;
    const CharacterLook* look = lookFor(parts->who);
    if (!look) return std::nullopt;
    const int index = std::max(0, request.index);
    if (!poseFor(parts->motion, index, request.count)) return std::nullopt;

    const FigureFrame frame{*look, parts->motion, parts->strong, request.count};
    const MotionFit fit = fitMotion(frame);
    Canvas figure(frame.width(), frame.height());
    drawFigure(figure.cr(), frame, index, fit);
    Canvas result(frame.width(), frame.height());
    if (parts->strong)
        paintWithAura(result, figure, lamp, kAuraRadius);
    else
        result = std::move(figure);
    // The soles stand on the frame's bottom row, where the game puts the ground.
    result.setMeantEdges(kEdgeBottom);
    return result;
}

std::optional<Canvas> paintIllustration(const FrameRequest& request) {
    const std::string prefix = "u_main_img_cha_";
    if (request.stem.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string who = request.stem.substr(prefix.size());
    const int index = std::max(0, request.index);
    Canvas canvas(240, 280);
    cairo_t* cr = canvas.cr();
    // A soft pool of light to stand in.
    draw::ellipse(cr, 120, 262, 92, 14);
    draw::fillRadial(cr, 120, 262, 92, ink.withAlpha(0.35), ink.withAlpha(0));
    draw::glow(cr, 120, 150, 120, lamp.withAlpha(0.18));

    if (who == "dra") {
        drawDragon(cr, index);
        return canvas;
    }
    std::string lookName = who;
    int variant = 1;
    if (who == "tavo") variant = 0;
    if (who == "keffa_a") lookName = "keffa", variant = 1;
    if (who == "keffa_b") lookName = "keffa", variant = 2;
    if (who == "wendo") variant = 3;
    if (who == "ulgar") variant = 4;
    if (who == "princess") variant = 3;
    const CharacterLook* look = lookFor(lookName);
    if (!look) return std::nullopt;
    const double scale = 3.25;
    cairo_translate(cr, 120 - 27 * scale, 270 - 74 * scale);
    cairo_scale(cr, scale, scale);
    drawCharacter(cr, *look, idlePose(index, request.count, variant));
    return canvas;
}

Canvas paintPortrait(const std::string& who, int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const CharacterLook* look = lookFor(who);
    const double c = size / 2.0, r = size / 2.0 - 2;
    draw::circle(cr, c, c, r);
    draw::fillRadial(cr, c, c * 0.8, r, (look ? look->coat : iceMid).lighter(0.55), (look ? look->coat : iceMid).darker(0.1), true);
    cairo_save(cr);
    cairo_clip(cr);
    if (look) {
        const double scale = size / 42.0;
        cairo_translate(cr, c - 28 * scale, c + size * 0.08 - 27 * scale);
        cairo_scale(cr, scale, scale);
        drawCharacter(cr, *look, idlePose(0, 1, 1));
    }
    cairo_restore(cr);
    draw::circle(cr, c, c, r);
    draw::stroke(cr, ink, 2.5);
    draw::circle(cr, c, c, r - 2.5);
    draw::stroke(cr, white.withAlpha(0.6), 1.2);
    return canvas;
}

}  // namespace assetgen
