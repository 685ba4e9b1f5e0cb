#pragma once

#include <QString>

#include <vector>

// What a copy of ID3v1 tags into ID3v2 tags is about to do, for the
// question before it: every frame that changes, old → new, file by file,
// and the files it leaves as they are with the reason.
struct TTagCopyPreview {
    struct TFrame {
        QString File;  // the file's path, as shown
        QString Field; // "Title"
        QString Frame; // "TIT2"
        QString Old;
        QString New;
    };
    struct TRefusal {
        QString File;
        QString Reason;
    };
    // "Copy the ID3v1 tags of 3 files into their ID3v2 tags?"
    QString Question;
    // How the files are written ("2 in place, 1 as a new copy of the file").
    QString Summary;
    std::vector<TFrame> Frames;
    std::vector<TRefusal> Refused;
    // Fields not copied although the ID3v1 tag sets them, "file: why".
    std::vector<QString> Notes;
    // Files whose tags change.
    int Files = 0;

    // The whole preview as lines of text: the question, the summary, one
    // "file: Field (FRAME): 'old' → 'new'" a frame, then the files refused
    // and the notes.
    QString Text() const;
};
