// Renders the application's SVG icon into the PNG sizes of the hicolor icon
// theme, for desktops and menus that take no SVG:
//   render_icons ICON.svg FOLDER SIZE...
// writes FOLDER/SIZExSIZE/apps/NAME.png for each size, NAME being the
// icon's file name without ".svg". The window draws the same SVG with the
// same renderer, so the installed icons look like the window's.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons ICON.svg FOLDER SIZE...\n");
        return 2;
    }
    // The text of the icon needs the fonts of a GUI application, but no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QString name = QFileInfo(source).completeBaseName() + QStringLiteral(".png");
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > 4096) {
            std::fprintf(stderr, "render_icons: not a size: %s\n", argv[i]);
            ++failures;
            continue;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
        renderer.render(&painter);
        painter.end();
        const QString subfolder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(subfolder + QLatin1Char('/') + name);
        if (!folder.mkpath(subfolder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
