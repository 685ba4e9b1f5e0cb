// The texts and addresses of the About window that are chosen when the program
// is built.
#pragma once

#include <QString>

struct TAboutSettings {
    QString AuthorEMail; ///< the maker's e-mail address
    QString Copyright;   ///< the copyright line
    QString AppUrl;      ///< the product's web page
    QString MiroltaUrl;  ///< the web page of the Mirolta analysis library

    /// The values of this build: the CMake cache variables KORVID_AUTHOR_EMAIL,
    /// KORVID_COPYRIGHT, KORVID_APP_URL and KORVID_MIROLTA_URL.
    static TAboutSettings FromBuild();
};
