// The resource loader: one task per frame in queue order on the fixed clock,
// progress reports, done once and unscheduled, pauses, missing files, the
// queueing forms and the whole-file reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AnimationTestSupport.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "resource/ResourceLoader.h"
#include "resource/ResourceLoaderTasks.h"

namespace {

using animtest::FRAME;

// What the listener heard, one line per report, with the frame it came in.
struct Report {
    long frame;
    // Besides the forms listed here, the vector holds "failed <name> <progress>" and the "load
    // <name>" lines that ProbeTask writes. Progress is cut to a whole number for the text; the
    // exact float goes into the listener's vectors.
    std::string line;  // "start <name> <progress>", "end <name> <progress>" or "done"
    bool operator==(const Report&) const = default;
};

// Keeps every callback twice: as a text line in reports, so a test can compare the whole order at
// once, and as a raw value in a vector or counter of its own. The hooks run last in their
// callbacks, when everything is recorded, because a hook may delete the loader that is making the
// call.
class RecordingListener : public ResourceLoaderListener {
public:
    void onResourceLoadingProgressStart(const std::string& name, float progress, float delta) override {
        // An empty task name leaves two spaces in the line: "" at progress 0 gives "start  0",
        // which some tests search for literally.
        note("start " + name + " " + std::to_string(static_cast<int>(progress)));
        starts.push_back(progress);
        lastDelta = delta;
        if (onStart) onStart();
    }
    void onResourceLoadingProgressEnd(const std::string& name, float progress, float) override {
        note("end " + name + " " + std::to_string(static_cast<int>(progress)));
        ends.push_back(progress);
    }
    void onResourceLoadingFailed(const std::string& name, float progress, float) override {
        note("failed " + name + " " + std::to_string(static_cast<int>(progress)));
        failures.push_back(name);
    }
    void onResourceLoadingDone() override {
        note("done");
        ++doneCount;
        if (onDone) onDone();
    }
    // Stamps the line with the scene runner's own frame count, so lines noted by a task and
    // reports made by the loader lie on one time line and can be compared frame by frame.
    void note(const std::string& line) { reports.push_back({frost::SceneRunner::instance()->frameCount(), line}); }
    // Drops the frame numbers, for tests that care about order and text but not about timing.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Report& report : reports) out.push_back(report.line);
        return out;
    }

    std::vector<Report> reports;
    std::vector<float> starts, ends;
    std::vector<std::string> failures;
    // Also the stop condition of runToDone(). Tests compare it with 1, so a second done report
    // fails them.
    int doneCount = 0;
    // Starts at -1, which no frame step can be, so a start report that never came cannot pass for
    // a correct delta.
    float lastDelta = -1;
    std::function<void()> onStart, onDone;
};

// A task that notes its load and its destruction.
class ProbeTask : public ResourceLoader::LoadTask {
public:
    // The journal is not owned and must outlive the task's load(). The destroyed flag, when given,
    // must outlive the task itself, since the destructor writes to it.
    ProbeTask(std::string name, RecordingListener* journal, float delay = 0, bool* destroyed = nullptr)
        : LoadTask(std::move(name), delay), journal(journal), destroyed(destroyed) {}
    ~ProbeTask() override {
        if (destroyed) *destroyed = true;
    }
    // Writes into the same journal the loader reports to, so the load appears between its own
    // start and end lines.
    void load() override { journal->note("load " + name); }
    RecordingListener* journal;
    bool* destroyed;
};

// Holds one listener and at most one loader. A test creates the loader with makeLoader(), queues
// tasks, calls run() and then drives the frames itself; nothing loads between frames.
class ResourceLoaderTest : public animtest::AnimationTest {
protected:
    void TearDown() override {
        // A test may end with tasks still queued, so the loader goes while the base fixture is
        // still set up. Tests that made no loader arrive here with null, which delete accepts.
        delete loader;
        loader = nullptr;
        animtest::AnimationTest::TearDown();
    }
    // Call it once per test: the fixture deletes the loader it last stored, and a second call
    // would overwrite the pointer. Passing null gives a loader that reports to nobody.
    ResourceLoader* makeLoader(ResourceLoaderListener* withListener) {
        loader = new ResourceLoader(withListener);
        return loader;
    }
    // Frames until the listener has heard "done" (at most `limit`).
    void runToDone(int limit = 600) {
        // The limit keeps a queue that never ends from hanging the program: 600 frames are 10
        // seconds of the 60 Hz clock, after which the checks of the test fail instead. The counter
        // is not reset here, so a second call after a done report returns at once.
        for (int i = 0; i < limit && listener.doneCount == 0; ++i) frames(1);
    }
    // Gives the first report with exactly this text, progress included, or -1 when there is none.
    long frameOf(const std::string& line) const {
        for (const Report& report : listener.reports)
            if (report.line == line) return report.frame;
        return -1;
    }

    RecordingListener listener;
    ResourceLoader* loader = nullptr;
};

TEST_F(ResourceLoaderTest, RunsOneTaskPerFrameInQueueOrderAndReportsDoneInTheFrameAfterTheLast) {
    makeLoader(&listener);
    // The loader takes the tasks over and deletes them with itself, so the test keeps no pointer
    // to them.
    for (const char* name : {"a", "b", "c"}) loader->addLoadTask(new ProbeTask(name, &listener));
    loader->run();
    EXPECT_TRUE(listener.reports.empty()) << "run() only schedules";
    // Four frames would do for three tasks and the done report. The others would show a repeated
    // done as an extra line.
    frames(10);

    ASSERT_FALSE(listener.reports.empty());
    // Frames are counted from the first report, as the runner's absolute count says nothing about
    // this loader.
    const long first = listener.reports.front().frame;
    // Progress is the share of tasks finished, so one task's end value is the next one's start
    // value: 1 of 3 gives 33, 2 of 3 gives 66, 3 of 3 gives 100. The done report takes a frame of
    // its own.
    const std::vector<Report> expected = {
        {first, "start a 0"},      {first, "load a"},         {first, "end a 33"},
        {first + 1, "start b 33"}, {first + 1, "load b"},     {first + 1, "end b 66"},
        {first + 2, "start c 66"}, {first + 2, "load c"},     {first + 2, "end c 100"},
        {first + 3, "done"},
    };
    EXPECT_EQ(listener.reports, expected);
    EXPECT_EQ(listener.doneCount, 1);
    EXPECT_FALSE(loader->isLoading());
    EXPECT_FLOAT_EQ(listener.lastDelta, FRAME);
    // Tasks stay queued until the loader goes.
    EXPECT_EQ(loader->getTaskCount(), 3u);
}

TEST_F(ResourceLoaderTest, ProgressIsTheWholePercentOfTasksDoneBeforeAndAfterEachTask) {
    struct Case {
        int tasks;
        std::vector<float> starts, ends;
    };
    // The percent is cut, not rounded: with seven tasks, 2/7 is 28.57 and gives 28, 6/7 is 85.71
    // and gives 85. The last end is exactly 100 in each row.
    const Case cases[] = {
        {1, {0}, {100}},
        {3, {0, 33, 66}, {33, 66, 100}},
        {4, {0, 25, 50, 75}, {25, 50, 75, 100}},
        {7, {0, 14, 28, 42, 57, 71, 85}, {14, 28, 42, 57, 71, 85, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tasks);
        RecordingListener heard;
        // Declared after its listener, so it is destroyed first and cannot outlive the object it
        // reports to.
        ResourceLoader counted(&heard);
        for (int i = 0; i < c.tasks; ++i) counted.addFunctionTask([] {}, 0);
        counted.run();
        // One frame per task, one for the done report and two spare ones in which a second done
        // would show.
        for (int i = 0; i < c.tasks + 3; ++i) frames(1);
        // Compares the raw floats, not the text lines, so the cut to whole percents is shown to be
        // the loader's work and not that of the cast in the listener.
        EXPECT_EQ(heard.starts, c.starts);
        EXPECT_EQ(heard.ends, c.ends);
        EXPECT_EQ(heard.doneCount, 1);
    }
}

TEST_F(ResourceLoaderTest, AnEmptyQueueReportsDoneOnItsFirstStepAndUnschedulesItself) {
    makeLoader(&listener);
    loader->run();
    // With nothing queued the loader still counts as loading until its first step finds the end of
    // the queue.
    EXPECT_TRUE(loader->isLoading());
    frames(5);
    EXPECT_EQ(listener.lines(), std::vector<std::string>{"done"});
    EXPECT_FALSE(loader->isLoading());
}

TEST_F(ResourceLoaderTest, WithoutAListenerTheQueueStillRunsAndEnds) {
    int calls = 0;
    makeLoader(nullptr);
    loader->addFunctionTask([&] { ++calls; }, 0);
    loader->addFunctionTask(std::function<void()>(), 0);  // empty: counts, does nothing
    loader->addFunctionTask([&] { ++calls; }, 0);
    loader->run();
    frames(10);
    EXPECT_EQ(calls, 2);
    // The index has moved past all three tasks, the empty one included, so an empty function takes
    // its turn like the others.
    EXPECT_EQ(loader->getNextIndex(), 3);
    EXPECT_FALSE(loader->isLoading());
}

TEST_F(ResourceLoaderTest, AnEmptyFunctionTaskReportsItsProgressWithAnEmptyName) {
    makeLoader(&listener);
    loader->addFunctionTask(std::function<void()>(), 0);
    loader->run();
    frames(3);
    // One task of one goes from 0 to 100. The double spaces are where the empty name stands.
    EXPECT_EQ(listener.lines(), (std::vector<std::string>{"start  0", "end  100", "done"}));
}

TEST_F(ResourceLoaderTest, ATaskDelayIsAPauseOfFramesAfterThatTask) {
    makeLoader(&listener);
    // The delay belongs to "slow", so it falls between the load of "slow" and the start of "next",
    // not before "slow".
    loader->addLoadTask(new ProbeTask("slow", &listener, 0.5f));
    loader->addLoadTask(new ProbeTask("next", &listener));
    loader->run();
    runToDone();
    // 0.5 s at 60 frames per second: about 30 frames without a task start.
    const long gap = frameOf("start next 50") - frameOf("start slow 0");
    // 0.5 s divided by 1/60 s is 30 frames. The upper bound leaves two more for the sum of float
    // steps falling just short of 0.5 and for the frame in which the next task runs.
    EXPECT_GE(gap, 30);
    EXPECT_LE(gap, 32);
    // The pause after the last task comes before the done report too.
    EXPECT_EQ(frameOf("done"), frameOf("start next 50") + 1);
}

TEST_F(ResourceLoaderTest, TheLoaderDelayHoldsBackTheFirstStep) {
    makeLoader(&listener);
    // Set before run(), which is when the loader schedules its steps.
    loader->setDelay(0.5f);
    EXPECT_FLOAT_EQ(loader->getDelay(), 0.5f);
    loader->addFunctionTask([] {}, 0);
    // Read before run(), so the difference below counts from the moment of scheduling.
    const long started = runner()->frameCount();
    loader->run();
    runToDone();
    // Reports carry the count of frames finished before theirs.
    const long framesUntilFirstTask = frameOf("start  0") - started + 1;
    // The added 1 turns a difference of counts into a position: with 100 frames finished at run(),
    // a task in the very next frame reports 100 and gives 1.
    EXPECT_GE(framesUntilFirstTask, 30);
    EXPECT_LE(framesUntilFirstTask, 31);
}

TEST_F(ResourceLoaderTest, RunningTwiceStillRunsEachTaskOnce) {
    int calls = 0;
    makeLoader(&listener);
    loader->addFunctionTask([&] { ++calls; }, 0);
    loader->run();
    // The second call must neither start the queue over nor add a second schedule. Six frames
    // leave time for either to show as another call or another done report.
    loader->run();
    frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listener.doneCount, 1);
}

TEST_F(ResourceLoaderTest, LoadsPicturesSheetsAndFontsIntoTheEngineCaches) {
    const std::string picture = animtest::writePng("loader_picture.png", 4, 4, 10);
    const std::string sheet = animtest::writeSheet("loader_sheet", {"ls_a.png", "ls_b.png"});
    makeLoader(&listener);
    loader->addImageTask(picture, 0);
    loader->addZwoptexTask(sheet, 0);
    loader->run();
    runToDone();
    // The texture is found under the path given to the task, the sheet's frames under the names
    // they have inside the sheet, not under the sheet's own path.
    EXPECT_NE(frost::textureCache()->find(picture), nullptr);
    EXPECT_TRUE(frost::SpriteFrameCache::instance()->contains("ls_a.png"));
    EXPECT_TRUE(frost::SpriteFrameCache::instance()->contains("ls_b.png"));
}

TEST_F(ResourceLoaderTest, MissingFilesAreLoggedReportedAsFailedAndTheQueueGoesOn) {
    frost::LogCapture log;
    std::vector<std::string> mapsRead;
    makeLoader(&listener);
    loader->addImageTask("images/no_such_picture.png", 0);
    loader->addZwoptexTask("plist/no_such_sheet.plist", 0);
    loader->addEffectTask("sound/no_such_effect.wav", 0);
    loader->addMusicTask("sound/no_such_music.mp3", 0);
    loader->addBMFontTask("number/no_such_font.fnt", 0);
    // The reader is taken when the map is queued, not when it is loaded: this task fails for want
    // of a reader although one is set before run(), and its path never reaches mapsRead.
    loader->addTiledMap("tiled/no_reader.tmx", 0);  // no map reader yet
    // The reader caches only the first chunk; the second does not convert.
    loader->setMapReader([&](const std::string& path) {
        // What the reader returns decides the report: true ends the task normally, false makes it
        // a failure.
        mapsRead.push_back(path);
        return path == "tiled/01_000.tmx";
    });
    loader->addTiledMap("tiled/01_000.tmx", 0);
    loader->addTiledMap("tiled/01_001.tmx", 0);
    int after = 0;
    loader->addFunctionTask([&] { ++after; }, 0);
    loader->run();
    runToDone();

    EXPECT_EQ(after, 1);
    EXPECT_EQ(listener.doneCount, 1);
    // Sounds cannot tell a missing file; everything else that failed is
    // reported as failed, never as done.
    const std::vector<std::string> failed{"images/no_such_picture.png", "plist/no_such_sheet.plist",
                                          "number/no_such_font.fnt", "tiled/no_reader.tmx", "tiled/01_001.tmx"};
    // Failures are listed in queue order, and the loader's own list must agree with what the
    // listener heard.
    EXPECT_EQ(listener.failures, failed);
    EXPECT_EQ(loader->getFailedTasks(), failed);
    // Nine tasks were queued and five failed. The four ends are the effect, the music, the first
    // map chunk and the function.
    EXPECT_EQ(listener.ends.size(), 4u);
    // Failed tasks count towards progress too, otherwise the last task could not end at 100.
    EXPECT_EQ(listener.ends.back(), 100);
    // rfind with position 0 looks at the start of the line alone: it gives 0 when the line begins
    // with this text and npos otherwise.
    for (const std::string& line : listener.lines()) EXPECT_NE(line.rfind("end tiled/01_001.tmx", 0), 0u) << line;
    EXPECT_EQ(mapsRead, (std::vector<std::string>{"tiled/01_000.tmx", "tiled/01_001.tmx"}));
    EXPECT_EQ(frost::textureCache()->find("images/no_such_picture.png"), nullptr);
    // The two sounds are in this list though not among the failures: a missing sound is logged but
    // ends like a loaded one.
    for (const char* name : {"no_such_picture.png", "no_such_sheet.plist", "no_such_effect.wav",
                             "no_such_music.mp3", "no_such_font.fnt", "no map reader for tiled/no_reader.tmx"}) {
        EXPECT_TRUE(log.contains(name)) << name;
    }
}

TEST_F(ResourceLoaderTest, RangeFormsQueueOneNamedTaskPerIndex) {
    struct Case {
        const char* format;
        int first, last;
        std::vector<std::string> names;
    };
    // A format needs exactly one conversion that takes an int. %s would read the index as a
    // pointer and %ld as a long, both undefined in printf, so such formats queue nothing. %x is
    // accepted and writes 10 and 11 as a and b, and %% is a plain percent sign.
    const Case cases[] = {
        {"plist/c_%02d.plist", 1, 3, {"plist/c_01.plist", "plist/c_02.plist", "plist/c_03.plist"}},
        {"sheet%d", 7, 7, {"sheet7"}},
        {"100%% sheet %x", 10, 11, {"100% sheet a", "100% sheet b"}},
        {"plist/c_%02d.plist", 3, 1, {}},  // first past last: none
        {"plist/%s.plist", 1, 2, {}},      // not an index format: none (logged)
        {"plist/%d_%d.plist", 1, 2, {}},
        {"plist/plain.plist", 1, 2, {}},
        {"plist/%ld.plist", 1, 2, {}},
    };
    frost::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // This queue is never run; the test just looks at what was put into it.
        ResourceLoader queue(nullptr);
        queue.addZwoptexTask(c.format, c.first, c.last, 0.25f);
        std::vector<std::string> names;
        for (size_t i = 0; i < queue.getTaskCount(); ++i) {
            // getTask() hands out the base type, so the cast also proves which kind of task was
            // queued.
            const auto* task = dynamic_cast<const ResourceLoader::ZwoptexLoadTask*>(queue.getTask(i));
            ASSERT_NE(task, nullptr);
            EXPECT_FLOAT_EQ(task->delay, 0.25f);
            names.push_back(task->name);
        }
        EXPECT_EQ(names, c.names);
    }
    EXPECT_TRUE(log.contains("plist/%s.plist"));
}

TEST_F(ResourceLoaderTest, ANameTooLongForTheNameBufferIsSkipped) {
    frost::LogCapture log;
    ResourceLoader queue(nullptr);
    // The finished name would have 601 characters. It is left out whole rather than cut, since a
    // cut name would ask for a different file.
    queue.addZwoptexTask(std::string(600, 'x') + "%d", 1, 1, 0);
    EXPECT_EQ(queue.getTaskCount(), 0u);
    EXPECT_TRUE(log.contains("too long"));
}

TEST_F(ResourceLoaderTest, EncodedAndAnimationFormsKeepTheirDataAndPlaceInTheQueue) {
    // Captures nothing, so it converts to a Decoder, and Decoder values can be compared with ==
    // further down.
    ResourceLoader::Decoder decoder = [](const char* bytes, int length, int* out) {
        *out = length;
        return bytes;
    };
    ResourceLoader queue(&listener);
    queue.addImageTask("a.png", decoder, 0);
    queue.addBMFontTask("a.fnt", decoder, 0);
    // One call queues two tasks, for 1 and 2, each with a sheet name and a picture name built from
    // the same index. They take places 2 and 3 in the queue.
    queue.addZwoptexTask("s_%d.plist", "s_%d.png", 1, 2, decoder, 0);
    queue.addZwoptexAnimTask("e.plist", 0.05f, "e_run_%02d.png", 0, 2, true, 0);
    // The two ranges, 0 to 1 and 5 to 6, are joined in one task: one animation call makes one
    // task, however many frames it names.
    queue.addZwoptexAnimTask("e.plist", 0.1f, "e_%d.png", 0, 1, 5, 6, false, 0);
    // The list gives the playing order. It is read up to the first empty Value, so the 1 behind it
    // is dropped and {2, 0} is left.
    queue.addZwoptexAnimTask("e.plist", "f_%d.png", 1, 3, frost::ValueList{2, 0, frost::Value(), 1}, true, 0);
    ASSERT_EQ(queue.getTaskCount(), 7u);

    using Task = ResourceLoader;
    EXPECT_NE(dynamic_cast<const Task::EncryptedImageLoadTask*>(queue.getTask(0)), nullptr);
    EXPECT_NE(dynamic_cast<const Task::EncryptedBMFontLoadTask*>(queue.getTask(1)), nullptr);
    const auto* sheet = dynamic_cast<const Task::EncryptedZwoptexLoadTask*>(queue.getTask(3));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->name, "s_2.plist");
    EXPECT_EQ(sheet->secondName, "s_2.png");
    EXPECT_EQ(sheet->decoder, decoder);

    const auto* run = dynamic_cast<const Task::ZwoptexAnimLoadTask*>(queue.getTask(4));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->name, "e.plist");
    EXPECT_EQ(run->frameNames, (std::vector<std::string>{"e_run_00.png", "e_run_01.png", "e_run_02.png"}));
    EXPECT_FLOAT_EQ(run->frameDelay, 0.05f);
    EXPECT_TRUE(run->restoreOriginalFrame);
    const auto* twoRanges = dynamic_cast<const Task::ZwoptexAnimLoadTask*>(queue.getTask(5));
    ASSERT_NE(twoRanges, nullptr);
    EXPECT_EQ(twoRanges->frameNames, (std::vector<std::string>{"e_0.png", "e_1.png", "e_5.png", "e_6.png"}));
    const auto* ordered = dynamic_cast<const Task::ZwoptexAnimLoadTask2*>(queue.getTask(6));
    ASSERT_NE(ordered, nullptr);
    EXPECT_EQ(ordered->frameNames, (std::vector<std::string>{"f_1.png", "f_2.png", "f_3.png"}));
    EXPECT_EQ(ordered->frameOrder, (std::vector<int>{2, 0}));  // up to the missing element

    // They load nothing but count: seven starts and ends, then done.
    queue.run();
    // Seven tasks and the done report take eight frames; one is spare.
    frames(9);
    EXPECT_EQ(listener.ends.size(), 7u);
    EXPECT_EQ(listener.doneCount, 1);
}

TEST_F(ResourceLoaderTest, ALoaderDeletedByItsListenerOrATaskStopsWithoutTouchingItself) {
    // A loader is deleted by its owner; the owner may go away from inside a
    // report or a task.
    struct Case {
        const char* when;
        // Takes the pointer by reference, so that a hook can set the test's own variable to null
        // when it deletes the loader.
        std::function<void(RecordingListener&, ResourceLoader*&)> arrange;
    };
    const Case cases[] = {
        {"start report",
         [](RecordingListener& heard, ResourceLoader*& doomed) {
             // exchange() clears the variable before delete begins, so the test sees null and
             // nobody is left with a pointer to the freed loader. The other two cases use the same
             // order.
             heard.onStart = [&] { delete std::exchange(doomed, nullptr); };
         }},
        {"task",
         [](RecordingListener&, ResourceLoader*& doomed) {
             // The task's function goes with the loader: nothing of it is used after the delete.
             ResourceLoader** slot = &doomed;
             doomed->addFunctionTask([slot] { delete std::exchange(*slot, nullptr); }, 0);
         }},
        {"done report",
         [](RecordingListener& heard, ResourceLoader*& doomed) {
             heard.onDone = [&] { delete std::exchange(doomed, nullptr); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        RecordingListener heard;
        bool taskDestroyed = false;
        auto* doomed = new ResourceLoader(&heard);
        // Runs before the probe is queued. In the "task" case the deleting function is therefore
        // first, and the probe behind it must be destroyed without having had its turn.
        c.arrange(heard, doomed);
        doomed->addLoadTask(new ProbeTask("probe", &heard, 0, &taskDestroyed));
        doomed->run();
        frames(5);  // under the sanitizers a step on the freed loader fails here
        EXPECT_EQ(doomed, nullptr);
        EXPECT_TRUE(taskDestroyed);
        // Zero when the loader goes during the start report or a task, one when it goes during the
        // done report.
        EXPECT_LE(heard.doneCount, 1);
    }
}

TEST_F(ResourceLoaderTest, ALoaderDeletedWhileLoadingIsNeverSteppedAgain) {
    makeLoader(&listener);
    for (int i = 0; i < 5; ++i) loader->addFunctionTask([] {}, 0);
    loader->run();
    frames(2);
    delete loader;
    // Cleared so that TearDown() does not delete the loader a second time.
    loader = nullptr;
    frames(5);
    // Two frames ran two of the five tasks. The five frames after the delete must add neither a
    // start nor a done report.
    EXPECT_EQ(listener.starts.size(), 2u);
    EXPECT_EQ(listener.doneCount, 0);
}

// ---- whole-file reads ----

class ResourceLoaderFilesTest : public animtest::AnimationTest {
protected:
    std::string writeText(const std::string& name, const std::string& text) {
        const std::string path = animtest::scratchDir() + name;
        EXPECT_TRUE(frost::FileSystem::instance()->writeText(path, text));
        return path;
    }
};

// Decoders of the three kinds: in place, into a new buffer, failing.
const char* sameBuffer(const char* bytes, int length, int* out) {
    *out = length;
    // Handing back the input pointer tells the caller that the same buffer now holds the result,
    // so there is just one buffer to free.
    return bytes;
}
// Returns a second buffer, after which the caller has to free the raw one. It comes from malloc()
// because the test releases the result with free(). The copy has exactly length bytes and no
// closing zero.
const char* upperCopy(const char* bytes, int length, int* out) {
    auto* copy = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
    for (int i = 0; i < length; ++i) {
        const char c = bytes[i];
        copy[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    *out = length;
    return copy;
}
// Writes a length although it fails, so a caller that trusts the length without looking at the
// pointer is caught: the size must come out as 0, not 99.
const char* refuses(const char*, int, int* out) {
    *out = 99;
    return nullptr;
}

TEST_F(ResourceLoaderFilesTest, LoadRawAndLoadCStringReadDecodeAndHandOverTheBuffer) {
    const std::string path = writeText("loader_raw.txt", "snow and ice");
    struct Case {
        const char* name;
        ResourceLoader::Decoder decoder;
        const char* text;  // null: no buffer
    };
    const Case cases[] = {
        {"plain", nullptr, "snow and ice"},
        {"in place", sameBuffer, "snow and ice"},
        {"new buffer", upperCopy, "SNOW AND ICE"},
        {"refused", refuses, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frost::LogCapture log;
        // Starts with a value no case expects, so a call that leaves the size untouched fails.
        unsigned long size = 1234;
        unsigned char* raw = ResourceLoader::loadRaw(path, &size, c.decoder);
        if (c.text) {
            // The string is built from the reported size and not from a closing zero, so a wrong
            // size shows in the comparison.
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), size), c.text);
        } else {
            EXPECT_EQ(raw, nullptr);
            EXPECT_EQ(size, 0u);
        }
        std::free(raw);  // the sanitizers check the raw buffer was freed when a new one came back

        char* text = ResourceLoader::loadCString(path, c.decoder);
        // Unlike loadRaw(), this form gives a buffer even on failure: an empty string, which the
        // caller still has to free.
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text ? c.text : "");
        std::free(text);
    }
}

TEST_F(ResourceLoaderFilesTest, AMissingFileGivesNoBufferAndAnEmptyStringWithoutCallingTheDecoder) {
    frost::LogCapture log;
    // Static so that the lambda can count without capturing it; with a capture it would no longer
    // convert to a Decoder.
    static int calls = 0;
    ResourceLoader::Decoder counting = [](const char* bytes, int length, int* out) {
        ++calls;
        *out = length;
        return bytes;
    };
    for (ResourceLoader::Decoder decoder : {ResourceLoader::Decoder(nullptr), counting}) {
        unsigned long size = 77;
        EXPECT_EQ(ResourceLoader::loadRaw("no/such/file.bin", &size, decoder), nullptr);
        EXPECT_EQ(size, 0u);
        char* text = ResourceLoader::loadCString("no/such/file.bin", decoder);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
        std::free(text);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
