#include "window/settings/FormStore.h"

#include "window/common/ScreenFit.h"
#include "window/settings/IniFile.h"

#include <QWidget>

#include <algorithm>

const QString TFormStorage::LeftKey = QStringLiteral("Left");
const QString TFormStorage::TopKey = QStringLiteral("Top");
const QString TFormStorage::WidthKey = QStringLiteral("Width");
const QString TFormStorage::HeightKey = QStringLiteral("Height");
const QString TFormStorage::MaximizedKey = QStringLiteral("Maximized");

TFormStorage::TFormStorage(QWidget* form) : Form(form) {}

// Both functions must be callable, as they are invoked unchecked. The path shares a section with
// the placement keys, so it must differ from them even when case is ignored.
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
    // The HasKey test keeps a missing entry from reaching the setter as an empty text; an entry
    // that is present but empty does reach it.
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
    if (values[2] <= 0 || values[3] <= 0) return false;

    // The stored position is the frame's, the size the window's inside. A
    // placement made on a screen unplugged since, or larger than this
    // screen's free area, is brought back whole onto a screen.
    // Values typed by hand far beyond any screen are held in a range where
    // the sums below cannot overflow.
    constexpr int Far = 1000000;
    const QMargins margins = FrameMargins(*Form);
    const QRect frame(QPoint(std::clamp(values[0], -Far, Far), std::clamp(values[1], -Far, Far)),
                      QSize(std::min(values[2], Far), std::min(values[3], Far)).grownBy(margins));
    const QRect fitted = FitOnAreas(frame, ScreenAreas());
    Form->resize(fitted.size().shrunkBy(margins));
    Form->move(fitted.topLeft());
    if (ini.ReadString(IniSection, MaximizedKey).trimmed() == QLatin1String("1"))
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
    return true;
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
        // The normal geometry excludes the frame, so the frame's thickness is taken off: an inside
        // at (204, 230) with an offset of (4, 30) is stored as (200, 200).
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
