#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

// The one-line progress report of a long batch on a terminal: files done of
// the total and the current file, redrawn in place at most ten times a
// second and erased at the end. Lines written through Message appear above
// it, never mixed into it.
class TProgress {
public:
    // Shows nothing unless enabled (callers enable it for more than 200
    // files when `stream` is a terminal).
    TProgress(std::FILE* stream, std::size_t total, bool enabled);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    void Update(std::size_t done, const std::string& current);
    // Writes a whole line (it ends with '\n') to the stream.
    void Message(const std::string& line);
    // Erases the progress line; nothing more is drawn afterwards.
    void Finish();

    // True when `stream` is a terminal and the batch is long enough.
    static bool Wanted(std::FILE* stream, std::size_t total);

private:
    void Erase();
    void Draw();

    std::FILE* Stream;
    std::size_t Total;
    bool Enabled;
    bool Shown = false;
    std::size_t Done = 0;
    std::string Current;
    std::chrono::steady_clock::time_point LastDraw{};
};
