// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/transfer_page.hpp"

#include "player/integer_text.hpp"
#include "roster/roster_editing.hpp"
#include "ui/dialog_service.hpp"
#include "ui/document.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zud4::ui {
namespace {

// The roster refusals as the transfer page words them; the first three are the only ones its enabled
// commands can meet.
QString refusal_text(RosterRefusal refusal)
{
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

TransferPage::TransferPage(Document& document, DialogService& dialogs, Recorder record, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , dialogs_(dialogs)
    , record_(std::move(record))
{
    QWidget* page = this;
    Label4_ = make_label(QStringLiteral("Label4"), QString(), page, {8, 8});
    ComboBox9_ = make_selector(QStringLiteral("ComboBox9"), QString(), page, {8, 24, 240, 21});
    ListBox2_ = make_list(QStringLiteral("ListBox2"), page, {8, 52, 240, 480});
    Button2_ = make_button(QStringLiteral("Button2"), QString(), page, {264, 260, 75, 25});

    Label5_ = make_label(QStringLiteral("Label5"), QString(), page, {356, 8});
    ComboBox10_ = make_selector(QStringLiteral("ComboBox10"), QString(), page, {356, 24, 240, 21});
    ListBox3_ = make_list(QStringLiteral("ListBox3"), page, {356, 52, 240, 420});
    Button4_ = make_button(QStringLiteral("Button4"), QString(), page, {356, 480, 75, 25});
    Button5_ = make_button(QStringLiteral("Button5"), QString(), page, {440, 480, 75, 25});
    Button4_->setFont(song_font());
    Button5_->setFont(song_font());

    Label6_ = make_label(QStringLiteral("Label6"), QString(), page, {356, 518});
    Edit2_ = new QLineEdit(QStringLiteral("1"), page);
    Edit2_->setObjectName(QStringLiteral("Edit2"));
    Edit2_->setGeometry(392, 514, 40, 21);
    UpDown1_ = new UpDown(Edit2_, 1, 99, page);
    UpDown1_->setObjectName(QStringLiteral("UpDown1"));
    UpDown1_->setGeometry(432, 514, 17, 21);

    // Enter on a focused button clicks it, as Space does.
    for (QPushButton* button : {Button2_, Button4_, Button5_}) {
        button->setAutoDefault(true);
    }
    for (ListBox* list : {ListBox2_, ListBox3_}) {
        list->setItemDelegate(new ShirtNumberDelegate(list));
    }
    Button2_->setEnabled(false);
    set_destination_commands(false);

    connect(ComboBox9_, &ComboBox::changed, this, &TransferPage::ComboBox9Change);
    connect(ListBox2_, &ListBox::lineChosen, this, &TransferPage::ListBox2Click);
    connect(ComboBox10_, &ComboBox::changed, this, &TransferPage::ComboBox10Change);
    connect(ListBox3_, &ListBox::lineChosen, this, &TransferPage::ListBox3Click);
    connect(Button2_, &QPushButton::clicked, this, &TransferPage::Button2Click);
    connect(Button4_, &QPushButton::clicked, this, &TransferPage::Button4Click);
    connect(Button5_, &QPushButton::clicked, this, &TransferPage::Button5Click);
    connect(UpDown1_, &UpDown::clicked, this, &TransferPage::UpDown1Click);
    retranslate();
}

void TransferPage::retranslate()
{
    for (const auto& [label, caption] : {std::pair{Label4_, tr("转出球队   ")},
                                         std::pair{Label5_, tr("转入球队    ")},
                                         std::pair{Label6_, tr("号码 ")}}) {
        label->setText(caption);
        label->adjustSize();
    }
    // A selector shows its prompt only while no club is chosen.
    for (const auto& [box, prompt] :
         {std::pair{ComboBox9_, tr("选择转出球队")}, std::pair{ComboBox10_, tr("选择转入球队")}}) {
        if (box->currentIndex() < 0) {
            box->set_text(prompt);
        }
    }
    Button2_->setText(tr("转会->"));
    Button4_->setText(tr("上移"));
    Button5_->setText(tr("下移"));
}

void TransferPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void TransferPage::set_clubs(const QStringList& clubs)
{
    for (ComboBox* box : {ComboBox9_, ComboBox10_}) {
        box->clear();
        box->addItems(clubs);
        box->setCurrentIndex(-1);
    }
    for (ListBox* list : {ListBox2_, ListBox3_}) {
        list->clear();
    }
    source_lines_.clear();
    destination_lines_.clear();
    Button2_->setEnabled(false);
    set_destination_commands(false);
}

void TransferPage::show_club(CatalogueIndex t)
{
    if (is_club(t) && t - FIRST_CLUB < ComboBox9_->count()) {
        ComboBox9_->setCurrentIndex(t - FIRST_CLUB);
        ComboBox9Change();
    }
}

void TransferPage::disable_transfer()
{
    Button2_->setEnabled(false);
}

void TransferPage::refresh(const QStringList& clubs)
{
    for (ComboBox* box : {ComboBox9_, ComboBox10_}) {
        for (int c = 0; c < box->count() && c < clubs.size(); ++c) {
            box->setItemText(c, clubs[c]);
        }
    }
    const auto refill = [this](ListBox* list, std::vector<ListLine>& lines, std::optional<CatalogueIndex> club) {
        const int row = list->currentRow();
        fill_list(list, lines, document_.image(), club ? *club : -1);
        if (row >= 0 && row < list->count()) {
            list->setCurrentRow(row);
        }
    };
    refill(ListBox2_, source_lines_, source_club());
    refill(ListBox3_, destination_lines_, destination_club());
    if (ListBox3_->currentRow() >= 0) {
        select_destination_line(ListBox3_->currentRow());
    } else {
        set_destination_commands(false);
    }
    update_transfer_button();
}

QList<QWidget*> TransferPage::tab_order() const
{
    return {ComboBox9_, ListBox2_, Button2_, ComboBox10_, ListBox3_, Button4_, Button5_, Edit2_};
}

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
    Button2_->setEnabled(source && destination && *source != *destination && ListBox2_->currentRow() >= 0);
}

void TransferPage::set_destination_commands(bool enabled)
{
    Button4_->setEnabled(enabled);
    Button5_->setEnabled(enabled);
    UpDown1_->setEnabled(enabled);
}

void TransferPage::select_destination_line(int row)
{
    ListBox3_->setCurrentRow(row);
    // Edit2 always shows the number of the selected slot, so an arrow click never stores a number the
    // user did not see for that slot.
    const auto destination = destination_club();
    if (destination && row >= 0 && static_cast<std::size_t>(row) < destination_lines_.size()) {
        Edit2_->setText(QString::number(
            shirt_number(document_.image(), *destination, destination_lines_[static_cast<std::size_t>(row)].slot)));
    }
}

void TransferPage::ComboBox9Change()
{
    const auto source = source_club();
    fill_list(ListBox2_, source_lines_, document_.image(), source ? *source : -1);
    if (ListBox3_->count() > 0) {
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
    fill_list(ListBox3_, destination_lines_, document_.image(), destination ? *destination : -1);
    update_transfer_button();
    set_destination_commands(false);
}

void TransferPage::ListBox3Click()
{
    const int row = ListBox3_->currentRow();
    if (row < 0 || !destination_club()) {
        return;
    }
    select_destination_line(row);
    set_destination_commands(true);
}

void TransferPage::Button2Click()
{
    const auto source = source_club();
    const auto destination = destination_club();
    const int row = ListBox2_->currentRow();
    if (!source || !destination || *source == *destination || row < 0) {
        return;
    }
    const ListLine moved = source_lines_[static_cast<std::size_t>(row)];
    // The slot the player will fill: the last line on a packed table, in slot order on a damaged one.
    const std::optional<int> target_slot = first_empty_slot(document_.image(), *destination);
    Edit edit(document_.image());
    const auto number = transfer_player(edit, *source, moved.slot, *destination);
    if (!number) {
        dialogs_.show_message(this, MessageKind::Information, refusal_text(number.error()));
        return;
    }
    record_(edit.finish(), tr("转会"));
    Edit2_->setText(QString::number(*number));
    const auto position = std::find_if(
        destination_lines_.begin(), destination_lines_.end(), [&](const ListLine& l) { return l.slot > *target_slot; });
    const int new_row = static_cast<int>(position - destination_lines_.begin());
    destination_lines_.insert(position, ListLine{moved.text, *target_slot, moved.player});
    ListBox3_->insertItem(new_row, ListBox2_->item(row)->text());

    delete ListBox2_->takeItem(row);
    source_lines_.erase(source_lines_.begin() + row);
    // The source closed its gap: every player behind the moved one went one slot down.
    for (ListLine& line : source_lines_) {
        if (line.slot > moved.slot) {
            --line.slot;
        }
    }
    ListBox2_->setCurrentItem(nullptr);
    ListBox2_->clearSelection();
    Button2_->setEnabled(false);
    show_shirt_numbers(ListBox2_, source_lines_, document_.image(), *source);
    show_shirt_numbers(ListBox3_, destination_lines_, document_.image(), *destination);
    ListBox3_->scrollToItem(ListBox3_->item(new_row));
}

void TransferPage::move_destination_line(int from, int to)
{
    // A move swaps the players of two neighbouring occupied slots; every line keeps its slot, also on
    // a damaged table with holes, so the two lines swap their texts and players.
    const auto club = *destination_club();
    ListLine& a = destination_lines_[static_cast<std::size_t>(from)];
    ListLine& b = destination_lines_[static_cast<std::size_t>(to)];
    const int slot_a = a.slot;
    const int slot_b = b.slot;
    std::swap(a.text, b.text);
    std::swap(a.player, b.player);
    const QString text = ListBox3_->item(from)->text();
    ListBox3_->item(from)->setText(ListBox3_->item(to)->text());
    ListBox3_->item(to)->setText(text);
    show_shirt_numbers(ListBox3_, destination_lines_, document_.image(), club);
    select_destination_line(to);
    ListBox3_->scrollToItem(ListBox3_->item(to));

    // With the same club on both sides the source list follows the move, and its selection follows
    // its player, so a transfer still acts on the player whose line is selected.
    if (source_club() == club) {
        auto line_at_slot = [&](int slot) {
            return std::find_if(
                source_lines_.begin(), source_lines_.end(), [slot](const ListLine& l) { return l.slot == slot; });
        };
        const auto source_a = line_at_slot(slot_a);
        const auto source_b = line_at_slot(slot_b);
        if (source_a != source_lines_.end() && source_b != source_lines_.end()) {
            const int row_a = static_cast<int>(source_a - source_lines_.begin());
            const int row_b = static_cast<int>(source_b - source_lines_.begin());
            std::swap(source_a->text, source_b->text);
            std::swap(source_a->player, source_b->player);
            const QString source_text = ListBox2_->item(row_a)->text();
            ListBox2_->item(row_a)->setText(ListBox2_->item(row_b)->text());
            ListBox2_->item(row_b)->setText(source_text);
            show_shirt_numbers(ListBox2_, source_lines_, document_.image(), club);
            const int selected = ListBox2_->currentRow();
            if (selected == row_a || selected == row_b) {
                ListBox2_->setCurrentRow(selected == row_a ? row_b : row_a);
            }
        }
    }
}

void TransferPage::Button4Click()
{
    const auto club = destination_club();
    const int row = ListBox3_->currentRow();
    if (!club || row < 0) {
        return;
    }
    Edit edit(document_.image());
    if (const auto refusal = move_up(edit, *club, destination_lines_[static_cast<std::size_t>(row)].slot)) {
        dialogs_.show_message(this, MessageKind::Information, refusal_text(*refusal));
        return;
    }
    record_(edit.finish(), tr("上移"));
    move_destination_line(row, row - 1);
}

void TransferPage::Button5Click()
{
    const auto club = destination_club();
    const int row = ListBox3_->currentRow();
    if (!club || row < 0) {
        return;
    }
    Edit edit(document_.image());
    if (const auto refusal = move_down(edit, *club, destination_lines_[static_cast<std::size_t>(row)].slot)) {
        dialogs_.show_message(this, MessageKind::Information, refusal_text(*refusal));
        return;
    }
    record_(edit.finish(), tr("下移"));
    move_destination_line(row, row + 1);
}

void TransferPage::UpDown1Click()
{
    const auto club = destination_club();
    const int row = ListBox3_->currentRow();
    if (!club || row < 0) {
        return;
    }
    const auto number = parse_integer(to_display(Edit2_->text()));
    if (!number) {
        dialogs_.show_message(this, MessageKind::Error, to_qt(number.error().message()));
        return;
    }
    Edit edit(document_.image());
    set_shirt_number(edit, *club, destination_lines_[static_cast<std::size_t>(row)].slot, *number);
    record_(edit.finish(), tr("号码"));
    show_shirt_numbers(ListBox3_, destination_lines_, document_.image(), *club);
    if (source_club() == club) {
        show_shirt_numbers(ListBox2_, source_lines_, document_.image(), *club);
    }
}

} // namespace zud4::ui
