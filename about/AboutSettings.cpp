/*
 * Decodes the build's UTF-8 constants into QString settings.
 */
#include "about/AboutSettings.h"

#include "AboutBuildSettings.h"

TAboutSettings TAboutSettings::FromBuild() {
    // Values fill the fields by position, so keep declaration order.
    return {QString::fromUtf8(KorvidAuthorEMail), QString::fromUtf8(KorvidCopyright),
            QString::fromUtf8(KorvidAppUrl), QString::fromUtf8(KorvidMiroltaUrl)};
}
