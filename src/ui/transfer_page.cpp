// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/transfer_page.hpp"

#include "roster/roster_editing.hpp"
#include "ui/dialog_service.hpp"
#include "ui/document.hpp"
#include "ui/field_text.hpp"
#include "ui/player_list_model.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace zud4::ui {
namespace {

// Runs the page that moves players between two clubs, reorders the right-hand club and sets its
// shirt numbers. Each command builds an Edit on the document's image, lets a roster function
// change it and hands the finished change set to the document; a refusal shows a message and
// records nothing. Applied changes come back through follow_change, which reloads both lists and
// restores the selected rows by number, and the command then moves the selections to where the
// players went. Roster functions take slots, so a list line is turned into its slot first.
const Field SHIRT_NUMBER_FIELD{FieldKind::ShirtNumber};
// Shirt numbers run from 1 to 99; a third digit shows what a typed number holds before it is refused.
constexpr int SHIRT_NUMBER_DIGITS = 3;

// The roster refusals as the transfer page words them; the first three are the only ones its enabled
// commands can meet.
QString refusal_text(RosterRefusal refusal)
{
    // SameClub leaves the switch for the return below, so there is a text on every path. Without a
    // default case a compiler can point out a refusal added later.
    switch (refusal) {
    case RosterRefusal::ClubFull:
        return QCoreApplication::translate("zud4::ui::TransferPage", "球队人数已达最大值");
    case RosterRefusal::AtTop:
        return QCoreApplication::translate("zud4::ui::TransferPage", "到达顶端");
    case RosterRefusal::AtBottom:
        return QCoreApplication::translate("zud4::ui::TransferPage", "到达底端");
    case RosterRefusal::NotAClub:
        return QCoreApplication::translate("zud4::ui::TransferPage", "所选球队不是俱乐部");
    case RosterRefusal::NoSuchPlayer:
        return QCoreApplication::translate("zud4::ui::TransferPage", "所选位置没有球员");
    case RosterRefusal::SameClub:
        break;
    }
    return QCoreApplication::translate("zud4::ui::TransferPage", "转出球队与转入球队相同");
}

} // namespace

// Builds the widgets, lays them out, connects them and only then calls retranslate, which writes
// into widgets that must already exist. The selectors get no clubs here; these arrive when the
// document emits reset and start_over runs.
TransferPage::TransferPage(Document& document, DialogService& dialogs, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , dialogs_(dialogs)
{
    QWidget* page = this;
    Label4_ = make_label(QStringLiteral("Label4"), QString(), page);
    ComboBox9_ = make_selector(QStringLiteral("ComboBox9"), QString(), page);
    source_players_ = new PlayerListModel(this);
    destination_players_ = new PlayerListModel(this);
    ListBox2_ = make_list(QStringLiteral("ListBox2"), source_players_, page);
    Button2_ = make_button(QStringLiteral("Button2"), QString(), page);

    Label5_ = make_label(QStringLiteral("Label5"), QString(), page);
    ComboBox10_ = make_selector(QStringLiteral("ComboBox10"), QString(), page);
    ListBox3_ = make_list(QStringLiteral("ListBox3"), destination_players_, page);
    Button4_ = make_button(QStringLiteral("Button4"), QString(), page);
    Button5_ = make_button(QStringLiteral("Button5"), QString(), page);
    Button4_->setFont(song_font());
    Button5_->setFont(song_font());

    Label6_ = make_label(QStringLiteral("Label6"), QString(), page);
    Edit2_ = new QLineEdit(QStringLiteral("1"), page);
    Edit2_->setObjectName(QStringLiteral("Edit2"));
    fit_to_digits(Edit2_, SHIRT_NUMBER_DIGITS);
    UpDown1_ = new UpDown(Edit2_, SHIRT_NUMBER_FIELD, 1, 99, page);
    UpDown1_->setObjectName(QStringLiteral("UpDown1"));

    // The source side on the left, the transfer button between, the destination side on the right with
    // the move buttons and the number below its list.
    auto* grid = new QGridLayout(page);
    grid->addWidget(Label4_, 0, 0);
    grid->addWidget(ComboBox9_, 1, 0);
    // Spans three rows, so the source list reaches as far down as the destination list with the
    // two command rows beneath it.
    grid->addWidget(ListBox2_, 2, 0, 3, 1);
    grid->addWidget(Button2_, 2, 1, Qt::AlignVCenter);
    grid->addWidget(Label5_, 0, 2);
    grid->addWidget(ComboBox10_, 1, 2);
    grid->addWidget(ListBox3_, 2, 2);
    auto* moves = new QHBoxLayout;
    moves->addWidget(Button4_);
    moves->addWidget(Button5_);
    moves->addStretch(1);
    grid->addLayout(moves, 3, 2);
    auto* number = new QHBoxLayout;
    add_captioned(number, Label6_, Edit2_);
    number->addWidget(UpDown1_);
    number->addStretch(1);
    grid->addLayout(number, 4, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    // Enter on a focused button clicks it, as Space does.
    for (QPushButton* button : {Button2_, Button4_, Button5_}) {
        button->setAutoDefault(true);
    }
    for (ListBox* list : {ListBox2_, ListBox3_}) {
        list->setItemDelegate(new ShirtNumberDelegate(list));
    }
    // No club and no line is chosen yet, so the commands start disabled.
    Button2_->setEnabled(false);
    set_destination_commands(false);

    // The changed and lineChosen signals report what the user does. Setting an index or a row from
    // code emits neither, so such code calls the handler itself where it needs one.
    connect(ComboBox9_, &ComboBox::changed, this, &TransferPage::ComboBox9Change);
    connect(ListBox2_, &ListBox::lineChosen, this, &TransferPage::ListBox2Click);
    connect(ComboBox10_, &ComboBox::changed, this, &TransferPage::ComboBox10Change);
    connect(ListBox3_, &ListBox::lineChosen, this, &TransferPage::ListBox3Click);
    connect(Button2_, &QPushButton::clicked, this, &TransferPage::Button2Click);
    connect(Button4_, &QPushButton::clicked, this, &TransferPage::Button4Click);
    connect(Button5_, &QPushButton::clicked, this, &TransferPage::Button5Click);
    connect(UpDown1_, &UpDown::clicked, this, &TransferPage::UpDown1Click);
    // Enter stores a typed number as an arrow click would, while a line of the destination is chosen.
    connect(Edit2_, &QLineEdit::returnPressed, this, [this] {
        if (UpDown1_->isEnabled()) {
            UpDown1Click();
        }
    });
    connect(&document_, &Document::applied, this, &TransferPage::follow_change);
    connect(&document_, &Document::reset, this, &TransferPage::start_over);
    retranslate();
}

void TransferPage::retranslate()
{
    for (const auto& [label, caption] : {std::pair{Label4_, tr("转出球队   ")},
                                         std::pair{Label5_, tr("转入球队    ")},
                                         std::pair{Label6_, tr("号码 ")}}) {
        label->setText(caption);
    }
    // A selector shows its prompt only while no club is chosen.
    for (const auto& [box, prompt] :
         {std::pair{ComboBox9_, tr("选择转出球队")}, std::pair{ComboBox10_, tr("选择转入球队")}}) {
        // set_text puts the index back to -1, so without this check a language change would drop
        // the chosen club.
        if (box->currentIndex() < 0) {
            box->set_text(prompt);
        }
    }
    ComboBox9_->set_name(tr("转出球队"));
    ComboBox10_->set_name(tr("转入球队"));
    ListBox2_->setAccessibleName(tr("转出球队球员列表"));
    ListBox3_->setAccessibleName(tr("转入球队球员列表"));
    Edit2_->setAccessibleName(tr("号码"));
    UpDown1_->up_button()->setAccessibleName(tr("号码加一"));
    UpDown1_->down_button()->setAccessibleName(tr("号码减一"));
    Button2_->setText(tr("转会->"));
    Button4_->setText(tr("上移"));
    Button5_->setText(tr("下移"));
}

void TransferPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends LanguageChange when a translator is installed or removed; the texts were set by
    // hand, so they have to be set again.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void TransferPage::start_over()
{
    const QStringList clubs = document_.catalogue_entries().mid(FIRST_CLUB, CLUB_COUNT);
    for (ComboBox* box : {ComboBox9_, ComboBox10_}) {
        box->clear();
        box->addItems(clubs);
        // Adding items to an empty combo box makes the first one current, so the index is set back
        // to leave no club chosen.
        box->setCurrentIndex(-1);
    }
    source_players_->clear();
    destination_players_->clear();
    Button2_->setEnabled(false);
    set_destination_commands(false);
}

void TransferPage::show_club(CatalogueIndex t)
{
    // The count check makes the call do nothing while the selector has not been filled by
    // start_over.
    if (is_club(t) && t - FIRST_CLUB < ComboBox9_->count()) {
        ComboBox9_->setCurrentIndex(t - FIRST_CLUB);
        // Setting the index from code does not emit changed, so the player list would still show
        // the former club without this call.
        ComboBox9Change();
    }
}

// The button comes back as soon as a choice or an applied change runs update_transfer_button with
// two different clubs and a source line chosen.
void TransferPage::disable_transfer()
{
    Button2_->setEnabled(false);
}

// Updates the page in place instead of rebuilding it: club names are replaced under their old
// indexes, so the chosen clubs stay chosen. Rows are restored by number and not by player; the
// commands that move players correct the selections after recording.
void TransferPage::follow_change(const ChangeSet& set)
{
    // Only players' names and the clubs' rosters show on this page.
    if (!set.fields().empty() && std::ranges::all_of(set.fields(), [](const FieldChange& change) {
            return change.entity.kind == EntityKind::Stadium;
        })) {
        // A set without field changes does not end here: all_of is true for an empty range, so the
        // emptiness is tested first and the rosters are read again.
        return;
    }
    const QStringList clubs = document_.catalogue_entries().mid(FIRST_CLUB, CLUB_COUNT);
    for (ComboBox* box : {ComboBox9_, ComboBox10_}) {
        // Bounded by both counts, so selectors that hold no clubs yet stay empty.
        for (int c = 0; c < box->count() && c < clubs.size(); ++c) {
            box->setItemText(c, clubs[c]);
        }
    }
    // The row is read before the reload and set again only if it still exists. When the last of 23
    // lines was selected and 22 remain, row 22 fails the test and is not set again. No club is
    // passed on as -1.
    const auto refill = [this](ListBox* list, PlayerListModel* players, std::optional<CatalogueIndex> club) {
        const int row = list->current_row();
        players->reload(document_.image(), club ? *club : -1);
        if (row >= 0 && row < list->row_count()) {
            list->set_current_row(row);
        }
    };
    refill(ListBox2_, source_players_, source_club());
    refill(ListBox3_, destination_players_, destination_club());
    if (ListBox3_->current_row() >= 0) {
        // Going through select_destination_line also rewrites Edit2, so after a number change is
        // reverted the box shows the stored number again.
        select_destination_line(ListBox3_->current_row());
    } else {
        set_destination_commands(false);
    }
    update_transfer_button();
}

QList<QWidget*> TransferPage::tab_order() const
{
    return {ComboBox9_, ListBox2_, Button2_, ComboBox10_, ListBox3_, Button4_, Button5_, Edit2_};
}

// Text typed into the selector that matches no club leaves the index at -1 and so gives no club.
std::optional<CatalogueIndex> TransferPage::source_club() const
{
    const int line = ComboBox9_->currentIndex();
    return line >= 0 ? std::optional(FIRST_CLUB + line) : std::nullopt;
}

std::optional<CatalogueIndex> TransferPage::destination_club() const
{
    const int line = ComboBox10_->currentIndex();
    return line >= 0 ? std::optional(FIRST_CLUB + line) : std::nullopt;
}

void TransferPage::update_transfer_button()
{
    const auto source = source_club();
    const auto destination = destination_club();
    // Ruling out equal clubs here means that a click does not reach the SameClub refusal.
    Button2_->setEnabled(source && destination && *source != *destination && ListBox2_->current_row() >= 0);
}

// Edit2 is not switched along with the rest; its Enter handler looks at UpDown1 to learn whether a
// destination line is chosen.
void TransferPage::set_destination_commands(bool enabled)
{
    Button4_->setEnabled(enabled);
    Button5_->setEnabled(enabled);
    UpDown1_->setEnabled(enabled);
}

// Selects the line and shows its number but does not enable the commands; ListBox3Click does that.
// A row outside the list clears the selection and leaves Edit2 as it is.
void TransferPage::select_destination_line(int row)
{
    ListBox3_->set_current_row(row);
    // Edit2 always shows the number of the selected slot, so an arrow click never stores a number the
    // user did not see for that slot.
    const auto destination = destination_club();
    if (destination && row >= 0 && row < destination_players_->rowCount()) {
        // The number is looked up by the line's slot and not by the row, because the two differ
        // once an empty slot lies before the line.
        Edit2_->setText(box_text(SHIRT_NUMBER_FIELD,
                                 shirt_number(document_.image(), *destination, destination_players_->line(row).slot)));
    }
}

void TransferPage::ComboBox9Change()
{
    const auto source = source_club();
    source_players_->reload(document_.image(), source ? *source : -1);
    // The selected row belonged to the former club's list, so it must not pick a player of the new
    // one.
    ListBox2_->set_current_row(-1);
    // Choosing a source club also puts the destination on its first line and shows that line's
    // number. The move and number commands keep the state they had.
    if (ListBox3_->row_count() > 0) {
        select_destination_line(0);
    }
    Button2_->setEnabled(false);
}

void TransferPage::ListBox2Click()
{
    update_transfer_button();
}

void TransferPage::ComboBox10Change()
{
    const auto destination = destination_club();
    destination_players_->reload(document_.image(), destination ? *destination : -1);
    ListBox3_->set_current_row(-1);
    // The source line stays selected, so a new destination can make the transfer possible at once.
    update_transfer_button();
    // No destination line is selected after the reload, so there is nothing to move or number
    // until the user chooses one.
    set_destination_commands(false);
}

void TransferPage::ListBox3Click()
{
    const int row = ListBox3_->current_row();
    if (row < 0 || !destination_club()) {
        return;
    }
    select_destination_line(row);
    // The one place that turns these commands on, so they need a line the user chose and not one
    // selected by code.
    set_destination_commands(true);
}

// Works in three steps: it takes from the lists what it will need later, records the transfer, and
// then sets the selections on the reloaded lists. Moving a step across the recording would mix old
// rows with new lines.
void TransferPage::Button2Click()
{
    const auto source = source_club();
    const auto destination = destination_club();
    const int row = ListBox2_->current_row();
    if (!source || !destination || *source == *destination || row < 0) {
        return;
    }
    // Kept as a copy, because the reload after recording replaces the lines of the model.
    const ListLine moved = source_players_->line(row);
    // The slot the player will fill: the last line on a packed table, in slot order on a damaged one.
    const std::optional<int> target_slot = first_empty_slot(document_.image(), *destination);
    Edit edit(document_.image());
    // Gives either the number shown in Edit2 below or the refusal; a full destination club ends
    // the command before anything is recorded.
    const auto number = transfer_player(edit, *source, moved.slot, *destination);
    if (!number) {
        dialogs_.show_message(this, MessageKind::Information, refusal_text(number.error()));
        return;
    }
    // Destination slots stay where they are, so its current line is found again by its slot.
    const int destination_row = ListBox3_->current_row();
    const std::optional<int> destination_slot
        = destination_row >= 0 ? std::optional(destination_players_->line(destination_row).slot) : std::nullopt;
    document_.record(edit.finish(), tr("转会"));
    Edit2_->setText(box_text(SHIRT_NUMBER_FIELD, *number));
    // The reload restored the row number, where another player may stand now. Clearing it keeps a
    // second click from transferring that player too.
    ListBox2_->set_current_row(-1);
    Button2_->setEnabled(false);
    if (destination_slot) {
        // The new player can land above the selected line. With lines for slots 0 and 2 and the
        // player filling slot 1, the line for slot 2 goes from row 1 to row 2.
        ListBox3_->set_current_row(destination_players_->row_of_slot(*destination_slot).value_or(-1));
    }
    // A transfer that went through had an empty slot to fill, so target_slot holds a value here.
    ListBox3_->scroll_to_row(destination_players_->row_of_slot(*target_slot).value_or(-1));
}

void TransferPage::show_moved_line(int from, int to)
{
    // A move swaps the players of two neighbouring occupied slots; every line keeps its slot, also on
    // a damaged table with holes.
    const auto club = *destination_club();
    const int slot_a = destination_players_->line(from).slot;
    const int slot_b = destination_players_->line(to).slot;
    // The reload left the selection on the old row, where the neighbour now stands; this moves it
    // to the moved player and shows that player's number.
    select_destination_line(to);
    ListBox3_->scroll_to_row(to);

    // With the same club on both sides the source list follows the move, and its selection follows
    // its player, so a transfer still acts on the player whose line is selected.
    if (source_club() == club) {
        const int selected = ListBox2_->current_row();
        if (selected >= 0) {
            const int slot = source_players_->line(selected).slot;
            if (slot == slot_a || slot == slot_b) {
                // After slots 3 and 4 are swapped, a source selection on slot 3 goes to slot 4 and
                // one on slot 4 goes to slot 3. Other selections need no change.
                const auto row = source_players_->row_of_slot(slot == slot_a ? slot_b : slot_a);
                ListBox2_->set_current_row(row.value_or(-1));
            }
        }
    }
}

// Shared by both move buttons. The operation changes the roster and the step only tells where the
// line is found afterwards, so the two must agree: move_up goes with -1 and move_down with 1.
void TransferPage::move_selected_line(MoveOperation operation, const QString& caption, int step)
{
    const auto club = destination_club();
    const int row = ListBox3_->current_row();
    if (!club || row < 0) {
        return;
    }
    Edit edit(document_.image());
    // The operation returns a refusal or nothing. A move past either end stops here, so row + step
    // below names a line that exists.
    if (const auto refusal = operation(edit, *club, destination_players_->line(row).slot)) {
        dialogs_.show_message(this, MessageKind::Information, refusal_text(*refusal));
        return;
    }
    document_.record(edit.finish(), caption);
    show_moved_line(row, row + step);
}

void TransferPage::Button4Click()
{
    move_selected_line(&move_up, tr("上移"), -1);
}

void TransferPage::Button5Click()
{
    move_selected_line(&move_down, tr("下移"), 1);
}

// Serves the arrows and Enter alike by reading Edit2. An arrow has already written the stepped
// number into the box when its click arrives, so both ways store what the box shows.
void TransferPage::UpDown1Click()
{
    const auto club = destination_club();
    const int row = ListBox3_->current_row();
    if (!club || row < 0) {
        return;
    }
    // Typed text can be no number or one the field refuses; the user is then told why, and the
    // text stays in the box to be corrected.
    const auto number = read_box(SHIRT_NUMBER_FIELD, Edit2_->text());
    if (!number) {
        dialogs_.show_message(this, MessageKind::Error, tr("号码：%1").arg(refusal_text(number.error())));
        return;
    }
    Edit edit(document_.image());
    set_shirt_number(edit, *club, destination_players_->line(row).slot, number->number);
    document_.record(edit.finish(), tr("号码"));
}

} // namespace zud4::ui
