#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// One picture file to decode: its images' parts, cut out and keyed as 32-bit ARGB, ready to be
// copied into textures.
struct PictureJob {
    struct Part {
        SDL_Rect rect{};
        std::vector<std::uint32_t> pixels;  // rect.w x rect.h once decoded; empty when it failed
        bool clear_or_opaque = false;
    };
    int file = 0;  // the store's number of the file
    std::string path;
    std::optional<SDL_Color> key;
    std::vector<Part> parts;
};

// Decodes picture files on a thread of its own, in the order given, while the game runs: a
// decode takes longer than the spare time of a frame, and no frame waits for a picture it does
// not draw. The thread that draws takes each file as it is done, or at once the one it is about
// to draw, decoding it itself when the decoder has not begun it.
class PictureDecoder {
  public:
    using Decode = std::function<void(PictureJob&)>;

    // `decode` runs on the decoder's thread: it touches nothing but the job.
    PictureDecoder(std::deque<PictureJob> jobs, Decode decode);
    // Stops once the file under way is done.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The oldest file done and not yet handed out; never waits.
    std::optional<PictureJob> next_finished();
    // The job of `file`, decoded: done already, waited for when under way, or decoded now on the
    // caller's thread; nothing when it was handed out before or never given.
    std::optional<PictureJob> take(int file);

  private:
    void run();
    std::optional<PictureJob> take_finished(int file);

    Decode decode_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<PictureJob> waiting_;
    std::vector<PictureJob> finished_;
    std::optional<int> under_way_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything it uses is there
};
