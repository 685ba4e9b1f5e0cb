#include "editor/id3v2/Id3v2FrameRender.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v2frame.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tstring.h>
#include <utility>

namespace {

// TagLib's frames with the header's version in reach: it chooses how the
// size is written and which encodings the fields may take.
template <typename TFrame> class TVersioned : public TFrame {
public:
    template <typename... TArgs>
    TVersioned(int major, TArgs&&... args) : TFrame(std::forward<TArgs>(args)...) {
        this->header()->setVersion(static_cast<unsigned>(major));
    }
};

TagLib::String::Type EncodingFor(const TagLib::String& text, const TId3v2FrameRequest& request) {
    // v2.4 frames that held UTF-8 or big-endian UTF-16 keep it: whoever
    // wrote them reads it.
    if (request.Major == 4 && request.Replaces == 3) return TagLib::String::UTF8;
    if (request.Major == 4 && request.Replaces == 2) return TagLib::String::UTF16BE;
    return text.isLatin1() ? TagLib::String::Latin1 : TagLib::String::UTF16;
}

std::string Bytes(const TagLib::ByteVector& bytes) {
    return std::string(bytes.data(), bytes.size());
}

} // namespace

std::string RenderId3v2Frame(const TId3v2FrameRequest& request) {
    if (request.Id.size() != 4 || (request.Major != 3 && request.Major != 4)) return {};
    const TagLib::String text(request.Text, TagLib::String::UTF8);
    const TagLib::String::Type encoding = EncodingFor(text, request);
    const TagLib::ByteVector id(request.Id.data(), 4);
    if (request.Id == "COMM") {
        TVersioned<TagLib::ID3v2::CommentsFrame> frame(request.Major, encoding);
        frame.setLanguage(TagLib::ByteVector(request.Language.data(),
                                             static_cast<unsigned>(request.Language.size())));
        frame.setText(text);
        return Bytes(frame.render());
    }
    TVersioned<TagLib::ID3v2::TextIdentificationFrame> frame(request.Major, id, encoding);
    frame.setText(text);
    return Bytes(frame.render());
}
