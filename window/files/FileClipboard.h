#pragma once

#include <QStringList>

class QByteArray;
class QMimeData;
class QUrl;

// Files on the clipboard or in a drag, in the formats the desktop's file
// managers exchange: "text/uri-list", "x-special/gnome-copied-files" (a
// line "cut" or "copy", then the URIs), "application/x-kde-cutselection"
// ("1" after a cut) and the paths as plain text.
struct TClipboardFiles {
    QStringList Paths; // absolute local paths, in the order given
    bool Cut = false;  // the files were cut: a paste moves them
};

// The clipboard formats for paths; the caller owns the result.
QMimeData* MakeFileMimeData(const QStringList& paths, bool cut);

// The local files that data carries, whichever program put them there:
// the GNOME list first (it also says cut or copy), then the URI list (cut
// when the KDE mark says so), then plain text holding one absolute path or
// file URI a line. Anything that is not a local file is left out.
TClipboardFiles ReadFileMimeData(const QMimeData* data);

// Whether data carries at least one local file (data may be null).
bool HoldsFiles(const QMimeData* data);

// The local paths of a "text/uri-list" (one URI a line, "#" lines are
// comments, CR LF or LF line ends).
QStringList ParseUriList(const QByteArray& text);

// The "file://" URI of a path (lossless form, see PosixPath.h), every byte
// of the path that is not a plain letter, digit, "-", ".", "_", "~" or "/"
// escaped, as the desktop's file managers exchange them.
QByteArray FileUri(const QString& path);
QUrl FileUrl(const QString& path);
