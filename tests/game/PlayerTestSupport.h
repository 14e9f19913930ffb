#pragma once
// Shared pieces of the player and factory tests: the world fixture with the
// four character sheets and the lobby illustrations loaded too, the real
// character table, and a recorder of the run events the player sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "data/CharacterData.h"
#include "data/CharacterTable.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "frost/base/Object.h"
#include "game/GameNodeUtils.h"
#include "game/PlayerNode.h"
#include "game/SpawnEffectData.h"

namespace worldtest {

// Remembers the game events the player dispatches, in order.
class RunEventRecorder : public frost::Object {
public:
    static constexpr const char* const NAMES[] = {
        nsKWEngine::nsEvent::onGameEventSpawnEffect, nsKWEngine::nsEvent::onGamePickUpItem,
        nsKWEngine::nsEvent::onTransTileVisible,     nsKWEngine::nsEvent::onGameFlyEnd,
        nsKWEngine::nsEvent::onGamePlayerDie,        nsKWEngine::nsEvent::onGameChangePlayerSpeed,
        nsKWEngine::nsEvent::onGameFlyStart};

    void listen() {
        for (const char* name : NAMES)
            nsKWEngine::GameEventDispatcher::getInstance()->addEventListener(name, this, &RunEventRecorder::onEvent);
    }
    void stop() { nsKWEngine::GameEventDispatcher::getInstance()->removeEventListener(this); }

    void onEvent(nsKWEngine::KWEvent* event) {
        const std::string& name = event->getName();
        names.push_back(name);
        if (name == nsKWEngine::nsEvent::onGameEventSpawnEffect) {
            auto* record = static_cast<stSpawnEffectData*>(event->getData());
            spawned.push_back(*record);
            delete record;  // handed over to the listener
        } else if (name == nsKWEngine::nsEvent::onGamePickUpItem) {
            pickedUp.push_back(*static_cast<int32_t*>(event->getData()));
        } else if (name == nsKWEngine::nsEvent::onTransTileVisible) {
            tileFlags.push_back(static_cast<int>(event->getFlag()));
        } else if (name == nsKWEngine::nsEvent::onGameChangePlayerSpeed) {
            speedChanges.push_back(event->getByteArray()->readInt());
        }
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& seen : names) n += seen == name;
        return n;
    }
    void clear() {
        names.clear();
        spawned.clear();
        pickedUp.clear();
        tileFlags.clear();
        speedChanges.clear();
    }

    std::vector<std::string> names;
    std::vector<stSpawnEffectData> spawned;
    std::vector<int> pickedUp;
    std::vector<int> tileFlags;
    std::vector<int> speedChanges;
};

class PlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CharacterTable::getInstance()->loadTable();
        recorder = new RunEventRecorder();
        recorder->listen();
        if (!havePack()) return;
        for (const char* sheet : {"plist/c_wendo.plist", "plist/c_ulgar.plist", "plist/ui/u_illust.plist",
                                  "plist/ui/u_lock.plist"}) {
            ResourceHelper::parseResource(sheet);
            frost::SpriteFrameCache::instance()->addSheet(sheet);
        }
    }
    void TearDown() override {
        recorder->stop();
        recorder->release();
        WorldTest::TearDown();
    }

    // The table's record of a character index (0-5).
    static stCharacterData* character(int index) {
        for (const auto& [id, data] : CharacterTable::getInstance()->getCharacters())
            if (data->characterIndex == index) return data.get();
        return nullptr;
    }

    // A player of that character at (x, y), updated every frame by the
    // running scene. Ability level 1 (no bonus) unless one is given.
    PlayerNode* spawn(int index, frost::Vec2 at = {300, 200}, stCharAbility* ability = nullptr) {
        stCharacterData* data = character(index);
        if (!data) return nullptr;
        PlayerNode* player = GameNodeUtils::createPlayer(data, ability ? ability : data->getCharAbility(0));
        if (!player) return nullptr;
        player->setPosition(at);
        player->setLife(1);
        scene->addChild(player);
        player->autoUpdate();
        return player;
    }

    // Holds the player in the air so gravity does not change the checks.
    static void hover(PlayerNode* player) {
        player->setGravityEnabled(false);
        player->setVelocity({0, 0});
    }

    static void flyStart(bool lastSpurt, bool fever) {
        nsKWEngine::KWByteArray payload;
        payload.writeBoolean(lastSpurt);
        payload.writeBoolean(fever);
        nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGameFlyStart, &payload);
    }
    static void shield(bool on) {
        nsKWEngine::KWByteArray payload;
        payload.writeBoolean(on);
        nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGameShieldEffect, &payload);
    }
    // Frames until `done` holds, at most `limit` frames; the frames run.
    template <typename Done>
    static int framesUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            runner()->runFrame(FRAME);
        }
        return done() ? limit : -1;
    }

    RunEventRecorder* recorder = nullptr;
};

}  // namespace worldtest
