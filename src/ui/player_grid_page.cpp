// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/player_grid_page.hpp"

#include "ui/choice_delegate.hpp"
#include "ui/dialog_service.hpp"
#include "ui/frozen_columns_view.hpp"
#include "ui/player_table_model.hpp"
#include "ui/skill_radar.hpp"
#include "ui/tab_separated.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

namespace zud4::ui {
namespace {

// Shows the players in a sortable table behind a filter proxy and ties it to a filter bar, a radar
// and the clipboard. The bar hands the proxy a team, column conditions, and either a search text
// or a predicate worked out from a parsed expression. The view speaks in proxy rows, so rows are
// turned into model rows before the model is read or written. Model signals come back to refresh
// the radar, the count and the team box, and to evaluate the expression again. A paste is
// collected and checked for shape first, then handed to the model in one call.
constexpr std::array COMPARISONS{Comparison::GreaterOrEqual,
                                 Comparison::Greater,
                                 Comparison::Equal,
                                 Comparison::NotEqual,
                                 Comparison::LessOrEqual,
                                 Comparison::Less};
// Wide enough for every shown value: player numbers down to -185, weights and heights up to 3 digits.
constexpr int CONDITION_LOW = -1000;
constexpr int CONDITION_HIGH = 10000;
constexpr int NAME_COLUMN_WIDTH = 120;
constexpr int RADAR_WIDTH = 300;
constexpr int TEAM_COLUMN_WIDTH = 100;
constexpr int NUMBER_COLUMN_WIDTH = 48;
constexpr int ROW_PADDING = 6;
// Room for the sort arrow beside a caption.
constexpr int HEADER_PADDING = 24;

} // namespace

// The parts are built before the connections, since the slots use them: the filter bar, then the
// view and the radar, then the actions. The final calls fill in the texts that depend on all of
// them.
PlayerGridPage::PlayerGridPage(PlayerTableModel& model, DialogService& dialogs, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , dialogs_(dialogs)
    , proxy_(new PlayerFilterProxy(model, this))
{
    setObjectName(QStringLiteral("playerGridPage"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("gridFilterBar"));
    build_filter_bar(bar);
    layout->addWidget(bar);

    auto* panes = new QHBoxLayout;
    panes->setObjectName(QStringLiteral("gridPanes"));
    // Number and name stay at the left edge while the attributes scroll past.
    view_ = new FrozenColumnsView(PlayerTableModel::NameColumn + 1, this);
    view_->setObjectName(QStringLiteral("gridView"));
    view_->setModel(proxy_);
    view_->setItemDelegate(new ChoiceDelegate(view_));
    view_->setSortingEnabled(true);
    // Enabling sorting sorts at once by whatever the header indicates, so the starting order by
    // number is set after it.
    view_->sortByColumn(PlayerTableModel::NumberColumn, Qt::AscendingOrder);
    // Cells are selected rather than rows, because copy and paste work on blocks of cells.
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click opens the player on the player page, so editing starts by typing or F2.
    view_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + ROW_PADDING);
    // Widths can be set from here on, as the header has sections only once the view has its model.
    fit_attribute_columns();
    view_->setColumnWidth(PlayerTableModel::NameColumn, NAME_COLUMN_WIDTH);
    view_->setColumnWidth(PlayerTableModel::ShirtNameColumn, NAME_COLUMN_WIDTH);
    view_->setColumnWidth(PlayerTableModel::ClubColumn, TEAM_COLUMN_WIDTH);
    view_->setColumnWidth(PlayerTableModel::NationalTeamColumn, TEAM_COLUMN_WIDTH);
    // The radar keeps its place and width whatever is selected, so the table never jumps or narrows.
    radar_ = new SkillRadar(this);
    radar_->setFixedWidth(RADAR_WIDTH);
    panes->addWidget(view_, 1);
    panes->addWidget(radar_);
    layout->addLayout(panes, 1);

    // The actions are children of the view and carry object names, which is how retranslate_texts
    // finds them again. The widget context limits a shortcut to the time the view itself has the
    // focus, so Ctrl+C in the find box or in an open cell editor still copies the text there.
    auto add_action = [this](const char* name, const QString& text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, view_);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        view_->addAction(action);
    };
    add_action("gridCopy", tr("复制"), QKeySequence::Copy, [this] { copy_selection(false); });
    add_action("gridCopyWithHeader", tr("复制（含表头）"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] {
        copy_selection(true);
    });
    add_action("gridPaste", tr("粘贴"), QKeySequence::Paste, [this] { paste(); });
    // The context menu is made from the actions added to the view, so the three above need no menu
    // of their own.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The clicked index belongs to the proxy; after sorting or filtering its row differs from the
    // model's, which player_at expects.
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit player_activated(model_.player_at(proxy_->mapToSource(index).row()));
    });
    // Both signals are needed: the current row can change while the selection stays, and the
    // selection can grow or shrink while the current row stays. These connections belong to the
    // selection model created by setModel, so they must come after that call.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PlayerGridPage::update_radar);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PlayerGridPage::update_radar);
    // An edit, an undo or a paste changes the values the radar shows.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        // Both sides are model rows, so nothing is mapped. With rows 4 and 9 on the radar, a
        // change of rows 5 to 8 is ignored and a change of rows 9 to 12 redraws it.
        if (std::ranges::any_of(radar_rows_, [&](int row) { return row >= first.row() && row <= last.row(); })) {
            update_radar();
        }
    });
    connect(&model_, &PlayerTableModel::refused, this, [this](const QString& message) {
        dialogs_.show_message(this, MessageKind::Error, message);
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, &PlayerGridPage::fill_team_box);
    // A change set of many players changes many rows one by one; the expression is evaluated once after.
    connect(&model_, &QAbstractItemModel::modelReset, this, &PlayerGridPage::schedule_selection);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &PlayerGridPage::schedule_selection);
    // A reset drops the selection, and the radar with it.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &PlayerGridPage::update_radar);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &PlayerGridPage::update_count);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &PlayerGridPage::update_count);
    connect(proxy_, &QAbstractItemModel::modelReset, this, &PlayerGridPage::update_count);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &PlayerGridPage::update_count);
    update_count();
    // Comes last because it looks up buttons and actions by name and uses what it finds directly.
    retranslate_texts();
}

// Sizes the numeric columns from their captions in the header's font. It runs again after a
// language change, when the captions may be longer or shorter.
void PlayerGridPage::fit_attribute_columns()
{
    const QFontMetrics metrics = view_->horizontalHeader()->fontMetrics();
    for (int column = PlayerTableModel::NumberColumn; column < model_.columnCount(); ++column) {
        if (!PlayerTableModel::is_numeric_column(column)) {
            continue; // the text columns have widths of their own
        }
        // A caption 20 pixels wide needs 44 with the padding and gets the minimum of 48; one 60
        // pixels wide gets 84.
        view_->setColumnWidth(
            column,
            std::max(NUMBER_COLUMN_WIDTH,
                     metrics.horizontalAdvance(PlayerTableModel::column_caption(column)) + HEADER_PADDING));
    }
}

// Asks for the model's data when the page is shown, not when it is built. A show event can come
// many times, also when a minimised window is restored, so fill() has to bear repeated calls.
void PlayerGridPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_.fill();
}

// Renews the texts that were set through tr() or taken from captions, as Qt does not update them
// itself. The model goes first, then the widgets that repeat its captions.
void PlayerGridPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) {
        return;
    }
    model_.retranslate();
    fit_attribute_columns();
    // The items are renamed in place rather than rebuilt, which keeps the chosen column and the
    // column numbers in the item data.
    for (int i = 0; i < condition_column_->count(); ++i) {
        condition_column_->setItemText(i, PlayerTableModel::column_caption(condition_column_->itemData(i).toInt()));
    }
    retranslate_texts();
    fill_team_box();
    show_conditions();
    update_count();
    apply_find_text(find_edit_->text()); // its tooltip says what the box holds, in the new language
}

void PlayerGridPage::retranslate_texts()
{
    find_edit_->setPlaceholderText(tr("姓名或编号"));
    find_edit_->setAccessibleName(tr("姓名或编号"));
    team_box_->setAccessibleName(tr("球队"));
    condition_column_->setAccessibleName(tr("条件列"));
    condition_comparison_->setAccessibleName(tr("比较方式"));
    condition_value_->setAccessibleName(tr("条件值"));
    view_->setAccessibleName(tr("球员总表"));
    view_->frozen_part()->setAccessibleName(tr("编号和姓名"));
    for (const auto& [name, text] :
         {std::pair{"gridAddCondition", tr("添加条件")}, std::pair{"gridClearConditions", tr("清除条件")}}) {
        // The buttons have no member of their own, so the names here must stay the same as those
        // set in build_filter_bar.
        findChild<QPushButton*>(QString::fromLatin1(name))->setText(text);
    }
    for (const auto& [name, text] : {std::pair{"gridCopy", tr("复制")},
                                     std::pair{"gridCopyWithHeader", tr("复制（含表头）")},
                                     std::pair{"gridPaste", tr("粘贴")}}) {
        // The search starts at the view because the actions were created as its children.
        view_->findChild<QAction*>(QString::fromLatin1(name))->setText(text);
    }
}

// Creates the filter widgets and connects those that act at once: the find box and the team box.
// The three condition widgets filter nothing by themselves; add_condition reads them when its
// button is clicked.
void PlayerGridPage::build_filter_bar(QWidget* bar)
{
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);

    find_edit_ = new QLineEdit(bar);
    find_edit_->setObjectName(QStringLiteral("gridFindEdit"));
    find_edit_->setPlaceholderText(tr("姓名或编号"));
    find_edit_->setClearButtonEnabled(true);
    find_edit_->setToolTip(tr("姓名或编号，或筛选式，例如 速度>=90 and club=64"));
    // Runs on each change of the text, so a half-typed expression reaches the parser as well.
    connect(find_edit_, &QLineEdit::textChanged, this, &PlayerGridPage::apply_find_text);
    layout->addWidget(find_edit_);

    team_box_ = new QComboBox(bar);
    team_box_->setObjectName(QStringLiteral("gridTeamBox"));
    team_box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fill_team_box();
    connect(team_box_, &QComboBox::currentIndexChanged, this, &PlayerGridPage::apply_team);
    layout->addWidget(team_box_);

    condition_column_ = new QComboBox(bar);
    condition_column_->setObjectName(QStringLiteral("gridConditionColumn"));
    // The item data holds the table column, because the position in this list falls behind it as
    // soon as a text column is skipped.
    for (int column = 0; column < model_.columnCount(); ++column) {
        if (PlayerTableModel::is_numeric_column(column)) {
            condition_column_->addItem(PlayerTableModel::column_caption(column), column);
        }
    }
    layout->addWidget(condition_column_);
    condition_comparison_ = new QComboBox(bar);
    condition_comparison_->setObjectName(QStringLiteral("gridConditionComparison"));
    for (const Comparison comparison : COMPARISONS) {
        // The enum value travels as an int in the item data and is cast back in add_condition.
        condition_comparison_->addItem(comparison_symbol(comparison), static_cast<int>(comparison));
    }
    layout->addWidget(condition_comparison_);
    condition_value_ = new QSpinBox(bar);
    condition_value_->setObjectName(QStringLiteral("gridConditionValue"));
    condition_value_->setRange(CONDITION_LOW, CONDITION_HIGH);
    layout->addWidget(condition_value_);
    auto* add = new QPushButton(tr("添加条件"), bar);
    add->setObjectName(QStringLiteral("gridAddCondition"));
    connect(add, &QPushButton::clicked, this, &PlayerGridPage::add_condition);
    layout->addWidget(add);
    auto* clear = new QPushButton(tr("清除条件"), bar);
    clear->setObjectName(QStringLiteral("gridClearConditions"));
    // Drops the column conditions alone; the team and the find text go on filtering.
    connect(clear, &QPushButton::clicked, this, [this] {
        proxy_->set_conditions({});
        show_conditions();
    });
    layout->addWidget(clear);
    conditions_label_ = new QLabel(bar);
    conditions_label_->setObjectName(QStringLiteral("gridConditionsLabel"));
    // The stretch gives this label the spare width and so pushes the count to the right end of the
    // bar.
    layout->addWidget(conditions_label_, 1);
    count_label_ = new QLabel(bar);
    count_label_->setObjectName(QStringLiteral("gridCountLabel"));
    layout->addWidget(count_label_);
}

// Rebuilds the list of teams while keeping the choice by its team index, not by its position or
// name. It runs at construction, after a model reset and after a language change.
void PlayerGridPage::fill_team_box()
{
    if (team_box_ == nullptr) {
        return;
    }
    // Club names change with the image; the team chosen stays chosen.
    const QVariant chosen = team_box_->currentData();
    // Without the blocker, clearing the box would run apply_team with no current item. Its empty
    // data reads as 0, which is a real team, so the table would be filtered by that team for a
    // moment.
    const QSignalBlocker blocker(team_box_);
    team_box_->clear();
    team_box_->addItem(tr("全部球队"), -1);
    const auto& texts = model_.team_texts();
    for (std::size_t t = 0; t < texts.size(); ++t) {
        // National teams come first in the catalogue, so the index alone tells the kind. The same
        // index is kept as item data and later passed to the proxy.
        const QString kind = static_cast<int>(t) < NATIONAL_TEAM_COUNT ? tr("国家队") : tr("俱乐部");
        team_box_->addItem(tr("%1：%2").arg(kind, texts[t]), static_cast<int>(t));
    }
    // On the first fill nothing was chosen, so -1 is looked up and found at position 0, the entry
    // for all teams. A team that is not found gives -1, which max also turns into 0.
    team_box_->setCurrentIndex(std::max(0, team_box_->findData(chosen.isValid() ? chosen : QVariant(-1))));
}

void PlayerGridPage::apply_team()
{
    const int team = team_box_->currentData().toInt();
    // The test is for below zero because 0 is a team: -1 becomes no team filter, 0 becomes team 0.
    proxy_->set_team(team < 0 ? std::nullopt : std::optional<CatalogueIndex>(team));
}

// Extends a copy of the proxy's list and sets it back whole, so the proxy stays the one holder of
// the conditions and filters again through set_conditions.
void PlayerGridPage::add_condition()
{
    std::vector<ColumnCondition> conditions = proxy_->conditions();
    conditions.push_back({condition_column_->currentData().toInt(),
                          static_cast<Comparison>(condition_comparison_->currentData().toInt()),
                          condition_value_->value()});
    proxy_->set_conditions(std::move(conditions));
    show_conditions();
}

// Writes the label from the proxy's list, not from the widgets, so it tells what is filtered now.
// No conditions give an empty label.
void PlayerGridPage::show_conditions()
{
    QStringList texts;
    for (const ColumnCondition& condition : proxy_->conditions()) {
        texts.append(tr("%1 %2 %3")
                         .arg(PlayerTableModel::column_caption(condition.column),
                              comparison_symbol(condition.comparison),
                              QString::number(condition.value)));
    }
    conditions_label_->setText(texts.join(tr("，")));
}

// Keeps the two uses of the box apart: plain text clears the predicate, and an expression clears
// the search text. So "64" is searched for in names and numbers, while "club=64" goes to the
// parser because of its "=".
void PlayerGridPage::apply_find_text(const QString& text)
{
    const bool has_operator = std::ranges::any_of(
        text, [](QChar c) { return c == u'=' || c == u'!' || c == u'<' || c == u'>' || c == u'~'; });
    // Emptied before anything else, so a selection already scheduled finds no expression unless
    // the new text parses.
    expression_.reset();
    if (!has_operator) {
        find_edit_->setStyleSheet(QString());
        find_edit_->setToolTip(tr("姓名或编号，或筛选式，例如 速度>=90 and club=64"));
        set_external_filter({});
        proxy_->set_text(text);
        return;
    }
    // Otherwise the proxy would go on searching for the plain text typed before the operator, on
    // top of the expression.
    proxy_->set_text(QString());
    auto parsed = parse_player_filter(text.toStdString());
    if (!parsed) {
        // Shown in place while the user types on; the rows stay as the last good expression left them.
        find_edit_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #d00000; }"));
        find_edit_->setToolTip(describe(parsed.error()));
        return;
    }
    find_edit_->setStyleSheet(QString());
    find_edit_->setToolTip(tr("筛选式"));
    // Stored before the call below, which does nothing while it is empty, and kept so that later
    // model changes can evaluate it again.
    expression_ = std::move(*parsed);
    select_by_expression();
}

// Joins many changes into one evaluation: the first sets the flag and starts a zero timer, the
// others see the flag and return. If 200 rows change in one go, the expression runs once when the
// event loop is reached again. With the page as context object, the timer does nothing after the
// page is gone.
void PlayerGridPage::schedule_selection()
{
    if (expression_ && !selection_pending_) {
        selection_pending_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the evaluation, so a change that arrives from then on schedules a new
            // one.
            selection_pending_ = false;
            select_by_expression();
        });
    }
}

// Evaluates the expression once over the model and keeps the answer as a table of flags, so
// filtering a row costs a lookup rather than an evaluation. The table is shared, so copies of the
// predicate do not copy it, and each evaluation makes a new one.
void PlayerGridPage::select_by_expression()
{
    if (!expression_) {
        return;
    }
    // Indexed by number, custom players (from -185) first.
    auto chosen = std::make_shared<std::vector<bool>>(
        static_cast<std::size_t>(REGULAR_PLAYER_COUNT - FIRST_CUSTOM_PLAYER), false);
    // The offset makes negative numbers usable as positions: player -185 sits at 0 and player 0 at
    // 185. The index is not checked here, so select() must stay within the table's range.
    for (const PlayerNumber n : model_.select(*expression_)) {
        (*chosen)[static_cast<std::size_t>(n - FIRST_CUSTOM_PLAYER)] = true;
    }
    set_external_filter([chosen](PlayerNumber n) {
        // A number outside the table is filtered out instead of being used as an index.
        return n >= FIRST_CUSTOM_PLAYER && n < REGULAR_PLAYER_COUNT
            && (*chosen)[static_cast<std::size_t>(n - FIRST_CUSTOM_PLAYER)];
    });
}

// Turns a parse error into the find box's tooltip: the reason, with the offending word where there
// is one, after the position in the text.
QString PlayerGridPage::describe(const FilterError& error)
{
    const QString word = QString::fromStdString(error.word);
    QString reason;
    switch (error.kind) {
    case FilterErrorKind::UnexpectedEnd:
        reason = tr("筛选式不完整");
        break;
    case FilterErrorKind::UnexpectedWord:
        reason = tr("此处不应出现 \"%1\"").arg(word);
        break;
    case FilterErrorKind::UnknownField:
        reason = tr("未知字段 \"%1\"").arg(word);
        break;
    case FilterErrorKind::MissingOperator:
        reason = tr("\"%1\" 后缺少比较符").arg(word);
        break;
    case FilterErrorKind::BadNumber:
        reason = tr("\"%1\" 不是有效的数字或范围").arg(word);
        break;
    case FilterErrorKind::BadOperator:
        reason = tr("比较符 \"%1\" 不适用于该字段").arg(word);
        break;
    case FilterErrorKind::NotATeam:
        reason = tr("\"%1\" 不是球队").arg(word);
        break;
    case FilterErrorKind::NotAnItem:
        reason = tr("\"%1\" 不是该字段的选项").arg(word);
        break;
    case FilterErrorKind::UnclosedParenthesis:
        reason = tr("括号未闭合");
        break;
    case FilterErrorKind::UnclosedQuote:
        reason = tr("引号未闭合");
        break;
    case FilterErrorKind::EmptyTeam:
        reason = tr("球队不能为空");
        break;
    case FilterErrorKind::TooDeep:
        reason = tr("\"%1\" 嵌套超过 %2 层").arg(word).arg(MAX_FILTER_DEPTH);
        break;
    case FilterErrorKind::TooLong:
        reason = tr("筛选式超过 %1 个字符").arg(MAX_FILTER_LENGTH);
        break;
    }
    // The reason goes in last, so a percent marker typed by the user and quoted in it is not taken
    // for a place to fill.
    return tr("第 %1 个字符：%2").arg(error.column).arg(reason);
}

// There is one predicate for outside callers and the find box alike: the one set last holds, and
// typing plain text in the box clears it.
void PlayerGridPage::set_external_filter(PlayerFilterProxy::PlayerPredicate predicate)
{
    proxy_->set_predicate(std::move(predicate));
}

void PlayerGridPage::update_count()
{
    count_label_->setText(tr("%1 / %2 名球员").arg(proxy_->rowCount()).arg(model_.rowCount()));
}

// Counts distinct rows, so several cells of one player count once: cells in rows 5, 5 and 8 give 5
// and 8. The set also puts the rows in table order, whatever order they were selected in.
std::vector<int> PlayerGridPage::compared_rows() const
{
    std::set<int> rows;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.insert(row);
            // Stops at the first row too many, so selecting the whole table does not walk through
            // all its rows.
            if (rows.size() > SkillRadar::MAX_PLAYERS) {
                return {};
            }
        }
    }
    return rows.size() < 2 ? std::vector<int>{} : std::vector<int>(rows.begin(), rows.end());
}

// Takes the compared rows, or else the current one; with neither, the radar gets an empty list.
// The model rows are remembered for the dataChanged check in the constructor, and stay right when
// the table is sorted anew.
void PlayerGridPage::update_radar()
{
    std::vector<int> rows = compared_rows();
    const QModelIndex current = view_->selectionModel()->currentIndex();
    if (rows.empty() && current.isValid()) {
        rows.push_back(current.row());
    }
    radar_rows_.clear();
    std::vector<RadarPlayer> players;
    for (const int row : rows) {
        const int source = proxy_->source_row(row);
        radar_rows_.push_back(source);
        players.push_back({model_.name_at(source), model_.values_at(source)});
    }
    radar_->set_players(players);
}

// Selected indexes come in no set order, so sets sort the rows and columns and drop repeats. Cells
// at row 2, column 3 and row 4, column 5 give two lines of two cells, each with one of them empty.
QString PlayerGridPage::selection_text(bool with_header) const
{
    const QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
    std::set<int> rows;
    std::set<int> columns;
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& index : indexes) {
        rows.insert(index.row());
        columns.insert(index.column());
        cells.insert({index.row(), index.column()});
    }
    QList<QStringList> lines;
    if (with_header && !columns.empty()) {
        QStringList header;
        for (const int column : columns) {
            header.append(PlayerTableModel::column_caption(column));
        }
        lines.append(header);
    }
    for (const int row : rows) {
        QStringList line;
        const int source = proxy_->source_row(row);
        for (const int column : columns) {
            line.append(cells.contains({row, column}) ? model_.cell_text(source, column) : QString());
        }
        lines.append(line);
    }
    return to_tab_separated(lines);
}

void PlayerGridPage::copy_selection(bool with_header)
{
    QApplication::clipboard()->setText(selection_text(with_header));
}

// The message says that nothing was stored, so this may be called only when no cell of the paste
// has gone into the model.
void PlayerGridPage::refuse_paste(const QString& detail)
{
    dialogs_.show_message(this, MessageKind::Error, tr("粘贴的内容有误，没有存入任何数据。"), detail);
}

// Gathers all cells with their model rows first and stores them in one call at the end, so an
// early return for a bad shape leaves the model untouched.
bool PlayerGridPage::paste_text(const QString& text)
{
    QList<QStringList> lines = parse_tab_separated(text);
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (lines.isEmpty()) {
        return false;
    }
    if (selected.isEmpty()) {
        refuse_paste(tr("请先选择粘贴的起始单元格。"));
        return false;
    }
    // The smallest row and the smallest column are taken separately, so the start need not be a
    // selected cell: row 2, column 5 and row 4, column 3 start the paste at row 2, column 3.
    int top = selected.front().row();
    int left = selected.front().column();
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        left = std::min(left, index.column());
    }

    std::vector<PlayerTableModel::CellText> cells;
    // A line of the pasted text for each cell, to name it when it is refused.
    std::vector<int> line_of_cell;
    if (lines.size() == 1 && lines.front().size() == 1) {
        for (const QModelIndex& index : selected) {
            cells.push_back({proxy_->source_row(index.row()), index.column(), lines.front().front()});
            line_of_cell.push_back(1);
        }
    } else {
        // A header line puts each cell in the column it names, wherever the paste starts.
        const std::optional<std::vector<int>> header = header_columns(lines.front());
        const qsizetype first_line = header ? 1 : 0;
        for (qsizetype l = first_line; l < lines.size(); ++l) {
            const int row = top + static_cast<int>(l - first_line);
            const int line_number = static_cast<int>(l) + 1;
            // The limit is the rows shown, not all players, so a paste never runs on into rows
            // that are filtered out.
            if (row >= proxy_->rowCount()) {
                refuse_paste(tr("第 %1 行超出了表格的最后一行。").arg(line_number));
                return false;
            }
            for (qsizetype c = 0; c < lines[l].size(); ++c) {
                // A line may be longer than the header; its extra cells have no column, and
                // looking one up would read past the end.
                if (header && c >= std::ssize(*header)) {
                    refuse_paste(tr("第 %1 行第 %2 列没有表头。").arg(line_number).arg(c + 1));
                    return false;
                }
                const int column = header ? (*header)[static_cast<std::size_t>(c)] : left + static_cast<int>(c);
                if (column >= proxy_->columnCount()) {
                    refuse_paste(tr("第 %1 行第 %2 列超出了表格的最后一列。").arg(line_number).arg(c + 1));
                    return false;
                }
                // A blank cell keeps what the table holds, as cells left out of a copied block read.
                if (lines[l][c].isEmpty()) {
                    continue;
                }
                // Mapped to the model row before anything is stored, so a new sort order caused by
                // the stored values cannot move later cells to other players. Both lists grow
                // together, so one position serves for both.
                cells.push_back({proxy_->source_row(row), column, lines[l][c]});
                line_of_cell.push_back(line_number);
            }
        }
    }

    const auto refusal = model_.store_cells(cells, tr("粘贴 %n 个单元格", nullptr, static_cast<int>(cells.size())));
    if (!refusal) {
        return true;
    }
    // The refusal names a model row and column, so the cell is searched for in the list to find
    // its pasted line. A refusal at position 3, for example, takes its line number from entry 3 of
    // line_of_cell.
    const auto position = static_cast<std::size_t>(
        std::ranges::find_if(
            cells, [&](const auto& cell) { return cell.row == refusal->row && cell.column == refusal->column; })
        - cells.begin());
    refuse_paste(
        tr("第 %1 行（球员 %2 %3）“%4”列：%5")
            .arg(line_of_cell.at(position))
            .arg(model_.player_at(refusal->row))
            .arg(model_.name_at(refusal->row), PlayerTableModel::column_caption(refusal->column), refusal->reason));
    return false;
}

// Compares each cell with the captions exactly as they read now, so a header in another language
// counts as data. One cell that matches nothing is enough to make the whole line data.
std::optional<std::vector<int>> PlayerGridPage::header_columns(const QStringList& line)
{
    std::vector<int> columns;
    for (const QString& cell : line) {
        int found = -1;
        // The end is worked out from constants because a static method has no model to ask for its
        // column count.
        for (int column = 0; column < PlayerTableModel::FirstAttributeColumn + ATTRIBUTE_COUNT; ++column) {
            if (PlayerTableModel::column_caption(column) == cell) {
                found = column;
                break;
            }
        }
        // A repeated caption would send two pasted cells to the same table cell, so such a line is
        // not a header either.
        if (found < 0 || std::ranges::find(columns, found) != columns.end()) {
            return std::nullopt;
        }
        columns.push_back(found);
    }
    return columns;
}

// The result can be ignored, as paste_text reports a refusal to the user itself.
void PlayerGridPage::paste()
{
    paste_text(QApplication::clipboard()->text());
}

} // namespace zud4::ui
