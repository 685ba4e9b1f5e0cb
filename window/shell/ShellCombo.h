#pragma once

#include "window/common/NamedComboBox.h"
#include "window/shell/Places.h"

#include <vector>

// The places box: the file system's root, the home folder and the mounted
// volumes. It shows the place that holds the folder the browser is on.
class TShellCombo : public TNamedComboBox {
    Q_OBJECT

public:
    explicit TShellCombo(const std::vector<TPlace>& places, QWidget* parent = nullptr);

    // Replaces the places (volumes come and go), still showing the folder
    // shown last.
    void SetPlaces(const std::vector<TPlace>& places);
    // Selects the place that holds folder (the one with the longest path),
    // without raising PlaceChosen.
    void ShowFolder(const QString& folder);
    QString CurrentPlace() const;

signals:
    // The user picked a place.
    void Clicked(TShellCombo* sender);
    void PlaceChosen(const QString& folder);

private:
    QString Folder; // the folder shown last
};
