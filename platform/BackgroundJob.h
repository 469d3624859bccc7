// A thread of its own for one job at a time: the owner posts a job, goes on with its work,
// and waits for the job's end before it reads what the job wrote. The thread starts with the
// first job and ends with stop() or the destructor; a job runs to its end either way.
//
// Jobs must not throw: one that does is taken as ended (what it wrote is the owner's to
// judge). Everything the job writes is the owner's to read once wait() or stop() returned.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qel {

class BackgroundJob {
public:
    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Hands the job to the thread, starting it if it is not running. False, the job not
    // taken, while an earlier job still runs or when no thread can be had.
    bool post(std::function<void()> job);
    // Whether a job posted is still running.
    bool busy();
    // Returns once no job runs.
    void wait();
    // Waits for the job, then ends the thread; a later post starts a new one.
    void stop();

private:
    void loop();

    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void()> job_;  // set while a job is posted and not yet ended
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace qel
