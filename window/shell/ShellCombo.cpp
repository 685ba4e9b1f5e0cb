#include "window/shell/ShellCombo.h"

#include <QDir>

TShellCombo::TShellCombo(const std::vector<TPlace>& places, QWidget* parent)
    : TNamedComboBox(parent) {
    SetPlaces(places);
    setAccessibleName(tr("Places"));
    // A long place must not widen the folder pane: the box takes the pane's
    // width and the drop-down shows the whole text.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // The place first: leaving the folder may ask about unsaved edits,
        // and what the click then clears follows from the answer.
        emit PlaceChosen(itemData(index).toString());
        emit Clicked(this);
    });
}

void TShellCombo::SetPlaces(const std::vector<TPlace>& places) {
    // Refilling moves the current index, which would raise signals.
    const QSignalBlocker quiet(this);
    clear();
    for (const TPlace& place : places)
        addItem(place.Caption, place.Path);
    if (!Folder.isEmpty()) ShowFolder(Folder);
}

void TShellCombo::ShowFolder(const QString& folder) {
    Folder = folder;
    const QString path = QDir::cleanPath(folder);
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString place = itemData(i).toString();
        // The root needs its own test, as "//" would match nothing. For /home/u/docs both /
        // (length 1) and /home/u (length 7) hold, and the longer wins; if none holds, best stays
        // -1 and nothing is selected.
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
