#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// The one-line progress report of a long batch on a terminal: files done of
// the total and the current file, drawn in place at most ten times a second
// and erased at the end. Whatever else goes to the terminal meanwhile goes
// through Interrupt, so it never lands inside the progress line.
class TProgress {
public:
    // Shows nothing unless enabled (see Wanted).
    TProgress(std::FILE* stream, std::size_t total, bool enabled);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    void Update(std::size_t done, const std::string& current);
    // Erases the progress line, then runs `write`; the line comes back with
    // a later Update.
    void Interrupt(const std::function<void()>& write);
    // Erases the progress line; nothing more is drawn afterwards.
    void Finish();

    // True for more than 200 files when `stream` is a terminal.
    static bool Wanted(std::FILE* stream, std::size_t total);

private:
    void Erase();
    void Draw();

    std::FILE* Stream;
    std::size_t Total;
    bool Enabled;
    bool Shown = false;
    bool EverDrawn = false;
    std::size_t Done = 0;
    std::string Current;
    std::chrono::steady_clock::time_point LastDraw{};
};
