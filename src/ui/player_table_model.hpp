// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every regular and custom player as one row of a table: number, name, shirt name, club, national team,
// then the 83 attributes in catalogue order. Cells are edited with the player page's rules and each edit
// is one change set, which the model hands to its host (committed) instead of keeping any undo itself.

#include "player/player.hpp"
#include "roster/player_filter.hpp"
#include "roster/team_catalogue.hpp"
#include "save/change_set.hpp"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace zud4::ui {

class PlayerTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, ShirtNameColumn, ClubColumn, NationalTeamColumn, FirstAttributeColumn };
    // Numbers for the numeric columns, so that the proxy sorts them as numbers; text for the others.
    static constexpr int SortRole = Qt::UserRole;

    // A cell's text as the table copies it and as a paste or an edit gives it.
    struct CellText
    {
        int row;
        int column;
        QString text;
    };
    struct CellRefusal
    {
        int row;
        int column;
        QString reason;
    };

    // The model reads and writes `image`, which must outlive it; the host applies and reverts the
    // committed sets on the same image and then calls refresh(). It holds no rows until fill().
    PlayerTableModel(SaveImage& image, NationalTeamNames national_names, QObject* parent = nullptr);

    // Reads every player, once: the table page calls it when it is first shown, so that opening a
    // save does not read five thousand rows for a page the user may never look at.
    void fill();

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Refuses (false, refused() raised) a text the column cannot take; stores nothing when the value is
    // what the cell shows.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    [[nodiscard]] PlayerNumber player_at(int row) const;
    [[nodiscard]] std::optional<int> row_of(PlayerNumber n) const;
    // The attribute a column shows; none for the first five columns.
    [[nodiscard]] static const Attribute* attribute_of(int column);
    [[nodiscard]] static QString column_caption(int column);
    [[nodiscard]] static bool is_numeric_column(int column);
    [[nodiscard]] const AttributeValues& values_at(int row) const;
    [[nodiscard]] QString name_at(int row) const;
    // The number a numeric column shows (a choice's item index, a flag's 0 or 1); none for text columns.
    [[nodiscard]] std::optional<std::int32_t> number_at(int row, int column) const;
    [[nodiscard]] std::optional<CatalogueIndex> club_at(int row) const;
    [[nodiscard]] std::optional<CatalogueIndex> national_team_at(int row) const;
    // Entry texts of the team catalogue (national teams, then clubs), for the team selector.
    [[nodiscard]] const std::vector<QString>& team_texts() const { return team_texts_; }

    [[nodiscard]] QString cell_text(int row, int column) const;
    // Checks every cell first and stores nothing when one is refused; otherwise stores them all as
    // one change set, raising committed() once with `summary`. Cells whose text is what they show
    // already are left alone, also in the columns that cannot be edited.
    std::optional<CellRefusal> store_cells(std::span<const CellText> cells, const QString& summary);

    // The players the filter selects, with the team texts this model shows.
    [[nodiscard]] std::vector<PlayerNumber> select(const PlayerFilter& filter) const;

    // Another save was opened, with its own national team names: everything is read again.
    void set_national_names(NationalTeamNames national_names);
    // The image changed behind the model (undo, redo, another page): everything is read again.
    void refresh();
    // Only these players changed (the players a change set names).
    void refresh_players(std::span<const PlayerNumber> players);
    // After the set was applied or reverted: its players only, or everything when it touches rosters
    // or stadiums, which change the team columns.
    void refresh_after(const ChangeSet& set);
    // The window's language changed: the column captions and the choice cells are shown again.
    void retranslate();

signals:
    void committed(zud4::ChangeSet set, QString text);
    void refused(QString message);
    // Stored cells hold a name or shirt name otherwise than given: which, and how, for the status bar.
    void stored_otherwise(QString message);

private:
    struct Row
    {
        PlayerNumber number;
        QString name;
        QString shirt_name;
        std::optional<CatalogueIndex> club;
        std::optional<CatalogueIndex> national_team;
        AttributeValues values;
    };

    void read_row(Row& row) const;
    [[nodiscard]] QString team_text(std::optional<CatalogueIndex> t) const;
    // Adds the cell to the row's update, or says why it cannot be stored.
    [[nodiscard]] std::optional<QString> add_to_update(const CellText& cell, PlayerUpdate& update) const;
    // How a changed name cell is held otherwise than given, with its player and column; empty for every
    // other cell.
    [[nodiscard]] QString stored_otherwise_note(const CellText& cell) const;

    SaveImage& image_;
    NationalTeamNames national_names_;
    std::vector<QString> team_texts_;
    std::vector<Row> rows_; // empty until fill()
};

} // namespace zud4::ui
