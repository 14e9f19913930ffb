#include "lobby/LoadingLayer.h"

#include <cstdio>

#include "data/CharacterTable.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "engine/Logger.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/action/Actions.h"
#include "frost/render/Animation.h"
#include "frost/render/FrameAnimation.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrameCache.h"
#include "lobby/LoadingTasks.h"
#include "platform/AndroidHelper.h"
#include "resource/ResourceHelper.h"
#include "resource/ResourceLoader.h"
#include "data/UserData.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/KWProcessBar.h"

namespace {

constexpr const char* TAG = "LoadingLayer";
constexpr const char* TITLE_FILE = "images/u_title_img_title.png";
constexpr const char* BAR_FRAME_FILE = "images/u_loding_img_bar_korvaneent.png";
constexpr const char* BAR_OUT_FILE = "images/u_loding_img_bar_out.png";
constexpr const char* BAR_INNER_FILE = "images/u_loding_img_bar_inner.png";
constexpr const char* SNOW_FIRST_FILE = "images/u_loding_img_bar_snow_00.png";
constexpr const char* SNOW_FRAME_FORMAT = "images/u_loding_img_bar_snow_%02d.png";
constexpr int SNOW_LAST_FRAME = 7;
constexpr float SNOW_FRAME_SECONDS = 0.05f;

// Points, lower-left corners in the layer.
constexpr frost::Vec2 BAR_FRAME_POSITION{282, 6};
constexpr frost::Vec2 BAR_OUT_POSITION{175, 26};

constexpr float TITLE_SCALE = 2.0f;
constexpr float BUILD_DELAY = 0.1f;     // seconds from entry to loading()
constexpr float LOGO_HOLD = 1.0f;       // seconds the logo stays
constexpr float LOGO_FADE = 0.5f;       // seconds of its fade-out

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

// A plain picture anchored at its lower-left corner, or null (logged).
frost::Sprite* addCornerPicture(frost::Node* parent, const char* file, const frost::Vec2& corner) {
    frost::Sprite* sprite = frost::Sprite::create(file);
    if (!sprite) {
        logger()->w(TAG, "missing picture %s", file);
        return nullptr;
    }
    sprite->setAnchor({0, 0});
    sprite->setPosition(corner);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

void LoadingLayer::onEnter() {
    BaseLoadingLayer::onEnter();

    const frost::Size window = frost::SceneRunner::instance()->winSize();
    if (frost::Sprite* logo = frost::Sprite::create(LOGO_FILE)) {
        logo->setAnchor({0.5f, 0.5f});
        logo->setPosition({window.width / 2, window.height / 2});
        if (logo->contentSize().height > 0) logo->setScale(window.height / logo->contentSize().height);
        addChild(logo, TAG_LOGO, TAG_LOGO);
    } else {
        logger()->w(TAG, "missing picture %s", LOGO_FILE);
    }

    runAction(frost::Sequence::create({frost::Delay::create(BUILD_DELAY), frost::Call::create([this] { loading(); })}));
}

void LoadingLayer::loading() {
    if (queued) return;
    queued = true;

    addBackground();
    frost::Node* snow = createSnowSprite();
    queueTasks();
    addProgressBar(snow);

    // Without its logo (a missing picture) the layer itself keeps the
    // logo's time, so the loading starts at the same moment.
    frost::Node* logo = childByTag(TAG_LOGO);
    frost::Node* timer = logo ? logo : this;
    timer->runAction(frost::Sequence::create({frost::Delay::create(LOGO_HOLD), frost::FadeOut::create(LOGO_FADE),
                                             frost::Call::create([this] { loadingStart(); })}));
}

void LoadingLayer::addBackground() {
    if (frost::Sprite* title = frost::Sprite::create(TITLE_FILE)) {
        const frost::Size visible = frost::SceneRunner::instance()->visibleSize();
        const frost::Vec2 origin = frost::SceneRunner::instance()->visibleOrigin();
        title->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2});
        title->setScale(TITLE_SCALE);
        addChild(title);
    } else {
        logger()->w(TAG, "missing picture %s", TITLE_FILE);
    }
    addCornerPicture(this, BAR_FRAME_FILE, BAR_FRAME_POSITION);
    addCornerPicture(this, BAR_OUT_FILE, BAR_OUT_POSITION);
}

frost::Node* LoadingLayer::createSnowSprite() {
    frost::Sprite* snow = frost::Sprite::create(SNOW_FIRST_FILE);
    if (!snow) {
        logger()->w(TAG, "missing picture %s", SNOW_FIRST_FILE);
        return nullptr;
    }
    frost::Animation* animation = frost::Animation::create();
    animation->setFrameDelay(SNOW_FRAME_SECONDS);
    // Each pass ends back on the still frame before the next one starts.
    animation->setRestoreOnStop(true);
    for (int frame = 1; frame <= SNOW_LAST_FRAME; ++frame) {
        char file[64];
        std::snprintf(file, sizeof(file), SNOW_FRAME_FORMAT, frame);
        animation->addFrameFromFile(file);
    }
    if (!animation->frames().empty())
        snow->runAction(frost::RepeatForever::create(frost::FrameAnimation::create(animation)));
    return snow;
}

void LoadingLayer::queueTasks() {
    for (const std::string& sound : nsLoadingTasks::soundEffects()) loader->addEffectTask(sound, 0);

    loader->addFunctionTask([this] { loadCharacterTable(); }, 0);
    loader->addFunctionTask([this] { loadLanguageTable(); }, 0);
    loader->addFunctionTask([this] { loadQuestTable(); }, 0);
    loader->addFunctionTask([this] { loadManager(); }, 0);

    for (const std::string& image : nsLoadingTasks::images()) loader->addImageTask(image, 0);

    // The run's sheets are needed by the first frames of the lobby's and the
    // run's sprites; their frames go into the cache right now.
    for (const std::string& sheet : nsLoadingTasks::objectSheets()) {
        loader->addZwoptexTask(sheet, 0);
        frost::SpriteFrameCache::instance()->addSheet(sheet);
    }
    for (const std::string& sheet : nsLoadingTasks::interfaceSheets()) loader->addZwoptexTask(sheet, 0);

    for (const std::string& map : nsLoadingTasks::maps()) loader->addTiledMap(map, 0);
}

void LoadingLayer::addProgressBar(frost::Node* snow) {
    KWProcessBar* bar = KWProcessBar::create(BAR_INNER_FILE);
    if (!bar) {
        // The loading goes on without a bar; the snow still shows where the
        // bar would start.
        logger()->w(TAG, "missing picture %s", BAR_INNER_FILE);
        if (snow) {
            snow->setPosition(BAR_OUT_POSITION);
            addChild(snow);
        }
        return;
    }
    bar->setPercent(100);
    if (snow) bar->setBarPoint(snow);
    bar->setAnchor({0, 0});
    bar->setPosition(BAR_OUT_POSITION);
    addChild(bar, 0, TAG_PROGRESS_BAR);
    bar->setPercent(0);
}

void LoadingLayer::loadingStart() { loader->run(); }

void LoadingLayer::loadCharacterTable() { CharacterTable::getInstance()->loadTable(); }

void LoadingLayer::loadLanguageTable() { LanguageTable::getInstance()->readJsonFile(LanguageTable::FILE_NAME); }

void LoadingLayer::loadQuestTable() { QuestTable::getInstance()->readJsonFile(QuestTable::FILE_NAME); }

void LoadingLayer::loadManager() { StorageManager::getInstance()->loadAllData(); }

void LoadingLayer::onResourceLoadingProgressStart(const std::string& resourceName, float progress, float delta) {
    BaseLoadingLayer::onResourceLoadingProgressStart(resourceName, progress, delta);
    ResourceHelper::parseResource(resourceName);
}

void LoadingLayer::onResourceLoadingProgressEnd(const std::string& resourceName, float progress, float delta) {
    BaseLoadingLayer::onResourceLoadingProgressEnd(resourceName, progress, delta);
    if (auto* bar = static_cast<KWProcessBar*>(childByTag(TAG_PROGRESS_BAR))) bar->setPercent(static_cast<int>(progress));
}

// The desktop host's --run: straight into a run with the saved character,
// readied as the ready window's start button does (potions brought up to
// date, no boosters bought). Without a potion the run starts all the same,
// so long headless sessions keep playing.
static void startDirectRun() {
    auto* app = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    if (UserData* user = app ? app->getUserData() : nullptr) {
        user->chargingEvent();
        if (!user->checkPotion(1)) logger()->i(TAG, "direct run: no potion left; the run starts without one");
    }
    SceneManager::getInstance()->changeScene(nsSceneId::Game, nullptr);
}

void LoadingLayer::onResourceLoadingDone() {
    BaseLoadingLayer::onResourceLoadingDone();
    if (done) return;
    done = true;
    androidHelper::OnAppInitialized();
    if (AppData::isDirectRun()) return startDirectRun();
    // The lobby replaces this scene, and with it this layer and its loader.
    SceneManager::getInstance()->changeScene(nsSceneId::Lobby, nullptr);
}
