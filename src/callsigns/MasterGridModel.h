#pragma once

#include "MasterRecord.h"
#include "shell/PagedGridModel.h"
#include "shell/Result.h"

class MasterCallsignStore;

// The master records of one saved view as the rows of the maintenance grid: call sign, name,
// location, state and comments, read a page at a time in the view's order. Edits are stored at
// once through the store, which keeps its call-sign index in step; an edit that can't be
// stored, or a page that can't be read, is announced by failed. UI thread only.
class MasterGridModel : public PagedGridModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 5;

    explicit MasterGridModel(MasterCallsignStore& store, QObject* parent = nullptr);

    // Shows a saved view from its first record; an unknown view is an error and changes nothing.
    Result<> setView(const QString& viewName);
    QString viewName() const { return m_viewName; }

    MasterRecord recordAt(int row) const;
    // The first row, in view order, whose call sign contains text literally (ignoring case);
    // -1 when none does.
    Result<int> firstRowContaining(const QString& text) const;

protected:
    Result<> writeField(qint64 key, int column, const QVariant& value) override;

private:
    MasterCallsignStore& m_store;
    QString m_viewName;
};
