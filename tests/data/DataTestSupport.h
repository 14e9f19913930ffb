#pragma once
// Shared pieces of the player-data tests: a scratch writable directory, an
// application side for the save files, a small quest table, and a recorder
// of the events the user data sends. Every singleton the data room touches
// is destroyed after each test, so tests never see each other's state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/CharacterTable.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageContext.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/KWByteArray.h"
#include "engine/KWEvent.h"
#include "engine/KWObject.h"
#include "frost/io/FileSystem.h"

namespace datatest {

namespace fs = std::filesystem;

// The application side of the save files, as the application data plays it.
class TestContext : public StorageContext {
public:
    TestContext() : user(std::make_unique<UserData>()) { user->init(); }
    UserData* getUserData() const override { return user.get(); }
    stAppVersion getAppVersion() const override { return version; }
    stAppOptions getAppOptions() const override { return options; }
    void setAppOptions(const stAppOptions& restored) override { options = restored; }
    void applySoundVolumes(float music, float effects) override {
        musicVolume = music;
        effectVolume = effects;
    }

    std::unique_ptr<UserData> user;
    stAppVersion version;
    stAppOptions options;
    float musicVolume = -1;
    float effectVolume = -1;
};

// Records the user data's announcements with their first payload value.
class EventRecorder : public nsKWEngine::KWObject {
public:
    struct Heard {
        std::string name;
        int64_t value = 0;  // the byte-array payload's first value, when there is one
        void* data = nullptr;
    };

    EventRecorder() {
        using namespace nsKWEngine;
        auto* user = UserEventDispatcher::getInstance();
        user->addEventListener("onUserGoldUpdate", this, &EventRecorder::onUnsigned);
        user->addEventListener("onUserDiamondUpdate", this, &EventRecorder::onUnsigned);
        user->addEventListener("onUserPotionUpdate", this, &EventRecorder::onInt);
        auto* game = GameEventDispatcher::getInstance();
        game->addEventListener("onGameInQuestReset", this, &EventRecorder::onPointer);
        game->addEventListener("opGameInQuestUpdate", this, &EventRecorder::onPointer);
        game->addEventListener("opGameInQuestComplete", this, &EventRecorder::onPointer);
    }
    ~EventRecorder() override {
        using namespace nsKWEngine;
        if (UserEventDispatcher::hasInstance()) UserEventDispatcher::getInstance()->removeEventListener(this);
        if (GameEventDispatcher::hasInstance()) GameEventDispatcher::getInstance()->removeEventListener(this);
    }

    void onUnsigned(nsKWEngine::KWEvent* event) {
        heard.push_back({event->name, event->getByteArray()->readUnsignedInt(), nullptr});
    }
    void onInt(nsKWEngine::KWEvent* event) { heard.push_back({event->name, event->getByteArray()->readInt(), nullptr}); }
    void onPointer(nsKWEngine::KWEvent* event) { heard.push_back({event->name, 0, event->data}); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.name);
        return out;
    }

    std::vector<Heard> heard;
};

// Quests for the model tests: ids name what they are.
//  daily (kind 3): 301-306 for levels 1-10, 307 for 11-30, 308 skipped
//  standing (kind 1): 101 (levels 1-30, next 102), 102 (kind 2, reached by next_id),
//    103 for levels 5-30, 104 kind 4 (never dealt)
//  in-run (kind 6): 601, 602 for levels 1-30, 603 for 20-30
//  outbreak (kind 5): 501
inline const char* QUEST_FIXTURE = R"([
  // daily
  {"id": 301, "kind": 3, "progress_type": 2, "target_id": 2000, "target_max_count": 100, "min_level": 1, "max_level": 10, "reward_id": 5000, "reward_count": 100},
  {"id": 302, "kind": 3, "progress_type": 1, "target_id": 6000, "target_max_count": 100, "min_level": 1, "max_level": 10, "reward_id": 5001, "reward_count": 1},
  {"id": 303, "kind": 3, "progress_type": 2, "target_id": 3000, "target_max_count": 10, "min_level": 1, "max_level": 10, "reward_id": 5003, "reward_count": 1},
  {"id": 304, "kind": 3, "progress_type": 2, "target_id": 6001, "target_max_count": 50, "min_level": 1, "max_level": 10, "reward_id": 5004, "reward_count": 1},
  {"id": 305, "kind": 3, "progress_type": 2, "target_id": 6004, "target_max_count": 3, "min_level": 1, "max_level": 10, "reward_id": 5005, "reward_count": 1},
  {"id": 306, "kind": 3, "progress_type": 2, "target_id": 2001, "target_max_count": 30, "min_level": 1, "max_level": 10, "reward_id": 5006, "reward_count": 1},
  {"id": 307, "kind": 3, "progress_type": 2, "target_id": 2000, "target_max_count": 500, "min_level": 11, "max_level": 30, "reward_id": 5000, "reward_count": 300},
  {"id": 308, "kind": 3, "progress_type": 2, "target_id": 2000, "target_max_count": 5, "min_level": 1, "max_level": 30, "skip": 1},
  // standing
  {"id": 101, "kind": 1, "progress_type": 2, "target_id": 6004, "target_max_count": 5, "next_id": 102, "min_level": 1, "max_level": 30, "reward_id": 5000, "reward_count": 500},
  {"id": 102, "kind": 2, "progress_type": 2, "target_id": 6004, "target_max_count": 20, "min_level": 1, "max_level": 30, "reward_id": 5001, "reward_count": 2},
  {"id": 103, "kind": 1, "progress_type": 1, "target_id": 6000, "target_max_count": 1000, "min_level": 5, "max_level": 30, "reward_id": 5002, "reward_count": 50},
  {"id": 104, "kind": 4, "progress_type": 2, "target_id": 2000, "target_max_count": 10, "min_level": 1, "max_level": 30},
  // in-run
  {"id": 601, "kind": 6, "progress_type": 2, "target_id": 2000, "target_max_count": 3, "min_level": 1, "max_level": 30},
  {"id": 602, "kind": 6, "progress_type": 2, "target_id": 6000, "target_max_count": 3, "min_level": 1, "max_level": 30},
  {"id": 603, "kind": 6, "progress_type": 2, "target_id": 3000, "target_max_count": 3, "min_level": 20, "max_level": 30},
  // outbreak
  {"id": 501, "kind": 5, "progress_type": 2, "target_id": 2000, "target_max_count": 3, "min_level": 1, "max_level": 30}
])";

// The committed content folder.
inline fs::path contentDirectory() {
    const char* source = std::getenv("FLURRIO_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

inline void destroyDataSingletons() {
    using namespace nsKWEngine;
    StorageManager::destroyInstance();
    QuestTable::destroyInstance();
    LanguageTable::destroyInstance();
    CharacterTable::destroyInstance();
    UserEventDispatcher::destroyInstance();
    GameEventDispatcher::destroyInstance();
}

// A fresh writable directory per test, the tables loaded from fixtures and
// a storage manager bound to a test context.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyDataSingletons();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("flurrio_data_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(writable());
        frost::FileSystem::instance()->setWritablePath(writable().string());
        CharacterTable::getInstance()->loadTable();
        ASSERT_TRUE(QuestTable::getInstance()->parseJsonText(QUEST_FIXTURE));
        context_ = std::make_unique<TestContext>();
        StorageManager::getInstance()->setContext(context_.get());
    }
    void TearDown() override {
        recorder_.reset();
        destroyDataSingletons();
        context_.reset();
        fs::remove_all(root_);
    }

    fs::path writable() const { return root_ / "data"; }
    UserData* user() const { return context_->user.get(); }
    stUserStatus* status() const { return user()->getUserStatus(); }
    QuestTable* quests() const { return QuestTable::getInstance(); }
    StorageManager* storage() const { return StorageManager::getInstance(); }
    EventRecorder& events() {
        if (!recorder_) recorder_ = std::make_unique<EventRecorder>();
        return *recorder_;
    }

    // Bytes of a save file, or "" when it is missing.
    std::string fileBytes(const std::string& name) const {
        std::ifstream in(writable() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void putFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(writable() / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    bool hasFile(const std::string& name) const { return fs::exists(writable() / name); }

    // A process restart: the model and the storage start over, the tables
    // and the files stay (quest progress lives in the table records, so
    // they are reloaded as the loading screen does).
    void restart() {
        recorder_.reset();
        StorageManager::destroyInstance();
        QuestTable::destroyInstance();
        ASSERT_TRUE(QuestTable::getInstance()->parseJsonText(QUEST_FIXTURE));
        auto next = std::make_unique<TestContext>();
        next->version = context_->version;
        context_ = std::move(next);
        StorageManager::getInstance()->setContext(context_.get());
    }

    fs::path root_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<EventRecorder> recorder_;
};

// Big-endian encodings, to spell out expected file bytes.
inline std::string be32(uint32_t v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    return out;
}
inline std::string be64(uint64_t v) { return be32(static_cast<uint32_t>(v >> 32)) + be32(static_cast<uint32_t>(v)); }

}  // namespace datatest
