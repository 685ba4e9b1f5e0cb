#include "about/About.h"

#include "about/BackGround.h"
#include "about/Bevel.h"
#include "about/Picture.h"
#include "about/RaisedLabel.h"
#include "about/UrlLabel.h"
#include "editor/Product.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTextLayout>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <vector>

// The artwork is compiled into this static library; its registration has to be
// called, or the linker may leave it out.
static void InitAboutResources() {
    Q_INIT_RESOURCE(about);
}

namespace {

const QString MsSansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");
const QString TimesNewRoman = QStringLiteral("Times New Roman");

QFont LabelFont(const QString& family, int pixelSize, bool bold = false) {
    QFont font(family);
    // Where a family is missing, fall back to a face of the same kind.
    font.setStyleHint(family == TimesNewRoman ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

struct TLabelLook {
    QFont Font;
    QColor Color;
    bool Light; ///< the lighter variant of the raised effect
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = false;
};

// A single-line label keeps its place while its text fits. A longer text (the
// build's e-mail address or copyright line, or a fallback font wider than the
// one the layout was made for) widens the label around its centre, inside the
// window, so that nothing is cut off.
void WidenToText(TRaisedLabel& label) {
    const QRect box = label.geometry();
    const int needed = std::min(label.TextWidth(), TfmAbout::ClientWidth);
    if (needed <= box.width()) return;
    const int left =
        std::clamp(box.left() - (needed - box.width()) / 2, 0, TfmAbout::ClientWidth - needed);
    label.setGeometry(left, box.top(), needed, box.height());
}

// The "TM" belongs in the gap that the blanks after the product word leave on
// the product name's first line. Its left edge follows that line's own layout,
// so that the mark lies on no letter whatever the font; its top and size stay.
// When the product word does not end on the first line, the mark keeps its box.
void PlaceMarkAfterProductWord(QWidget& mark, const QLabel& product) {
    const QString text = product.text();
    const int wordEnd = static_cast<int>(text.indexOf(QLatin1Char(' ')));
    int gapEnd = wordEnd;
    while (gapEnd >= 0 && gapEnd < text.size() && text.at(gapEnd) == QLatin1Char(' '))
        ++gapEnd;
    QTextLayout layout(text, product.font());
    QTextOption option(product.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(product.contentsRect().width());
    layout.endLayout();
    if (wordEnd < 0 || gapEnd > line.textStart() + line.textLength()) return;
    const qreal gapCentre = (line.cursorToX(wordEnd) + line.cursorToX(gapEnd)) / 2;
    mark.move(product.x() + product.contentsRect().left() + qRound(gapCentre) - mark.width() / 2,
              mark.y());
}

// "Based on" and the name after it read as one line. Words that have
// widened around their box (WidenToText) so far that they come near the
// name, as a translation may, keep the design's gap to it instead: the
// pair moves to stay centred where the design centres it, inside the
// window.
void KeepOnOneLine(QWidget& words, const QRect& wordsBox, QWidget& name, const QRect& nameBox) {
    const int gap = nameBox.left() - wordsBox.right() - 1;
    if (words.geometry().right() + gap / 2 < nameBox.left()) return;
    const int width = std::min(words.width(), TfmAbout::ClientWidth - gap - nameBox.width());
    const int total = width + gap + nameBox.width();
    const int centre = (wordsBox.left() + nameBox.right() + 1) / 2;
    const int left = std::clamp(centre - total / 2, 0, TfmAbout::ClientWidth - total);
    words.setGeometry(left, wordsBox.top(), width, wordsBox.height());
    name.move(left + width + gap, nameBox.top());
}

template <typename Label>
Label* AddLabel(QWidget* form, const char* name, const QRect& box, const QString& text,
                const TLabelLook& look) {
    auto* label = new Label(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(box);
    label->setText(text);
    label->setFont(look.Font);
    label->SetFontColor(look.Color);
    label->SetTextStyle(tsRaised);
    label->SetLightTextStyle(look.Light);
    label->setAlignment(look.Alignment);
    label->setWordWrap(look.WordWrap);
    if (!look.WordWrap) WidenToText(*label);
    return label;
}

QLabel* AddPicture(QWidget* form, const char* name, const QPoint& position, const QString& path) {
    auto* picture = new QLabel(form);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setPixmap(QPixmap::fromImage(TransparentBottomLeftColor(QImage(path))));
    picture->setGeometry(QRect(position, picture->pixmap().size()));
    return picture;
}

TBevel* AddBevel(QWidget* form, const char* name, const QRect& box) {
    auto* bevel = new TBevel(form);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setGeometry(box);
    return bevel;
}

QUrl MailTo(const QString& address) {
    QUrl url(QStringLiteral("mailto:") + address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QString::fromUtf8(ProductTitle));
    url.setQuery(query);
    return url;
}

} // namespace

// --- Services -------------------------------------------------------------------

bool TAboutServices::OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void TAboutServices::ExecModal(QDialog& dialog) {
    dialog.exec();
}

void TAboutServices::WarnInBox(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QString::fromUtf8(ProductTitle), message);
}

void ShowAboutWindow(const TAboutServices& services, const TAboutSettings& settings) {
    // No parent: the window belongs to this call, which destroys it however the
    // showing ends.
    const auto fmAbout = std::make_unique<TfmAbout>(settings, services);
    fmAbout->HideTitleBar();
    services.ShowModal(*fmAbout);
}

// --- TfmAbout -------------------------------------------------------------------

TfmAbout::TfmAbout(const TAboutSettings& settings, const TAboutServices& services, QWidget* parent)
    : QDialog(parent), FServices(services) {
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(tr("About %1").arg(QString::fromUtf8(ProductTitle)));
    // A fixed dialog frame without system menu or title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(LabelFont(MsSansSerif, 11));
    CreateComponents(settings);
    if (const QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

TfmAbout::~TfmAbout() = default;

void TfmAbout::CreateComponents(const TAboutSettings& settings) {
    InitAboutResources();
    const QColor blue = ToQColor(clBlue);
    const QColor navy = ToQColor(clNavy);
    // The paper never follows the desktop theme, so neither does the text on it.
    const QColor windowText(0, 0, 0);
    const TLabelLook link{LabelFont(Arial, 13), blue, true};
    const TLabelLook plain{LabelFont(MsSansSerif, 13), windowText, true};

    // Created in stacking order: each component lies on top of the ones before.
    imLogo = AddPicture(this, "imLogo", {19, 20}, QStringLiteral(":/about/logo.png"));
    AuthorEMail =
        AddLabel<TUrlLabel>(this, "AuthorEMail", {182, 219, 71, 16}, settings.AuthorEMail, link);
    AuthorEMail->SetTarget(MailTo(settings.AuthorEMail));
    bvBottom = AddBevel(this, "bvBottom", {93, 115, 248, 3});
    bvTop = AddBevel(this, "bvTop", {93, 186, 248, 3});
    laProductName = AddLabel<TRaisedLabel>(
        this, "laProductName", {94, 20, 242, 84}, QStringLiteral("Tarvo    ID3 Tag Editor"),
        {LabelFont(TimesNewRoman, 37, true), navy, false, Qt::AlignCenter, true});
    laCopyright =
        AddLabel<TRaisedLabel>(this, "laCopyright", {115, 201, 200, 16}, settings.Copyright, plain);
    laVersion = AddLabel<TRaisedLabel>(this, "laVersion", {162, 138, 107, 24},
                                       tr("Version %1").arg(QStringLiteral("1.0")),
                                       {LabelFont(Arial, 21), windowText, true});
    laTM = AddLabel<TRaisedLabel>(
        this, "laTM", {168, 20, 26, 19}, QStringLiteral("TM"),
        {LabelFont(TimesNewRoman, 16, true), navy, true, Qt::AlignHCenter | Qt::AlignTop});
    PlaceMarkAfterProductWord(*laTM, *laProductName);
    imLogoTitle = AddPicture(this, "imLogoTitle", {20, 44}, QStringLiteral(":/about/title.png"));
    // The small title is inert: a click on it neither closes nor reaches the logo.
    imLogoTitle->setAttribute(Qt::WA_NoMousePropagation);
    const QRect basedOnBox(155, 167, 58, 16);
    const QRect miroltaBox(217, 167, 61, 16);
    laBasedOn = AddLabel<TRaisedLabel>(this, "laBasedOn", basedOnBox, tr("Based on"), plain);
    MiroltaUrl =
        AddLabel<TUrlLabel>(this, "MiroltaUrl", miroltaBox, QStringLiteral("Mirolta"), link);
    KeepOnOneLine(*laBasedOn, basedOnBox, *MiroltaUrl, miroltaBox);
    MiroltaUrl->SetTarget(QUrl(settings.MiroltaUrl));
    MiroltaUrl->setToolTip(settings.MiroltaUrl);
    AppURL = AddLabel<TUrlLabel>(this, "AppURL", {106, 118, 228, 16}, settings.AppUrl, link);
    AppURL->SetTarget(QUrl(settings.AppUrl));
    AppURL->setToolTip(settings.AppUrl);

    for (TUrlLabel* label : {AuthorEMail, MiroltaUrl, AppURL})
        connect(label, &TUrlLabel::OpenRequested, this, &TfmAbout::OpenLink);
    std::vector<QWidget*> closers{imLogo, laProductName, laCopyright, laVersion, laTM, laBasedOn};
    // An address the build leaves unset is not invented: the e-mail and the
    // web page, whose captions are their addresses, are left out; "Mirolta"
    // stays as the plain text after "Based on" and closes the window as
    // that does.
    if (settings.AuthorEMail.isEmpty()) AuthorEMail->hide();
    if (settings.AppUrl.isEmpty()) AppURL->hide();
    if (settings.MiroltaUrl.isEmpty()) {
        MiroltaUrl->SetLinked(false);
        MiroltaUrl->SetFontColor(plain.Color);
        closers.push_back(MiroltaUrl);
    }
    for (QWidget* closer : closers)
        closer->installEventFilter(this);

    FBackGround = new TdxfBackGround(this);
    FBackGround->setObjectName(QStringLiteral("BackGround"));
    FBackGround->BkColor().SetBeginColor(clBlue);
    FBackGround->BkColor().SetEndColor(clBlack);
    FBackGround->BkColor().SetFillStyle(fsVert);
    FBackGround->BkAnimate().SetSpeed(TdxfBkAnimate::DefaultSpeed);
    FBackGround->SetBkPicture(QImage(QStringLiteral(":/about/paper.png")));
}

void TfmAbout::HideTitleBar() {
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    // Changing the flags hides a shown window; show it again with its new frame.
    const bool shown = isVisible();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    if (shown) show();
}

bool TfmAbout::event(QEvent* event) {
    // Every key press comes here before the dialog's own key handling, which
    // would move the focus on Tab or close with another result on Escape. No
    // component takes the focus, so no key goes past the window.
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown();
        return true;
    }
    return QDialog::event(event);
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        FormMouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmAbout::mousePressEvent(QMouseEvent* event) {
    event->accept();
    FormMouseDown();
}

void TfmAbout::FormKeyDown() {
    accept();
}

void TfmAbout::FormMouseDown() {
    accept();
}

void TfmAbout::OpenLink(const QUrl& target) {
    if (!FServices.OpenLink(target))
        FServices.ShowWarning(this, tr("Could not open %1: no program on this system accepted it.")
                                        .arg(target.toDisplayString()));
}
