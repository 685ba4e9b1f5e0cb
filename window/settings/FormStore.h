#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;
class TIniFile;

// Keeps a window's placement (position, size, maximised) and a list of named
// properties in one section of a settings file. The window registers each
// stored property with a getter and a setter that speak text; the store
// decides when they are read and written, the window decides what they mean.
class TFormStorage {
public:
    using TGetter = std::function<QString()>;
    using TSetter = std::function<void(const QString&)>;

    explicit TFormStorage(QWidget* form);

    QString IniFileName;
    QString IniSection;
    // When off, the store neither restores nor saves.
    bool Active = true;

    void AddStoredProp(const QString& path, TGetter get, TSetter set);
    QStringList StoredProps() const;

    // The keys of the placement entries.
    static const QString LeftKey, TopKey, WidthKey, HeightKey, MaximizedKey;

    // Applies the placement and the properties found in ini; entries that
    // are missing leave the window as it is. A placement that lies off
    // every screen, or is larger than the screen's free area, is brought
    // back whole onto a screen (ScreenFit.h). Returns whether a placement
    // was applied.
    bool Restore(const TIniFile& ini) const;
    // Writes the placement and every stored property into ini.
    void Save(TIniFile& ini) const;

private:
    struct TProp {
        QString Path;
        TGetter Get;
        TSetter Set;
    };
    QWidget* Form;
    std::vector<TProp> Props;

    bool RestorePlacement(const TIniFile& ini) const;
};
