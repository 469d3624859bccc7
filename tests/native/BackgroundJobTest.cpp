/*
 * Exercises a background job runner from its owner's side: one job at a time on a thread that is
 * reused, a stop that waits for the job even when it throws, and a destructor that waits as well.
 * A gate made of a future and an atomic flag holds a job open, so the owner can look at the runner
 * while the job is known to be running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/BackgroundJob.h"

namespace qel {
namespace {

// A job that runs until the test lets it end.
struct Gate {
    std::promise<void> opened;
    // Built from opened, so it has to be declared after it.
    std::shared_future<void> open{opened.get_future().share()};
    std::atomic<bool> entered{false};
    // The flag is set before the wait, so once waitUntilEntered returns, the job has started and
    // cannot end until opened is fulfilled.
    void waitInJob() {
        entered.store(true);
        open.wait();
    }
    void waitUntilEntered() const {
        while (!entered.load()) std::this_thread::yield();
    }
};

TEST(BackgroundJob, RunsOneJobAtATimeOnAThreadOfItsOwn) {
    BackgroundJob job;
    Gate gate;
    std::thread::id ranOn;
    int written = 0;
    ASSERT_TRUE(job.post([&] {
        ranOn = std::this_thread::get_id();
        gate.waitInJob();
        written = 42;
    }));
    gate.waitUntilEntered();
    // The owner goes on while the job runs, and a second job is refused meanwhile.
    EXPECT_TRUE(job.busy());
    EXPECT_FALSE(job.post([] { ADD_FAILURE() << "a refused job ran"; }));
    gate.opened.set_value();
    // ranOn and written are plain variables; the reads below rely on wait returning after the
    // job's last write.
    job.wait();
    EXPECT_FALSE(job.busy());
    EXPECT_EQ(42, written);  // seen by the owner after wait
    EXPECT_NE(std::this_thread::get_id(), ranOn);

    // The next job runs on the same thread.
    std::thread::id second;
    ASSERT_TRUE(job.post([&] { second = std::this_thread::get_id(); }));
    job.wait();
    EXPECT_EQ(ranOn, second);
}

TEST(BackgroundJob, StopWaitsForTheJobAndALaterPostStartsAgain) {
    struct Case {
        const char* what;
        bool throws;
    };
    const Case cases[] = {{"ends", false}, {"throws", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundJob job;
        Gate gate;
        std::atomic<bool> finished{false};
        ASSERT_TRUE(job.post([&] {
            gate.waitInJob();
            finished.store(true);
            if (c.throws) throw std::runtime_error("job failed");
        }));
        gate.waitUntilEntered();
        // stop blocks this thread, so another one has to open the gate.
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.opened.set_value();
        });
        job.stop();
        EXPECT_TRUE(finished.load());  // stop returned only after the job's end
        opener.join();
        EXPECT_FALSE(job.busy());

        int runs = 0;
        ASSERT_TRUE(job.post([&] { ++runs; }));
        job.wait();
        EXPECT_EQ(1, runs);
    }
}

TEST(BackgroundJob, DestructionWaitsForTheRunningJob) {
    // Declared outside the block so that it outlives the runner and its job.
    std::atomic<bool> finished{false};
    {
        BackgroundJob job;
        ASSERT_TRUE(job.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished.store(true);
        }));
    }
    EXPECT_TRUE(finished.load());
}

}  // namespace
}  // namespace qel
