/* MessageModel.cpp - cells made on demand from the form's rows */
#include "MessageModel.h"

using edrane::ColumnCount;

// Captions are indexed by the Column enum, so their order must match it; headerData hands them out
// read as Latin-1.
const char *const MessageModel::Captions[ColumnCount] = {"Msg Type", "Msg Number", "Source File",
                                                         "Flags",    "Text",       "Notes"};
// Widths follow the same Column order as Captions, one per column.
const int MessageModel::Widths[ColumnCount] = {60, 80, 100, 70, 300, 260};

// Assigning the observer replaces any model that watched the form before, so from here on the
// form's fills, sorts and row changes reach this model.
MessageModel::MessageModel(edrane::EdraneForm &form, QObject *parent) : QAbstractTableModel(parent), m_form(form)
{
    m_form.observer = this;
}

MessageModel::~MessageModel()
{
    // Clears the observer only while it is still this model, so a model that took the form over
    // later keeps its place.
    if (m_form.observer == this)
        m_form.observer = nullptr;
}

// The table is flat: any valid parent stands for a child level, which has no rows or columns.
int MessageModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_form.rowCount(); }

int MessageModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    // Alignment is answered before the row is looked up; message numbers are right-aligned so
    // their digits line up.
    if (role == Qt::TextAlignmentRole)
        return index.column() == edrane::ColMsgNumber ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const edrane::XlfMessage *message = m_form.rowMessage(index.row());
    // A row for which the form returns no message shows an empty cell.
    if (!message)
        return QVariant();
    /* A tooltip shows a long text in full. */
    if (role == Qt::ToolTipRole && index.column() != edrane::ColText && index.column() != edrane::ColNotes)
        return QVariant();
    // m_cell is a buffer kept between calls, hence mutable in a const method; its text is copied
    // into the QString at once.
    edrane::CellText(*message, index.column(), m_cell);
    return QString::fromUtf8(m_cell.data(), static_cast<qsizetype>(m_cell.size()));
}

QVariant MessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(Captions[section]);
    if (role == Qt::TextAlignmentRole)
        return section == edrane::ColMsgNumber ? int(Qt::AlignRight | Qt::AlignVCenter)
                                               : int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

/* The selection and the current row follow their messages. */
void MessageModel::endSort(const std::vector<int> &newRowOf)
{
    // Each persistent index, such as the selection and the current row, moves to its message's new
    // row: if old row 2 sorted to row 0, newRowOf[2] is 0 and index (2,3) becomes (0,3). A row
    // beyond newRowOf becomes an invalid index.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const size_t row = static_cast<size_t>(index.row());
        to.append(row < newRowOf.size() ? createIndex(newRowOf[row], index.column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    // Pairs with the layoutAboutToBeChanged sent by beginSort; the persistent indexes must be
    // moved before it.
    emit layoutChanged();
}

// The whole row, column 0 to the last, is reported changed.
void MessageModel::rowChanged(int row) { emit dataChanged(index(row, 0), index(row, ColumnCount - 1)); }
