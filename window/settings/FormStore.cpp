#include "window/settings/FormStore.h"

#include "window/settings/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

const QString TFormStorage::LeftKey = QStringLiteral("Left");
const QString TFormStorage::TopKey = QStringLiteral("Top");
const QString TFormStorage::WidthKey = QStringLiteral("Width");
const QString TFormStorage::HeightKey = QStringLiteral("Height");
const QString TFormStorage::MaximizedKey = QStringLiteral("Maximized");

TFormStorage::TFormStorage(QWidget* form) : Form(form) {}

void TFormStorage::AddStoredProp(const QString& path, TGetter get, TSetter set) {
    Props.push_back({path, std::move(get), std::move(set)});
}

QStringList TFormStorage::StoredProps() const {
    QStringList paths;
    for (const TProp& prop : Props)
        paths << prop.Path;
    return paths;
}

bool TFormStorage::Restore(const TIniFile& ini) const {
    if (!Active) return false;
    const bool placed = RestorePlacement(ini);
    for (const TProp& prop : Props)
        if (ini.HasKey(IniSection, prop.Path)) prop.Set(ini.ReadString(IniSection, prop.Path));
    return placed;
}

bool TFormStorage::RestorePlacement(const TIniFile& ini) const {
    int values[4];
    const QString keys[4] = {LeftKey, TopKey, WidthKey, HeightKey};
    for (int i = 0; i < 4; ++i) {
        if (!ini.HasKey(IniSection, keys[i])) return false;
        bool ok = false;
        values[i] = ini.ReadString(IniSection, keys[i]).trimmed().toInt(&ok);
        if (!ok) return false;
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    if (frame.width() <= 0 || frame.height() <= 0) return false;

    // A screen that was unplugged since must not leave the window out of
    // reach: the stored position then gives way to the window's own.
    bool visible = false;
    for (const QScreen* screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(frame);
    Form->resize(frame.size().boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
    if (visible) Form->move(frame.topLeft());
    if (ini.ReadString(IniSection, MaximizedKey).trimmed() == QLatin1String("1"))
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
    return visible;
}

void TFormStorage::Save(TIniFile& ini) const {
    if (!Active) return;
    const bool maximized = Form->isMaximized();
    // The position is that of the frame (as move() takes it), the size that
    // of the window's inside (as resize() takes it). While maximised the
    // normal placement is what comes back on the next start.
    QPoint position = Form->pos();
    QSize size = Form->size();
    if (maximized && Form->normalGeometry().isValid()) {
        const QPoint frameOffset = Form->geometry().topLeft() - Form->pos();
        position = Form->normalGeometry().topLeft() - frameOffset;
        size = Form->normalGeometry().size();
    }
    ini.WriteString(IniSection, LeftKey, QString::number(position.x()));
    ini.WriteString(IniSection, TopKey, QString::number(position.y()));
    ini.WriteString(IniSection, WidthKey, QString::number(size.width()));
    ini.WriteString(IniSection, HeightKey, QString::number(size.height()));
    ini.WriteString(IniSection, MaximizedKey,
                    maximized ? QStringLiteral("1") : QStringLiteral("0"));
    for (const TProp& prop : Props)
        ini.WriteString(IniSection, prop.Path, prop.Get());
}
