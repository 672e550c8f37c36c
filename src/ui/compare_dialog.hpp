// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The differences between the open save and a second one, one row each, as `zud4 diff` lists them, roster
// slots by the names of their players. A row that names a player or a team asks, when activated, for that
// player or team to be shown; the dialog stands beside the window, so the page it leads to stays in view.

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

    // The images the differences were found between, for the names of the players in roster slots.
    DifferenceModel(SaveDiff diff, const SaveImage& before, const SaveImage& after, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The field a row shows, or none for a row of bytes.
    [[nodiscard]] std::optional<FieldDifference> field_at(int row) const;

private:
    [[nodiscard]] QString text(int row, int column) const;
    [[nodiscard]] QString value_text(const FieldChange& change, bool after) const;

    SaveDiff diff_;
    SaveImage before_;
    SaveImage after_;
};

class CompareDialog : public QDialog
{
    Q_OBJECT
public:
    // The differences from before (the open save) to after (the file called second_name, for the title
    // line). A parent's window is the one the dialog is placed beside.
    CompareDialog(SaveDiff diff,
                  const SaveImage& before,
                  const SaveImage& after,
                  const QString& second_name,
                  QWidget* parent = nullptr);

    [[nodiscard]] QTableView* view() const { return view_; }

signals:
    void player_requested(zud4::PlayerNumber player);
    void team_requested(zud4::CatalogueIndex team);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate(const QModelIndex& index);
    // Beside the parent's window where the screen has room, else where it covers least of it.
    void place_beside_window();

    DifferenceModel* model_;
    QTableView* view_;
    bool placed_ = false;
};

} // namespace zud4::ui
