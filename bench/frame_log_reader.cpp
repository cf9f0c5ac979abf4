/*
 * Parses a frame log's comma-separated lines in one pass, appending to the caller's vector, so
 * rows read before a malformed line stay there even when the call fails.
 */
#include "frame_log_reader.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>

bool read_frame_log(const std::string& path, std::vector<LoggedFrame>& frames, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    std::getline(file, line);
    int number = 1;
    while (std::getline(file, line)) {
        ++number;
        LoggedFrame f;
        int fields =
            std::sscanf(line.c_str(), "%" SCNd64 ",%d,%d,%d,%d,%" SCNd64 ",%" SCNd64 ",%" SCNd64,
                        &f.frame, &f.state, &f.pacer_index, &f.deadline_ms, &f.tick_ms,
                        &f.present_us, &f.cpu_us, &f.rss_kb);
        if (fields != 8) {
            // The last line of a log still being written may be cut short.
            if (file.peek() == std::char_traits<char>::eof()) {
                // A tail such as "12,3,0" fills only three fields and is dropped, yet the call
                // succeeds with the rows before it.
                break;
            }
            error = path + ":" + std::to_string(number) + ": not a frame log row";
            return false;
        }
        frames.push_back(f);
    }
    return true;
}
