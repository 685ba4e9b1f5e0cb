// Builds the main window's components and binds their events to the
// window's handlers.

#include "window/main/MainWindow.h"

#include "editor/Product.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/bars/Glyphs.h"
#include "window/common/DesignScale.h"
#include "window/files/ShellOperations.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainCommands.h"
#include "window/main/StatusPanel.h"
#include "window/main/StatusPanels.h"
#include "window/shell/ListFilterBar.h"
#include "window/shell/LocationField.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The default window's inside, in the design's pixels (see DesignScale); on
// the desktop the window manager adds its frame and title bar around it.
constexpr int DesignHeight = 431;
constexpr int DesignTreeWidth = 180;
constexpr int DesignListWidth = 415;
constexpr int DesignInspectorWidth = 205;
constexpr int SplitterWidth = 2;
// The three panes and the two splitters between them.
static_assert(DesignTreeWidth + DesignListWidth + DesignInspectorWidth + 2 * SplitterWidth == 804,
              "the design's window is 804 pixels wide inside");
// The least the file list keeps when the window is too narrow for the panes.
constexpr int MinimumListWidth = 120;
constexpr int PanelBorder = 1;
constexpr int DriveBarHeight = 27;

// The layout belongs to the panel, and callers add their widgets through panel->layout(). The
// border stays one pixel at every scale.
QWidget* MakePanel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    layout->setSpacing(0);
    return panel;
}

} // namespace

void TfmMain::CreateLayout() {
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QString::fromUtf8(ProductTitle));
    setWindowIcon(ApplicationIcon());
    Scale = DesignScale(font());

    // The glyphs are drawn for the face of the bars they stand on.
    ImageList = std::make_unique<TImageList>(palette().color(QPalette::Window));
    CreateBars();
    CreateStatusBar();

    // One splitter with three panes, so that each handle moves exactly one
    // edge: the left one the tree's, the right one the inspector's. The list
    // in the middle takes whatever width is left.
    ClientSplitter = new QSplitter(Qt::Horizontal, this);
    ClientSplitter->setObjectName(QStringLiteral("ClientSplitter"));
    ClientSplitter->setHandleWidth(SplitterWidth);
    ClientSplitter->setChildrenCollapsible(false);

    pnTree = MakePanel("pnTree", ClientSplitter);
    auto* driveBar = new QFrame(pnTree);
    driveBar->setObjectName(QStringLiteral("ShellDriveSpeedBar"));
    driveBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    driveBar->setFixedHeight(Scaled(DriveBarHeight, Scale));
    ShellDriveSpeedBar = driveBar;
    auto* driveLayout = new QVBoxLayout(driveBar);
    driveLayout->setContentsMargins(3, 2, 3, 2);
    ShellDrive = new TShellCombo(SystemPlaces(Environment.HomeFolder), driveBar);
    ShellDrive->setObjectName(QStringLiteral("ShellDrive"));
    // Volumes mounted or unmounted while the window runs come and go.
    auto* mounts = new TMountWatcher(ShellDrive);
    connect(mounts, &TMountWatcher::Changed, ShellDrive,
            [this] { ShellDrive->SetPlaces(SystemPlaces(Environment.HomeFolder)); });
    driveLayout->addWidget(ShellDrive);
    ShellTree = new TShellTree(pnTree);
    ShellTree->setObjectName(QStringLiteral("ShellTree"));
    pnTree->layout()->addWidget(driveBar);
    pnTree->layout()->addWidget(ShellTree);

    pnList = MakePanel("pnList", ClientSplitter);
    // Over the list, on one line: where the browser is (to type or paste a
    // path into), and what of the folder it shows.
    auto* listBar = new QWidget(pnList);
    listBar->setObjectName(QStringLiteral("ListBar"));
    auto* listBarLayout = new QHBoxLayout(listBar);
    listBarLayout->setContentsMargins(0, 0, 0, 2);
    listBarLayout->setSpacing(2);
    LocationField = new TLocationField(listBar);
    ListFilterBar = new TListFilterBar(listBar);
    listBarLayout->addWidget(LocationField, 3);
    listBarLayout->addWidget(ListFilterBar, 2);
    pnList->layout()->addWidget(listBar);
    ShellList = new TShellList(pnList);
    ShellList->setObjectName(QStringLiteral("ShellList"));
    // A first start sizes the columns for the font (the Date column whole);
    // the widths of the last session come back over these.
    ShellList->FitColumnsToFont(Scale);
    pnList->layout()->addWidget(ShellList);

    pnInspector = MakePanel("pnInspector", ClientSplitter);
    CreateInspector();

    ClientSplitter->addWidget(pnTree);
    ClientSplitter->addWidget(pnList);
    ClientSplitter->addWidget(pnInspector);
    ClientSplitter->setStretchFactor(0, 0);
    ClientSplitter->setStretchFactor(1, 1);
    ClientSplitter->setStretchFactor(2, 0);
    ClientSplitter->handle(1)->setObjectName(QStringLiteral("LeftSplitter"));
    ClientSplitter->handle(2)->setObjectName(QStringLiteral("RightSplitter"));
    for (int i = 1; i <= 2; ++i)
        ClientSplitter->handle(i)->setCursor(Qt::SplitHCursor);
    setCentralWidget(ClientSplitter);
    // The design's list and inspector hold their columns and longest usual
    // values whole in the design's narrow font only; in the desktop's they
    // take the width those need (the Date column, the Modified row), and
    // the window grows by as much.
    const int tree = Scaled(DesignTreeWidth, Scale);
    const int list =
        std::max(Scaled(DesignListWidth, Scale), ShellList->ReportWidthNeeded() + 2 * PanelBorder);
    const int inspector =
        std::max(Scaled(DesignInspectorWidth, Scale),
                 MpegInspector->WidthNeeded(MpegInspector->Divider(),
                                            UsualInfoValues(TFormatSettings::FromProcessLocale())) +
                     2 * PanelBorder);
    resize(tree + list + inspector + 2 * SplitterWidth, Scaled(DesignHeight, Scale));
    SetPaneWidths(tree, inspector);

    ShellLink = new TShellLink(ShellTree, ShellList, ShellDrive, this);
    ShellLink->setObjectName(QStringLiteral("ShellLink"));
    // Another folder, by whatever way it is chosen, first settles the
    // edits of the file shown.
    ShellLink->SetLeaveCheck([this] { return SettleEdits(); });
    ShellOperations =
        new TShellOperations(Environment.Dialogs, this, QApplication::clipboard(), this);
    ShellList->SetOperations(ShellOperations);
    connect(ShellOperations, &TShellOperations::Done, this, &TfmMain::Say);
    ShellTree->SetOperations(ShellOperations);
    BindFileKeys();

    // The design state: the home folder, filtered by the mask, in report
    // view, the tree open down to it.
    ShellList->SetFilter(MainCommands::FileMask.Text);
    ShellList->SetViewStyle(TShellList::vsReport);
    ShellLink->SetPath(Environment.HomeFolder);
    ShellList->setFocus();

    BindEvents();
}

// Keeps both widths as fields because the stored properties restore them one at a time: the tree's
// setter passes the current InspectorWidth along, and the inspector's passes TreeWidth.
void TfmMain::SetPaneWidths(int tree, int inspector) {
    TreeWidth = tree;
    InspectorWidth = inspector;
    // Before the window is first shown the splitter has no width yet; laying
    // the window out now gives it the one it will be shown with. The
    // splitter shares its space out anew when first shown, so the first show
    // applies the widths once more (ApplyPaneWidths).
    if (!isVisible()) layout()->activate();
    ApplyPaneWidths();
}

void TfmMain::ApplyPaneWidths() {
    const int total = ClientSplitter->width() - 2 * SplitterWidth;
    int tree = TreeWidth, inspector = InspectorWidth;
    // A window that the screen keeps narrower than the panes (a large font
    // on a small screen) still shows the list: the side panes give way in
    // proportion.
    const int list = std::min(Scaled(MinimumListWidth, Scale), total / 3);
    if (tree + inspector > total - list && tree + inspector > 0) {
        const double share = double(std::max(0, total - list)) / (tree + inspector);
        tree = int(tree * share);
        inspector = int(inspector * share);
    }
    ClientSplitter->setSizes({tree, std::max(0, total - tree - inspector), inspector});
}

void TfmMain::CreateBars() {
    BarManager = new TBarManager(this, ImageList.get(), "MainCommands");
    BarManager->SetCategories(MainCommands::Categories);
    for (const MainCommands::TCommand& command : MainCommands::Commands) {
        const TBarItemDef& def = command.Item;
        QAction* item = BarManager->AddItem(
            def, def.Kind == TItemKind::Combo ? &MainCommands::FileMask : nullptr);
        item->setShortcuts(MainCommands::CommandKeysNow(command, false));
        if (command.StatusTip) item->setStatusTip(BarManager->Translate(command.StatusTip));
    }
    BarManager->AddMainMenu(MainCommands::MainMenuName, MainCommands::MainMenuCaption,
                            MainCommands::MainMenuItems);
    for (const TMenuDef& menu : MainCommands::Menus)
        BarManager->FillMenu(menu);
    for (const TBarDef& bar : MainCommands::Bars)
        BarManager->AddBar(bar);
    for (const char* name : MainCommands::DockOrder)
        addToolBar(Qt::TopToolBarArea, BarManager->Bar(QString::fromLatin1(name)));
    CreateCodePageMenu();
    // Another program (mirolta) may have added to the history meanwhile:
    // the Undo names what it undoes as the menu opens.
    if (QMenu* edit = BarManager->Menu(QStringLiteral("bbEdit")))
        connect(edit, &QMenu::aboutToShow, this, &TfmMain::UpdateUndoCommand);
}

void TfmMain::BindFileKeys() {
    // A key that works "with children" works where the focus is inside a
    // widget the item belongs to; the list and the tree are the only ones
    // of these items that can hold the focus.
    for (const MainCommands::TCommand& command : MainCommands::Commands) {
        if (command.Scope != MainCommands::TKeyScope::Files) continue;
        QAction* item = BarManager->Item(QString::fromLatin1(command.Item.Name));
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ShellList->addAction(item);
        ShellTree->addAction(item);
    }
}

void TfmMain::UpdateCommandKeys() {
    // Ctrl+Z undoes what was done last: the edits of the tag shown while
    // there are any, the newest write once there are none. The key moves
    // between the two commands, so that the menus show it where it acts.
    const bool edited = GetEditState() == esModified;
    if (edited == KeysForEditedTag) return;
    KeysForEditedTag = edited;
    for (const MainCommands::TCommand& command : MainCommands::Commands)
        if (QAction* item = BarManager->Item(QString::fromLatin1(command.Item.Name)))
            item->setShortcuts(MainCommands::CommandKeysNow(command, edited));
}

void TfmMain::CreateStatusBar() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    for (std::size_t i = 0; i < StatusPanelDefs.size(); ++i) {
        const TStatusPanelDef& def = StatusPanelDefs[i];
        auto* panel = new TStatusPanel(tr(def.Text), Scaled(def.Width, Scale), StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setAlignment(def.Alignment | Qt::AlignVCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(panel);
        StatusPanels[i] = panel;
    }
    setStatusBar(StatusBar);
}

void TfmMain::CreateInspector() {
    MpegInspector = new TInspector(pnInspector);
    MpegInspector->setObjectName(QStringLiteral("MpegInspector"));
    MpegInspector->setAccessibleName(tr("File Information"));
    for (const TInspectorRow& row : AllInspectorRows())
        MpegInspector->AddRow(row);
    // Every caption ("Error Protection") whole beside its value.
    MpegInspector->SetDivider(
        MpegInspector->DividerNeeded(Scaled(TInspector::DesignDivider, Scale)));
    pnInspector->layout()->addWidget(MpegInspector);
}

void TfmMain::BindEvents() {
    connect(MpegInspector, &TInspector::KeyPressed, this,
            [this](TInspector* sender, QChar key) { MpegInspectorKeyPress(sender, key); });
    connect(MpegInspector, &TInspector::Edited, this,
            [this](TInspector* sender, int row) { MpegInspectorEdited(sender, row); });
    MpegInspector->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MpegInspector, &QWidget::customContextMenuRequested, this,
            &TfmMain::MpegInspectorContextMenu);
    // Drawing asks for the handler's answer at once.
    connect(MpegInspector, &TInspector::DrawCaption, this, &TfmMain::MpegInspectorDrawCaption,
            Qt::DirectConnection);

    connect(ShellTree, &TShellTree::Clicked, this, [this](TShellTree* s) { ShellTreeClick(s); });
    connect(ShellDrive, &TShellCombo::Clicked, this, [this](TShellCombo* s) { ShellTreeClick(s); });
    connect(ShellList, &TShellList::Clicked, this, [this](TShellList* s) { ShellListClick(s); });
    connect(ShellList, &TShellList::KeyUp, this,
            [this](TShellList* s, int key, Qt::KeyboardModifiers shift) {
                ShellListKeyUp(s, key, shift);
            });
    for (auto signal :
         {&TShellList::Refreshed, &TShellList::SelectedAll, &TShellList::InvertedSelection})
        connect(ShellList, signal, this, [this](TShellList* s) { ShellListRefresh(s); });
    // Whatever changed the listing may have renamed or removed the file shown.
    connect(ShellList, &TShellList::Refreshed, this, [this] { FollowShownFile(); });
    connect(ShellList, &TShellList::CommandInvoked, this,
            [this](TShellList* s, const QString& verb) { ShellListInvokeCommand(s, verb); });
    connect(ShellLink, &TShellLink::Changed, this, [this](TShellLink* s) { ShellLinkChange(s); });

    connect(LocationField, &TLocationField::Entered, this, &TfmMain::GoToLocation);
    connect(LocationField, &TLocationField::Abandoned, this, &TfmMain::FocusList);
    connect(ListFilterBar, &TListFilterBar::Changed, this,
            [this](const QString& text, int quick) { ShellList->SetRowFilter(text, quick); });
    connect(ListFilterBar, &TListFilterBar::Done, this, &TfmMain::FocusList);
    LocationField->ShowFolder(ShellLink->Path());

    // Each command runs the handler its row names: a button or toggle when
    // chosen, the combo when its text changes.
    for (const MainCommands::TCommand& command : MainCommands::Commands) {
        const MainCommands::THandler handler = command.Handler;
        const QString name = QString::fromLatin1(command.Item.Name);
        switch (command.Item.Kind) {
        case TItemKind::SubMenu:
            break;
        case TItemKind::Combo:
            connect(BarManager->Combo(name), &TBarCombo::Changed, this,
                    [this, handler](TBarCombo* combo) { (this->*handler)(combo); });
            break;
        case TItemKind::Button:
        case TItemKind::Toggle: {
            QAction* item = BarManager->Item(name);
            connect(item, &QAction::triggered, this,
                    [this, item, handler] { (this->*handler)(item); });
            break;
        }
        }
    }
}
