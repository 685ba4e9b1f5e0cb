// The About window: product name, version, copyright line and three links over
// a crumpled paper background, without a title bar. Any key or a click almost
// anywhere on it closes it; the links open their targets and leave it open.
#pragma once

#include "about/AboutSettings.h"

#include <QDialog>

#include <functional>

class QLabel;
class QUrl;
class TBevel;
class TdxfBackGround;
class TRaisedLabel;
class TUrlLabel;

/// What the About window asks of the desktop. Each member has a working
/// default; tests replace them to see what would be opened or shown.
struct TAboutServices {
    /// Hands `url` to the desktop's default program; false when none took it.
    static bool OpenWithDesktop(const QUrl& url);
    /// Shows `dialog` modally and returns when it has closed.
    static void ExecModal(QDialog& dialog);
    /// Shows `message` in a modal warning box over `parent`.
    static void WarnInBox(QWidget* parent, const QString& message);

    std::function<bool(const QUrl&)> OpenLink = &OpenWithDesktop;
    std::function<void(QDialog&)> ShowModal = &ExecModal;
    std::function<void(QWidget*, const QString&)> ShowWarning = &WarnInBox;
};

/// Opens the About window: creates it, removes its title bar, shows it modally
/// and destroys it when it has closed (also when showing it failed). Returns
/// when the window has closed. Each call makes a new window.
void ShowAboutWindow(const TAboutServices& services = {},
                     const TAboutSettings& settings = TAboutSettings::FromBuild());

/// The About window itself. Its components carry their names as object names
/// (imLogo, AuthorEMail, bvBottom, bvTop, laProductName, laCopyright, laVersion,
/// laTM, imLogoTitle, laBasedOn, MiroltaUrl, AppURL) and are stacked in that
/// order, later ones on top.
class TfmAbout : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 357;
    static constexpr int ClientHeight = 240;

    explicit TfmAbout(const TAboutSettings& settings, const TAboutServices& services = {},
                      QWidget* parent = nullptr);
    ~TfmAbout() override;

    /// Removes the title bar and the frame; the client area keeps its size. A
    /// window that has no frame already is left as it is.
    void HideTitleBar();

    TdxfBackGround* BackGround() const { return FBackGround; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateComponents(const TAboutSettings& settings);
    void FormKeyDown();
    void FormMouseDown();
    void OpenLink(const QUrl& target);

    TAboutServices FServices;
    QLabel* imLogo = nullptr;
    TUrlLabel* AuthorEMail = nullptr;
    TBevel* bvBottom = nullptr;
    TBevel* bvTop = nullptr;
    TRaisedLabel* laProductName = nullptr;
    TRaisedLabel* laCopyright = nullptr;
    TRaisedLabel* laVersion = nullptr;
    TRaisedLabel* laTM = nullptr;
    QLabel* imLogoTitle = nullptr;
    TRaisedLabel* laBasedOn = nullptr;
    TUrlLabel* MiroltaUrl = nullptr;
    TUrlLabel* AppURL = nullptr;
    TdxfBackGround* FBackGround = nullptr;
};
