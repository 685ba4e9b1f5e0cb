/*
 * Lays out the gathered facts of the items as a form of captions and selectable values, with a
 * Close button below. The constructor does all the work through AddRow and keeps no copy of the
 * facts, so later changes to the items do not show. Rows for time, permissions and owner are left
 * out when their value is missing.
 */
#include "window/files/PropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

void AddRow(QFormLayout* form, const QString& caption, const QString& value,
            const char* objectName) {
    // Needs no parent here: the label gets one when the form joins the dialog's layout.
    auto* label = new QLabel(value);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A file name may look like markup; plain text shows it letter for letter.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    form->addRow(caption, label);
}

} // namespace

TPropertiesDialog::TPropertiesDialog(const TFileProperties& facts, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(tr("Properties of %1").arg(facts.Name));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    AddRow(form, tr("Name:"), facts.Name, "PropName");
    AddRow(form, tr("Location:"), facts.Location, "PropLocation");
    AddRow(form, tr("Type:"), facts.Type, "PropType");
    QString size = SizeText(facts.Size);
    // A selection without folders shows the size alone; counts are added once at least one folder
    // is in it.
    if (facts.Folders > 0)
        size +=
            tr(", %n file(s)", nullptr, facts.Files) + tr(", %n folder(s)", nullptr, facts.Folders);
    AddRow(form, tr("Size:"), size, "PropSize");
    if (facts.Modified.isValid())
        AddRow(form, tr("Modified:"), QLocale().toString(facts.Modified, QLocale::LongFormat),
               "PropModified");
    if (!facts.Permissions.isEmpty())
        AddRow(form, tr("Permissions:"), facts.Permissions, "PropPermissions");
    if (!facts.Owner.isEmpty()) AddRow(form, tr("Owner:"), facts.Owner, "PropOwner");
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so a click arrives as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
