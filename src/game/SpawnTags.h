#pragma once
// The integers that name every world object: spawn tags of the player,
// enemies, items, effects and lobby illustrations, and the map tile types.
// The numbers are fixed (map chunks, tables and save files carry them), so the
// enumerators spell them out.

namespace nsSpawnTag {

namespace nsPlayerTag {
enum _enTag {
    PlayerTavo = 0,
    PlayerKeffa = 1,
};
}  // namespace nsPlayerTag

namespace nsEnemyTag {
enum _enTag {
    EnemyOak = 6,
    EnemyThorn = 7,
    EnemyTower = 8,
    EnemyGhost = 9,
    EnemyCloud = 10,
    EnemyFly = 11,

    EnemyFirst = EnemyOak,
    EnemyLast = EnemyFly,
};
}  // namespace nsEnemyTag

namespace nsItemTag {
enum _enTag {
    ItemCoinBronze = 12,
    ItemCoinSilver = 13,
    ItemCoinGold = 14,
    ItemCoinZem = 15,  // the gem coin
    ItemCoinSnow = 16,
    ItemMagnet = 17,
    ItemFly = 18,
    ItemGiant = 19,
    ItemCloud = 20,

    ItemFirst = ItemCoinBronze,
    ItemLast = ItemCloud,
};
}  // namespace nsItemTag

namespace nsEffectTag {
enum _enTag {
    EffectDustA = 21,
    EffectDustB = 22,
    EffectDustC = 23,
    EffectFlyA = 24,
    EffectFlyF = 25,
    EffectLightA = 26,
    EffectLightB = 27,
    EffectLightC = 28,
    EffectLightD = 29,
    EffectStarA = 30,
    EffectStarB = 31,
    EffectStarC = 32,
    EffectWindA = 33,
    EffectGhostLine = 34,
    EffectGhostSymbol = 35,

    EffectFirst = EffectDustA,
    EffectLast = EffectGhostSymbol,
};
}  // namespace nsEffectTag

namespace nsIllustTag {
enum _enTag {
    IllustLock = 21,
    IllustTavo = 22,
    IllustKeffa = 23,
    IllustWendo = 24,
    IllustUlgar = 25,
    IllustDragon = 26,
    IllustPrincess = 27,

    IllustFirst = IllustLock,
    IllustLast = IllustPrincess,
};
}  // namespace nsIllustTag

}  // namespace nsSpawnTag

// Map tile types, the same numbers as the chunks' placement codes 1-10.
enum _enMapTileType {
    MapTileNone = 0,
    MapTileGroundLeft = 1,
    MapTileGroundMiddle = 2,
    MapTileGroundRight = 3,
    MapTileSkyLeft = 4,  // floating platform, always visible
    MapTileSkyMiddle = 5,
    MapTileSkyRight = 6,
    MapTileTransLeft = 7,  // hidden bridge, shown while the player flies or has the cloud
    MapTileTransMiddle = 8,
    MapTileTransRight = 9,
    MapTileSpring = 10,
};
