/*
 * Runs one job at a time on a worker thread that starts with the first post and then waits for
 * more. The slot job_ is guarded by lock_, and changed_ signals when it fills or empties. stop
 * lets a pending job finish before it joins the thread.
 */
#include "platform/BackgroundJob.h"

#include <system_error>
#include <utility>

namespace qel {

BackgroundJob::~BackgroundJob() { stop(); }

bool BackgroundJob::post(std::function<void()> job) {
    std::unique_lock<std::mutex> guard(lock_);
    if (job_) return false;
    if (!thread_.joinable()) {
        // An earlier stop leaves quit_ set, which would end the new thread at once.
        quit_ = false;
        try {
            thread_ = std::thread(&BackgroundJob::loop, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    job_ = std::move(job);
    guard.unlock();
    changed_.notify_all();
    return true;
}

bool BackgroundJob::busy() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<bool>(job_);
}

void BackgroundJob::wait() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return !job_; });
}

void BackgroundJob::stop() {
    {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait(guard, [this] { return !job_; });
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundJob::loop() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return quit_ || job_; });
        if (job_) {
            // Copied, not moved: job_ must stay set while the job runs, so that busy, wait and
            // post see it as taken.
            std::function<void()> job = job_;
            guard.unlock();
            try {
                job();
            } catch (...) {
            }
            guard.lock();
            job_ = nullptr;
            changed_.notify_all();
            continue;
        }
        if (quit_) return;
    }
}

}  // namespace qel
