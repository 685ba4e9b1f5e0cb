#include "ShellItemDelegate.h"

#include "ShellOperations.h"

#include <QFileSystemModel>
#include <QLineEdit>

TShellItemDelegate::TShellItemDelegate(QFileSystemModel* model, QObject* parent)
    : QStyledItemDelegate(parent), Model(model) {}

bool TShellItemDelegate::IsDimmed(const QModelIndex& index) const {
    return Operations != nullptr && Operations->HasCut() && index.isValid() &&
           Operations->IsCut(Model->filePath(index.siblingAtColumn(0)));
}

void TShellItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Cut items look like disabled ones: grey text, pale icon.
    if (IsDimmed(index)) option->state &= ~QStyle::State_Enabled;
}

void TShellItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || Operations == nullptr || model != Model) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString newName = line->text();
    const QString oldName = Model->fileName(index);
    const QString folder = Model->filePath(index.parent());
    Operations->Rename(folder, oldName, newName,
                       [&] { return Model->setData(index, newName, Qt::EditRole); });
}
