#pragma once

#include "OutputFormat.h"

#include <QAbstractListModel>

// The list the compression format chooser shows: each format that can be made from the
// input, with its rate, channels and data rate.
class FormatChooserModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { KindRole = Qt::UserRole };

    explicit FormatChooserModel(const WaveFormat& input, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    OutputFormat::Kind kindAt(int row) const { return kinds.at(row); }

private:
    WaveFormat input;
    QList<OutputFormat::Kind> kinds;
};
