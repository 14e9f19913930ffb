/*
 * Drives one chosen map pattern through the running game and keeps track of where it lies in the
 * world. begin() hands the game logic a route made of the start chunk and the pattern; a fever
 * pattern gets no route and is armed later from tick(). Once the run has started, tick() sets the
 * speed level and notes each chunk start it sees, until the pattern's end column is known.
 * passed() and placeOf() answer from those notes. The static functions keep no state of their own
 * and read whichever run they are given.
 */
#include "game/RunScenario.h"

#include <algorithm>
#include <cmath>

#include "data/UserData.h"
#include "data/UserRecords.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "engine/RandomUtils.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/Application.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"
#include "game/GameLayer.h"
#include "game/GameLogic.h"
#include "game/ItemNode.h"
#include "game/PlayerNode.h"
#include "game/SpawnTags.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"

namespace {

constexpr const char* TAG = "RunScenario";

UserData* userData() {
    if (!AppManager::hasInstance()) return nullptr;
    auto* app = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return app ? app->getUserData() : nullptr;
}

MapData* catalogue() {
    if (!AppManager::hasInstance()) return nullptr;
    auto* app = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return app ? app->getMapData() : nullptr;
}

// Relies on the power-up tags being numbered in one block: a tag inserted between ItemMagnet and
// ItemCloud is taken out as well.
bool isPowerUp(int tag) { return tag >= nsSpawnTag::nsItemTag::ItemMagnet && tag <= nsSpawnTag::nsItemTag::ItemCloud; }

}  // namespace

RunScenario::RunScenario(Spec spec) : spec_(spec), route_(0, -1) {}

bool RunScenario::begin() {
    GameLogic* logic = runningLogic();
    UserData* user = userData();
    MapData* maps = catalogue();
    const stMapPattern* pattern = maps ? maps->getPattern(spec_.pattern) : nullptr;
    // Checked before anything is changed, so a false return leaves the user data and the run as
    // they were.
    if (!logic || !user || !pattern) {
        nsKWEngine::Logger::getInstance()->e(TAG, "no run or no pattern %d to set up", spec_.pattern);
        return false;
    }
    // The runner is selected and owned before onGameReady goes out, so its listeners already find
    // the choice in the user data.
    user->getUserStatus()->selectedCharacter = spec_.character;
    if (!user->getUserPossession()->findCharacter(spec_.character))
        user->getUserPossession()->addCharacter(spec_.character, 1);
    nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGameReady);

    if (!isFever()) {
        // The start chunk is being streamed; the pattern follows it.
        route_.indexes = {0};
        // A pattern of three chunks gives a route of four, with the pattern starting at index 1.
        // The logic keeps a pointer to route_, so this object must stay alive and in place while
        // the run streams from it.
        route_.indexes.insert(route_.indexes.end(), pattern->indexes.begin(), pattern->indexes.end());
        logic->pattern = &route_;
        logic->patternLength = route_.size();
        firstChunk_ = 1;
    }
    begun_ = true;
    return true;
}

void RunScenario::tick() {
    GameLogic* logic = runningLogic();
    if (!begun_ || !logic) return;
    // Comes before the check for a started run, so items placed during the walk-in go too.
    takeOutPowerUps(logic);
    if (!logic->started || !logic->player) return;

    if (!levelSet_) {
        levelSet_ = true;
        logic->baseSpeedLevel = spec_.speedLevel;
        nsKWEngine::GameEventDispatcher::callEventGameChangePlayerSpeed(spec_.speedLevel);
    }
    // The draw is fixed before feverPending is raised, so the chosen pattern is in place when the
    // fever picks one. With two chunks placed so far, the next one gets index 2, which becomes
    // firstChunk_. From the following tick on the other branch clears the flag each frame, so no
    // second fever is requested.
    if (isFever() && !feverAsked_) {
        feverAsked_ = true;
        const MapData::PatternRange range = MapData::getPatternRange(MapModeFever, spec_.speedLevel);
        nsKWEngine::RandomUtils::overrideNextDraw(range.low, range.high, spec_.pattern);
        firstChunk_ = static_cast<int>(logic->placedPatterns.size());
        logic->feverPending = true;
    } else {
        logic->feverPending = false;
    }
    watchPatternEnd(logic);
}

void RunScenario::takeOutPowerUps(GameLogic* logic) const {
    std::vector<ItemNode*> taken;
    // The items are first unlisted and destroyed only after the sweep, so itemDestory never works
    // on the list while erase_if is walking it.
    std::erase_if(logic->items, [&](ItemNode* item) {
        if (!isPowerUp(item->tag())) return false;
        taken.push_back(item);
        return true;
    });
    for (ItemNode* item : taken) logic->itemDestory(item, false, false);
}

void RunScenario::watchPatternEnd(GameLogic* logic) {
    if (logic->placedPatterns.size() > chunks_.size() && logic->chunk)
        chunks_.push_back({logic->placedPatterns.back(), logic->chunkStartColumn});
    // The end is fixed once; firstChunk_ stays -1 until a fever has been asked for. Example: with
    // firstChunk_ 1 and three chunks, indexes 1 to 3 are the pattern, so the fifth placed chunk (1
    // + 3 + 1) is the first one after it.
    if (endColumn_ >= 0 || firstChunk_ < 0) return;
    const MapData* maps = catalogue();
    const stMapPattern* pattern = maps ? maps->getPattern(spec_.pattern) : nullptr;
    if (!pattern) return;
    // The chunk after the pattern has started: the pattern ends where it begins.
    if (static_cast<int>(logic->placedPatterns.size()) >= firstChunk_ + pattern->size() + 1)
        endColumn_ = logic->chunkStartColumn;
}

int RunScenario::playerColumn() const {
    const GameLogic* logic = runningLogic();
    if (!logic || !logic->player) return -1;
    // The distance run plus the right edge of the player's collision box: at distance 1000, edge
    // 210 and columns 100 wide, 12.1 is floored to column 12.
    const double front = logic->distance + static_cast<double>(logic->player->getCollsionRect().maxX());
    return static_cast<int>(std::floor(front / static_cast<double>(logic->columnWidth)));
}

// endColumn_ is the first column after the pattern, hence >=. Without a player the column is -1
// and the test fails.
bool RunScenario::passed() const { return endColumn_ >= 0 && playerColumn() >= endColumn_; }

std::string RunScenario::placeOf(int column) const {
    // Searched from the newest chunk back, so the first match is the one holding the column: with
    // chunks starting at 0 and 20, column 25 is column 5 of the second.
    for (auto it = chunks_.rbegin(); it != chunks_.rend(); ++it)
        if (column >= it->firstColumn) return it->path + ":" + std::to_string(column - it->firstColumn);
    return "column " + std::to_string(column);
}

// ------------------------------------------------------------ a run in progress

GameLogic* RunScenario::runningLogic() {
    // Looked up afresh on each call, so no pointer outlives a change of scene.
    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    auto* layer = scene ? dynamic_cast<GameLayer*>(scene->childByTag(nsLayerId::GameLayer)) : nullptr;
    return layer ? layer->getLogic() : nullptr;
}

// Never answers Done, so a plan judged by this alone has to live to the horizon.
RunPlanner::Verdict RunScenario::judge(const GameLogic* logic) {
    const PlayerNode* player = logic ? logic->player : nullptr;
    if (!player || player->getLife() <= 0 || logic->gameOverPending) return RunPlanner::Verdict::Dead;
    // The walk-in starts left of the screen and above it.
    if (!logic->started) return RunPlanner::Verdict::Going;
    if (player->position().y < LOST_BELOW_Y || player->position().x < 0) return RunPlanner::Verdict::Dead;
    return RunPlanner::Verdict::Going;
}

bool RunScenario::settled(const GameLogic* logic) {
    const PlayerNode* player = logic ? logic->player : nullptr;
    if (!player) return true;
    // Both tests are needed: vertical speed is also zero at the top of a jump, and a fall off an
    // edge involves no jump.
    return player->getJumpCount() == 0 && player->getVelocity().y == 0;
}

bool RunScenario::acceptsTaps(const GameLogic* logic) {
    return logic && logic->started && logic->player && logic->player->getLife() > 0 && !logic->gameOverPending;
}

void RunScenario::stepWithoutDrawing() {
    frost::SceneRunner::instance()->scheduler()->update(static_cast<float>(frost::Application::FIXED_STEP_SECONDS));
    // Objects autoreleased during the step are freed here; otherwise they would pile up over the
    // thousands of frames a search steps.
    frost::AutoreleasePool::current().drain();
}

// Meant for a run that judge() has called Dead, with the same position limits: a player still
// alive within them would also be reported as "enemy".
std::string RunScenario::lossCause(const GameLogic* logic) {
    const PlayerNode* player = logic ? logic->player : nullptr;
    if (!player) return "no player";
    if (player->position().y < LOST_BELOW_Y) return "pit";
    if (player->position().x < 0) return "wall";
    return logic->lastDeathCause.empty() ? "enemy" : logic->lastDeathCause;
}
