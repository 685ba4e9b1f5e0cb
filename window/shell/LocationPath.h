#pragma once

#include <QString>

// What a path typed or pasted into the location field names: an absolute
// path in the lossless form of PosixPath.h, cleaned of "." and ".." (as
// text: links are not followed). "~" and "~/..." start at home, a relative
// path at the folder shown; blanks around it are dropped. A file URL as file
// managers copy it ("file:///music/caf%E9") gives its path, every escaped
// byte kept. Empty when nothing but blanks was typed.
QString ResolveLocation(const QString& typed, const QString& folder, const QString& home);
