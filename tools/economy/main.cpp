// flurrio_economy: a player's life simulated with the game's own code.
//
//   flurrio_economy --profile tools/economy/profiles/regular.json --days 30
//                   [--seed N] [--out DIR] [--assets DIR]
//
// Writes days.csv, runs.csv, the game's save folder (data/) and a copy of
// the saves at the end of every day (saves/day-NN/) into DIR (default
// economy-<profile name>). Exit codes: 0 done, 1 the game stopped
// cooperating, 2 bad arguments or profile.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "EconomyProfile.h"
#include "GameDriver.h"
#include "PlayerLife.h"

#ifndef FLURRIO_ECONOMY_ASSET_DIR
#define FLURRIO_ECONOMY_ASSET_DIR "assets"
#endif

namespace {

struct Arguments {
    std::string profile;
    int days = 30;
    uint32_t seed = 1;
    std::filesystem::path out;
    std::filesystem::path assets = FLURRIO_ECONOMY_ASSET_DIR;
};

int usage(const char* why) {
    std::fprintf(stderr, "flurrio_economy: %s\nusage: flurrio_economy --profile FILE [--days N] [--seed N] "
                         "[--out DIR] [--assets DIR]\n", why);
    return 2;
}

bool number(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end || end == text || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage(("no value after " + option).c_str());
        const char* value = argv[++i];
        long parsed = 0;
        if (option == "--profile") args.profile = value;
        else if (option == "--out") args.out = value;
        else if (option == "--assets") args.assets = value;
        else if (option == "--days" && number(value, 1, 3650, parsed)) args.days = static_cast<int>(parsed);
        else if (option == "--seed" && number(value, 0, 4294967295L, parsed)) args.seed = static_cast<uint32_t>(parsed);
        else return usage(("bad option or value: " + option + " " + value).c_str());
    }
    if (args.profile.empty()) return usage("no --profile");
    stEconomyProfile profile;
    std::string error;
    if (!nsEconomyProfile::load(args.profile, profile, error)) return usage(error.c_str());
    for (const std::string& warning : profile.warnings)
        std::fprintf(stderr, "flurrio_economy: profile %s: %s\n", args.profile.c_str(), warning.c_str());
    if (args.out.empty()) args.out = "economy-" + profile.name;

    // A fresh life: the saves and snapshots of an earlier one go.
    std::error_code ignored;
    std::filesystem::remove_all(args.out / "data", ignored);
    std::filesystem::remove_all(args.out / "saves", ignored);
    std::filesystem::create_directories(args.out, ignored);
    // Dates are read in UTC, so a day is the same day on every machine.
    setenv("TZ", "UTC", 1);
    tzset();

    GameDriver game;
    GameDriver::Setup setup;
    setup.assets = args.assets;
    setup.saves = args.out / "data";
    setup.seed = args.seed;
    setup.clockStart = PlayerLife::FIRST_DAY;
    std::string why;
    if (!game.boot(setup, why)) {
        std::fprintf(stderr, "flurrio_economy: %s\n", why.c_str());
        return 1;
    }
    PlayerLife life(game, profile, args.seed, args.out);
    if (!life.live(args.days, why)) {
        std::fprintf(stderr, "flurrio_economy: %s\n", why.c_str());
        return 1;
    }
    std::printf("flurrio_economy: %d days of %s into %s\n", args.days, profile.name.c_str(), args.out.c_str());
    return 0;
}
