/*
 * Kills a process with SIGKILL while it works on a KeyValueStore and checks what the next Open
 * finds. In the first test a forked child writes numbered frames and reports over a pipe which
 * ones it started and which it flushed; the parent then opens the file and expects one whole frame
 * between those two marks. That file lives on through the rounds, so each child continues where
 * the last one was stopped. The second test interrupts the restore of a large backup instead, and
 * lets the parent finish it after each kill.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace bw {
namespace {

// The child writes frames n = 1, 2, 3, ... where every key of frame n holds a value derived from n, so a
// torn frame, a lost frame or a value never written shows up after any kill.
constexpr int kKills = 20;
constexpr int kRing = 40;  // frame n also writes "ring" + n % kRing, so old frames must survive too
const std::string kQuotedKey = "it's \"quoted\"; DROP TABLE kv; --";

// kReady is sent once, with the frame found on opening; kStarting comes before the first write of
// a frame; kDurable comes after a successful flush of it.
enum Kind : std::int32_t { kReady, kStarting, kDurable };
// Eight bytes, far below PIPE_BUF, so the pipe takes a record whole and the reader never has to
// join halves.
struct Record {
    std::int32_t kind;
    std::int32_t frame;
};

// Uses write directly, since a report held in a user-space buffer would die with the process.
// Failure ends the child through _exit, which skips the exit handlers inherited from the test
// runner.
void Report(int fd, Kind kind, int frame) {
    Record record{kind, frame};
    if (::write(fd, &record, sizeof record) != sizeof record) ::_exit(4);
}

[[noreturn]] void WriteFramesForever(const std::string& path, int fd) {
    Log::SetQuiet(true);
    auto store = KeyValueStore::Open(path);
    if (!store) ::_exit(3);
    int n = store->GetInt("frame");
    Report(fd, kReady, n);
    for (;;) {
        ++n;
        // Must come before the first write of the frame. Otherwise a kill between the commit and
        // the report would make a real frame look like one that was never written.
        Report(fd, kStarting, n);
        store->SetInt("frame", n);
        store->SetFloat("frame as float", static_cast<float>(n));
        store->SetString("frame as text", "frame " + std::to_string(n));
        store->SetInt(kQuotedKey, n);
        store->SetInt("ring" + std::to_string(n % kRing), n);
        for (int i = 0; i < 4; ++i) store->SetInt("copy" + std::to_string(i), n);
        // The key exists in odd frames only, so a deletion too has to be part of the whole frame.
        if (n % 2)
            store->SetInt("odd", n);
        else
            store->DeleteKey("odd");
        // Here Save runs before EndFrame has closed the frame; a kill around this point must still
        // leave a whole frame.
        if (n % 53 == 0) store->Save();
        store->EndFrame();
        // Reported only when Flush returned true. Frames after the last such report may be lost,
        // but this one may not.
        if (n % 37 == 0 && store->Flush()) Report(fd, kDurable, n);
        ::usleep(200);
    }
}

// Checks that every key agrees with one frame; returns that frame.
int CheckWholeFrame(const KeyValueStore& store) {
    // Frame 0 means that no frame was ever committed, so not a single key may be there.
    const int n = store.GetInt("frame", 0);
    if (n == 0) {
        EXPECT_EQ(store.Size(), 0u);
        return 0;
    }
    EXPECT_EQ(store.GetFloat("frame as float"), static_cast<float>(n));
    EXPECT_EQ(store.GetString("frame as text"), "frame " + std::to_string(n));
    EXPECT_EQ(store.GetInt(kQuotedKey), n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(store.GetInt("copy" + std::to_string(i)), n);
    EXPECT_EQ(store.HasKey("odd"), n % 2 == 1);
    if (n % 2) {
        EXPECT_EQ(store.GetInt("odd"), n);
    }
    // With n = 45, slot 3 was last written by frame 43 and slot 10 by frame 10. With n = 5, slot
    // 30 gives -10, so that key must not exist yet. Adding kRing before the second remainder is
    // needed because n - slot can be negative, and C++ then gives a negative remainder.
    for (int slot = 0; slot < kRing; ++slot) {
        const int latest =
            n - ((n - slot) % kRing + kRing) % kRing;  // last frame m <= n with m % kRing == slot
        if (latest >= 1)
            EXPECT_EQ(store.GetInt("ring" + std::to_string(slot), -1), latest)
                << "frame " << n << " slot " << slot;
        else
            EXPECT_FALSE(store.HasKey("ring" + std::to_string(slot)));
    }
    // Eight keys are in every frame: three named after the frame, the quoted one and four copies.
    // Frame 45 has 8 + 1 + 40 = 49 keys, frame 5 has 8 + 1 + 5 = 14.
    EXPECT_EQ(store.Size(), 8u + (n % 2) + std::min(n, kRing));
    return n;
}

TEST(StoreCrash, KilledWriterLeavesWholeFramesOnly) {
    test::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> killAfterMs(5, 150);
    int previous = 0;
    int framesChecked = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The parent must close its write end too, or the read loop after the kill would never
        // reach end of file and would hang. WriteFramesForever does not return, so the child never
        // runs the rest of the test.
        if (child == 0) {
            ::close(fds[0]);
            WriteFramesForever(path, fds[1]);
        }
        ::close(fds[1]);
        Record record{};
        // Blocks until the child has opened the store, so the random delay falls into the writing
        // and not into the start of the process.
        ASSERT_EQ(::read(fds[0], &record, sizeof record), static_cast<ssize_t>(sizeof record));
        ASSERT_EQ(record.kind, kReady);
        // Nobody drains the pipe meanwhile. At 200 microseconds or more per frame, 150 ms give at
        // most about 750 frames and some 6 KB of reports, which fit into a default Linux pipe of
        // 64 KiB.
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << status;

        // Both start at the last known frame, in case the kill came before any report. Reports
        // sent before the kill are still in the pipe and can be read now.
        int lastStarted = previous, lastDurable = previous;
        while (::read(fds[0], &record, sizeof record) == sizeof record) {
            if (record.kind == kStarting) lastStarted = record.frame;
            if (record.kind == kDurable) lastDurable = record.frame;
        }
        ::close(fds[0]);

        // Asked of SQLite before the store opens the file, since Open could repair or replace a
        // damaged file and hide the damage.
        ASSERT_EQ(test::IntegrityCheck(path), "ok");
        {
            LogCapture log;
            auto store = KeyValueStore::Open(path);
            ASSERT_TRUE(store);
            EXPECT_EQ(log.CountErrors(), 0);
            const int n = CheckWholeFrame(*store);
            EXPECT_GE(n, lastDurable) << "a flushed frame was lost";
            EXPECT_GE(n, previous) << "frames from before the last kill were lost";
            EXPECT_LE(n, lastStarted) << "a frame that was never written";
            framesChecked += n - previous;
            previous = n;
        }
        const std::string backup = path + ".bak";
        if (std::filesystem::exists(backup)) {
            ASSERT_EQ(test::IntegrityCheck(backup), "ok");
            // The backup is opened through a copy, so that the check leaves the real one as the
            // next child would find it. It may be older than the main file but must hold a whole
            // frame as well.
            const std::string copy = folder.File("backup-check.db");
            std::filesystem::copy_file(backup, copy, std::filesystem::copy_options::overwrite_existing);
            auto store = KeyValueStore::Open(copy);
            ASSERT_TRUE(store);
            EXPECT_LE(CheckWholeFrame(*store), previous);
        }
        EXPECT_TRUE(folder.FilesStartingWith("prefs.db.broken").empty());
    }
    // More than one new frame per kill on average, so the test cannot pass with a writer that
    // makes no progress.
    EXPECT_GT(framesChecked, kKills);
}

// The restore of a large backup is killed at random moments, each time with the main file gone again:
// every start must still find every key, in the store and in its backup.
TEST(StoreCrash, KilledRestoreOfALargeBackupLosesNothing) {
    test::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    // 60,000 values of 96 bytes are about 5.8 MB, which gives a kill time to land in the middle of
    // the copying.
    constexpr int kKeys = 60'000;
    const std::string filler(96, 'v');
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < kKeys; ++i) store->SetString("key" + std::to_string(i), filler);
        // The loop deletes the main file, so from here on the keys exist only in the backup that
        // this flush leaves.
        ASSERT_TRUE(store->Flush());
    }
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> killAfterUs(0, 120'000);
    for (int kill = 0; kill < 8; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::filesystem::remove(path);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetQuiet(true);
            auto store = KeyValueStore::Open(path);
            // The flush lets a late kill hit the writing of the backup too. Afterwards the child
            // waits to be killed, as it must not return into the test runner.
            if (store) store->Flush();
            for (;;) ::pause();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        LogCapture log;
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(log.CountErrors(), 0);
        EXPECT_EQ(store->Size(), static_cast<std::size_t>(kKeys));
        EXPECT_EQ(store->GetString("key" + std::to_string(kKeys - 1)), filler);
        // Completes the backup again before the next round removes the main file.
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(test::FileRows(path + ".bak").size(), static_cast<std::size_t>(kKeys));
    }
}

}  // namespace
}  // namespace bw
