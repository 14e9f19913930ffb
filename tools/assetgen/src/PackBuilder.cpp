/*
 * Builds the whole asset pack from the manifest. Each sheet, image, bitmap font, sound and font
 * file becomes a task, with at most one more for the music, and a few threads work through the
 * list. Tasks share the options, a locked failure report and, for images and fonts, a slot each in
 * which to leave a picture. Once all threads have joined, the optional overview pictures are drawn
 * from those slots and the failure count decides the result.
 */
#include "PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "BitmapFont.h"
#include "ContactSheet.h"
#include "Draw.h"
#include "FrameArt.h"
#include "FrameEdges.h"
#include "Manifest.h"
#include "SpriteSheet.h"
#include "art/SceneryArt.h"
#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "audio/WavWriter.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Collects failures from all the worker threads. A failure is printed and counted but stops
// nothing else, so one run shows every item that went wrong.
class Report {
public:
    void fail(const std::string& message) {
        // Tasks fail concurrently; the lock keeps the count exact.
        std::lock_guard<std::mutex> lock(mutex_);
        std::fprintf(stderr, "assetgen: %s\n", message.c_str());
        ++failures_;
    }
    // Takes no lock, so call it only when no task is running, as buildPack does after runTasks has
    // joined its threads.
    int failures() const { return failures_; }

private:
    std::mutex mutex_;
    int failures_ = 0;
};

// Runs every task once and returns when all are done. Tasks may run in any order and side by side,
// so none may depend on another's result.
void runTasks(std::vector<std::function<void()>>& tasks, int jobs) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one worker only. Each worker stops at its first
        // index past the end, so 10 tasks and 4 workers leave next at 14.
        for (size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
    };
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: 4 jobs start 3 threads, and 1 job
    // starts none.
    for (int i = 1; i < jobs; ++i) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
}

bool ensureParent(const fs::path& path, Report& report) {
    // A directory that already exists is not an error, so this can be called before each file is
    // written.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) report.fail("cannot create " + path.parent_path().string() + ": " + ec.message());
    return !ec;
}

// Frame requests for a sheet, each knowing how many frames share its motion.
std::vector<FrameRequest> requestsFor(const std::vector<std::string>& names) {
    std::vector<FrameRequest> requests;
    for (const std::string& name : names) requests.push_back(FrameRequest::parse(name));
    for (FrameRequest& r : requests) {
        // A frame without an index is a single picture and keeps its count of 1.
        if (r.index < 0) continue;
        // Frames run_00, run_01 and run_02 each get a count of 3; a plain "run" shares the stem
        // but is left out by the index test.
        r.count = static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const FrameRequest& other) {
            return other.index >= 0 && other.stem == r.stem;
        }));
    }
    return requests;
}

void buildSheet(const std::string& sheetPath, std::vector<std::string> names, const PackOptions& options,
                Report& report) {
    // names is taken by value so that the sheet's own frames can be appended without touching the
    // caller's list.
    for (const std::string& own : ownFramesOf(sheetPath)) names.push_back(own);
    if (names.empty()) {
        report.fail(sheetPath + ": no frames to put in the sheet");
        return;
    }
    SpriteSheet sheet(sheetPath);
    for (const FrameRequest& request : requestsFor(names)) {
        std::optional<Canvas> picture = paintFrame(request);
        if (!picture) {
            report.fail(sheetPath + ": no painter draws the frame " + request.name);
            continue;
        }
        // Leaves only the sides touched without being meant: touched left and top (3) with left
        // meant (1) gives top (2).
        const unsigned cut = touchedEdges(*picture) & ~picture->meantEdges();
        if (cut != kEdgeNone)
            report.fail(sheetPath + ": the frame " + request.name + " is cut off at its " + edgeNames(cut) +
                        " edge (its drawing touches the frame there; keep it inside, or mark the side as meant)");
        // A cut-off frame is reported but still goes into the sheet, so it can be looked at in the
        // contact sheet.
        sheet.add(request.name, std::move(*picture));
    }
    std::string error;
    if (!sheet.write(options.packRoot, error)) {
        report.fail(error);
        return;
    }
    if (options.contactDir.empty()) return;
    std::vector<ContactItem> items;
    // The items hold the addresses of the sheet's pictures, so the sheet must stay alive and
    // unchanged until the contact sheet is drawn.
    for (const SheetFrame& frame : sheet.frames()) items.push_back({frame.name, &frame.picture});
    const std::string title = sheetPath + "  (atlas " + std::to_string(sheet.atlasWidth()) + " x " +
                              std::to_string(sheet.atlasHeight()) + ", " + std::to_string(items.size()) + " frames)";
    // Only the file's stem is used: "plist/ui/u_icon.plist" becomes "contact_u_icon.png".
    const fs::path contact = fs::path(options.contactDir) / ("contact_" + fs::path(sheetPath).stem().string() + ".png");
    if (!makeContactSheet(title, items).savePng(contact.string(), error)) report.fail(error);
}

void buildImage(const std::string& path, const PackOptions& options, Canvas& keep, Report& report) {
    std::optional<Canvas> picture = paintImage(path);
    if (!picture) {
        report.fail("no painter draws the image " + path);
        return;
    }
    const fs::path target = fs::path(options.packRoot) / path;
    std::string error;
    if (!ensureParent(target, report)) return;
    if (!picture->savePng(target.string(), error)) report.fail(error);
    // The picture is kept even if saving it failed. The earlier returns leave keep as it was,
    // which writeContact relies on to skip missing images.
    keep = std::move(*picture);
}

// The manifest path serves twice: it selects the recipe and, under the pack root, it is where the
// WAV file goes.
void buildSound(const std::string& path, const PackOptions& options, Report& report) {
    const std::optional<std::vector<double>> samples = synthesizeEffect(path);
    if (!samples) {
        report.fail("no recipe makes the sound " + path);
        return;
    }
    const fs::path target = fs::path(options.packRoot) / path;
    std::string error;
    if (!ensureParent(target, report)) return;
    if (!writeWav(target.string(), *samples, kEffectSampleRate, error)) report.fail(error);
}

void buildMusic(const PackOptions& options, Report& report) {
    // Leaving out the path is a choice rather than a failure: it prints a note, and the build can
    // still succeed.
    if (options.musicWavPath.empty()) {
        std::fprintf(stderr, "assetgen: no --music-wav given; the music is left out\n");
        return;
    }
    const fs::path target = options.musicWavPath;
    std::string error;
    if (!ensureParent(target, report)) return;
    if (!writeWav(target.string(), composeMusic(), kMusicSampleRate, error)) report.fail(error);
}

// Gives "" both for a file that can't be opened and for an empty one, so the caller needs only one
// test.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The TTF is DejaVu Sans Bold under the name the game asks for; the pack says
// so, with the font's licence beside it.
void buildFontFiles(const std::string& ttfName, const PackOptions& options, Report& report) {
    const fs::path target = fs::path(options.packRoot) / ttfName;
    if (!ensureParent(target, report)) return;
    std::error_code ec;
    // Without overwrite_existing, a rebuild into an existing pack would fail on the font copied
    // last time.
    fs::copy_file(options.fontPath, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        report.fail("cannot copy " + options.fontPath + " to " + target.string() + ": " + ec.message());
        return;
    }
    const std::string license = readWhole(options.fontLicensePath);
    // Writing goes on after this, but the counted failure makes buildPack return false.
    if (license.empty()) report.fail("cannot read the font licence " + options.fontLicensePath);
    std::ofstream licenseOut(fs::path(options.packRoot) / "LICENSE-fonts.txt", std::ios::binary | std::ios::trunc);
    licenseOut << "The font " << ttfName << " in this pack is DejaVu Sans Bold (Debian package\n"
               << "fonts-dejavu-core), shipped under the name the game asks for. The bitmap\n"
               << "number fonts under number/ are rendered from it. Its licence follows.\n\n"
               << license;
    std::ofstream readme(fs::path(options.packRoot) / "README.md", std::ios::binary | std::ios::trunc);
    readme << "# FlurrioRunner asset pack\n\n"
           << "Generated at build time by tools/assetgen from code (pictures drawn with cairo,\n"
           << "bitmap fonts rendered with FreeType, sounds synthesised, the music encoded with\n"
           << "lame); the map chunks and tables are copied from content/. Nothing here is\n"
           << "edited by hand: change the generator or the content and rebuild.\n\n"
           << "## Font substitution\n\n"
           << "`" << ttfName << "` is a copy of **DejaVu Sans Bold** from Debian's\n"
           << "fonts-dejavu-core, under the file name the game loads. DejaVu fonts are a\n"
           << "derivative of the Bitstream Vera fonts and are distributed under the\n"
           << "Bitstream Vera licence (with the DejaVu changes in the public domain);\n"
           << "the full text is in `LICENSE-fonts.txt`.\n";
    if (!licenseOut || !readme) report.fail("cannot write the pack's README.md or LICENSE-fonts.txt");
}

void writeContact(const std::string& title, const std::vector<std::string>& labels, const std::vector<Canvas>& pictures,
                  const fs::path& path, Report& report) {
    std::vector<ContactItem> items;
    // A 1 x 1 picture is the placeholder of an item that was not drawn, so it is left out. labels
    // and pictures must run in parallel, one label for each picture.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].width() > 1 || pictures[i].height() > 1) items.push_back({labels[i], &pictures[i]});
    std::string error;
    if (!makeContactSheet(title, items).savePng(path.string(), error)) report.fail(error);
}

}  // namespace

// Returns true only when no item failed. A bad manifest or a missing font ends the build before
// anything is written; later failures are counted and the remaining items still get built.
bool buildPack(const PackOptions& options) {
    std::string error;
    const std::optional<Manifest> manifest = Manifest::load(options.manifestPath, error);
    if (!manifest) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    if (!fs::exists(options.fontPath)) {
        std::fprintf(stderr, "assetgen: the font %s does not exist\n", options.fontPath.c_str());
        return false;
    }
    // Must come before runTasks, because the font path is shared by all painters and they run on
    // several threads.
    draw::setFontFile(options.fontPath);
    std::error_code ec;
    fs::create_directories(options.packRoot, ec);
    if (!options.contactDir.empty()) fs::create_directories(options.contactDir, ec);

    Report report;
    std::vector<std::function<void()>> tasks;
    const auto sheets = manifest->framesBySheet();
    // The path and names are copied into each closure, since the loop's bindings are gone by the
    // time the task runs.
    for (const auto& [sheet, names] : sheets)
        tasks.push_back([&, sheet = sheet, names = names] { buildSheet(sheet, names, options, report); });

    const auto images = manifest->ofKind("image");
    std::vector<Canvas> imagePictures;
    std::vector<std::string> imageNames;
    // All slots are made before any task starts. The vector then never grows while tasks run, so
    // each can write to its own element without a lock.
    for (const ManifestItem* item : images) {
        imagePictures.emplace_back(1, 1);
        imageNames.push_back(item->name);
    }
    // i is captured by value because the loop variable has ended when the task runs; the vectors
    // captured by reference outlive runTasks.
    for (size_t i = 0; i < images.size(); ++i)
        tasks.push_back([&, i] { buildImage(images[i]->name, options, imagePictures[i], report); });

    const auto fonts = manifest->ofKind("bmfont");
    std::vector<Canvas> fontPages;
    std::vector<std::string> fontNames;
    // Same arrangement as for the images: one placeholder page per font, filled in by that font's
    // task.
    for (const ManifestItem* item : fonts) {
        fontPages.emplace_back(1, 1);
        fontNames.push_back(item->name);
    }
    for (size_t i = 0; i < fonts.size(); ++i)
        tasks.push_back([&, i] {
            std::string fontError;
            if (!writeBitmapFont(options.packRoot, fonts[i]->name, options.fontPath, &fontPages[i], fontError))
                report.fail(fontError);
        });

    for (const ManifestItem* item : manifest->ofKind("sound"))
        tasks.push_back([&, name = item->name] { buildSound(name, options, report); });
    // However many music rows there are, one task is enough, as the options name a single output
    // file.
    if (!manifest->ofKind("music").empty()) tasks.push_back([&] { buildMusic(options, report); });
    for (const ManifestItem* item : manifest->ofKind("ttf"))
        tasks.push_back([&, name = item->name] { buildFontFiles(name, options, report); });

    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // An explicit job count is used as given; otherwise 16 cores give 4 jobs and 2 cores give 2.
    const int jobs = options.jobs > 0 ? options.jobs : std::min(4, cores);
    runTasks(tasks, jobs);

    // Has to wait until runTasks returns, since only then are all the slots filled.
    if (!options.contactDir.empty()) {
        writeContact("images", imageNames, imagePictures, fs::path(options.contactDir) / "contact_images.png", report);
        writeContact("bitmap fonts (pages)", fontNames, fontPages, fs::path(options.contactDir) / "contact_fonts.png",
                     report);
    }
    // These numbers count what the manifest asks for, including items that failed; the music is
    // mentioned only when it has a row and an output path.
    std::printf("assetgen: %zu sheets, %zu images, %zu bitmap fonts, %zu sounds%s into %s\n", sheets.size(),
                images.size(), fonts.size(), manifest->ofKind("sound").size(),
                manifest->ofKind("music").empty() || options.musicWavPath.empty() ? "" : ", the music",
                options.packRoot.c_str());
    if (report.failures() > 0) std::fprintf(stderr, "assetgen: %d item(s) failed\n", report.failures());
    return report.failures() == 0;
}

}  // namespace assetgen
