#include "window/shell/ShellItemDelegate.h"

#include "window/common/ReadableItems.h"
#include "window/files/ShellOperations.h"

#include <QLineEdit>
#include <QTimer>

int NameStemLength(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? int(dot) : int(name.size());
}

TShellItemDelegate::TShellItemDelegate(TPathOf pathOf, TIsFolder isFolder, QObject* parent)
    : QStyledItemDelegate(parent), PathOf(std::move(pathOf)), IsFolder(std::move(isFolder)) {}

bool TShellItemDelegate::IsDimmed(const QModelIndex& index) const {
    return Operations != nullptr && Operations->HasCut() && index.isValid() &&
           Operations->IsCut(PathOf(index.siblingAtColumn(0)));
}

void TShellItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The grey of a file's mark ("no ID3v1 tag") reads on any palette.
    MakeItemColoursReadable(*option);
    // Cut items look like disabled ones: grey text, pale icon.
    if (IsDimmed(index)) option->state &= ~QStyle::State_Enabled;
}

QSize TShellItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (ItemWidth > 0) size.setWidth(ItemWidth);
    return size;
}

QWidget* TShellItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line != nullptr && !IsFolder(index)) {
        // The view selects the whole text once the editor is filled; the
        // stem is selected after that.
        QTimer::singleShot(0, line,
                           [line] { line->setSelection(0, NameStemLength(line->text())); });
    }
    return editor;
}

void TShellItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || Operations == nullptr) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString newName = line->text();
    // The name as the editor showed it: left as it was, it renames nothing
    // (a name that is not UTF-8 shows with U+FFFD and must keep its bytes).
    const QString oldName = index.data(Qt::EditRole).toString();
    const QString path = PathOf(index);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    Operations->Rename(folder, oldName, newName,
                       [&] { return model->setData(index, newName, Qt::EditRole); });
}
