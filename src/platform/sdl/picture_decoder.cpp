/*
 * Works through a fixed queue of jobs on one thread while the caller collects results or pulls a
 * job out of turn. A job moves from waiting_ through under_way_ to finished_, all guarded by
 * lock_. Decoding happens outside the lock, so decode_ can run on both threads at once, each with
 * its own job.
 */
#include "platform/sdl/picture_decoder.h"

#include <algorithm>

PictureDecoder::PictureDecoder(std::deque<PictureJob> jobs, Decode decode)
    : decode_(std::move(decode)), waiting_(std::move(jobs)), thread_([this] { run(); }) {}

PictureDecoder::~PictureDecoder() {
    {
        // The lock is released before the join, because the thread needs it to see the flag. Jobs
        // still waiting are discarded.
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    thread_.join();
}

void PictureDecoder::run() {
    for (;;) {
        PictureJob job;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stopping_ || waiting_.empty()) {
                // SDL keeps its error text for each thread; one SDL did not start frees it
                // itself.
                SDL_TLSCleanup();
                return;
            }
            job = std::move(waiting_.front());
            waiting_.pop_front();
            // Noted under the same lock as the removal from the queue, so take() cannot miss a
            // file between the two.
            under_way_ = job.file;
        }
        decode_(job);
        {
            std::lock_guard<std::mutex> hold(lock_);
            finished_.push_back(std::move(job));
            under_way_.reset();
        }
        changed_.notify_all();
    }
}

std::optional<PictureJob> PictureDecoder::next_finished() {
    std::lock_guard<std::mutex> hold(lock_);
    if (finished_.empty()) {
        return std::nullopt;
    }
    PictureJob job = std::move(finished_.front());
    finished_.erase(finished_.begin());
    return job;
}

// Expects the caller to hold lock_, which cannot be locked a second time.
std::optional<PictureJob> PictureDecoder::take_finished(int file) {
    auto done = std::find_if(finished_.begin(), finished_.end(),
                             [&](const PictureJob& job) { return job.file == file; });
    if (done == finished_.end()) {
        return std::nullopt;
    }
    PictureJob job = std::move(*done);
    finished_.erase(done);
    return job;
}

std::optional<PictureJob> PictureDecoder::take(int file) {
    PictureJob job;
    {
        std::unique_lock<std::mutex> hold(lock_);
        // Waits just when this very file is being decoded; afterwards it is found among the
        // finished.
        changed_.wait(hold, [&] { return under_way_ != file; });
        if (std::optional<PictureJob> done = take_finished(file)) {
            return done;
        }
        auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const PictureJob& j) { return j.file == file; });
        if (waiting == waiting_.end()) {
            return std::nullopt;
        }
        // Taking the job off the queue under the lock claims it, so the decoder's thread will not
        // decode it as well.
        job = std::move(*waiting);
        waiting_.erase(waiting);
    }
    decode_(job);
    return job;
}
