/*
 * Gives TNamedComboBox its own accessible object through Qt's factory mechanism. The constructor
 * installs the factory, and when Qt needs an interface for an object the factory answers for these
 * boxes alone. The object it returns reads the box afresh on each query, so it holds no state of
 * its own.
 */
#include "window/common/NamedComboBox.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Name from the accessible name, value from the text shown; the drop-down
// opens through the usual actions.
class TNamedComboAccessible : public QAccessibleWidget {
public:
    explicit TNamedComboAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !combo->accessibleName().isEmpty())
            return combo->accessibleName();
        // A box with no accessible name also ends up here for Name, and is then announced by its
        // shown text.
        if (t == QAccessible::Value || t == QAccessible::Name)
            return combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            static_cast<QComboBox*>(widget())->showPopup();
    }
};

QAccessibleInterface* NamedComboFactory(const QString&, QObject* object) {
    if (auto* combo = qobject_cast<TNamedComboBox*>(object))
        return new TNamedComboAccessible(combo);
    // Null lets Qt go on to its other factories for this object.
    return nullptr;
}

} // namespace

TNamedComboBox::TNamedComboBox(QWidget* parent) : QComboBox(parent) {
    // The static's initialiser runs once, so later boxes do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(NamedComboFactory);
        return true;
    }();
    (void)installed;
}
