#pragma once

// ID3v2 tags written by TagLib itself, so that readers are checked against
// a writer other than our idea of the format. Header only: a test that
// includes it links TagLib (PkgConfig::TAGLIB).

#include "AudioFixtures.h"
#include "TempFolder.h"

#include <functional>
#include <string>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace fixtures {

inline TagLib::String TagLibText(const std::string& utf8) {
    return TagLib::String(utf8, TagLib::String::UTF8);
}

// Sets the text frame `id` ("TIT2") to `utf8`, in UTF-8 (v2.4) or UTF-16.
inline void SetTextFrame(TagLib::ID3v2::Tag& tag, const char* id, const std::string& utf8) {
    tag.removeFrames(id);
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF16);
    frame->setText(TagLibText(utf8));
    tag.addFrame(frame);
}

inline void AddCommentFrame(TagLib::ID3v2::Tag& tag, const std::string& description,
                            const std::string& text) {
    auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF16);
    frame->setDescription(TagLibText(description));
    frame->setText(TagLibText(text));
    tag.addFrame(frame);
}

// A front cover of `bytes` bytes of `fill`.
inline void AddPictureFrame(TagLib::ID3v2::Tag& tag, std::size_t bytes, char fill = 'P') {
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setMimeType("image/jpeg");
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setPicture(TagLib::ByteVector(static_cast<unsigned int>(bytes), fill));
    tag.addFrame(frame);
}

inline void AddLyricsFrame(TagLib::ID3v2::Tag& tag, const std::string& text) {
    auto* frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF16);
    frame->setText(TagLibText(text));
    tag.addFrame(frame);
}

// Writes `audio` as `name` in `folder` and gives it an ID3v2 tag of
// `version` (TagLib::ID3v2::v3 or v4) filled by `fill`, and nothing else:
// TagLib is told not to copy an ID3v1 tag's fields into it. The path.
inline std::string TaggedByTagLib(const TempFolder& folder, const std::string& name,
                                  const Bytes& audio, TagLib::ID3v2::Version version,
                                  const std::function<void(TagLib::ID3v2::Tag&)>& fill) {
    const std::string path = folder.Write(name, audio);
    TagLib::MPEG::File file(path.c_str(), false);
    fill(*file.ID3v2Tag(true));
    file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version,
              TagLib::File::DoNotDuplicate);
    return path;
}

} // namespace fixtures
