#pragma once

#include <string>

// What a copy keeps beside the bytes, the mode and the times: the extended
// attributes of the original, as the desktop's file managers keep them
// (the origin a browser notes in user.xdg.origin.url, tags other programs
// put in user.*, and the ACLs, which Linux holds as the attributes
// system.posix_acl_access and, on a folder, system.posix_acl_default).

struct TAttributeCopy {
    // 0, or the errno of the first attribute that could not be copied.
    int Error = 0;
    // The name of that attribute; empty when the list itself failed.
    std::string Name;
};

// Copies every extended attribute of the open file from onto the open file
// to. An attribute that the file system of to cannot hold (ENOTSUP), or
// that this user may not set (EPERM: trusted.* and security.* for anyone
// but root), is left out as a file manager leaves it out; any other failure
// (a full disk, an I/O error) stops the copy and is returned. Call it
// before the mode is set: setting an ACL sets the group bits, and the mode
// written afterwards then agrees with the ACL's mask.
TAttributeCopy CopyExtendedAttributes(int from, int to);
