/*
 * Records what a caller asks of the platform instead of showing or playing it: draws, loaded
 * images and sounds, fonts and kept replays each go into a list that can be inspected afterwards.
 * Draw calls are kept in call order, and only while `recording_` is set; clearing the screen
 * starts that list afresh. Images, sounds and fonts take their handles from one shared counter.
 * `failing` is asked first by the image, sound and file calls, so a chosen path can be made to
 * fail. Random numbers come from a queue first and fall back on the caller's own value.
 */
#include "platform/test/test_platform.h"

#include <algorithm>

TestPlatform::TestPlatform(std::filesystem::path root) : files_(std::move(root)) {}

// Values already taken are dropped and unread ones stay ahead of the new: with {4, 1, 3} queued
// and two taken, adding {9} leaves {3, 9} and the next draw gives 3.
void TestPlatform::queue_random(std::vector<int> values) {
    random_queue_.erase(random_queue_.begin(),
                        random_queue_.begin() + static_cast<std::ptrdiff_t>(random_next_));
    random_next_ = 0;
    random_queue_.insert(random_queue_.end(), values.begin(), values.end());
}

// Matches the whole text, not a part of it, and gives the earliest such draw. The pointer leads
// into `draws`, so it must not be used after another draw is recorded or the screen is cleared.
const DrawCall* TestPlatform::find_text(std::string_view text) const {
    auto it = std::find_if(draws.begin(), draws.end(), [&](const DrawCall& call) {
        return (call.kind == DrawKind::text || call.kind == DrawKind::default_text) &&
               call.text == text;
    });
    return it == draws.end() ? nullptr : &*it;
}

// Clears even while recording is off, so no draws of an earlier frame linger.
bool TestPlatform::clear_screen() {
    draws.clear();
    return true;
}

void TestPlatform::draw_image(int x, int y, int handle, bool use_key) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::image;
    call.x = x;
    call.y = y;
    call.scale = 1;
    call.handle = handle;
    call.use_key = use_key;
    draws.push_back(std::move(call));
}

void TestPlatform::draw_image_centred(float x, float y, double scale, double angle, int handle,
                                      bool use_key, bool mirror) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::image_centred;
    call.x = x;
    call.y = y;
    call.scale = scale;
    call.angle = angle;
    call.handle = handle;
    call.use_key = use_key;
    call.mirror = mirror;
    draws.push_back(std::move(call));
}

void TestPlatform::fill_box(int x1, int y1, int x2, int y2, int colour) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::box;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour;
    draws.push_back(std::move(call));
}

void TestPlatform::draw_line(int x1, int y1, int x2, int y2, int colour) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::line;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour;
    draws.push_back(std::move(call));
}

void TestPlatform::draw_text(int x, int y, int colour, int font, std::string_view text) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::text;
    call.x = x;
    call.y = y;
    call.colour = colour;
    call.font = font;
    call.text = text;
    draws.push_back(std::move(call));
}

void TestPlatform::draw_default_text(int x, int y, int colour, std::string_view text) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::default_text;
    call.x = x;
    call.y = y;
    call.colour = colour;
    call.text = text;
    draws.push_back(std::move(call));
}

// Kept in the same list as the draws, so its place there shows which of them came after the
// change.
void TestPlatform::set_blend_mode(BlendMode mode, int param) {
    if (!recording_) {
        return;
    }
    DrawCall call;
    call.kind = DrawKind::blend;
    call.blend = mode;
    call.blend_param = param;
    draws.push_back(std::move(call));
}

int TestPlatform::load_image(const std::string& path) {
    if (failing(path)) {
        return kFailedHandle;
    }
    images.push_back({path, 1});
    return next_handle_++;
}

// Success returns 0, not a handle; the handles go to the array, one after another. With the
// counter at 10 and a count of 3 they are 10, 11 and 12. On failure every cell gets
// `kFailedHandle`.
int TestPlatform::load_image_cells(const std::string& path, int count, int, int, int, int,
                                   int* handles) {
    if (failing(path)) {
        std::fill(handles, handles + count, kFailedHandle);
        return kFailedHandle;
    }
    images.push_back({path, count});
    for (int i = 0; i < count; ++i) {
        handles[i] = next_handle_++;
    }
    return 0;
}

int TestPlatform::load_sound(const std::string& path) {
    if (failing(path)) {
        return kFailedHandle;
    }
    loaded_sounds.push_back(path);
    return next_handle_++;
}

int TestPlatform::create_font(const std::string& face, int size, int thickness) {
    fonts.push_back(face + " " + std::to_string(size) + " " + std::to_string(thickness));
    return next_handle_++;
}

void TestPlatform::key_states(KeyStates& keys) {
    keys.fill(0);
    for (int code : input_.keys_down) {
        // Codes beyond the key table are skipped rather than written outside it.
        if (code >= 0 && code < static_cast<int>(keys.size())) {
            keys[static_cast<std::size_t>(code)] = 1;
        }
    }
}

std::optional<std::string> TestPlatform::read_file(const std::string& path, std::size_t max_bytes) {
    if (failing(path)) {
        return std::nullopt;
    }
    return files_.read(path, max_bytes);
}

bool TestPlatform::write_file(const std::string& path, std::string_view bytes) {
    if (failing(path)) {
        return false;
    }
    return files_.write(path, bytes);
}

std::optional<std::string> TestPlatform::keep_replay(const std::string& name, bool best_score,
                                                     std::string_view bytes) {
    // A refusal is returned as its text and nothing is kept; an empty result means the replay was
    // kept.
    if (replay_refusal) {
        return replay_refusal;
    }
    kept_replays.push_back({name, best_score, std::string(bytes)});
    return std::nullopt;
}

// `n` is itself an allowed value. A queued 7 for an `n` of 5 is noted in `random_errors` yet still
// returned; `drawn` is used unchecked once the queue runs out.
int TestPlatform::take_random(int n, int drawn) {
    random_calls.push_back(n);
    if (random_next_ < random_queue_.size()) {
        int value = random_queue_[random_next_++];
        if (value < 0 || value > n) {
            random_errors.push_back("random value " + std::to_string(value) + " outside 0.." +
                                    std::to_string(n));
        }
        random_values.push_back(value);
        return value;
    }
    random_values.push_back(drawn);
    return drawn;
}
