// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/player_page.hpp"

#include "ui/attribute_controls.hpp"
#include "ui/attribute_text.hpp"
#include "ui/dialog_service.hpp"
#include "ui/document.hpp"
#include "ui/field_text.hpp"
#include "ui/player_list_model.hpp"
#include "ui/player_search.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace zud4::ui {
namespace {

// Room in a name box for a name of average letters.
constexpr int NAME_BOX_CHARACTERS = 24;
// The attributes' number boxes show at most three digits and a sign.
constexpr int NUMBER_BOX_DIGITS = 4;
// The rows of attribute controls stand close, as a form does, and so do the page's edges.
constexpr int ATTRIBUTE_ROW_SPACING = 2;
constexpr QMargins PAGE_MARGINS(4, 4, 4, 4);

} // namespace

// Builds the widgets first, then the layouts and connections, and sets the texts last, because
// retranslate reaches into both tabs and every attribute box. The page starts without entries and
// without a player; the document's reset signal fills it through start_over. The three references
// are kept, so what they refer to must outlive the page.
PlayerPage::PlayerPage(Document& document, DialogService& dialogs, EditorState& state, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , dialogs_(dialogs)
    , state_(state)
{
    QWidget* page = this;
    FindEdit_ = new QLineEdit(page);
    FindEdit_->setObjectName(QStringLiteral("FindEdit"));
    FindEdit_->setClearButtonEnabled(true);

    ComboBox5_ = make_selector(QStringLiteral("ComboBox5"), QString(), page);
    players_ = new PlayerListModel(this);
    ListBox1_ = make_list(QStringLiteral("ListBox1"), players_, page);
    // The names are drawn in the palette's link colour: blue on a light palette, and readable on a dark one.
    QPalette names = ListBox1_->palette();
    names.setColor(QPalette::Text, names.color(QPalette::Link));
    ListBox1_->setPalette(names);

    LabeledEdit31_ = make_labeled_edit(QStringLiteral("LabeledEdit31"), QString(), page);
    LabeledEdit32_ = make_labeled_edit(QStringLiteral("LabeledEdit32"), QString(), page);

    TabbedNotebook2_ = new TabbedNotebook(page);
    TabbedNotebook2_->setObjectName(QStringLiteral("TabbedNotebook2"));
    build_attribute_pages();

    // The finder, the team and its list on the left; the names above the attribute pages on the right.
    auto* finder = new QVBoxLayout;
    finder->addWidget(FindEdit_);
    finder->addWidget(ComboBox5_);
    finder->addWidget(ListBox1_, 1);
    auto* names_grid = new QGridLayout;
    add_labeled(names_grid, LabeledEdit31_, 0, 0);
    add_labeled(names_grid, LabeledEdit32_, 1, 0);
    for (LabeledEdit* box : {LabeledEdit31_, LabeledEdit32_}) {
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * NAME_BOX_CHARACTERS);
    }
    // The spare width goes to column 2, so the name boxes do not stretch with the window.
    names_grid->setColumnStretch(2, 1);
    auto* editor = new QVBoxLayout;
    editor->addLayout(names_grid);
    editor->addWidget(TabbedNotebook2_, 1);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(PAGE_MARGINS);
    // Equal stretch factors: the finder and the editor share the spare width half and half.
    columns->addLayout(finder, 1);
    columns->addLayout(editor, 1);

    for (LabeledEdit* box : {LabeledEdit31_, LabeledEdit32_}) {
        connect(box, &QLineEdit::returnPressed, this, &PlayerPage::commit_on_enter);
    }
    connect(ComboBox5_, &ComboBox::changed, this, &PlayerPage::ComboBox5Change);
    connect(ListBox1_, &ListBox::lineChosen, this, &PlayerPage::ListBox1Click);
    // textEdited comes only from the user's typing, not from a setText in code, so the search runs
    // only on typed text.
    connect(FindEdit_, &QLineEdit::textEdited, this, &PlayerPage::mark_find_text);
    connect(FindEdit_, &QLineEdit::returnPressed, this, &PlayerPage::find_next_player);
    connect(&document_, &Document::applied, this, &PlayerPage::follow_change);
    connect(&document_, &Document::reset, this, &PlayerPage::start_over);
    retranslate();
}

// Runs once from the constructor and again at each change of language, so it sets texts only and
// leaves the chosen entry, the chosen line and the player's values alone.
void PlayerPage::retranslate()
{
    FindEdit_->setPlaceholderText(tr("查找球员"));
    // Only a box without entries takes this text; with a catalogue loaded it would cover the name
    // of the chosen entry.
    if (ComboBox5_->count() == 0) {
        ComboBox5_->set_text(tr("文件未打开"));
    }
    FindEdit_->setAccessibleName(tr("查找球员"));
    ComboBox5_->set_name(tr("球队"));
    TabbedNotebook2_->setAccessibleName(tr("球员属性"));
    ListBox1_->setAccessibleName(tr("球员列表"));
    LabeledEdit31_->set_caption(tr("姓名 "));
    LabeledEdit32_->set_caption(tr("背名 "));
    // The tab numbers follow the order in which build_attribute_pages adds the pages: 0 is
    // technical, 1 is appearance.
    TabbedNotebook2_->setTabText(0, tr("技术参数"));
    TabbedNotebook2_->setTabText(1, tr("容貌属性"));
    retranslate_attributes();
}

// Renames each attribute's control in place. No index, number or check mark is meant to move here,
// since shown_controls_ still describes the player as shown and a moved value would count as a
// typed edit.
void PlayerPage::retranslate_attributes()
{
    for (const Attribute& attribute : attributes()) {
        const auto index = static_cast<std::size_t>(attribute.index);
        const QString caption = attribute_caption(attribute);
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            numeric_boxes_[index]->set_caption(caption);
            break;
        case AttributeKind::Choice: {
            ComboBox* box = choice_boxes_[index];
            const QStringList items = choice_items(attribute);
            // The items are rewritten one by one instead of cleared and added again, which would
            // lose the chosen index.
            for (int i = 0; i < items.size(); ++i) {
                box->setItemText(i, items.at(i));
            }
            box->set_name(attribute_name(attribute));
            // A choice without a label has no other place for its caption, so the box itself shows
            // it until a value is chosen.
            if (QLabel* label = choice_labels_[index]) {
                label->setText(caption);
            } else if (box->currentIndex() < 0
                       && (box->currentText() == from_utf8(attribute.caption)
                           || box->currentText() == from_utf8(attribute.english_caption))) {
                // Still the caption shown until a player is shown, not a value typed by the user.
                box->set_text(caption);
            }
            break;
        }
        case AttributeKind::Flag:
            flag_boxes_[index]->setText(caption);
            flag_boxes_[index]->setAccessibleName(attribute_name(attribute));
            break;
        }
    }
}

// Qt sends LanguageChange when a translator is installed or removed; the base class handles the
// event first.
void PlayerPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

// Makes one control for each attribute of the catalogue, on the tab and grid cell its
// AttributeControl names, and files it under attribute.index in the array of its kind.
// read_controls and clear_player_controls go through those arrays without testing for null, so the
// catalogue has to fill every slot. The at() calls throw on an index past the end, while later
// methods use plain [].
void PlayerPage::build_attribute_pages()
{
    QWidget* technical = TabbedNotebook2_->add_page(QString());
    QWidget* appearance = TabbedNotebook2_->add_page(QString());
    auto* technical_grid = new QGridLayout(technical);
    auto* appearance_grid = new QGridLayout(appearance);

    for (const Attribute& attribute : attributes()) {
        const bool on_technical = attribute.page == AttributePage::Technical;
        QWidget* page = on_technical ? technical : appearance;
        QGridLayout* grid = on_technical ? technical_grid : appearance_grid;
        const AttributeControl& control = attribute_control(attribute);
        const QString name = from_utf8(control.control);
        const QString caption = attribute_caption(attribute);
        const auto index = static_cast<std::size_t>(attribute.index);
        switch (attribute.kind) {
        case AttributeKind::Numeric: {
            LabeledEdit* box = make_labeled_edit(name, caption, page);
            box->setToolTip(from_utf8(attribute.hint));
            fit_to_digits(box, NUMBER_BOX_DIGITS);
            add_labeled(grid, box, control.row, control.column);
            numeric_boxes_.at(index) = box;
            // The lambda holds a reference to the catalogue's own entry, not to the loop variable,
            // so the catalogue must outlive the box. textChanged also fires on setText, so showing
            // or clearing a player brings the mark up to date as well.
            connect(box, &QLineEdit::textChanged, this, [this, box, &attribute] { show_refusal(box, attribute); });
            connect(box, &QLineEdit::returnPressed, this, &PlayerPage::commit_on_enter);
            break;
        }
        case AttributeKind::Choice: {
            auto* box = new ComboBox(page);
            box->setObjectName(name);
            box->addItems(choice_items(attribute));
            // As wide as the longest item of the language shown.
            box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // A label takes the attribute's own column and pushes the box one to the right: for
            // column 2, the label stands in 2 and the box in 3. Without a label the box stands in
            // 2.
            int column = control.column;
            if (!control.label.empty()) {
                auto* label = make_label(from_utf8(control.label), caption, page);
                label->setBuddy(box);
                grid->addWidget(label, control.row, column++, Qt::AlignRight | Qt::AlignVCenter);
                choice_labels_.at(index) = label;
                // Adding items to an empty combo box chooses the first one, which would look like
                // a player's value before any player is shown.
                box->setCurrentIndex(-1);
            } else {
                box->set_text(caption);
            }
            grid->addWidget(box, control.row, column, Qt::AlignLeft | Qt::AlignVCenter);
            choice_boxes_.at(index) = box;
            break;
        }
        case AttributeKind::Flag: {
            auto* box = new QCheckBox(caption, page);
            box->setObjectName(name);
            grid->addWidget(box, control.row, control.column, 1, control.column_span);
            flag_boxes_.at(index) = box;
            break;
        }
        }
    }
    // The controls keep together at the top left of a page that grows.
    for (QGridLayout* grid : {technical_grid, appearance_grid}) {
        grid->setContentsMargins(PAGE_MARGINS);
        grid->setVerticalSpacing(ATTRIBUTE_ROW_SPACING);
        // The count is one past the last column used, so the stretch falls on an empty column:
        // with columns 0 to 3 in use it goes to column 4. The rows work the same way.
        grid->setColumnStretch(grid->columnCount(), 1);
        grid->setRowStretch(grid->rowCount(), 1);
    }

    // A hidden box that belongs to no attribute. The page has always carried it under this name, and it
    // stays so that whatever finds the page's controls by name finds the same set.
    auto* spare = new ComboBox(technical);
    spare->setObjectName(QStringLiteral("ComboBox4"));
    spare->set_text(QStringLiteral("ComboBox4"));
    spare->hide();
}

// The result can be dropped: on a refusal changed_fields has already shown the message and put the
// focus in the box at fault.
void PlayerPage::commit_on_enter()
{
    (void)commit_shown_player();
}

// Sets or removes the mark from the box's present text, so it can be called at any time. It runs
// on each change of the text and once more from changed_fields when a commit is refused.
void PlayerPage::show_refusal(LabeledEdit* box, const Attribute& attribute)
{
    // A number the field cannot take marks its box as the user types; the commit refuses it the same way.
    const auto value = numeric_value(attribute, box->text());
    // An empty box is not marked, so a page cleared of its player does not turn red. A commit does
    // not make this exception and goes by numeric_value alone.
    const bool refused = !value && !box->text().isEmpty();
    // The property carries the reason while the box is marked; setting an invalid QVariant removes
    // a dynamic property again.
    box->setProperty("refused", refused ? QVariant(value.error()) : QVariant());
    // Both colours set, so the mark reads on a dark palette as on a light one.
    box->setStyleSheet(refused ? QStringLiteral("QLineEdit { background-color: #ffd6d6; color: #000000; }")
                               : QString());
    QString tip = from_utf8(attribute.hint);
    if (refused) {
        tip += QLatin1Char('\n') + value.error();
    }
    box->setToolTip(tip);
}

// Replaces everything the page shows after the document was reset. There is no commit first: the
// boxes still hold values from before the reset, and a commit would write them into the image the
// document has now.
void PlayerPage::start_over()
{
    ComboBox5_->clear();
    players_->clear();
    ComboBox5_->addItems(document_.catalogue_entries());
    ComboBox5_->setCurrentIndex(0);
    // The list is loaded here by name, before show_first_player, which reads its first line and
    // does not load anything itself.
    players_->reload(document_.image(), 0);
    show_first_player();
}

// Goes back to entry 0 without a commit, so text typed into the boxes is replaced. A caller that
// wants to keep it has to call commit_shown_player first.
void PlayerPage::show_first_entry()
{
    // Before the first open there is no catalogue and so no entry to show.
    if (ComboBox5_->count() > 0) {
        ComboBox5_->setCurrentIndex(0);
        players_->reload(document_.image(), 0);
        show_first_player();
    }
}

// Brings the entry names, the list and the boxes in line with the image while the chosen entry and
// line stay. It ends in show_player, which overwrites the boxes and takes a new snapshot, so text
// typed but not committed gives way to the stored values.
void PlayerPage::follow_change(const ChangeSet& set)
{
    // A stadium's name is on no line or box of this page.
    if (!set.fields().empty() && std::ranges::all_of(set.fields(), [](const FieldChange& change) {
            // all_of is true for an empty range, hence the test for empty fields in front of it: a
            // set that names no fields must refresh the page.
            return change.entity.kind == EntityKind::Stadium;
        })) {
        return;
    }
    // Before the first open there is no catalogue to show the change in.
    if (ComboBox5_->count() == 0) {
        return;
    }
    const QStringList entries = document_.catalogue_entries();
    // The texts change in place, so the chosen index stays. The loop stops at the shorter of the
    // two lists.
    for (int t = 0; t < ComboBox5_->count() && t < entries.size(); ++t) {
        ComboBox5_->setItemText(t, entries[t]);
    }
    // The row is read before the reload and put back only if it still exists: row 24 is not chosen
    // again in a list that now has 24 lines, whose last row is 23.
    const int row = ListBox1_->current_row();
    players_->reload(document_.image(), ComboBox5_->currentIndex());
    if (row >= 0 && row < ListBox1_->row_count()) {
        ListBox1_->set_current_row(row);
    }
    if (state_.current_player) {
        // The player is found by his number and not by the row, so he stays in the boxes even if
        // the change moved him to another line or off this list.
        show_player(*state_.current_player);
    }
}

// Checks the number and the entry before it commits, so a call with bad arguments stores nothing.
// After the commit it moves the entry, the list and the boxes together and records the new place
// in state_.
bool PlayerPage::go_to_player(PlayerNumber player, std::optional<CatalogueIndex> team)
{
    // The sign of the number tells the two kinds of player apart: zero and above are regular,
    // below zero are custom.
    const CatalogueIndex t = team.value_or(player >= 0 ? ALL_PLAYERS : CUSTOM_PLAYERS);
    if (!has_record(player) || t < 0 || t >= ComboBox5_->count()) {
        return false;
    }
    // Nothing has moved yet at this point, so after a refusal the entry, the line and the refused
    // text are all still in place.
    if (commit_shown_player() == Commit::Failed) {
        return false;
    }
    ComboBox5_->setCurrentIndex(t);
    players_->reload(document_.image(), t);
    const int row = players_->row_of_player(player).value_or(-1);
    ListBox1_->set_current_row(row);
    ListBox1_->scroll_to_row(row, QAbstractItemView::PositionAtCenter);
    show_line(row);
    // The place is recorded last, when it matches what is shown; ListBox1Click returns to it when
    // a later commit is refused.
    state_.current_team = t;
    state_.current_slot = row;
    return true;
}

// The range tests stand before the commit in the condition, so an entry out of range returns
// without storing anything. For an entry that lists nobody, show_line(0) finds no such row and
// passes NO_PLAYER on.
bool PlayerPage::go_to_entry(CatalogueIndex t)
{
    if (t < 0 || t >= ComboBox5_->count() || commit_shown_player() == Commit::Failed) {
        return false;
    }
    ComboBox5_->setCurrentIndex(t);
    players_->reload(document_.image(), t);
    if (ListBox1_->row_count() > 0) {
        ListBox1_->set_current_row(0);
    }
    show_line(0);
    state_.current_team = t;
    state_.current_slot = 0;
    return true;
}

// Takes a fresh snapshot and compares it with the one of the shown player, so a value typed and
// then put back does not count. It stores nothing and shows no message.
bool PlayerPage::has_typed_edits() const
{
    return state_.current_player && shown_controls_ && read_controls() != *shown_controls_;
}

// The fixed controls come first, then the technical and the appearance attributes.
QList<QWidget*> PlayerPage::tab_order() const
{
    QList<QWidget*> order{FindEdit_, ComboBox5_, ListBox1_, LabeledEdit31_, LabeledEdit32_, TabbedNotebook2_};
    // Each attribute page row by row, as it reads.
    for (const AttributePage page : {AttributePage::Technical, AttributePage::Appearance}) {
        std::vector<const Attribute*> shown;
        for (const Attribute& attribute : attributes()) {
            if (attribute.page == page) {
                shown.push_back(&attribute);
            }
        }
        std::ranges::sort(shown, [](const Attribute* a, const Attribute* b) {
            const AttributeControl& x = attribute_control(*a);
            const AttributeControl& y = attribute_control(*b);
            // Pairs compare the row first and the column only within one row: row 1, column 4
            // comes before row 2, column 0.
            return std::pair(x.row, x.column) < std::pair(y.row, y.column);
        });
        for (const Attribute* attribute : shown) {
            order.append(control_of(*attribute));
        }
    }
    return order;
}

// The index counts within one kind, so the kind has to pick the array. Flag leaves the switch for
// the last return, which gives every path a value.
QWidget* PlayerPage::control_of(const Attribute& attribute) const
{
    const auto index = static_cast<std::size_t>(attribute.index);
    switch (attribute.kind) {
    case AttributeKind::Numeric:
        return numeric_boxes_[index];
    case AttributeKind::Choice:
        return choice_boxes_[index];
    case AttributeKind::Flag:
        break;
    }
    return flag_boxes_[index];
}

// Only the list follows the new entry. The boxes, the current player and current_team stay until a
// line is chosen, so for a while the list may show another entry than the one the player came
// from; ListBox1Click allows for that.
void PlayerPage::ComboBox5Change()
{
    players_->reload(document_.image(), ComboBox5_->currentIndex());
}

// Records entry 0 as the current one but does not choose it: both callers have already set the
// combo box to 0 and loaded its list.
void PlayerPage::show_first_player()
{
    show_line(0);
    state_.current_team = 0;
    state_.current_slot = 0;
    if (ListBox1_->row_count() > 0) {
        ListBox1_->set_current_row(0);
    }
}

// Turns a row of the list into a player. A row outside the list, such as the -1 of no selection,
// becomes NO_PLAYER. The selection and the recorded place are left to the caller.
void PlayerPage::show_line(int row)
{
    const PlayerNumber player = row >= 0 && row < players_->rowCount() ? players_->line(row).player : NO_PLAYER;
    show_player(player);
}

// Fills the boxes from the image. The current player and shown_controls_ are set together and
// reset together here: commit_shown_player tests only the player before it reads the snapshot, so
// one must not be present without the other.
void PlayerPage::show_player(PlayerNumber player)
{
    if (!has_record(player)) {
        state_.current_player.reset();
        shown_controls_.reset();
        clear_player_controls();
        return;
    }
    state_.current_player = player;
    const Player shown = read_player(document_.image(), player);
    LabeledEdit31_->setText(to_qt(shown.name));
    LabeledEdit32_->setText(to_qt(shown.shirt_name));
    for (const Attribute& attribute : attributes()) {
        // Two different indexes: the values lie in catalogue order, while the controls lie in
        // arrays of their own kind.
        const std::int32_t value = shown.values[catalogue_position(attribute)];
        const auto index = static_cast<std::size_t>(attribute.index);
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            numeric_boxes_[index]->setText(box_text(Field::of(attribute), value));
            break;
        case AttributeKind::Choice:
            // A value past the last item chooses nothing: with 4 items, 3 is the last one and 4
            // gives -1. The snapshot then holds -1 too, so a commit leaves the stored value as it
            // is unless the user picks an item.
            choice_boxes_[index]->setCurrentIndex(value < choice_boxes_[index]->count() ? value : -1);
            break;
        case AttributeKind::Flag:
            flag_boxes_[index]->setChecked(value != 0);
            break;
        }
    }
    // Taken from the boxes themselves, so that a box adjusting the text it is given is no edit of the user.
    shown_controls_ = read_controls();
}

// show_player drops the snapshot before it calls this, so emptied boxes are not taken for edits.
// Clearing a number box also removes its mark through textChanged.
void PlayerPage::clear_player_controls()
{
    LabeledEdit31_->clear();
    LabeledEdit32_->clear();
    for (LabeledEdit* box : numeric_boxes_) {
        box->clear();
    }
    for (ComboBox* box : choice_boxes_) {
        box->setCurrentIndex(-1);
    }
    for (QCheckBox* box : flag_boxes_) {
        box->setChecked(false);
    }
}

// Keeps the number boxes as raw text, so a text that is no number can still be compared and shows
// up as a difference.
PlayerPage::PlayerControls PlayerPage::read_controls() const
{
    PlayerControls controls;
    controls.name = LabeledEdit31_->text();
    controls.shirt_name = LabeledEdit32_->text();
    for (std::size_t i = 0; i < numeric_boxes_.size(); ++i) {
        controls.numeric_texts[i] = numeric_boxes_[i]->text();
    }
    for (std::size_t i = 0; i < choice_boxes_.size(); ++i) {
        controls.choice_indexes[i] = choice_boxes_[i]->currentIndex();
    }
    for (std::size_t i = 0; i < flag_boxes_.size(); ++i) {
        controls.flags[i] = flag_boxes_[i]->isChecked();
    }
    return controls;
}

// Compares two snapshots and collects the differences without writing anything, so one refused
// number also holds back the names and values gathered before it. No difference gives an empty
// update, while nullopt means only a refusal, which the user has then already been told about.
std::optional<PlayerUpdate> PlayerPage::changed_fields(const PlayerControls& shown, const PlayerControls& now)
{
    PlayerUpdate update;
    if (now.name != shown.name) {
        update.name = to_display(now.name);
    }
    if (now.shirt_name != shown.shirt_name) {
        update.shirt_name = to_display(now.shirt_name);
    }
    for (const Attribute& attribute : attributes()) {
        const auto index = static_cast<std::size_t>(attribute.index);
        switch (attribute.kind) {
        case AttributeKind::Numeric: {
            // An untouched text is not read at all, so a stored value that the box shows but
            // numeric_value would refuse cannot block the commit of other fields.
            if (now.numeric_texts[index] == shown.numeric_texts[index]) {
                break;
            }
            const auto value = numeric_value(attribute, now.numeric_texts[index]);
            if (!value) {
                LabeledEdit* box = numeric_boxes_[index];
                show_refusal(box, attribute);
                // The box's parent is its tab page. That page comes to the front before the box
                // takes the focus, so the refused text is in sight and selected when the message
                // is shown.
                TabbedNotebook2_->setCurrentWidget(box->parentWidget());
                box->setFocus();
                box->selectAll();
                dialogs_.show_message(
                    this, MessageKind::Error, tr("%1：%2").arg(attribute_name(attribute), value.error()));
                return std::nullopt;
            }
            update.set(attribute, *value);
            break;
        }
        case AttributeKind::Choice:
            if (now.choice_indexes[index] != shown.choice_indexes[index]) {
                update.set(attribute, now.choice_indexes[index]);
            }
            break;
        case AttributeKind::Flag:
            if (now.flags[index] != shown.flags[index]) {
                update.set(attribute, now.flags[index] ? 1 : 0);
            }
            break;
        }
    }
    return update;
}

// Looks only at the names that differ between the snapshots and asks stored_otherwise_words about
// each. It needs the snapshot from before the commit, so it must run before shown_controls_ is
// replaced.
QString PlayerPage::names_stored_otherwise(const PlayerControls& shown, const PlayerControls& now) const
{
    const std::array names{
        std::tuple{FieldKind::Name, &PlayerControls::name, tr("姓名")},
        std::tuple{FieldKind::ShirtName, &PlayerControls::shirt_name, tr("背名")},
    };
    QStringList notes;
    for (const auto& [kind, box, caption] : names) {
        // box is a pointer to a member: in the first turn now.*box is now.name, in the second
        // now.shirt_name.
        const QString& typed = now.*box;
        if (typed == shown.*box) {
            continue;
        }
        if (const QString words = stored_otherwise_words(Field{kind}, typed); !words.isEmpty()) {
            notes.append(tr("%1：%2").arg(caption, words));
        }
    }
    return notes.join(tr("；"));
}

// Snapshot, differences, write: the one way from the boxes into the image. Written is also the
// answer when nothing differed, so callers test for Failed alone before they move on.
PlayerPage::Commit PlayerPage::commit_shown_player()
{
    // Cleared even when there is no player, so that a note from an earlier commit is not repeated
    // after this one.
    commit_note_.clear();
    if (!state_.current_player) {
        return Commit::Nothing;
    }
    PlayerControls now = read_controls();
    const auto update = changed_fields(*shown_controls_, now);
    if (!update) {
        return Commit::Failed;
    }
    // What the controls show now is stored: a second commit without new edits stores nothing. When the
    // store changes the image, the page shows the player again as stored.
    commit_note_ = names_stored_otherwise(*shown_controls_, now);
    // This must come before the record, whose applied signal can lead through follow_change to
    // show_player. The snapshot taken there comes from the stored values and has to be the one
    // that remains.
    shown_controls_ = std::move(now);
    Edit edit(document_.image());
    write_player(edit, *state_.current_player, *update);
    document_.record(edit.finish(), tr("修改球员"));
    // The note stays set after the signal, because find_next_player adds it to its own message.
    if (!commit_note_.isEmpty()) {
        emit stored_otherwise(commit_note_);
    }
    return Commit::Written;
}

void PlayerPage::reload_list()
{
    players_->reload(document_.image(), ComboBox5_->currentIndex());
}

// The selection has already moved when this runs, while the boxes still hold the player before. So
// the commit comes first, and a refusal has to move the selection back.
void PlayerPage::ListBox1Click()
{
    const Commit commit = commit_shown_player();
    if (commit == Commit::Failed) {
        // The list stays on the player whose boxes hold the refused text.
        if (ComboBox5_->currentIndex() != state_.current_team) {
            ComboBox5_->setCurrentIndex(state_.current_team);
            reload_list();
        }
        ListBox1_->set_current_row(state_.current_slot);
        return;
    }
    // Entry and row are read after the commit, since a stored change can reload the list through
    // follow_change, which puts the row back.
    const CatalogueIndex t = ComboBox5_->currentIndex();
    const int s = ListBox1_->current_row();
    show_line(s);
    state_.current_team = t;
    state_.current_slot = s;
}

// Searches at each typed change but moves nothing. Blank text is not marked, though find_players
// returns nobody for it.
void PlayerPage::mark_find_text()
{
    const QString text = FindEdit_->text();
    const bool nobody = !text.trimmed().isEmpty() && find_players(document_.image(), text).empty();
    // The style sheet is the only memory of the mark, so it has to be read before it is replaced.
    // Without it, each keystroke would wipe status texts that came from elsewhere.
    const bool was_marked = !FindEdit_->styleSheet().isEmpty();
    // Both colours set, so the mark reads on a dark palette as on a light one.
    FindEdit_->setStyleSheet(nobody ? QStringLiteral("QLineEdit { background-color: #ffd6d6; color: #000000; }")
                                    : QString());
    if (nobody) {
        emit status(tr("没有找到球员“%1”").arg(text.trimmed()));
    } else if (was_marked) {
        emit status(QString()); // the word about the earlier text no longer holds
    }
}

// Finds the players anew at each Enter, so names changed since the last one count, and goes to the
// chosen one through go_to_player, which may refuse because of the boxes.
void PlayerPage::find_next_player()
{
    const QString text = FindEdit_->text();
    if (text.trimmed().isEmpty() || ComboBox5_->count() == 0) {
        return;
    }
    const std::vector<PlayerNumber> found = find_players(document_.image(), text);
    if (found.empty()) {
        // The list and the shown player stay as they are: a near name is no match.
        searched_text_.clear();
        mark_find_text();
        return;
    }
    // Enter again with the same text goes on from the player shown; a new text starts at its best match.
    std::size_t next = 0;
    if (text == searched_text_ && state_.current_player) {
        // The place in the results comes from the player shown and not from a counter, so a line
        // clicked between two Enters moves the starting point. A player who is not among the
        // results leaves it at 0.
        const auto shown = std::ranges::find(found, *state_.current_player);
        if (shown != found.end()) {
            // The remainder leads from the last result back to the first: with 3 found and the one
            // at index 2 shown, (2 + 1) % 3 is 0.
            next = static_cast<std::size_t>(shown - found.begin() + 1) % found.size();
        }
    }
    searched_text_ = text;
    const PlayerNumber player = found[next];
    if (go_to_player(player, team_to_show(PlayerTeams(document_.image()), player))) {
        QString found_text = tr("找到球员：第 %1 名，共 %2 名（回车转到下一名）").arg(next + 1).arg(found.size());
        // Going there committed the player shown before: what that stored otherwise stays in sight.
        if (!commit_note_.isEmpty()) {
            found_text += tr("；") + commit_note_;
        }
        emit status(found_text);
    }
}

} // namespace zud4::ui
