#pragma once

#include "NamedComboBox.h"

#include <vector>

// One entry of the places box.
struct TPlace {
    QString Caption;
    QString Path;
};

// The places of this system: "/", the home folder, then the mounted volumes
// that QStorageInfo reports (each once, in path order).
std::vector<TPlace> SystemPlaces(const QString& home);

// The places box: the file system's root, the home folder and the mounted
// volumes. It shows the place that holds the folder the browser is on.
class TShellCombo : public TNamedComboBox {
    Q_OBJECT

public:
    explicit TShellCombo(const std::vector<TPlace>& places, QWidget* parent = nullptr);

    // Selects the place that holds folder (the one with the longest path),
    // without raising PlaceChosen.
    void ShowFolder(const QString& folder);
    QString CurrentPlace() const;

signals:
    // The user picked a place.
    void Clicked(TShellCombo* sender);
    void PlaceChosen(const QString& folder);
};
