/*
 * Builds one scene that shows eight kinds of element at fixed places and can report where each of
 * them ended up. The sheets are loaded into the shared frame cache first, since the elements then
 * ask for their frames by name. Each builder makes its node, places it and passes it to
 * addElement, which attaches it and records it under a name. A sheet without frames stops the
 * whole scene, whereas a null node handed to addElement is only logged. The recorded nodes are
 * later measured in world coordinates.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "frost/base/Log.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"
#include "frost/core/action/RepeatForever.h"
#include "frost/core/action/RotateBy.h"
#include "frost/render/Animation.h"
#include "frost/render/ClippingNode.h"
#include "frost/render/DrawNode.h"
#include "frost/render/FrameAnimation.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/text/Label.h"
#include "frost/ui/Button.h"
#include "frost/ui/ListView.h"
#include "frost/ui/LoadingBar.h"
#include "frost/ui/Text.h"

namespace frostdemo {

using namespace frost;

namespace {

// Scales the node uniformly so its content fits a box of that size (points).
void fitInto(Node* node, float width, float height) {
    // The smaller ratio wins, so the content keeps its shape and neither side overflows: 60 x 40
    // into 150 x 60 gives min(2.5, 1.5) = 1.5, shown as 90 x 60. A node without content keeps its
    // scale, which also avoids dividing by zero.
    const Size size = node->contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    node->setScale(std::min(width / size.width, height / size.height));
}

// Seconds for the loading bar to fill once.
constexpr float BAR_CYCLE = 3;

}  // namespace

DemoScene* DemoScene::create(const DemoAssets& assets) {
    auto* scene = new DemoScene();
    // Only a fully built scene is handed to autorelease; a failed one is still owned here and is
    // deleted directly.
    if (scene->init() && scene->build(assets)) return autoreleased(scene);
    delete scene;
    return nullptr;
}

bool DemoScene::build(const DemoAssets& assets) {
    SpriteFrameCache* frames = SpriteFrameCache::instance();
    for (const std::string& sheet : {assets.sheet, assets.animationSheet, assets.panelSheet, assets.buttonSheet}) {
        if (!sheet.empty() && frames->addSheet(sheet) == 0) {
            log("frost_demo: the sheet %s gave no frames", sheet.c_str());
            return false;
        }
    }
    // This order is also the order in which elementBoxes and describeBoxes list the elements.
    addSheetSprites(assets);
    addAnimation(assets);
    addLabels(assets);
    addPanel(assets);
    addButton(assets);
    addLoadingBar(assets);
    addListView(assets);
    addClippedArea(assets);
    return true;
}

// Builders may pass null, which is how a failed creation gets reported. Nothing here takes an
// entry out again, so a node removed from the scene would still be measured by elementBoxes.
void DemoScene::addElement(const std::string& name, Node* node, int z) {
    if (!node) {
        log("frost_demo: the %s could not be made", name.c_str());
        return;
    }
    addChild(node, z);
    elements_.emplace_back(name, node);
}

// ---------------------------------------------------------------- elements

void DemoScene::addSheetSprites(const DemoAssets& assets) {
    Node* row = Node::create();
    row->setPosition(20, 400);
    row->setContentSize({320, 64});
    // Centres of 64 point cells: five sprites sit at 32, 96, 160, 224 and 288 and fill the row's
    // 320. x moves on only after a sprite is added, so a frame that can't be found leaves no gap.
    float x = 32;
    for (const std::string& name : assets.sheetFrames) {
        Sprite* sprite = Sprite::createFromFrame(name);
        if (!sprite) continue;
        fitInto(sprite, 56, 56);
        sprite->setPosition(x, 32);
        row->addChild(sprite);
        x += 64;
    }
    addElement("sheet sprites", row);
}

void DemoScene::addAnimation(const DemoAssets& assets) {
    Animation* animation = Animation::create();
    for (const std::string& name : assets.animationFrames) animation->addFrameWithName(name);
    animation->setFrameDelay(0.08f);
    // The first frame gives the sprite its picture and the size fitInto works from. An empty list
    // leaves the runner null, for addElement to log.
    Sprite* runner = assets.animationFrames.empty() ? nullptr : Sprite::createFromFrame(assets.animationFrames[0]);
    if (runner) {
        fitInto(runner, 80, 80);
        runner->setPosition(400, 432);
        runner->runAction(RepeatForever::create(FrameAnimation::create(animation)));
    }
    addElement("animated sprite", runner);
}

void DemoScene::addLabels(const DemoAssets& assets) {
    Label* title = Label::createTtf("Frost widgets", assets.ttfFont, 30);
    title->setPosition(610, 448);
    addElement("ttf label", title);

    ui::BitmapText* number = ui::BitmapText::create(assets.bitmapText, assets.bitmapFont);
    number->setPosition(610, 400);
    addElement("bitmap label", number);
}

void DemoScene::addPanel(const DemoAssets& assets) {
    NineSliceSprite* panel = assets.panelSource == ui::ImageSource::FRAME
                                 ? NineSliceSprite::createWithSpriteFrameName(assets.panel, assets.panelInsets)
                                 : NineSliceSprite::create(assets.panel, assets.panelInsets);
    if (panel) {
        // The panel is sized through its content size and not scaled, so its borders keep their
        // thickness while the middle stretches.
        panel->setContentSize({240, 150});
        panel->setPosition(140, 280);
    }
    addElement("nine-slice panel", panel);
}

void DemoScene::addButton(const DemoAssets& assets) {
    ui::Button* button =
        ui::Button::create(assets.buttonNormal, assets.buttonPressed, assets.buttonDisabled, assets.buttonSource);
    button->setTouchEnabled(true);
    button->setZoomOnPress(true);
    const float fontSize = 20;  // points on the screen
    if (assets.buttonIconHalfWidth <= 0) {
        fitInto(button, 150, 60);
        button->setTitleFontFile(assets.ttfFont);
        // The title is scaled along with the button, so the size is divided by the scale to end up
        // at 20 points: at scale 1.5 it is set to about 13.3. fitInto must therefore run first.
        button->setTitleFontSize(fontSize / button->scale());
        button->setTitleText("Press");
    } else {
        // The picture's icon sits in its middle, where a title would go: the
        // caption takes the free part of the face left of it instead.
        fitInto(button, 200, 60);
        Label* caption = Label::createTtf("Press", assets.ttfFont, fontSize / button->scale());
        if (caption) {
            const Size size = button->contentSize();
            caption->setAnchor({0.5f, 0.5f});
            // Coordinates are the button's own, before scaling. For a face 320 wide with an icon
            // half-width of 28, the free part runs from 0 to 132; its middle is 66, and the 2
            // added puts the caption at 68.
            caption->setPosition((size.width / 2 - assets.buttonIconHalfWidth) / 2 + 2, size.height / 2);
            button->addChild(caption);
        }
    }
    button->setPosition(370, 300);
    button->setClickHandler([](Object*) { log("frost_demo: the button was pressed"); });
    addElement("button", button);
}

void DemoScene::addLoadingBar(const DemoAssets& assets) {
    ui::LoadingBar* bar = ui::LoadingBar::create(assets.barPicture, ui::ImageSource::FILE, 0);
    if (bar) {
        fitInto(bar, 240, 24);
        bar->setPosition(140, 170);
        // The bar fills over BAR_CYCLE seconds, again and again.
        auto elapsed = std::make_shared<float>(0.0f);
        // The callback holds the bar as a plain pointer, so it must not run after the bar is gone;
        // the bar is also given as the target it is registered under. The elapsed time is shared
        // so that it lives as long as the callback does.
        SceneRunner::instance()->scheduler()->schedule(
            [bar, elapsed](float dt) {
                *elapsed = std::fmod(*elapsed + dt, BAR_CYCLE);
                // Runs from 20 up to just under 100, then drops back when fmod wraps: 1.5 seconds
                // into the cycle it is 20 + 80 * 0.5 = 60.
                bar->setPercent(20 + 80 * *elapsed / BAR_CYCLE);
            },
            bar, 0, false, "fill");
        // Sets the starting value at once, so the bar is right before the callback first runs.
        bar->setPercent(20);
    }
    addElement("loading bar", bar);
}

void DemoScene::addListView(const DemoAssets& assets) {
    ui::ListView* list = ui::ListView::create();
    // With the anchor at zero the position is the lower left corner, so the list covers 500 to 740
    // across and 40 to 340 up.
    list->setAnchor(Vec2::ZERO);
    list->setPosition(500, 40);
    list->setContentSize({240, 300});
    list->setTouchEnabled(true);
    list->setBounce(true);
    list->setBackgroundFill(ui::BackgroundFill::SOLID);
    list->setBackgroundColor({30, 45, 80});
    // Twelve rows of 56 make 672 points against a height of 300, so there is something to scroll.
    for (int i = 0; i < 12; ++i) {
        ui::Layout* row = ui::Layout::create();
        row->setContentSize({240, 56});
        row->setBackgroundFill(ui::BackgroundFill::SOLID);
        row->setBackgroundColor(i % 2 ? Rgb8{60, 90, 150} : Rgb8{80, 120, 190});
        ui::Text* caption = ui::Text::create("Row " + std::to_string(i + 1), assets.ttfFont, 20);
        // Anchored at its left edge, the caption starts at 14 whatever its length.
        caption->setAnchor({0, 0.5f});
        caption->setPosition(14, 28);
        row->addChild(caption);
        ui::Button* add =
            ui::Button::create(assets.rowButtonNormal, assets.rowButtonPressed, "", ui::ImageSource::FRAME);
        add->setTouchEnabled(true);
        fitInto(add, 40, 40);
        // A square button fitted to 40 covers 186 to 226, which leaves the same margin of 14 on
        // the right as the caption has on the left.
        add->setPosition(206, 28);
        // The index is captured by value, so each button logs its own row after the loop has
        // ended.
        add->setClickHandler([i](Object*) { log("frost_demo: row %d was pressed", i + 1); });
        row->addChild(add);
        list->appendItem(row);
    }
    addElement("list view", list);
}

void DemoScene::addClippedArea(const DemoAssets& assets) {
    // A hexagon window onto a turning picture.
    DrawNode* hexagon = DrawNode::create();
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees around (80, 90) at radius 78 put the corners between 2 and 158
        // across and about 22 and 158 up, inside the 160 x 180 content size.
        const float angle = 3.14159265f / 3 * static_cast<float>(i);
        corners[i] = {80 + 78 * std::cos(angle), 90 + 78 * std::sin(angle)};
    }
    hexagon->drawPolygon(corners, 6, RgbaF{1, 1, 1, 1}, 0, RgbaF{1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(hexagon);
    clip->setPosition(290, 40);
    clip->setContentSize({160, 180});
    Sprite* picture = Sprite::create(assets.clipPicture);
    if (picture) {
        // Large enough to cover the window while it turns.
        const Size size = picture->contentSize();
        // Here the larger ratio is taken, so both sides reach at least 260. Half of that, 130, is
        // more than the 78 to the hexagon's corners, so no turn uncovers the window as long as the
        // picture shares the hexagon's centre. The inner max guards against dividing by zero.
        picture->setScale(std::max(260 / std::max(1.0f, size.width), 260 / std::max(1.0f, size.height)));
        picture->setPosition(80, 90);
        // Each repeat is a full turn in 12 seconds, so the next one starts from the same angle
        // without a jump.
        picture->runAction(RepeatForever::create(RotateBy::create(12, 360)));
        clip->addChild(picture);
    }
    addElement("clipped area", clip);
}

// ---------------------------------------------------------------- boxes

std::vector<std::pair<std::string, Rect>> DemoScene::elementBoxes() const {
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const auto& [name, node] : elements_) {
        // The bounds are in the parent's space, so it is the parent's transform that takes them to
        // world space; using the node's own would apply its position and scale twice. Boxes are
        // worked out at each call and follow later moves.
        const Rect local = node->boundsInParent();
        const Node* parent = node->parent();
        boxes.emplace_back(name, parent ? parent->worldTransform().transformRect(local) : local);
    }
    return boxes;
}

std::string DemoScene::describeBoxes() const {
    std::string text;
    for (const auto& [name, box] : elementBoxes()) {
        // snprintf cuts a line that doesn't fit, and its newline would be lost with it; the names
        // used above are far shorter. With the scene itself untransformed, the list view's line
        // reads 500.0, 40.0, 240.0, 300.0 after its name.
        char line[160];
        std::snprintf(line, sizeof line, "%s\t%.1f\t%.1f\t%.1f\t%.1f\n", name.c_str(), box.origin.x, box.origin.y,
                      box.size.width, box.size.height);
        text += line;
    }
    return text;
}

}  // namespace frostdemo
