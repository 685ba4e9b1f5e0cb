// Makes the handbook from its page templates and the program itself: the
// macro list, the export presets and the keys from the program's tables,
// the pictures from its window run on generated files.
//   make_handbook SOURCE-FOLDER OUTPUT-FOLDER
// The build runs it on the offscreen platform; the handbook goes to
// OUTPUT-FOLDER (index.html, templates.html, style.css, pictures/).
#include "editor/Product.h"
#include "resources/handbook/HandbookPages.h"
#include "resources/handbook/HandbookWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Hands back 1 so that main can print the reason and set the exit code in a single return
// statement.
int Fail(const QString& message) {
    std::fprintf(stderr, "make_handbook: %s\n", qPrintable(message));
    return 1;
}

// On failure text keeps its old value and *error gets the path with the system's reason. An empty
// file is a success with empty text.
bool ReadText(const QString& path, QString& text, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    // A short write counts as a failure. The flush pushes buffered bytes out while an error can
    // still be returned; the destructor closes the file too, but has no way to report one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the argument count because it removes the options Qt knows from argc and argv:
    // "make_handbook -platform offscreen A B" arrives with five arguments and is down to three at
    // the check.
    QApplication app(argc, argv);
    if (argc != 3) return Fail(QStringLiteral("usage: make_handbook SOURCE-FOLDER OUTPUT-FOLDER"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(ProductTitle));
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    // Makes the output folder and its parents along with pictures, so the later writes need no
    // folder of their own. A folder that already exists is no error.
    if (!output.mkpath(QStringLiteral("pictures")))
        return Fail(output.filePath(QStringLiteral("pictures")) +
                    QStringLiteral(": cannot be made"));

    const THandbookWindow window = TakeHandbookWindow();
    if (!window.Error.isEmpty()) return Fail(window.Error);
    QString error;
    for (const THandbookPicture& picture : window.Pictures) {
        const QString path = output.filePath(QStringLiteral("pictures/") + picture.File);
        if (!picture.Image.save(path, "PNG"))
            return Fail(path + QStringLiteral(": cannot be written"));
    }

    // Each key is the name inside a <!-- @NAME@ --> marker of the page templates; one set of parts
    // serves both pages.
    const std::map<QString, QString> parts = {
        {QStringLiteral("KEYS"), KeyTableHtml(window.Keys)},
        {QStringLiteral("MACROS"), MacroTablesHtml()},
        {QStringLiteral("PRESETS"), ExportPresetsHtml()},
        {QStringLiteral("SECTIONS"), TemplateSectionsHtml()},
    };
    for (const char* page : {"index.html", "templates.html"}) {
        QString text;
        if (!ReadText(source.filePath(QString::fromLatin1(page) + QStringLiteral(".in")), text,
                      &error))
            return Fail(error);
        // FillPage puts the name of a marker without a part here, so a misspelt marker stops the
        // build instead of reaching the reader.
        QString missing;
        if (!FillPage(text, parts, &missing))
            return Fail(QStringLiteral("%1.in: nothing fills <!-- @%2@ -->")
                            .arg(QString::fromLatin1(page), missing));
        if (!WriteBytes(output.filePath(QString::fromLatin1(page)), text.toUtf8(), &error))
            return Fail(error);
    }
    QString style;
    if (!ReadText(source.filePath(QStringLiteral("style.css")), style, &error) ||
        !WriteBytes(output.filePath(QStringLiteral("style.css")), style.toUtf8(), &error))
        return Fail(error);
    return 0;
}
