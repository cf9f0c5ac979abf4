#include "platform/sdl/picture_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::deque<PictureJob> jobs_for(std::initializer_list<int> files) {
    std::deque<PictureJob> jobs;
    for (int file : files) {
        PictureJob job;
        job.file = file;
        job.parts.push_back(PictureJob::Part{SDL_Rect{0, 0, 1, 1}, {}, false});
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// Stands for a decode: the file's number as its one pixel, and the thread that made it.
struct Marking {
    std::mutex lock;
    std::map<int, std::thread::id> decoded_on;

    void operator()(PictureJob& job) {
        job.parts[0].pixels = {static_cast<std::uint32_t>(job.file)};
        std::lock_guard<std::mutex> hold(lock);
        decoded_on[job.file] = std::this_thread::get_id();
    }
};

std::vector<int> files_of(const std::vector<PictureJob>& jobs) {
    std::vector<int> files;
    for (const PictureJob& job : jobs) {
        files.push_back(job.file);
    }
    return files;
}

TEST(PictureDecoderTest, DecodesEveryFileInOrderOnItsOwnThread) {
    Marking marking;
    PictureDecoder decoder(jobs_for({4, 2, 7}), [&](PictureJob& job) { marking(job); });
    std::vector<PictureJob> done;
    for (auto until = std::chrono::steady_clock::now() + 10s;
         done.size() < 3 && std::chrono::steady_clock::now() < until;) {
        while (std::optional<PictureJob> job = decoder.next_finished()) {
            done.push_back(std::move(*job));
        }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(files_of(done), (std::vector<int>{4, 2, 7}));
    for (const PictureJob& job : done) {
        EXPECT_EQ(job.parts[0].pixels,
                  std::vector<std::uint32_t>{static_cast<std::uint32_t>(job.file)});
        EXPECT_NE(marking.decoded_on[job.file], std::this_thread::get_id());
    }
    // Each file is handed out once.
    EXPECT_FALSE(decoder.take(2));
    EXPECT_FALSE(decoder.next_finished());
}

// The thread that draws never goes without a picture it asks for: one the decoder is busy with
// is waited for, one it has not begun is decoded by the asker at once.
TEST(PictureDecoderTest, TakesAFileAtOnceWhateverTheDecoderIsDoing) {
    Marking marking;
    std::atomic<bool> first_begun = false;
    std::atomic<bool> release = false;
    PictureDecoder decoder(jobs_for({0, 1, 2}), [&](PictureJob& job) {
        if (job.file == 0) {
            first_begun = true;
            while (!release) {
                std::this_thread::sleep_for(1ms);
            }
        }
        marking(job);
    });
    while (!first_begun) {
        std::this_thread::sleep_for(1ms);
    }
    std::optional<PictureJob> waiting = decoder.take(2);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->parts[0].pixels, std::vector<std::uint32_t>{2});
    EXPECT_EQ(marking.decoded_on[2], std::this_thread::get_id());

    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        release = true;
    });
    std::optional<PictureJob> under_way = decoder.take(0);
    releaser.join();
    ASSERT_TRUE(under_way);
    EXPECT_EQ(under_way->parts[0].pixels, std::vector<std::uint32_t>{0});
    EXPECT_NE(marking.decoded_on[0], std::this_thread::get_id());
    EXPECT_FALSE(decoder.take(9));
}

// A store let go while its decoder still has files to do stops after the one under way.
TEST(PictureDecoderTest, StopsWhenLetGo) {
    std::atomic<int> decoded = 0;
    {
        PictureDecoder decoder(jobs_for({0, 1, 2, 3, 4, 5, 6, 7}), [&](PictureJob&) {
            std::this_thread::sleep_for(20ms);
            ++decoded;
        });
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_LT(decoded, 8);
}

}  // namespace
