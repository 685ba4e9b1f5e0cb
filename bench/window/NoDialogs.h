#pragma once

#include "window/common/DialogService.h"

// The dialog service of the window benchmarks: nothing they time asks
// anything, so every question is answered No and messages go nowhere.
class TNoDialogs : public TDialogService {
public:
    bool Confirm(QWidget*, const QString&) override { return false; }
    void Warning(QWidget*, const QString&) override {}
    void Error(QWidget*, const QString&) override {}
};
