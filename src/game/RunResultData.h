#pragma once
// The record of one finished run that the game-over handling hands to the
// result window (window 14) as a KWByteArray, in this order:
//   uint32 best meters before the run, uint32 meters, int32 points per
//   meter, uint32 best score before the run, uint32 pick-up score, uint32
//   enemies, int32 points per enemy, bool new best, uint32 final score,
//   int32 gold earned, bool level-up, int32 level after the run, int32
//   experience towards the next level, int32 experience that level needs
//   (1 and 1 at the top level).
#include <cstdint>

#include "engine/KWByteArray.h"

struct stRunResult {
    uint32_t bestMetersBefore = 0;
    uint32_t meters = 0;
    int32_t pointsPerMeter = 0;
    uint32_t bestScoreBefore = 0;
    uint32_t score = 0;  // pick-up points
    uint32_t enemies = 0;
    int32_t pointsPerEnemy = 0;
    bool newBest = false;
    uint32_t totalScore = 0;
    int32_t gold = 0;
    bool levelUp = false;
    int32_t level = 1;
    int32_t exp = 0;
    int32_t need = 1;

    void write(nsKWEngine::KWByteArray& out) const {
        out.writeUnsignedInt(bestMetersBefore);
        out.writeUnsignedInt(meters);
        out.writeInt(pointsPerMeter);
        out.writeUnsignedInt(bestScoreBefore);
        out.writeUnsignedInt(score);
        out.writeUnsignedInt(enemies);
        out.writeInt(pointsPerEnemy);
        out.writeBoolean(newBest);
        out.writeUnsignedInt(totalScore);
        out.writeInt(gold);
        out.writeBoolean(levelUp);
        out.writeInt(level);
        out.writeInt(exp);
        out.writeInt(need);
    }

    // Reads the record from the array's read position; false (this record
    // left as it was) when the array ends before the record does.
    bool read(nsKWEngine::KWByteArray& in) {
        stRunResult r;
        r.bestMetersBefore = in.readUnsignedInt();
        r.meters = in.readUnsignedInt();
        r.pointsPerMeter = in.readInt();
        r.bestScoreBefore = in.readUnsignedInt();
        r.score = in.readUnsignedInt();
        r.enemies = in.readUnsignedInt();
        r.pointsPerEnemy = in.readInt();
        r.newBest = in.readBoolean();
        r.totalScore = in.readUnsignedInt();
        r.gold = in.readInt();
        r.levelUp = in.readBoolean();
        r.level = in.readInt();
        r.exp = in.readInt();
        r.need = in.readInt();
        if (in.hasError()) return false;
        *this = r;
        return true;
    }
};
