#include "ShellCombo.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

std::vector<TPlace> SystemPlaces(const QString& home) {
    std::vector<TPlace> places;
    places.push_back({QStringLiteral("/"), QStringLiteral("/")});
    const QString homePath = QDir::cleanPath(home);
    if (!homePath.isEmpty() && homePath != QLatin1String("/"))
        places.push_back({TShellCombo::tr("Home (%1)").arg(homePath), homePath});
    std::vector<TPlace> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        if (root == QLatin1String("/") || root == homePath) continue;
        const QString name = volume.displayName();
        volumes.push_back({name == root ? root : QStringLiteral("%1 (%2)").arg(name, root), root});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const TPlace& a, const TPlace& b) { return a.Path < b.Path; });
    volumes.erase(std::unique(volumes.begin(), volumes.end(),
                              [](const TPlace& a, const TPlace& b) { return a.Path == b.Path; }),
                  volumes.end());
    places.insert(places.end(), volumes.begin(), volumes.end());
    return places;
}

TShellCombo::TShellCombo(const std::vector<TPlace>& places, QWidget* parent)
    : TNamedComboBox(parent) {
    for (const TPlace& place : places)
        addItem(place.Caption, place.Path);
    setAccessibleName(tr("Places"));
    // A long place must not widen the folder pane: the box takes the pane's
    // width and the drop-down shows the whole text.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        emit Clicked(this);
        emit PlaceChosen(itemData(index).toString());
    });
}

void TShellCombo::ShowFolder(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString place = itemData(i).toString();
        const bool holds = place == QLatin1String("/") || path == place ||
                           path.startsWith(place + QLatin1Char('/'));
        if (holds && place.size() > bestLength) {
            best = i;
            bestLength = static_cast<int>(place.size());
        }
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(best);
}

QString TShellCombo::CurrentPlace() const {
    return currentData().toString();
}
