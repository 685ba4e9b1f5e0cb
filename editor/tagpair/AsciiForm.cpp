#include "editor/tagpair/AsciiForm.h"

#include "editor/batch/AsciiText.h"

#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// ICU's rules are not safe to share between threads; the lock makes them
// so. Texts need them only where the two tags otherwise differ, so the
// threads seldom wait.
struct TSharedRules {
    std::mutex Lock;
    std::unique_ptr<TAsciiTransliterator> Rules;
    bool Failed = false;

    std::string ToAscii(std::string_view utf8) {
        std::lock_guard<std::mutex> guard(Lock);
        if (!Rules && !Failed) {
            try {
                Rules = std::make_unique<TAsciiTransliterator>();
            } catch (const std::exception&) {
                Failed = true;
            }
        }
        return Rules ? Rules->ToAscii(utf8) : std::string(utf8);
    }
};

} // namespace

TAsciiForm SharedAsciiForm() {
    auto rules = std::make_shared<TSharedRules>();
    return [rules](std::string_view utf8) { return rules->ToAscii(utf8); };
}
