#pragma once

#include "analysis/Outcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>

// The POSIX layer of the analysis: facts about paths and files that the
// analysis records, in the forms the record keeps them.

// Which file a descriptor or a path leads to, whatever its name: two
// identities are equal only for the same file. Not Known until taken from
// a stat.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool Known = false;

    static TFileIdentity Of(const struct stat& st) { return {st.st_dev, st.st_ino, true}; }
    bool operator==(const TFileIdentity& other) const {
        return Known == other.Known && Device == other.Device && Inode == other.Inode;
    }
    bool operator!=(const TFileIdentity& other) const { return !(*this == other); }
};

// True when a regular file exists at the path (symbolic links followed). A
// directory, FIFO, socket or device is not a file: opening a FIFO would block.
bool RegularFileExists(const std::string& path);
// The same test, saying why not: Done for a regular file, NotRegular, or
// the OpenFailure of the errno that kept the path from being examined
// (NotFound, or OpenFailed with EACCES for a folder that may not be
// searched, ELOOP, ...).
TOutcome RegularFileOutcome(const std::string& path);

// The short (8.3) form of a path. POSIX file systems keep no 8.3 names: an
// existing file's short name is its own path; for any other path the text
// "Error converting long filename to short.".
std::string ShortFileName(const std::string& path);

// The absolute form of a path: a relative path is put behind the working
// folder; "." parts and repeated "/" are dropped. ".." parts are kept, since
// resolving them without the file system could name another file.
std::string FullPath(std::string_view path);
// The same with the working folder given (empty when it is not known: a
// relative path is then kept as it is).
std::string FullPathIn(std::string_view workingFolder, std::string_view path);
// The working folder, or empty when the system cannot say.
std::string WorkingFolder();

// DOS attribute bits of a file: 0x01 read-only when the user cannot write it,
// 0x02 hidden when its name starts with ".", 0x10 directory, 0x20 archive for
// regular files.
constexpr std::uint16_t AttrReadOnly = 0x01, AttrHidden = 0x02, AttrDirectory = 0x10,
                        AttrArchive = 0x20;
// `fd`, when the caller has the file open, is asked in place of the path:
// the same answer without a second walk of the path, and about the file
// opened even when another has taken its name since.
std::uint16_t FileAttributes(const std::string& path, const struct stat& st, int fd = -1);

// Where udev links each labelled file system's device node by its label.
inline constexpr const char* DiskLabelFolder = "/dev/disk/by-label";

// The label of the file system that holds the file at `path`: the entry of
// /dev/disk/by-label whose device is the file's device, with its \xHH escapes
// decoded; empty when there is none.
std::string GetVolumeLabel(const std::string& path);
// The same with another folder of label links (tests build one).
std::string GetVolumeLabelIn(const std::string& labelFolder, const std::string& path);
// The label of the file system on `device` (a file's st_dev), for a caller
// that has the file's stat already.
std::string GetVolumeLabelOfDevice(dev_t device);
std::string GetVolumeLabelOfDeviceIn(const std::string& labelFolder, dev_t device);
// Decodes the \xHH escapes udev writes into label link names ("My\x20Disk").
std::string DecodeLabelEscapes(std::string_view name);
