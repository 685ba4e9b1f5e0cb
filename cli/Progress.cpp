/*
 * Redraws one status line in place on a stream. Update stores the state and decides whether it is
 * time to draw; Draw and Erase keep Shown in step with the screen, so Interrupt and Finish erase
 * just what is there. Finish also turns drawing off for good, and the destructor calls it.
 */
#include "cli/Progress.h"

#include "cli/TerminalText.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr std::size_t ProgressThreshold = 200;

std::size_t TerminalWidth(std::FILE* stream) {
    winsize size{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// Keeps the last characters of a UTF-8 text that fit `width` columns
// (counting one column a character), so the line never wraps: a wrapped
// line could not be erased with a carriage return.
std::string Tail(const std::string& text, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars <= width) return text;
    if (width < 4) return std::string();
    // Byte offset of the first character kept.
    std::size_t skip = chars - (width - 3), seen = 0, i = 0;
    // For 20 characters and a width of 10, skip is 20 - 7 = 13: `i` stops at the first byte of the
    // 14th character, and the dots plus 7 characters fill the width.
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == skip) break;
    }
    return "..." + text.substr(i);
}

} // namespace

TProgress::TProgress(std::FILE* stream, std::size_t total, bool enabled)
    : Stream(stream), Total(total), Enabled(enabled) {}

TProgress::~TProgress() {
    Finish();
}

bool TProgress::Wanted(std::FILE* stream, std::size_t total) {
    return total > ProgressThreshold && isatty(fileno(stream));
}

void TProgress::Update(std::size_t done, const std::string& current) {
    if (!Enabled) return;
    Done = done;
    Current = EscapeControls(current);
    auto now = std::chrono::steady_clock::now();
    if (EverDrawn && now - LastDraw < std::chrono::milliseconds(100)) return;
    LastDraw = now;
    EverDrawn = true;
    Draw();
}

void TProgress::Interrupt(const std::function<void()>& write) {
    if (Shown) Erase();
    write();
}

void TProgress::Finish() {
    if (Shown) Erase();
    Enabled = false;
}

void TProgress::Erase() {
    std::fputs("\r\033[K", Stream);
    std::fflush(Stream);
    Shown = false;
}

void TProgress::Draw() {
    std::string head = "mirolta: " + std::to_string(Done) + " of " + std::to_string(Total) + " ";
    std::size_t width = TerminalWidth(Stream);
    // One column stays free. The comparison comes before the subtraction because the sizes are
    // unsigned: a head wider than the terminal must give 0, not a huge width.
    std::string line = head + Tail(Current, width > head.size() + 1 ? width - head.size() - 1 : 0);
    std::fputs(("\r\033[K" + line).c_str(), Stream);
    std::fflush(Stream);
    Shown = true;
}
