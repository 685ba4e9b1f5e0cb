// Writes the About window's artwork into a folder (by default the current one):
//   make_about_artwork [folder]
// Build the target about_artwork to remake the files of resources/about.
#include "Artwork.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"logo.png", MakeLogoArtwork()},
        {"title.png", MakeTitleArtwork()},
        {"paper.png", MakePaperArtwork()},
    };
    int failures = 0;
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.name));
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "make_about_artwork: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
