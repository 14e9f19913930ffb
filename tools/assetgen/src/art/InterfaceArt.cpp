/*
 * Paints interface pictures by file name. paintInterfaceFrame tries the lock animation, the number
 * glyphs and the small icons first, then looks the name up in the kWidgets table. There faceOf
 * splits off a state suffix, findWidget chooses the row, and paintWidget draws it and notes
 * whether it may touch its frame's edges. A row's kind selects the painter and its other fields
 * are that painter's settings, so many new pictures need just a new row. The last two functions
 * list the glyph and icon names from the same tables that the painting uses.
 */
#include "art/InterfaceArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "FrameEdges.h"
#include "Palette.h"
#include "art/CharacterArt.h"
#include "art/IconArt.h"
#include "art/WidgetPainter.h"

namespace assetgen {
namespace {

using namespace palette;

// Tells which painter a row uses. A new kind needs a case in paintWidgetPicture. hasFaces and
// fillsFrame answer false for kinds they do not list, so it must be added there too if it has
// state pictures or is drawn edge to edge.
enum class Kind {
    Button,
    RoundButton,
    Tab,
    VerticalTab,
    ItemSlot,
    RewardFace,
    Mark,
    Panel,
    Card,
    Plate,
    Words,
    BigWords,
    Badge,
    IconImage,
    Line,
    Gauge,
    Toggle,
    Portrait,
    Transparent,
    Special,
};

// One interface picture. stem is the frame name without ".png" and, for
// stateful pictures, without the face suffix (_normal, _nomal, _selected,
// _disalble); an entry may also name one face exactly.
struct Widget {
    // The rows fill these fields by position, so reordering or inserting a field changes the
    // meaning of the whole table. A stem may occur twice if the kinds differ in hasFaces; see
    // findWidget.
    const char* stem;
    Kind kind;
    int w;
    int h;
    Tone tone = Tone::Blue;
    Icon icon = Icon::None;
    // The words to draw; for a portrait it is the character's name that is handed to
    // paintPortrait.
    const char* text = "";
    // Style and radius matter to panels alone. Other rows spell them out just to reach variant
    // behind them.
    PanelStyle panel = PanelStyle::Border;
    double radius = 8;
    // Its meaning depends on the kind. On a button, 1 adds a star; on an icon image, 1 puts a
    // round badge behind it; on a toggle, 1 is on; on a card, 1 and 2 switch on one special look
    // each.
    int variant = 0;
};

// Sizes follow the window layouts: positions, pitches and container sizes
// given for each picture (a 62-point booster pitch gives 56-point slots, the
// three result buttons 175 points apart give 150-point buttons, and so on).
const Widget kWidgets[] = {
    // Common window parts and message-box buttons.
    {"u_btn_yes", Kind::Button, 150, 58, Tone::Green, Icon::Check},
    {"u_btn_no", Kind::Button, 150, 58, Tone::Red, Icon::Cross},
    {"u_btn_ok", Kind::Button, 150, 58, Tone::Blue, Icon::Check},
    {"u_btn_x", Kind::RoundButton, 50, 50, Tone::Red, Icon::Cross},
    {"u_img_alpha", Kind::Transparent, 12, 12},
    {"u_img_border", Kind::Panel, 69, 69, Tone::Blue, Icon::None, "", PanelStyle::Border, 28},
    {"u_img_border_outline", Kind::Panel, 69, 69, Tone::Blue, Icon::None, "", PanelStyle::Outline, 28},
    {"u_img_grayline", Kind::Special, 372, 14},
    // HUD.
    {"u_ingame_btn_pause", Kind::RoundButton, 56, 56, Tone::Blue, Icon::Pause},
    {"u_ingame_img_fevertime", Kind::BigWords, 340, 84, Tone::Warm, Icon::None, "FEVER TIME!"},
    {"u_ingame_img_ready", Kind::BigWords, 260, 84, Tone::Blue, Icon::None, "READY"},
    {"u_ingame_img_start", Kind::BigWords, 260, 84, Tone::Green, Icon::None, "START!"},
    {"u_ingame_img_qwestbox_00", Kind::Panel, 37, 37, Tone::Blue, Icon::None, "", PanelStyle::DarkBox, 14},
    {"u_ingame_img_score", Kind::Special, 200, 48},
    // Pause window (320 x 276).
    {"u_pause_img_title", Kind::Plate, 174, 48, Tone::Blue, Icon::None, "PAUSE"},
    {"u_pause_btn_resume", Kind::Button, 190, 64, Tone::Green, Icon::Play},
    {"u_pause_btn_giveup", Kind::Button, 190, 64, Tone::Red, Icon::Flag},
    // Lobby.
    {"u_main_btn_character", Kind::Button, 80, 80, Tone::Warm, Icon::Person},
    {"u_main_btn_pet", Kind::Button, 80, 80, Tone::Ice, Icon::Pet},
    {"u_main_btn_plus", Kind::RoundButton, 30, 30, Tone::Green, Icon::Plus},
    {"u_main_btn_qwest_potion", Kind::IconImage, 36, 36, Tone::Blue, Icon::Potion},
    {"u_main_btn_rank", Kind::Button, 80, 80, Tone::Gold, Icon::Trophy},
    {"u_main_btn_setup", Kind::RoundButton, 48, 48, Tone::Blue, Icon::Gear},
    {"u_main_btn_shop", Kind::Button, 80, 80, Tone::Gold, Icon::Cart},
    {"u_main_btn_start", Kind::Button, 320, 86, Tone::Warm, Icon::Play},
    {"u_main_img_buttenbar", Kind::Panel, 48, 48, Tone::Blue, Icon::None, "", PanelStyle::Bar, 14},
    {"u_main_img_characterbox", Kind::Panel, 328, 298, Tone::Blue, Icon::None, "", PanelStyle::Outline, 22},
    {"u_main_img_gold", Kind::IconImage, 32, 32, Tone::Gold, Icon::Coin},
    {"u_main_img_jem", Kind::IconImage, 32, 32, Tone::Blue, Icon::Gem},
    {"u_main_img_max", Kind::Badge, 64, 28, Tone::Gold, Icon::None, "MAX"},
    {"u_main_img_outline", Kind::Panel, 48, 48, Tone::Blue, Icon::None, "", PanelStyle::Outline, 14},
    {"u_main_img_timeline", Kind::Panel, 30, 30, Tone::Blue, Icon::None, "", PanelStyle::DarkBox, 12},
    {"u_main_img_upline", Kind::Panel, 48, 56, Tone::Blue, Icon::None, "", PanelStyle::TopBar, 0},
    {"u_main_img_uplinebox", Kind::Panel, 40, 34, Tone::Blue, Icon::None, "", PanelStyle::DarkBox, 16},
    {"u_main_img_userlevel", Kind::Button, 120, 44, Tone::Violet, Icon::None, "", PanelStyle::Border, 8, 1},
    // Character window and cards (card 182 x 242).
    {"u_chaselect__img_cha_name_tavo", Kind::Badge, 150, 36, Tone::Warm, Icon::None, "TAVO"},
    {"u_chaselect_img_cha_name_keffa", Kind::Badge, 150, 36, Tone::Green, Icon::None, "KEFFA"},
    {"u_chaselect__img_cha_name_wendo", Kind::Badge, 150, 36, Tone::Gold, Icon::None, "WENDO"},
    {"u_chaselect__img_cha_name_ulgra", Kind::Badge, 150, 36, Tone::Moss, Icon::None, "ULGAR"},
    {"u_chaselect_btn_character", Kind::VerticalTab, 72, 96, Tone::Warm, Icon::Person},
    {"u_chaselect_btn_pet", Kind::VerticalTab, 72, 96, Tone::Blue, Icon::Pet},
    {"u_chaselect_btn_levelup", Kind::Button, 150, 52, Tone::Green, Icon::None},
    {"u_chaselect_btn_select", Kind::Badge, 130, 44, Tone::Green, Icon::Check, "SELECTED"},
    {"u_chaselect_btn_unselect", Kind::Badge, 130, 44, Tone::Grey, Icon::Ring, "SELECT"},
    {"u_chaselect_img_bg", Kind::Special, 724, 332},
    {"u_chaselect_img_box_normal", Kind::Card, 182, 242, Tone::Warm, Icon::None, "", PanelStyle::Border, 8, 1},
    {"u_chaselect_img_box_disalble", Kind::Card, 182, 242, Tone::Blue, Icon::None, "", PanelStyle::Border, 8, 2},
    {"u_chaselect_img_cha_tavo", Kind::Portrait, 64, 64, Tone::Warm, Icon::None, "tavo"},
    {"u_chaselect_img_cha_keffa", Kind::Portrait, 64, 64, Tone::Green, Icon::None, "keffa"},
    {"u_chaselect_img_cha_wendo", Kind::Portrait, 64, 64, Tone::Gold, Icon::None, "wendo"},
    {"u_chaselect_img_cha_ulgar", Kind::Portrait, 64, 64, Tone::Moss, Icon::None, "ulgar"},
    {"u_chaselect_img_comingsoon", Kind::Plate, 180, 56, Tone::Red, Icon::None, "COMING SOON"},
    {"u_chaselect_img_gauge", Kind::Panel, 128, 20, Tone::Blue, Icon::None, "", PanelStyle::Gauge, 9},
    {"u_chaselect_img_gaugebar", Kind::Gauge, 120, 12, Tone::Green},
    {"u_chaselect_img_lock", Kind::IconImage, 56, 64, Tone::Gold, Icon::Lock},
    {"u_chaselect_img_lv", Kind::Badge, 44, 26, Tone::Violet, Icon::None, "Lv"},
    {"u_chaselect_img_outline", Kind::Panel, 29, 29, Tone::Blue, Icon::None, "", PanelStyle::Outline, 10},
    {"u_chaselect_img_statusbar", Kind::Panel, 724, 64, Tone::Blue, Icon::None, "", PanelStyle::Status, 14},
    {"u_chaselect_img_title", Kind::Plate, 230, 48, Tone::Warm, Icon::None, "CHARACTER"},
    // Record window (458 x 294).
    {"u_record_img_title", Kind::Plate, 190, 48, Tone::Violet, Icon::None, "RECORD"},
    {"u_record_img_graybox", Kind::Panel, 60, 60, Tone::Blue, Icon::None, "", PanelStyle::GrayBox, 14},
    {"u_record_img_grayline", Kind::Line, 400, 2, Tone::Grey},
    // Level-up window (472 x 356).
    {"u_levelup_btn_levelup", Kind::Button, 200, 60, Tone::Green, Icon::None},
    {"u_levelup_img_arrow", Kind::IconImage, 80, 60, Tone::Warm, Icon::ArrowRight},
    {"u_levelup_img_icon_cloud", Kind::IconImage, 48, 48, Tone::Violet, Icon::Cloud, "", PanelStyle::Border, 8, 1},
    {"u_levelup_img_icon_fly", Kind::IconImage, 48, 48, Tone::Blue, Icon::Wing, "", PanelStyle::Border, 8, 1},
    {"u_levelup_img_icon_magnet", Kind::IconImage, 48, 48, Tone::Red, Icon::Magnet, "", PanelStyle::Border, 8, 1},
    {"u_levelup_img_icon_strong", Kind::IconImage, 48, 48, Tone::Warm, Icon::Giant, "", PanelStyle::Border, 8, 1},
    {"u_levelup_img_level", Kind::Words, 80, 28, Tone::Blue, Icon::None, "LEVEL"},
    {"u_levelup_img_levelup", Kind::Words, 130, 32, Tone::Gold, Icon::None, "LEVEL UP"},
    {"u_levelup_img_name_cloud", Kind::Words, 110, 26, Tone::Blue, Icon::None, "CLOUD"},
    {"u_levelup_img_name_fly", Kind::Words, 110, 26, Tone::Blue, Icon::None, "FLY"},
    {"u_levelup_img_name_magnet", Kind::Words, 110, 26, Tone::Blue, Icon::None, "MAGNET"},
    {"u_levelup_img_name_strong", Kind::Words, 110, 26, Tone::Blue, Icon::None, "GIANT"},
    {"u_levelup_img_sec", Kind::Words, 36, 22, Tone::Blue, Icon::None, "SEC"},
    {"u_levelup_img_title", Kind::Plate, 230, 52, Tone::Green, Icon::None, "LEVEL UP"},
    // Quest window (600 x 360).
    {"u_quest_img_title", Kind::Panel, 520, 68, Tone::Gold, Icon::None, "", PanelStyle::TitleBar, 18},
    {"u_quest_img_info", Kind::Panel, 560, 156, Tone::Blue, Icon::None, "", PanelStyle::InfoBox, 16},
    {"u_quest_img_reward", Kind::Panel, 456, 76, Tone::Gold, Icon::None, "", PanelStyle::RewardBox, 16},
    // Quest board.
    {"u_main_btn_qwest_daily", Kind::Tab, 120, 40, Tone::Blue, Icon::Clock},
    {"u_main_btn_qwest_quest", Kind::Tab, 120, 40, Tone::Violet, Icon::Scroll},
    {"u_main_btn_qwest_edge", Kind::Button, 60, 46, Tone::Gold, Icon::None},
    {"u_main_btn_qwest_gold", Kind::RewardFace, 36, 36, Tone::Gold, Icon::Coin},
    {"u_main_btn_qwest_gem", Kind::RewardFace, 36, 36, Tone::Blue, Icon::Gem},
    {"u_main_btn_qwest_exp", Kind::RewardFace, 36, 36, Tone::Gold, Icon::Star},
    {"u_main_btn_qwest_shild", Kind::RewardFace, 36, 36, Tone::Blue, Icon::Shield},
    {"u_main_btn_qwest_lastspurt", Kind::RewardFace, 36, 36, Tone::Warm, Icon::LastSpurt},
    {"u_main_btn_qwest_potion", Kind::RewardFace, 36, 36, Tone::Red, Icon::Potion},
    {"u_main_btn_qwest_startdash", Kind::RewardFace, 36, 36, Tone::Warm, Icon::StartDash},
    {"u_main_img_once", Kind::Mark, 36, 36, Tone::Blue, Icon::None, "1"},
    {"u_main_img_acc", Kind::Mark, 36, 36, Tone::Violet, Icon::Plus},
    {"u_main_img_qwest_inline", Kind::Panel, 13, 13, Tone::Blue, Icon::None, "", PanelStyle::LightBox, 4},
    {"u_main_img_qwestbox_nomal", Kind::Special, 334, 50, Tone::Ice},
    {"u_main_img_qwestbox_event", Kind::Special, 334, 50, Tone::Gold},
    {"u_main_img_qwestbox_disalble", Kind::Special, 334, 50, Tone::Grey},
    {"u_main_img_qwestline", Kind::Panel, 25, 25, Tone::Blue, Icon::None, "", PanelStyle::Outline, 9},
    // Result window (600 x 380).
    {"u_result_btn_lobby", Kind::Button, 150, 60, Tone::Blue, Icon::House},
    {"u_result_img_blackbox", Kind::Panel, 21, 21, Tone::Blue, Icon::None, "", PanelStyle::DarkBox, 7},
    {"u_result_img_blueline", Kind::Line, 2, 4, Tone::Blue},
    {"u_result_img_graybox_a", Kind::Panel, 41, 41, Tone::Blue, Icon::None, "", PanelStyle::GrayBox, 14},
    {"u_result_img_graybox_b", Kind::Panel, 17, 17, Tone::Blue, Icon::None, "", PanelStyle::GrayBox, 6},
    {"u_result_img_grayline_a", Kind::Line, 190, 2, Tone::Grey},
    {"u_result_img_grayline_b", Kind::Line, 190, 2, Tone::Grey},
    {"u_result_img_levelbar", Kind::Gauge, 140, 18, Tone::Blue},
    {"u_result_img_levelbox", Kind::Panel, 148, 26, Tone::Blue, Icon::None, "", PanelStyle::Gauge, 12},
    {"u_result_img_pattern", Kind::Special, 768, 94},
    {"u_result_img_title", Kind::Plate, 230, 58, Tone::Warm, Icon::None, "RESULT"},
    {"u_result_img_whiteline", Kind::Line, 184, 2, Tone::Ice},
    // Ready window (344 x 276).
    {"u_ready_btn_buy", Kind::Button, 86, 36, Tone::Warm, Icon::Plus},
    {"u_ready_btn_item_emptybox", Kind::ItemSlot, 56, 56},
    {"u_ready_btn_item_lastspurt", Kind::ItemSlot, 56, 56, Tone::Ice, Icon::LastSpurt},
    {"u_ready_btn_item_shild", Kind::ItemSlot, 56, 56, Tone::Ice, Icon::Shield},
    {"u_ready_btn_item_startdash", Kind::ItemSlot, 56, 56, Tone::Ice, Icon::StartDash},
    {"u_ready_btn_start", Kind::Button, 132, 50, Tone::Green, Icon::Play},
    {"u_ready_img_bg", Kind::Panel, 338, 270, Tone::Blue, Icon::None, "", PanelStyle::FlatPanel, 0},
    {"u_ready_img_infobox", Kind::Panel, 314, 96, Tone::Blue, Icon::None, "", PanelStyle::InfoBox, 12},
    {"u_ready_img_name_lastspurt", Kind::Words, 130, 24, Tone::Warm, Icon::None, "LAST SPURT"},
    {"u_ready_img_name_shild", Kind::Words, 130, 24, Tone::Blue, Icon::None, "SHIELD"},
    {"u_ready_img_name_startdash", Kind::Words, 130, 24, Tone::Warm, Icon::None, "START DASH"},
    {"u_ready_img_title", Kind::Plate, 142, 40, Tone::Blue, Icon::None, "READY"},
    // Option window (472 x 206).
    {"u_option_img_title", Kind::Plate, 190, 48, Tone::Blue, Icon::None, "OPTION"},
    {"u_option_img_bgm", Kind::Words, 130, 34, Tone::Blue, Icon::Note, "MUSIC"},
    {"u_option_img_sound", Kind::Words, 130, 34, Tone::Blue, Icon::Speaker, "SOUND"},
    {"u_option_btn_on", Kind::Toggle, 100, 44, Tone::Green, Icon::None, "", PanelStyle::Border, 8, 1},
    {"u_option_btn_off", Kind::Toggle, 100, 44, Tone::Grey, Icon::None, "", PanelStyle::Border, 8, 0},
    // Shop (752 x 412 window).
    {"u_shop_btn_buy", Kind::Button, 130, 44, Tone::Warm, Icon::None},
    {"u_shop_btn_gold", Kind::VerticalTab, 72, 96, Tone::Gold, Icon::Coin},
    {"u_shop_img_box_gold_normal", Kind::Card, 182, 242, Tone::Gold, Icon::None, "", PanelStyle::Border, 8, 0},
    {"u_shop_img_box_gold_selected", Kind::Card, 182, 242, Tone::Gold, Icon::None, "", PanelStyle::Border, 8, 1},
    {"u_shop_img_cache_gold", Kind::IconImage, 28, 28, Tone::Gold, Icon::Coin},
    {"u_shop_img_item_gold", Kind::Special, 64, 64},
    {"u_shop_img_line", Kind::Line, 724, 4, Tone::Blue},
    {"u_shop_img_multiplication", Kind::IconImage, 20, 20, Tone::Gold, Icon::Times},
    {"u_shop_img_outline", Kind::Panel, 60, 60, Tone::Blue, Icon::None, "", PanelStyle::Outline, 20},
    {"u_shop_img_product_gold_00", Kind::Special, 180, 150},
    {"u_shop_img_statusbar", Kind::Panel, 724, 64, Tone::Blue, Icon::None, "", PanelStyle::Status, 14},
    {"u_shop_img_text", Kind::Plate, 160, 48, Tone::Gold, Icon::None, "SHOP"},
};

// Splits a stem into base and state: u_btn_yes_selected gives u_btn_yes and Pressed. Without a
// known suffix the base is the whole stem and the state is Plain, which is distinct from Normal.
Face faceOf(const std::string& stem, std::string& base) {
    struct Suffix {
        const char* text;
        Face face;
    };
    // Both spellings of normal occur in picture names and mean the same state. No suffix here is
    // the tail of another, so their order does not matter.
    static const Suffix suffixes[] = {{"_normal", Face::Normal}, {"_nomal", Face::Normal},
                                      {"_selected", Face::Pressed}, {"_disalble", Face::Disabled}};
    for (const Suffix& s : suffixes) {
        const std::string suffix = s.text;
        // The length test comes first because the subtraction is unsigned and would wrap round for
        // a short stem. Being strict, it also leaves a stem alone that is nothing but a suffix, so
        // the base is never cut to nothing.
        if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
            base = stem.substr(0, stem.size() - suffix.size());
            return s.face;
        }
    }
    base = stem;
    return Face::Plain;
}

// Tells which kinds may be found by a stem without its suffix. The other kinds match by their full
// name alone, as the cards do, whose rows carry the suffix themselves.
bool hasFaces(Kind kind) {
    switch (kind) {
    case Kind::Button:
    case Kind::RoundButton:
    case Kind::Tab:
    case Kind::VerticalTab:
    case Kind::ItemSlot:
    case Kind::RewardFace:
    case Kind::Mark:
    case Kind::Toggle: return true;
    default: return false;
    }
}

// An exact entry wins; otherwise a stateful entry named by the face-less stem
// ("u_main_btn_qwest_potion" is both a plain icon and the stem of reward faces).
const Widget* findWidget(const std::string& stem, const std::string& base, Face face) {
    // The whole table is searched for the exact name before any base is tried, so
    // u_shop_img_box_gold_selected finds its own row.
    for (const Widget& w : kWidgets)
        if (stem == w.stem) return &w;
    // Without a suffix the base equals the stem, and a second search could find nothing new.
    if (face == Face::Plain) return nullptr;
    // The kind test makes shared stems work: for u_main_btn_qwest_potion_normal the icon image row
    // comes first in the table but has no faces, so the search goes on to the reward face.
    for (const Widget& w : kWidgets)
        if (base == w.stem && hasFaces(w.kind)) return &w;
    return nullptr;
}

void line(cairo_t* cr, const Widget& w) {
    cairo_rectangle(cr, 0, 0, w.w, w.h);
    const ToneColors c = toneColors(w.tone);
    // A rule at least 4 pixels high has room for a gradient. Thinner ones get one flat colour,
    // white for the Ice tone.
    if (w.h >= 4)
        draw::fillVertical(cr, 0, w.h, c.light, c.base);
    else
        draw::fill(cr, w.tone == Tone::Ice ? white.withAlpha(0.9) : c.base.withAlpha(0.9));
}

void rewardFace(cairo_t* cr, const Widget& w, Face face) {
    if (face == Face::Pressed) {
        draw::glow(cr, w.w / 2.0, w.h / 2.0, w.w / 2.0, lamp.withAlpha(0.6));
    }
    // A pressed reward shrinks and sinks by a pixel in front of a glow: at width 36 the icon goes
    // from about 31 pixels to 28. A disabled one keeps its size and is just greyed.
    const double side = face == Face::Pressed ? w.w * 0.78 : w.w * 0.86;
    drawIcon(cr, w.icon, w.w / 2.0, w.h / 2.0 + (face == Face::Pressed ? 1 : 0), side, face == Face::Disabled);
}

void mark(cairo_t* cr, const Widget& w, Face face) {
    // Disabled swaps the tone for grey, and the icon below is muted as well. A text mark shows the
    // state by its disc alone.
    const ToneColors c = toneColors(face == Face::Disabled ? Tone::Grey : w.tone);
    // At width 36 the radius is 16, and the 2 pixel stroke reaches 17, so a pixel stays free all
    // round.
    const double r = w.w / 2.0 - 2;
    draw::circle(cr, w.w / 2.0, w.h / 2.0, r);
    draw::fillVertical(cr, 2, w.h - 2, c.light, c.base, true);
    draw::stroke(cr, ink, 2);
    if (w.icon != Icon::None) {
        drawIcon(cr, w.icon, w.w / 2.0, w.h / 2.0, r * 1.1, face == Face::Disabled);
    } else {
        draw::TextStyle style;
        // Text size follows the radius, as does the icon's side, so marks keep their proportions
        // at other sizes.
        style.size = r * 1.3;
        style.outline = ink;
        style.outlineWidth = 1.8;
        draw::text(cr, w.text, w.w / 2.0, w.h / 2.0, style);
    }
}

void bigWords(cairo_t* cr, const Widget& w) {
    const ToneColors c = toneColors(w.tone);
    if (w.tone == Tone::Warm) {
        for (int i = 0; i < 6; ++i) {
            // Six stars spread from 20 pixels inside the left edge to 20 inside the right, 60
            // apart at width 340, low and high in turn. They go down before the words, which may
            // cover them.
            draw::star(cr, 20 + i * (w.w - 40) / 5.0, (i % 2) ? 12 : w.h - 12, 8, 3.2, 5, i);
            draw::fillAndOutline(cr, lamp, ink, 1.5);
        }
    }
    draw::TextStyle style;
    // Asks for a size that fits: at most 0.62 of the height, and 12 pixels free at either side.
    // Outline and shadow are derived from the result, so they stay in proportion when long words
    // come out small.
    style.size = draw::fitTextSize(cr, w.text, w.h * 0.62, w.w - 24);
    style.fill = c.light.lighter(0.3);
    style.outline = ink;
    style.outlineWidth = style.size * 0.12;
    style.shadow = c.deep;
    style.shadowDy = style.size * 0.08;
    draw::text(cr, w.text, w.w / 2.0, w.h / 2.0, style);
}

// The 14-pixel title rule: a rounded grey line whose ends lie within the
// 16-pixel caps, so it stretches to any width.
void grayLine(cairo_t* cr, const Widget& w) {
    // The radius is half the bar's height, 4 pixels for a 14 pixel picture, which makes the ends
    // full half circles.
    draw::roundedRect(cr, 2, 3, w.w - 4, w.h - 6, (w.h - 6) / 2.0);
    draw::fillVertical(cr, 3, w.h - 3, Color::hex(0xb8bdd4), Color::hex(0x7e84a3), true);
    draw::stroke(cr, greyDark, 1);
}

void scorePlate(cairo_t* cr, const Widget& w) {
    draw::roundedRect(cr, 2, 4, w.w - 4, w.h - 8, (w.h - 8) / 2.0);
    // True keeps the path for the bright rim that follows.
    draw::fill(cr, ink.withAlpha(0.6), true);
    draw::stroke(cr, lamp.withAlpha(0.9), 2);
    // The star stands in the round left end of the plate, whose remaining width stays empty.
    drawIcon(cr, Icon::Star, w.h / 2.0 + 2, w.h / 2.0, w.h * 0.8);
}

void characterBackdrop(cairo_t* cr, const Widget& w) {
    draw::roundedRect(cr, 0, 0, w.w, w.h, 18);
    draw::fillVertical(cr, 0, w.h, skyMid.withAlpha(0.55), skyHigh.withAlpha(0.75));
    for (int i = 0; i < 40; ++i) {
        // The flakes look scattered but come from fixed multiples, so each run gives the same
        // picture. At width 724 flake 8 lands at 776 mod 704 plus 10, which is 82. Both sides must
        // exceed 20 pixels, or the remainder has no valid divisor.
        const double x = std::fmod(i * 97.0, w.w - 20) + 10, y = std::fmod(i * 53.0, w.h - 20) + 10;
        draw::snowflake(cr, x, y, 3 + (i % 3), white.withAlpha(0.25), 1);
    }
    // The ellipse's centre lies 40 pixels below the frame and its half height is 90, so its top 50
    // pixels rise into view as a snowy hill.
    draw::ellipse(cr, w.w / 2.0, w.h + 40, w.w * 0.7, 90);
    draw::fill(cr, snow.withAlpha(0.18));
}

void questRow(cairo_t* cr, const Widget& w) {
    const ToneColors c = toneColors(w.tone);
    draw::roundedRect(cr, 1, 1, w.w - 2, w.h - 2, 12);
    draw::fillVertical(cr, 1, w.h - 1, c.light, c.base, true);
    // Gold and grey rows get a matching rim, and all others the ice colour.
    draw::stroke(cr, w.tone == Tone::Gold ? goldDeep : (w.tone == Tone::Grey ? greyDark : iceMid), 2);
    draw::line(cr, 12, 5, w.w - 12, 5, white.withAlpha(0.6), 1.5);
    if (w.tone == Tone::Gold) drawIcon(cr, Icon::Star, w.w - 22.0, w.h / 2.0, 20);
}

void resultPattern(cairo_t* cr, const Widget& w) {
    cairo_rectangle(cr, 0, 0, w.w, w.h);
    draw::fillVertical(cr, 0, w.h, iceDeep, iceNight);
    // The stripes and flakes are held to the frame by this clip, and the restore at the end lifts
    // it again.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w.w, w.h);
    cairo_clip(cr);
    // Stripes lean to the right by 0.6 of the height, about 56 pixels here. Starting four steps of
    // 24 left of the frame fills the lower left corner, which would otherwise stay bare.
    for (int i = -4; i < w.w / 24 + 4; ++i) {
        const double x = i * 24;
        const double stripe[] = {x, 0, x + 12, 0, x + 12 + w.h * 0.6, static_cast<double>(w.h), x + w.h * 0.6,
                                 static_cast<double>(w.h)};
        draw::polygon(cr, stripe, 4);
        draw::fill(cr, white.withAlpha(0.06));
    }
    // One flake per 48 pixels, 16 at width 768, in two rows by turns.
    for (int i = 0; i < w.w / 48; ++i) draw::snowflake(cr, 24 + i * 48, (i % 2) ? 28 : 66, 6, white.withAlpha(0.22), 1.3);
    cairo_restore(cr);
}

void goldStack(cairo_t* cr, double cx, double baseY, int coins, double size) {
    // The stack grows from the bottom so that each coin covers the back of the one below. The step
    // is 0.22 of the coin's width, about 9.7 pixels at size 44. baseY is the centre of the lowest
    // coin, and a count of zero draws nothing.
    for (int i = 0; i < coins; ++i) {
        draw::ellipse(cr, cx, baseY - i * size * 0.22, size * 0.5, size * 0.2);
        draw::fillVertical(cr, baseY - i * size * 0.22 - size * 0.2, baseY - i * size * 0.22 + size * 0.2,
                           gold.lighter(0.3), goldDeep, true);
        draw::stroke(cr, ink, 1.4);
    }
}

void goldItem(cairo_t* cr) {
    // The positions are fixed for the 64 by 64 picture named in the table. Changing that row's
    // size does not move them.
    goldStack(cr, 20, 54, 4, 26);
    goldStack(cr, 44, 56, 3, 26);
    drawIcon(cr, Icon::Coin, 34, 24, 30);
}

void goldProduct(cairo_t* cr, const Widget& w) {
    // Centre y 90 and radius 57 end the glow at 147 in a picture 150 high. That matters because
    // fillsFrame leaves this picture out of those that may touch the edge.
    draw::glow(cr, w.w / 2.0, w.h * 0.6, w.h * 0.38, lamp.withAlpha(0.45));  // ends above the bottom row
    goldStack(cr, 42, 128, 6, 44);
    goldStack(cr, 138, 128, 5, 44);
    goldStack(cr, 90, 134, 8, 50);
    // The loose coins and the gem come after the stacks and so hang in front of them.
    drawIcon(cr, Icon::Coin, 62, 44, 40);
    drawIcon(cr, Icon::Coin, 118, 52, 36);
    drawIcon(cr, Icon::Gem, 90, 26, 30);
    for (int i = 0; i < 5; ++i) {
        draw::star(cr, 20 + i * 36, 14 + (i % 2) * 16, 4, 1.4, 4);
        draw::fill(cr, white);
    }
}

// Chooses a one-off painter by stem. The names exclude each other, so at most one test holds; a
// Special row without a test here comes out as an empty canvas.
Canvas special(const Widget& w) {
    Canvas canvas(w.w, w.h);
    cairo_t* cr = canvas.cr();
    const std::string stem = w.stem;
    if (stem == "u_img_grayline") grayLine(cr, w);
    if (stem == "u_ingame_img_score") scorePlate(cr, w);
    if (stem == "u_chaselect_img_bg") characterBackdrop(cr, w);
    // All quest rows share one painter by their common prefix and differ just in tone.
    if (stem.rfind("u_main_img_qwestbox_", 0) == 0) questRow(cr, w);
    if (stem == "u_result_img_pattern") resultPattern(cr, w);
    if (stem == "u_shop_img_item_gold") goldItem(cr);
    if (stem == "u_shop_img_product_gold_00") goldProduct(cr, w);
    return canvas;
}

// Declared ahead because paintWidget, which wraps it, is defined first.
Canvas paintWidgetPicture(const Widget& w, Face face);

// Pictures that fill their frame by design: buttons, tabs, panels and bars
// are drawn edge to edge (nine-slice pieces and stretched bars rely on it).
bool fillsFrame(const Widget& w) {
    // Kinds not listed, such as words, marks and reward faces, are expected to stay clear of their
    // frame's edges.
    switch (w.kind) {
    case Kind::Button:
    case Kind::RoundButton:
    case Kind::Tab:
    case Kind::VerticalTab:
    case Kind::ItemSlot:
    case Kind::Panel:
    case Kind::Card:
    case Kind::Plate:
    case Kind::Badge:
    case Kind::Line:
    case Kind::Gauge:
    case Kind::Toggle:
    case Kind::Portrait: return true;
    case Kind::IconImage: return w.variant == 1;  // the round icon badge
    // The two gold pictures are free-standing drawings, while the other special ones are bars and
    // backdrops. A new free-standing one has to be added to this test.
    case Kind::Special: return std::string(w.stem) != "u_shop_img_product_gold_00" && std::string(w.stem) != "u_shop_img_item_gold";
    default: return false;
    }
}

Canvas paintWidget(const Widget& w, Face face) {
    Canvas canvas = paintWidgetPicture(w, face);
    // The edges are set here once for all kinds, so the painters need not think of them. Pictures
    // left out keep whatever their own canvas says.
    if (fillsFrame(w)) canvas.setMeantEdges(kEdgeAll);
    return canvas;
}

Canvas paintWidgetPicture(const Widget& w, Face face) {
    // These two kinds bring their own canvas, so they leave before one is made. A portrait is
    // given one size, the width, and its row should therefore be square.
    if (w.kind == Kind::Special) return special(w);
    if (w.kind == Kind::Portrait) return paintPortrait(w.text, w.w);
    Canvas canvas(w.w, w.h);
    cairo_t* cr = canvas.cr();
    switch (w.kind) {
    case Kind::Button:
        // A button asked for without a suffix is drawn in its normal state. Plain is passed on
        // unchanged to the other kinds with faces.
        widgets::button(cr, w.w, w.h, w.tone, face == Face::Plain ? Face::Normal : face, w.icon, false);
        // The star is laid over the finished button near its left end: at height 44 it is centred
        // at x 22 and is about 26 pixels in size.
        if (w.variant == 1) drawIcon(cr, Icon::Star, w.h * 0.5, w.h * 0.45, w.h * 0.6, face == Face::Disabled);
        break;
    case Kind::RoundButton: widgets::button(cr, w.w, w.h, w.tone, face, w.icon, true); break;
    case Kind::Tab: widgets::tab(cr, w.w, w.h, w.tone, face, w.icon, false); break;
    case Kind::VerticalTab: widgets::tab(cr, w.w, w.h, w.tone, face, w.icon, true); break;
    case Kind::ItemSlot: widgets::itemSlot(cr, w.w, face, w.icon); break;
    case Kind::RewardFace: rewardFace(cr, w, face); break;
    case Kind::Mark: mark(cr, w, face); break;
    case Kind::Panel: widgets::panel(cr, w.w, w.h, w.panel, w.radius); break;
    // The variant becomes two separate switches, so 0 leaves both off and they are never both on.
    case Kind::Card: widgets::card(cr, w.w, w.h, w.tone, w.variant == 1, w.variant == 2); break;
    case Kind::Plate: widgets::plate(cr, w.w, w.h, w.tone, w.text); break;
    case Kind::Words: widgets::words(cr, w.w, w.h, w.text, toneColors(w.tone).light, w.icon); break;
    case Kind::BigWords: bigWords(cr, w); break;
    case Kind::Badge: widgets::badge(cr, w.w, w.h, w.tone, w.text, w.icon); break;
    case Kind::IconImage:
        if (w.variant == 1) {
            // At width 48 the disc has radius 22.5 and its stroke ends at 23.5, half a pixel from
            // the edge. This is why fillsFrame counts this variant as filling the frame.
            draw::circle(cr, w.w / 2.0, w.h / 2.0, w.w / 2.0 - 1.5);
            const ToneColors c = toneColors(w.tone);
            draw::fillVertical(cr, 0, w.h, c.light, c.base, true);
            draw::stroke(cr, ink, 2);
            drawIcon(cr, w.icon, w.w / 2.0, w.h / 2.0, w.w * 0.62);
        } else {
            // The shorter side sets the size, so the icon is not cut off in an oblong picture: 80
            // by 60 gives 55.2.
            drawIcon(cr, w.icon, w.w / 2.0, w.h / 2.0, std::min(w.w, w.h) * 0.92);
        }
        break;
    case Kind::Line: line(cr, w); break;
    case Kind::Gauge: widgets::gaugeFill(cr, w.w, w.h, w.tone); break;
    case Kind::Toggle: widgets::toggle(cr, w.w, w.h, w.variant == 1, face); break;
    case Kind::Transparent: break;
    // Both were dealt with above. They are named here so that the switch lists each kind and a
    // missing one can be noticed by the compiler.
    case Kind::Portrait:
    case Kind::Special: break;
    }
    return canvas;
}

// The padlock on cards not owned: it wobbles and a glint crosses it.
Canvas lockFrame(int index, int count) {
    Canvas canvas(100, 110);
    cairo_t* cr = canvas.cr();
    // The phase stops one step short of 1, so the last frame leads back into the first without a
    // repeat.
    const double t = static_cast<double>(index) / std::max(1, count);
    draw::glow(cr, 50, 60, 48, ink.withAlpha(0.45));
    cairo_save(cr);
    // Moving to (50, 18), turning and moving back makes the lock swing from a point near its top,
    // by at most 0.12 radians or about 7 degrees.
    cairo_translate(cr, 50, 18);
    cairo_rotate(cr, std::sin(2 * M_PI * t) * 0.12);
    cairo_translate(cr, -50, -18);
    drawIcon(cr, Icon::Lock, 50, 58, 84);
    // The glint starts at x 18, left of the lock's body, and travels 64 pixels to the right over
    // one loop.
    const double gx = 18 + 64 * t;
    cairo_save(cr);
    // This clip follows the body of the lock: the icon's 64 units scale to about 54 pixels, from x
    // 23 to 77. It is set inside the rotation, so the glint swings with the lock. A change to the
    // lock icon or its size needs a change here.
    draw::roundedRect(cr, 23, 47, 54, 44, 6);
    cairo_clip(cr);
    draw::line(cr, gx, 40, gx + 14, 96, white.withAlpha(0.7), 6);
    cairo_restore(cr);
    cairo_restore(cr);
    return canvas;
}

// Digits are drawn at 26 pixels; a wide or low glyph (%, the comma's tail)
// steps down in size until its outline and shadow clear the frame's edges.
Canvas numberFrame(const std::string& glyph) {
    draw::TextStyle style;
    style.fill = lamp;
    style.outline = ink;
    style.outlineWidth = 2.2;
    style.shadow = goldDeep;
    style.shadowDy = 1.5;
    for (double size = 26;; size -= 1) {
        // Each try gets a fresh canvas, because marks left by a larger glyph would count as
        // touching the edge.
        Canvas canvas(24, 32);
        style.size = size;
        // The glyph moves up by 0.3 pixels for each step down in size: at 20 its centre is at 14.2
        // instead of 16.
        draw::text(canvas.cr(), glyph, 12, 16 - (26 - size) * 0.3, style);
        // Size 12 is the floor. It is returned even if it still touches an edge, which guarantees
        // that the loop ends.
        if (touchedEdges(canvas) == kEdgeNone || size <= 12) return canvas;
    }
}

// Pairs a full file name, with its ending, with the text to draw.
struct NamedGlyph {
    const char* name;
    const char* glyph;
};
// Both the painting and numberFrameNames read this table, so a glyph added here is listed and
// drawn without further changes.
const NamedGlyph kNumberGlyphs[] = {{"u_num_0.png", "0"},     {"u_num_1.png", "1"},       {"u_num_2.png", "2"},
                                    {"u_num_3.png", "3"},     {"u_num_4.png", "4"},       {"u_num_5.png", "5"},
                                    {"u_num_6.png", "6"},     {"u_num_7.png", "7"},       {"u_num_8.png", "8"},
                                    {"u_num_9.png", "9"},     {"u_num_comma.png", ","},   {"u_num_colon.png", ":"},
                                    {"u_num_x.png", "x"},     {"u_num_plus.png", "+"},    {"u_num_percent.png", "%"},
                                    {"u_num_slash.png", "/"}, {"u_num_minus.png", "-"}};

struct NamedIcon {
    const char* name;
    Icon icon;
};
// Serves in the same way for the small icons and iconFrameNames. The names are tested before
// kWidgets, so a row of the same name there would not be reached.
const NamedIcon kIconFrames[] = {
    {"u_icon_gold.png", Icon::Coin},          {"u_icon_gem.png", Icon::Gem},
    {"u_icon_potion.png", Icon::Potion},      {"u_icon_exp.png", Icon::Star},
    {"u_icon_shield.png", Icon::Shield},      {"u_icon_startdash.png", Icon::StartDash},
    {"u_icon_lastspurt.png", Icon::LastSpurt}, {"u_icon_magnet.png", Icon::Magnet},
    {"u_icon_fly.png", Icon::Wing},           {"u_icon_giant.png", Icon::Giant},
    {"u_icon_cloud.png", Icon::Cloud},        {"u_icon_lock.png", Icon::Lock},
    {"u_icon_clock.png", Icon::Clock},        {"u_icon_trophy.png", Icon::Trophy},
};

}  // namespace

// Returns an empty optional if no table knows the name. The lock is the one animated picture here
// and is matched by stem; the others are matched by full name.
std::optional<Canvas> paintInterfaceFrame(const FrameRequest& request) {
    if (request.stem == "u_chaselect_img_box_lock") return lockFrame(std::max(0, request.index), request.count);
    for (const NamedGlyph& g : kNumberGlyphs)
        if (request.name == g.name) return numberFrame(g.glyph);
    for (const NamedIcon& i : kIconFrames)
        if (request.name == i.name) {
            // A side of 36 in a frame of 40 leaves 2 pixels free all round.
            Canvas canvas(40, 40);
            drawIcon(canvas.cr(), i.icon, 20, 20, 36);
            return canvas;
        }
    // Interface names carry no index, so the whole name (less ".png") is the stem.
    std::string stem = request.name;
    // Cuts the last four characters without checking what they are, so the name has to end in a
    // three letter extension. A name of four characters or fewer is left whole.
    if (stem.size() > 4) stem.resize(stem.size() - 4);
    std::string base;
    const Face face = faceOf(stem, base);
    const Widget* widget = findWidget(stem, base, face);
    if (!widget) return std::nullopt;
    // If the row was found by its exact name, the suffix was part of that name and is no state to
    // paint, so the face is Plain. The comparison is between string contents, since one side is a
    // std::string.
    return paintWidget(*widget, widget->stem == stem ? Face::Plain : face);
}

// The list is built on the first call and kept, so the returned reference stays valid for callers
// until the program shuts down. The order is that of the table.
const std::vector<std::string>& numberFrameNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const NamedGlyph& g : kNumberGlyphs) list.emplace_back(g.name);
        return list;
    }();
    return names;
}

// Works as numberFrameNames does, from the icon table.
const std::vector<std::string>& iconFrameNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const NamedIcon& i : kIconFrames) list.emplace_back(i.name);
        return list;
    }();
    return names;
}

}  // namespace assetgen
