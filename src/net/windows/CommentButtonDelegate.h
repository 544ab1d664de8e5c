#pragma once

#include <QStyledItemDelegate>

// Draws the small button at the right end of a COMMENT cell and reports its clicks.
class CommentButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static QRect buttonRect(const QRect& cell);

signals:
    void buttonClicked(int row);
};
