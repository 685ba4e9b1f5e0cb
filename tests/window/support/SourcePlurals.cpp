/*
 * Loads the built English catalogue once per process: later calls return at the static flag.
 */
#include "SourcePlurals.h"

#include "window/main/Translations.h"

#include <QFile>

void InstallSourcePlurals() {
    // Once for the test program, as for the program itself.
    static TTranslations translations;
    static bool installed = false;
    if (installed) return;
    installed = true;
    const QString folder = QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR);
    // Without the built file the whole test program ends here, before any test compares text.
    if (!QFile::exists(folder + QStringLiteral("/korvid_en.qm")))
        qFatal("the English plural forms are not in %s", qPrintable(folder));
    translations.Install({QStringLiteral("en")}, folder, QString());
}
