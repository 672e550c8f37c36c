// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The differences between the open save and a second one, one row each, as `zud4 diff` lists them. A row
// that names a player or a team asks, when activated, for that player or team to be shown.

#include "exchange/save_diff.hpp"

#include <QAbstractTableModel>
#include <QDialog>

#include <optional>

class QLabel;
class QTableView;

namespace zud4::ui {

// The rows of a comparison: fields first, then the byte runs no field explains.
class DifferenceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Entity, Field, Before, After, COLUMN_COUNT };

    explicit DifferenceModel(SaveDiff diff, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The field a row shows, or none for a row of bytes.
    [[nodiscard]] std::optional<FieldDifference> field_at(int row) const;

private:
    [[nodiscard]] QString text(int row, int column) const;

    SaveDiff diff_;
};

class CompareDialog : public QDialog
{
    Q_OBJECT
public:
    // second_name: the file the open save is compared with, for the title line.
    CompareDialog(SaveDiff diff, const QString& second_name, QWidget* parent = nullptr);

    [[nodiscard]] QTableView* view() const { return view_; }

signals:
    void player_requested(zud4::PlayerNumber player);
    void team_requested(zud4::CatalogueIndex team);

private:
    void activate(const QModelIndex& index);

    DifferenceModel* model_;
    QTableView* view_;
};

} // namespace zud4::ui
