// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/player_list_model.hpp"

#include "roster/roster_editing.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <algorithm>

namespace zud4::ui {

// Keeps the lines of one catalogue entry and their shirt numbers in two vectors of equal length,
// which reload and clear replace together. When reload gets the same entry with the same number of
// lines it emits dataChanged; otherwise it resets the model. data() and the row lookups read the
// stored vectors and do not need the image.
void PlayerListModel::reload(const SaveImage& image, CatalogueIndex t)
{
    std::vector<ListLine> lines = list_players(image, t);
    std::vector<std::optional<int>> numbers(lines.size());
    if (t >= FIRST_CLUB && t <= LAST_CLUB) {
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const int number = shirt_number(image, t, lines[row].slot);
            // A slot without a number (its byte 0xFF) shows none rather than 256.
            if (number > 0 && number <= 255) {
                numbers[row] = number;
            }
        }
    }
    if (t == entry_ && lines.size() == lines_.size()) {
        lines_ = std::move(lines);
        numbers_ = std::move(numbers);
        // An empty list has no last row to name in the signal.
        if (!lines_.empty()) {
            emit dataChanged(index(0), index(rowCount() - 1));
        }
        return;
    }
    beginResetModel();
    entry_ = t;
    lines_ = std::move(lines);
    numbers_ = std::move(numbers);
    endResetModel();
}

void PlayerListModel::clear()
{
    beginResetModel();
    // No real entry matches -1, so the next reload of one resets the views.
    entry_ = -1;
    lines_.clear();
    numbers_.clear();
    endResetModel();
}

int PlayerListModel::rowCount(const QModelIndex& parent) const
{
    // List items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant PlayerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return to_qt(lines_[row].text);
    case SlotRole:
        return lines_[row].slot;
    case PlayerRole:
        return static_cast<int>(lines_[row].player);
    case SHIRT_NUMBER_ROLE:
        // An empty variant tells the view that the line has no number.
        return numbers_[row] ? QVariant(*numbers_[row]) : QVariant();
    default:
        return {};
    }
}

std::optional<int> PlayerListModel::row_of_player(PlayerNumber player) const
{
    // Finds the first line if a player appears more than once.
    const auto line = std::ranges::find(lines_, player, &ListLine::player);
    return line == lines_.end() ? std::nullopt : std::optional(static_cast<int>(line - lines_.begin()));
}

std::optional<int> PlayerListModel::row_of_slot(int slot) const
{
    const auto line = std::ranges::find(lines_, slot, &ListLine::slot);
    return line == lines_.end() ? std::nullopt : std::optional(static_cast<int>(line - lines_.begin()));
}

} // namespace zud4::ui
