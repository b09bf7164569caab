/* MessageModel.h - the rows of the message list as a Qt table model */
#pragma once

#include "EdraneForm.h"

#include <QAbstractTableModel>

#include <string>

/* A view over the form's rows: a cell is made when the view draws it, so
   a list of a million messages costs the view nothing per row. Follows the
   form's changes of its rows (a fill, a sort, a row shown again). */
class MessageModel : public QAbstractTableModel, public edrane::RowObserver {
    Q_OBJECT
public:
    explicit MessageModel(edrane::EdraneForm &form, QObject *parent = nullptr);
    ~MessageModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /* The captions and widths of the columns. */
    static const char *const Captions[edrane::ColumnCount];
    static const int Widths[edrane::ColumnCount];

private:
    void beginReset() override { beginResetModel(); }
    void endReset() override { endResetModel(); }
    void beginSort() override { emit layoutAboutToBeChanged(); }
    void endSort(const std::vector<int> &newRowOf) override;
    void rowChanged(int row) override;

    edrane::EdraneForm &m_form;
    mutable std::string m_cell;
};
