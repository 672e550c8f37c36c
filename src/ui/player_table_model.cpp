// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/player_table_model.hpp"

#include "roster/player_teams.hpp"
#include "ui/attribute_text.hpp"
#include "ui/field_text.hpp"
#include "ui/ui_text.hpp"

#include <QStringList>

#include <algorithm>
#include <map>

namespace zud4::ui {
namespace {

// The first attribute column's index is also the number of columns before it.
constexpr int TEXT_COLUMN_COUNT = PlayerTableModel::FirstAttributeColumn;

// The number column is left out. In data, a valid column that is neither one of these nor a choice
// must have a value in number_at, which is read there without a test.
bool is_text_column(int column)
{
    return column == PlayerTableModel::NameColumn || column == PlayerTableModel::ShirtNameColumn
        || column == PlayerTableModel::ClubColumn || column == PlayerTableModel::NationalTeamColumn;
}

} // namespace

// Keeps a reference to the image, which must outlive the model. The table stays empty until fill
// is called.
PlayerTableModel::PlayerTableModel(SaveImage& image, NationalTeamNames national_names, QObject* parent)
    : QAbstractTableModel(parent)
    , image_(image)
    , national_names_(std::move(national_names))
{
}

// Makes the rows on the first call and does nothing on later ones. Regular players come first and
// custom ones after them, each in number order; row_of calculates with exactly this layout. The
// rows have to exist before refresh, which returns at once on an empty table.
void PlayerTableModel::fill()
{
    if (!rows_.empty()) {
        return;
    }
    rows_.reserve(static_cast<std::size_t>(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT));
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        rows_.push_back(Row{n, {}, {}, {}, {}, {}});
    }
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        rows_.push_back(Row{n, {}, {}, {}, {}, {}});
    }
    refresh();
}

// A table has no child rows, so Qt expects 0 for a valid parent.
int PlayerTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PlayerTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TEXT_COLUMN_COUNT + ATTRIBUTE_COUNT;
}

// Attribute columns follow catalogue order: FirstAttributeColumn is attributes()[0], the next one
// [1]. A null result means a text column, the number column or one out of range, and callers use
// it as that test.
const Attribute* PlayerTableModel::attribute_of(int column)
{
    if (column < FirstAttributeColumn || column >= FirstAttributeColumn + ATTRIBUTE_COUNT) {
        return nullptr;
    }
    return &attributes()[static_cast<std::size_t>(column - FirstAttributeColumn)];
}

QString PlayerTableModel::column_caption(int column)
{
    switch (column) {
    case NumberColumn:
        return tr("编号");
    case NameColumn:
        return tr("姓名");
    case ShirtNameColumn:
        return tr("球衣名");
    case ClubColumn:
        return tr("俱乐部");
    case NationalTeamColumn:
        return tr("国家队");
    default:
        break;
    }
    const Attribute* attribute = attribute_of(column);
    return attribute == nullptr ? QString() : attribute_name(*attribute);
}

bool PlayerTableModel::is_numeric_column(int column)
{
    return column == NumberColumn || attribute_of(column) != nullptr;
}

// Like the other accessors by row, it throws std::out_of_range for a row that is not in the table.
PlayerNumber PlayerTableModel::player_at(int row) const
{
    return rows_.at(static_cast<std::size_t>(row)).number;
}

// Calculates the row instead of searching: player 5 is in row 5, and FIRST_CUSTOM_PLAYER + 2 is in
// row REGULAR_PLAYER_COUNT + 2. Before fill there are no rows to point at.
std::optional<int> PlayerTableModel::row_of(PlayerNumber n) const
{
    if (rows_.empty()) {
        return std::nullopt;
    }
    if (n >= 0 && n < REGULAR_PLAYER_COUNT) {
        return n;
    }
    if (n >= FIRST_CUSTOM_PLAYER && n <= LAST_CUSTOM_PLAYER) {
        return REGULAR_PLAYER_COUNT + (n - FIRST_CUSTOM_PLAYER);
    }
    return std::nullopt;
}

const AttributeValues& PlayerTableModel::values_at(int row) const
{
    return rows_.at(static_cast<std::size_t>(row)).values;
}

QString PlayerTableModel::name_at(int row) const
{
    return rows_.at(static_cast<std::size_t>(row)).name;
}

// Gives the stored number, for a choice the item's number and not its text. Only columns that hold
// text give nullopt.
std::optional<std::int32_t> PlayerTableModel::number_at(int row, int column) const
{
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    if (column == NumberColumn) {
        return r.number;
    }
    const Attribute* attribute = attribute_of(column);
    if (attribute == nullptr) {
        return std::nullopt;
    }
    return r.values[catalogue_position(*attribute)];
}

std::optional<CatalogueIndex> PlayerTableModel::club_at(int row) const
{
    return rows_.at(static_cast<std::size_t>(row)).club;
}

std::optional<CatalogueIndex> PlayerTableModel::national_team_at(int row) const
{
    return rows_.at(static_cast<std::size_t>(row)).national_team;
}

// A player without a team, or an index beyond the texts that refresh keeps, gives an empty cell.
QString PlayerTableModel::team_text(std::optional<CatalogueIndex> t) const
{
    return t && *t >= 0 && static_cast<std::size_t>(*t) < team_texts_.size() ? team_texts_[static_cast<std::size_t>(*t)]
                                                                             : QString();
}

// The text as the table shows it. add_to_update also compares new text with it, so a change of
// format here changes what counts as an edit.
QString PlayerTableModel::cell_text(int row, int column) const
{
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    switch (column) {
    case NameColumn:
        return r.name;
    case ShirtNameColumn:
        return r.shirt_name;
    case ClubColumn:
        return team_text(r.club);
    case NationalTeamColumn:
        return team_text(r.national_team);
    default:
        break;
    }
    const Attribute* attribute = attribute_of(column);
    if (attribute != nullptr && attribute->kind == AttributeKind::Choice) {
        return choice_item(*attribute, r.values[catalogue_position(*attribute)]);
    }
    const auto number = number_at(row, column);
    if (number && attribute != nullptr) {
        return box_text(Field::of(*attribute), *number);
    }
    return number ? QString::number(*number) : QString();
}

QVariant PlayerTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    const Attribute* attribute = attribute_of(column);
    const bool flag = attribute != nullptr && attribute->kind == AttributeKind::Flag;
    switch (role) {
    case Qt::DisplayRole:
        // A flag shows as its check box only.
        return flag ? QVariant() : QVariant(cell_text(row, column));
    case Qt::EditRole:
        // Names, teams and choices are edited as text, the rest as numbers. The columns left for
        // the second branch are the player's number and the number and flag attributes, so
        // number_at has a value.
        return is_text_column(column) || (attribute != nullptr && attribute->kind == AttributeKind::Choice)
            ? QVariant(cell_text(row, column))
            : QVariant(*number_at(row, column));
    case Qt::CheckStateRole:
        return flag ? QVariant(*number_at(row, column) != 0 ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return is_numeric_column(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case SortRole:
        // Numbers sort as numbers, 9 before 10, where text would put 10 first. A choice sorts by
        // its stored number, so the order does not depend on the language.
        return is_numeric_column(column) ? QVariant(*number_at(row, column)) : QVariant(cell_text(row, column));
    default:
        return {};
    }
}

void PlayerTableModel::retranslate()
{
    const int last_column = columnCount() - 1;
    emit headerDataChanged(Qt::Horizontal, 0, last_column);
    // An empty table has no valid index to name in dataChanged. The rows are not read again, since
    // only captions and attribute texts depend on the language.
    if (!rows_.empty()) {
        emit dataChanged(index(0, FirstAttributeColumn), index(rowCount() - 1, last_column), {Qt::DisplayRole});
    }
}

QVariant PlayerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return column_caption(section);
}

// A flag is changed through its check box and gets no text editor. The player's number and the two
// team columns can be neither checked nor edited.
Qt::ItemFlags PlayerTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid()) {
        return flags;
    }
    const Attribute* attribute = attribute_of(index.column());
    if (attribute != nullptr && attribute->kind == AttributeKind::Flag) {
        flags |= Qt::ItemIsUserCheckable;
    } else if (index.column() == NameColumn || index.column() == ShirtNameColumn || attribute != nullptr) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// Turns the edit into a single cell for store_cells, so an edit in place follows the same rules as
// a block of cells. It also returns true when the text is what the cell already shows and nothing
// was stored.
bool PlayerTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid()) {
        return false;
    }
    QString text;
    if (role == Qt::CheckStateRole) {
        // The check mark becomes the text of a number, so a flag takes the same path as any other
        // cell.
        text = value.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else if (role == Qt::EditRole) {
        text = value.toString();
    } else {
        return false;
    }
    const CellText cell{index.row(), index.column(), text};
    const auto refusal = store_cells(
        std::span(&cell, 1),
        tr("修改 %1 的%2").arg(rows_[static_cast<std::size_t>(index.row())].name, column_caption(index.column())));
    if (refusal) {
        emit refused(tr("“%1”列不能存入“%2”：%3").arg(column_caption(index.column()), text, refusal->reason));
        return false;
    }
    return true;
}

// Returns the reason for a refusal, or nullopt when the cell is accepted, and only adds to the
// update without touching the image.
std::optional<QString> PlayerTableModel::add_to_update(const CellText& cell, PlayerUpdate& update) const
{
    // This test comes before the one for read-only columns, so a pasted block may cover the number
    // or a team as long as it repeats the text already there.
    if (cell.text == cell_text(cell.row, cell.column)) {
        return std::nullopt;
    }
    if (cell.column == NameColumn) {
        update.name = to_display(cell.text);
        return std::nullopt;
    }
    if (cell.column == ShirtNameColumn) {
        update.shirt_name = to_display(cell.text);
        return std::nullopt;
    }
    const Attribute* attribute = attribute_of(cell.column);
    if (attribute == nullptr) {
        return tr("此列不能修改");
    }
    // A choice also takes either language's item: a copy taken before a switch of language pastes back.
    const auto value = read_box(Field::of(*attribute), cell.text);
    if (!value) {
        return refusal_text(value.error());
    }
    update.set(*attribute, value->number);
    return std::nullopt;
}

// Works on the cached row, so it has to run before the row is read again: afterwards the text
// might already match the cell, and the message would give the player's new name.
QString PlayerTableModel::stored_otherwise_note(const CellText& cell) const
{
    const bool name = cell.column == NameColumn;
    if ((!name && cell.column != ShirtNameColumn) || cell.text == cell_text(cell.row, cell.column)) {
        return {};
    }
    const QString words = stored_otherwise_words(Field{name ? FieldKind::Name : FieldKind::ShirtName}, cell.text);
    if (words.isEmpty()) {
        return {};
    }
    return tr("%1 的%2：%3").arg(rows_[static_cast<std::size_t>(cell.row)].name, column_caption(cell.column), words);
}

// All or nothing: each cell is checked and collected first, and the first refusal returns before
// anything is written or any signal sent. The map gathers the cells of one row, so each player is
// written once, in row order.
std::optional<PlayerTableModel::CellRefusal> PlayerTableModel::store_cells(std::span<const CellText> cells,
                                                                           const QString& summary)
{
    std::map<int, PlayerUpdate> updates;
    QStringList notes;
    for (const CellText& cell : cells) {
        if (cell.row < 0 || cell.row >= rowCount() || cell.column < 0 || cell.column >= columnCount()) {
            return CellRefusal{cell.row, cell.column, tr("超出表格范围")};
        }
        if (auto reason = add_to_update(cell, updates[cell.row])) {
            return CellRefusal{cell.row, cell.column, std::move(*reason)};
        }
        if (QString note = stored_otherwise_note(cell); !note.isEmpty()) {
            notes.append(std::move(note));
        }
    }
    // A paste may cut many names: the first is said, the others counted.
    if (notes.size() == 1) {
        emit stored_otherwise(notes.front());
    } else if (notes.size() > 1) {
        // With 3 notes, the first is given in full and 2 are counted.
        emit stored_otherwise(tr("%1；另有 %2 个名字未按所给的文字存储").arg(notes.front()).arg(notes.size() - 1));
    }
    Edit edit(image_);
    std::vector<PlayerNumber> players;
    for (const auto& [row, update] : updates) {
        const PlayerNumber n = player_at(row);
        write_player(edit, n, update);
        players.push_back(n);
    }
    ChangeSet set = edit.finish();
    // Writing values equal to the stored ones leaves an empty set; there is then nothing to
    // refresh or to announce.
    if (set.empty()) {
        return std::nullopt;
    }
    // The rows are read again before the signal, so whoever handles committed already finds the
    // new values in the table.
    refresh_players(players);
    emit committed(std::move(set), summary);
    return std::nullopt;
}

// Reads only what belongs to the player himself. His teams come from PlayerTeams, which refresh
// builds once for all rows.
void PlayerTableModel::read_row(Row& row) const
{
    Player player = read_player(image_, row.number);
    row.name = to_qt(player.name);
    row.shirt_name = to_qt(player.shirt_name);
    row.values = player.values;
}

// Works from the image and not from the rows, so it gives a result even before fill was called.
std::vector<PlayerNumber> PlayerTableModel::select(const PlayerFilter& filter) const
{
    const std::vector<DisplayText> texts = catalogue_texts(image_, national_names_);
    const PlayerTeams teams(image_);
    return filter.select(image_, FilterTeams{teams, texts});
}

void PlayerTableModel::set_national_names(NationalTeamNames national_names)
{
    national_names_ = std::move(national_names);
    refresh();
}

// Reads the whole table again as a model reset, after which views drop their selection. Changes to
// a few players take refresh_players instead.
void PlayerTableModel::refresh()
{
    if (rows_.empty()) {
        return; // read by fill()
    }
    beginResetModel();
    const std::vector<DisplayText> texts = catalogue_texts(image_, national_names_);
    team_texts_.clear();
    // Only the entries up to LAST_CLUB are kept, so team_text gives an empty text for any entry
    // after them.
    for (CatalogueIndex t = 0; t <= LAST_CLUB; ++t) {
        team_texts_.push_back(to_qt(texts[static_cast<std::size_t>(t)]));
    }
    const PlayerTeams teams(image_);
    for (Row& row : rows_) {
        read_row(row);
        row.club = teams.club_of(row.number);
        row.national_team = teams.national_team_of(row.number);
    }
    endResetModel();
}

// Announces changed cells instead of a reset, so selections stay. The team columns are not read
// again, so this suits only changes to players' own fields. Numbers without a row are skipped.
void PlayerTableModel::refresh_players(std::span<const PlayerNumber> players)
{
    for (const PlayerNumber n : players) {
        const auto row = row_of(n);
        if (!row) {
            continue;
        }
        read_row(rows_[static_cast<std::size_t>(*row)]);
        emit dataChanged(index(*row, 0), index(*row, columnCount() - 1));
    }
}

void PlayerTableModel::refresh_after(const ChangeSet& set)
{
    // A set without notes says nothing about what its bytes belong to.
    if (set.fields().empty()) {
        refresh();
        return;
    }
    std::vector<PlayerNumber> players;
    for (const FieldChange& change : set.fields()) {
        // One change to something other than a player is enough for a full refresh, since it may
        // concern the team columns.
        if (change.entity.kind != EntityKind::Player) {
            refresh();
            return;
        }
        players.push_back(change.entity.index);
    }
    std::ranges::sort(players);
    // unique removes only neighbouring duplicates, hence the sort before it: 7, 3, 7 becomes 3, 7,
    // 7 and then 3, 7. Each player's row is read and announced once, however many of his fields
    // changed.
    players.erase(std::unique(players.begin(), players.end()), players.end());
    refresh_players(players);
}

} // namespace zud4::ui
