// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/player_filter_proxy.hpp"

#include "ui/player_table_model.hpp"

namespace zud4::ui {

// Decides which rows of the player table show, and sorts them by the model's sort role. Each
// setter replaces one criterion and invalidates the filter, upon which Qt asks filterAcceptsRow
// about the source rows again. That method reads names, numbers and teams from the model by source
// row, and a criterion left unset lets every row through.
bool ColumnCondition::holds(std::int32_t shown) const
{
    switch (comparison) {
    case Comparison::Less:
        return shown < value;
    case Comparison::LessOrEqual:
        return shown <= value;
    case Comparison::Equal:
        return shown == value;
    case Comparison::NotEqual:
        return shown != value;
    case Comparison::GreaterOrEqual:
        return shown >= value;
    // Leaves the switch for the return below it. With no default label, compilers can warn when a
    // new enumerator is not handled.
    case Comparison::Greater:
        break;
    }
    return shown > value;
}

QString comparison_symbol(Comparison comparison)
{
    switch (comparison) {
    case Comparison::Less:
        return QStringLiteral("<");
    case Comparison::LessOrEqual:
        return QStringLiteral("<=");
    case Comparison::Equal:
        return QStringLiteral("=");
    case Comparison::NotEqual:
        return QStringLiteral("!=");
    case Comparison::GreaterOrEqual:
        return QStringLiteral(">=");
    case Comparison::Greater:
        break;
    }
    return QStringLiteral(">");
}

PlayerFilterProxy::PlayerFilterProxy(PlayerTableModel& model, QObject* parent)
    : QSortFilterProxyModel(parent)
    , model_(model)
{
    setSourceModel(&model);
    setSortRole(PlayerTableModel::SortRole);
    // Edits change the values the rows are sorted and filtered by; a row that stops matching goes.
    setDynamicSortFilter(true);
}

void PlayerFilterProxy::set_text(const QString& text)
{
    text_ = text.trimmed();
    bool is_number = false;
    const int number = text_.toInt(&is_number);
    // " 12 " gives the number 12, while "12a" and an empty text give none and leave only the name
    // to match.
    text_number_ = is_number ? std::optional<PlayerNumber>(number) : std::nullopt;
    invalidateFilter();
}

void PlayerFilterProxy::set_team(std::optional<CatalogueIndex> team)
{
    team_ = team;
    invalidateFilter();
}

void PlayerFilterProxy::set_conditions(std::vector<ColumnCondition> conditions)
{
    conditions_ = std::move(conditions);
    invalidateFilter();
}

void PlayerFilterProxy::set_predicate(PlayerPredicate predicate)
{
    predicate_ = std::move(predicate);
    invalidateFilter();
}

int PlayerFilterProxy::source_row(int proxy_row) const
{
    // A proxy row out of range gives an invalid index, and the result is then -1.
    return mapToSource(index(proxy_row, 0)).row();
}

bool PlayerFilterProxy::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (source_parent.isValid()) {
        return false;
    }
    const PlayerNumber number = model_.player_at(source_row);
    // An absent number compares unequal to every player's, so the name alone decides. With "12",
    // player 12 passes, as does any name containing 12, but player 112 does not pass by number.
    if (!text_.isEmpty() && number != text_number_
        && !model_.name_at(source_row).contains(text_, Qt::CaseInsensitive)) {
        return false;
    }
    if (team_ && model_.club_at(source_row) != team_ && model_.national_team_at(source_row) != team_) {
        return false;
    }
    for (const ColumnCondition& condition : conditions_) {
        const auto shown = model_.number_at(source_row, condition.column);
        // A cell without a number fails every comparison, NotEqual included.
        if (!shown || !condition.holds(*shown)) {
            return false;
        }
    }
    // Asked last, so it runs only for rows that passed the rest; the test comes first because
    // calling an empty std::function throws.
    return !predicate_ || predicate_(number);
}

} // namespace zud4::ui
