// The option window: each switch shows its setting when the window opens,
// a tap turns it over, sets the volume and saves the application file, and
// a later start reads the setting back; the window closes by button and
// back key.
#include <string>
#include <vector>

#include "SmallWindowFixture.h"
#include "ui/KWButton.h"

using lobbytest::SmallWindowTest;

namespace {

constexpr int OPTIONS = nsLayerId::OptionWindowLayer;

// Member pointers let one test body run for both switches: the live setting, the same setting as
// stored in the file, and the getter of the volume it controls. The volume is expected to be
// onVolume when on and 0 when off.
struct Switch {
    const char* name;
    int tag;
    bool AppData::*flag;
    bool stAppOptions::*saved;
    float (SoundManager::*volume)() const;
    float onVolume;
};
const std::vector<Switch> SWITCHES = {
    {"music", OptionWindowLayer::BgmSwitchTag, &AppData::bgmOn, &stAppOptions::bgmOn, &SoundManager::getBackgroundMusicVolume, 0.5f},
    {"effects", OptionWindowLayer::EffectSwitchTag, &AppData::effectOn, &stAppOptions::effectOn, &SoundManager::getEffectVolume, 1.0f},
};

class OptionWindowTest : public SmallWindowTest {
protected:
    // Null if the window did not open or is of another type; the 20 frames take it past the
    // pop-in, so that taps land on the final positions.
    OptionWindowLayer* open() {
        auto* window = dynamic_cast<OptionWindowLayer*>(openWindow(OPTIONS));
        frames(20);
        return window;
    }
    // Whether the switch shows the on or the off face.
    static bool showsOn(OptionWindowLayer* window, int tag) {
        auto* button = dynamic_cast<KWButton*>(window->getContainer()->childByTag(tag));
        EXPECT_NE(button, nullptr);
        // The expectation above records the failure but does not stop, so the null case has to
        // leave here.
        if (!button) return false;
        // The face is recognised by where its picture lies in the texture: the region drawn now is
        // compared with the on and the off frame of the sheet.
        const frost::Rect shown = button->normalImage()->textureRegion();
        frost::SpriteFrame* on = frost::SpriteFrameCache::instance()->find("u_option_btn_on_normal.png");
        frost::SpriteFrame* off = frost::SpriteFrameCache::instance()->find("u_option_btn_off_normal.png");
        EXPECT_TRUE(on && off);
        const auto same = [&](frost::SpriteFrame* frame) {
            // Comparing the origins is enough as long as the two faces lie at different places in
            // the sheet. A missing frame counts as no match.
            return frame && frame->rect().origin.x == shown.origin.x && frame->rect().origin.y == shown.origin.y;
        };
        // Exactly one face must match. Both or neither would make the returned value meaningless.
        EXPECT_NE(same(on), same(off)) << "the switch shows neither face";
        return same(on);
    }
    // The settings a fresh start reads from the application file.
    static stAppOptions readBack() {
        // A separate storage manager fills separate application data, so the values come from the
        // file and not from the running game. The options are returned as a copy, made before the
        // local data goes away.
        AppData fresh;
        StorageManager reader;
        reader.setContext(&fresh);
        reader.loadAppData();
        return fresh.getAppOptions();
    }
};

TEST_F(OptionWindowTest, SwitchShowsItsSettingAndATapTurnsItOverAndSavesIt) {
    for (const Switch& s : SWITCHES) {
        // The setting is changed in memory before the window opens, because the window takes the
        // face it shows from there.
        appData->*s.flag = false;
        OptionWindowLayer* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(showsOn(window, s.tag)) << s.name;

        tap(centreOnScreen(window->getContainer()->childByTag(s.tag)));
        frames(1);
        EXPECT_TRUE(appData->*s.flag) << s.name;
        EXPECT_TRUE(showsOn(window, s.tag)) << s.name;
        // The brackets are needed: a call binds tighter than the member pointer operator.
        EXPECT_FLOAT_EQ((SoundManager::getInstance()->*s.volume)(), s.onVolume) << s.name;
        // Read right after the tap, with the window still open, so the save has to come from the
        // tap and not from closing.
        EXPECT_TRUE(readBack().*s.saved) << s.name << " on disk";

        tap(centreOnScreen(window->getContainer()->childByTag(s.tag)));
        frames(1);
        EXPECT_FALSE(appData->*s.flag) << s.name;
        EXPECT_FALSE(showsOn(window, s.tag)) << s.name;
        EXPECT_FLOAT_EQ((SoundManager::getInstance()->*s.volume)(), 0) << s.name;
        EXPECT_FALSE(readBack().*s.saved) << s.name << " on disk";
        window->closeWindow();
        frames(2);
    }
}

TEST_F(OptionWindowTest, SettingsHoldAfterARestart) {
    OptionWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    tap(centreOnScreen(window->getContainer()->childByTag(OptionWindowLayer::BgmSwitchTag)));
    frames(1);
    // Turning the switch over gives off, so the music was on in the fresh settings. This makes the
    // stored value differ from the one a start without files would have.
    ASSERT_FALSE(appData->bgmOn);

    // A new start: new application data filled from the files.
    StorageManager::destroyInstance();
    // The sound manager goes too, otherwise its volume could simply have survived in memory.
    SoundManager::destroyInstance();
    appData = new AppData();
    AppManager::getInstance()->setAppData(appData);
    // The new storage manager has no data to fill yet, so the context has to be set before
    // loading.
    StorageManager::getInstance()->setContext(appData);
    StorageManager::getInstance()->loadAllData();
    EXPECT_FALSE(appData->bgmOn);
    EXPECT_TRUE(appData->effectOn);
    // No option window has been opened since the restart, so loading alone must have silenced the
    // music.
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getBackgroundMusicVolume(), 0);
    EXPECT_GT(SoundManager::getInstance()->getEffectVolume(), 0);
    // The first window is still in the scene under the same tag, so the checks use the pointer
    // returned here.
    OptionWindowLayer* reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(showsOn(reopened, OptionWindowLayer::BgmSwitchTag));
    EXPECT_TRUE(showsOn(reopened, OptionWindowLayer::EffectSwitchTag));
}

TEST_F(OptionWindowTest, ClosesByItsButtonAndByTheBackKeyKeepingTouchesMeanwhile) {
    OptionWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    tap({20, 20});  // the veil
    EXPECT_EQ(under->touches, 0);
    tap(centreOnScreen(window->getContainer()->childByTag(BaseWindowLayer::CloseXButtonTag)));
    frames(2);
    EXPECT_EQ(scene->childByTag(OPTIONS), nullptr);

    // Opened a second time, as the close button has already removed the first window.
    ASSERT_NE(open(), nullptr);
    backKey();
    frames(2);
    EXPECT_EQ(scene->childByTag(OPTIONS), nullptr);
    EXPECT_EQ(scene->backKeys, 0);
}

}  // namespace
