// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/compare_dialog.hpp"

#include "player/field_key.hpp"
#include "player/player.hpp"
#include "roster/field_value.hpp"
#include "ui/attribute_text.hpp"
#include "ui/screen_fit.hpp"
#include "ui/ui_text.hpp"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zud4::ui {
namespace {

// Shows the differences between two saves as a table and leads from a row to the player or team it
// concerns. DifferenceModel holds the diff and both images and builds each cell's text on request,
// with the helpers above it choosing the captions and the way a value is read. Rows up to
// field_count() are fields, the rest are runs of unexplained bytes, and each method that takes a
// row depends on that split. CompareDialog owns the model and view, places itself on its first
// showing and turns an activated row into a signal.
constexpr QSize WANTED_SIZE(720, 480);
// Narrower than this the four columns no longer read.
constexpr QSize LEAST_SIZE(360, 240);

// Joins the kind, the index and, if there is one, the subject with blanks, so player 12 without a
// subject reads "球员 12".
QString entity_text(const FieldDifference& difference)
{
    const EntityRef& entity = difference.change.entity;
    QString kind;
    switch (entity.kind) {
    case EntityKind::Player:
        kind = CompareDialog::tr("球员");
        break;
    case EntityKind::Stadium:
        kind = CompareDialog::tr("球场");
        break;
    case EntityKind::Roster:
        // The order of the tests matters: an index below NATIONAL_TEAM_COUNT is named a national
        // team before is_club() is asked, and whatever passes neither test is called a plain list.
        kind = entity.index < NATIONAL_TEAM_COUNT ? CompareDialog::tr("国家队")
            : is_club(entity.index)               ? CompareDialog::tr("球队")
                                                  : CompareDialog::tr("名单");
        break;
    }
    QString text = kind + QLatin1Char(' ') + QString::number(entity.index);
    if (!difference.subject.empty()) {
        text += QLatin1Char(' ') + to_qt(difference.subject);
    }
    return text;
}

// The index is shown as stored, without an offset: index 0 reads as 0.
QString numbered(const QString& caption, const FieldChange& change)
{
    return caption + QLatin1Char(' ') + QString::number(change.index);
}

// Names the field according to the entity it belongs to. Combinations that have no caption here,
// such as a slot on a player, fall back to the untranslated field_key(), so a row does not end up
// without a field name.
QString field_text(const FieldChange& change)
{
    const bool player = change.entity.kind == EntityKind::Player;
    switch (change.field) {
    case ChangedField::Attribute:
        break;
    case ChangedField::Name:
        return player ? CompareDialog::tr("姓名") : CompareDialog::tr("名称");
    case ChangedField::ShirtName:
        return player ? CompareDialog::tr("背名") : from_utf8(field_key(change));
    case ChangedField::NameBytes:
        return player ? CompareDialog::tr("姓名（存储的字节）") : CompareDialog::tr("名称（存储的字节）");
    case ChangedField::ShirtNameBytes:
        return player ? CompareDialog::tr("背名（存储的字节）") : from_utf8(field_key(change));
    case ChangedField::Slot:
        return player ? from_utf8(field_key(change)) : numbered(CompareDialog::tr("位置"), change);
    case ChangedField::ShirtNumber:
        return player ? from_utf8(field_key(change)) : numbered(CompareDialog::tr("球衣号码"), change);
    }
    // An attribute change leaves the switch by its break and gets its caption here; where
    // changed_attribute() finds none, the key stands in.
    const Attribute* attribute = changed_attribute(change);
    return attribute == nullptr ? from_utf8(field_key(change)) : attribute_name(*attribute);
}

// The field whose values a change lists, so that they are read and written as the core's value rules
// say; none for names and stored bytes, which the difference gives as text.
std::optional<Field> value_field(const FieldChange& change)
{
    if (change.entity.kind == EntityKind::Player) {
        const Attribute* attribute = changed_attribute(change);
        return attribute == nullptr ? std::nullopt : std::optional<Field>(Field::of(*attribute));
    }
    if (change.entity.kind != EntityKind::Roster) {
        return std::nullopt;
    }
    if (change.field == ChangedField::Slot) {
        // National teams and other rosters use different field kinds for their slots, so code that
        // looks for a slot has to test for both.
        return Field{change.entity.index < NATIONAL_TEAM_COUNT ? FieldKind::SquadPlayer : FieldKind::RosterPlayer};
    }
    if (change.field == ChangedField::ShirtNumber) {
        return Field{FieldKind::ShirtNumber};
    }
    return std::nullopt;
}

// The player a roster slot's value names, when it names one with a record.
std::optional<PlayerNumber> slot_player(const FieldChange& change, bool after)
{
    const auto field = value_field(change);
    // Shirt numbers are roster values too. Without this test they would be taken for player
    // numbers and get a player's tooltip.
    if (!field || (field->kind != FieldKind::SquadPlayer && field->kind != FieldKind::RosterPlayer)) {
        return std::nullopt;
    }
    const PlayerNumber number = change.value(after);
    return has_record(number) ? std::optional<PlayerNumber>(number) : std::nullopt;
}

// Lists at most 16 bytes, so that a long run does not stretch its column; 17 bytes show the first
// 16 and an ellipsis.
QString hex(const Bytes& bytes)
{
    constexpr std::size_t SHOWN = 16;
    QStringList parts;
    for (std::size_t i = 0; i < bytes.size() && i < SHOWN; ++i) {
        // Two digits, base 16, filled with zeros: the byte 10 becomes "0A".
        parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return parts.join(QLatin1Char(' ')) + (bytes.size() > SHOWN ? QStringLiteral(" …") : QString());
}

} // namespace

// The images are kept as members rather than references, because names are looked up each time a
// cell is drawn, long after the constructor's arguments may be gone.
DifferenceModel::DifferenceModel(SaveDiff diff, const SaveImage& before, const SaveImage& after, QObject* parent)
    : QAbstractTableModel(parent)
    , diff_(std::move(diff))
    , before_(before)
    , after_(after)
{
}

// Formats one side of a change, going from the special cases to the general one. Without a value
// field the change's own text or side_value() is used; then come empty values, player slots,
// choices without an item, and last the common format. A new case has to be placed with this order
// in mind.
QString DifferenceModel::value_text(const FieldChange& change, bool after) const
{
    const auto field = value_field(change);
    if (!field) {
        return change.is_text() ? to_qt(change.text(after)) : from_utf8(side_value(change, after));
    }
    const std::int32_t number = change.value(after);
    const bool slot = field->kind == FieldKind::SquadPlayer || field->kind == FieldKind::RosterPlayer;
    // Asked before has_record(), so an empty slot gets its placeholder and is not reported as an
    // invalid player.
    if (holds_nothing(*field, number)) {
        // As the player lists show an empty roster slot, and as the club lists leave out a missing number.
        return slot ? CompareDialog::tr("(空位)") : CompareDialog::tr("无");
    }
    if (slot) {
        if (!has_record(number)) {
            return CompareDialog::tr("无效球员 #%1").arg(number);
        }
        // The name comes from the image of the same side, so a player renamed between the saves
        // appears under the old name in one column and the new one in the other. A blank name
        // gives way to the number.
        const QString name = to_qt(player_name(after ? after_ : before_, number));
        return name.isEmpty() ? CompareDialog::tr("球员 %1").arg(number) : name;
    }
    // A choice whose stored value has no item shows that value.
    if (change.no_item(after)) {
        return CompareDialog::tr("%1（无选项）").arg(number);
    }
    return from_utf8(format_field_value(*field, number));
}

int DifferenceModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no rows. With 5 fields and 2 byte runs there are 7
    // rows, and row 5 is the first run.
    return parent.isValid() ? 0 : static_cast<int>(diff_.field_count() + diff_.unknown_bytes().size());
}

int DifferenceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

std::optional<FieldDifference> DifferenceModel::field_at(int row) const
{
    // The negative case is tested first, as the cast would turn it into a large unsigned number.
    // An empty result is how the callers recognise a row of bytes.
    if (row < 0 || static_cast<std::size_t>(row) >= diff_.field_count()) {
        return std::nullopt;
    }
    return diff_.field(static_cast<std::size_t>(row));
}

// Expects a row below rowCount(), which data() checks beforehand; the byte branch indexes its list
// without a test of its own.
QString DifferenceModel::text(int row, int column) const
{
    if (const auto difference = field_at(row)) {
        const FieldChange& change = difference->change;
        switch (column) {
        case Entity:
            return entity_text(*difference);
        case Field:
            return field_text(change);
        case Before:
            return value_text(change, false);
        default:
            return value_text(change, true);
        }
    }
    // Byte rows follow the fields, so the field count is taken off: with 5 fields, row 6 is run 1.
    const BytePatch& run = diff_.unknown_bytes()[static_cast<std::size_t>(row) - diff_.field_count()];
    switch (column) {
    case Entity:
        return CompareDialog::tr("未知字节");
    case Field:
        // The offset is filled up to six upper-case digits: 6699 is shown as 0x001A2B.
        return CompareDialog::tr("0x%1 (%2 字节)")
            .arg(QString::number(run.offset, 16).toUpper().rightJustified(6, QLatin1Char('0')))
            .arg(run.before.size());
    case Before:
        return hex(run.before);
    default:
        return hex(run.after);
    }
}

QVariant DifferenceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return text(index.row(), index.column());
    }
    // Names repeat; the number tells the players of a slot apart.
    const auto difference = field_at(index.row());
    // Only the two value columns have a tooltip, and the column hovered over decides which side's
    // player is named. Byte rows have no difference and so no tooltip.
    if (role == Qt::ToolTipRole && difference && (index.column() == Before || index.column() == After)) {
        if (const auto player = slot_player(difference->change, index.column() == After)) {
            return CompareDialog::tr("球员 %1").arg(*player);
        }
    }
    return {};
}

QVariant DifferenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles and the vertical header keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case Entity:
        return CompareDialog::tr("对象");
    case Field:
        return CompareDialog::tr("字段");
    case Before:
        return CompareDialog::tr("原值");
    default:
        return CompareDialog::tr("新值");
    }
}

// The model starts as null because building it uses up the diff, from which the summary's figures
// must be taken first.
CompareDialog::CompareDialog(
    SaveDiff diff, const SaveImage& before, const SaveImage& after, const QString& second_name, QWidget* parent)
    : QDialog(parent)
    , model_(nullptr)
    , view_(new QTableView(this))
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(CompareDialog::tr("比较"));
    const bool equal = diff.empty();
    // Has to be computed before the move in the next line, after which diff can no longer be
    // relied on. The sum is the model's row count.
    const auto count = static_cast<int>(diff.field_count() + diff.unknown_bytes().size());
    model_ = new DifferenceModel(std::move(diff), before, after, this);

    auto* summary = new QLabel(
        equal ? CompareDialog::tr("与 %1 相同").arg(second_name)
              : CompareDialog::tr("与 %1 有 %2 处不同（双击一行转到该球员或球队）").arg(second_name).arg(count),
        this);
    summary->setObjectName(QStringLiteral("SummaryLabel"));
    view_->setObjectName(QStringLiteral("DifferenceView"));
    view_->setAccessibleName(CompareDialog::tr("差异列表"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    // Widths are measured from the cells, so this comes after setModel().
    view_->resizeColumnsToContents();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("CompareButtons"));
    buttons->button(QDialogButtonBox::Close)->setText(CompareDialog::tr("关闭"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(view_);
    layout->addWidget(buttons);
    // This size stands if place_beside_window() finds no parent window or screen to go by.
    resize(size_within_screen(*this, WANTED_SIZE));

    connect(view_, &QAbstractItemView::activated, this, &CompareDialog::activate);
    // Close has the reject role in a QDialogButtonBox, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Places the dialog on its first showing only; shown again, it stays where the user has moved it.
void CompareDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        placed_ = true;
        place_beside_window();
    }
}

// Works with rectangles that include the window frame, tries the sides, then below, then the
// screen's edge, and takes the frame off at the end.
void CompareDialog::place_beside_window()
{
    const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (window == nullptr || window->screen() == nullptr) {
        return;
    }
    const QRect area = window->screen()->availableGeometry();
    const QRect occupied = window->frameGeometry();
    // Before it is shown the dialog's frame is not known; the window manager gives it the window's.
    const QRect inside = window->geometry();
    // The thickness of the parent's frame on each side: a frame starting at x 100 around contents
    // starting at x 108 gives a left margin of 8.
    const QMargins frame(inside.left() - occupied.left(),
                         inside.top() - occupied.top(),
                         occupied.right() - inside.right(),
                         occupied.bottom() - inside.bottom());
    // With margins of 8, 31, 8 and 8 the wanted 720 by 480 becomes 736 by 519. Limiting it to the
    // screen area also keeps the clamps below valid, since their upper bound then cannot fall
    // under the lower one.
    const QSize wanted
        = (WANTED_SIZE + QSize(frame.left() + frame.right(), frame.top() + frame.bottom())).boundedTo(area.size());
    // QRect's bottom() is the last row inside, hence the + 1: an area ending at 1079 and a height
    // of 519 allow a top of at most 561.
    const int top = std::clamp(occupied.top(), area.top(), area.bottom() - wanted.height() + 1);
    const int right_room = area.right() - occupied.right();
    const int left_room = occupied.left() - area.left();
    const int below_room = area.bottom() - occupied.bottom();
    // The layout's own minimum counts where it is larger than LEAST_SIZE.
    const QSize least = minimumSizeHint().expandedTo(LEAST_SIZE);
    QRect place;
    // The roomier side wins and a tie goes to the right. If the window ends at 1199 and the area
    // at 1919, the right side has 720 pixels, so a wanted width of 736 shrinks to 720 and the
    // dialog starts at 1200.
    if (right_room >= least.width() || left_room >= least.width()) {
        const int width = std::min(wanted.width(), std::max(right_room, left_room));
        const int left = right_room >= left_room ? occupied.right() + 1 : occupied.left() - width;
        place = QRect(left, top, width, wanted.height());
    } else if (below_room >= least.height()) {
        // Below the window the left edges line up, unless the dialog would then run off the
        // screen; the height shrinks to the room there is.
        place = QRect(std::clamp(occupied.left(), area.left(), area.right() - wanted.width() + 1),
                      occupied.bottom() + 1,
                      wanted.width(),
                      std::min(wanted.height(), below_room));
    } else {
        // No room beside the window: at the screen's edge on its roomier side, as narrow as it can be, so
        // that the window's lists and the start of its page stay in view.
        const int width = std::max(least.width(), std::max(right_room, left_room));
        // Flush with the screen's edge: a width of 360 in an area ending at 1919 starts at 1560
        // and overlaps the window.
        const int left = right_room >= left_room ? area.right() - width + 1 : area.left();
        place = QRect(left, top, width, wanted.height());
    }
    // setGeometry() takes the contents without the frame, so the margins added to the wanted size
    // come off again here.
    setGeometry(place.marginsRemoved(frame));
}

// Rows of bytes and rows of a stadium emit nothing, as there is no player or team to show for
// them. The dialog stays open, so several rows can be followed in turn.
void CompareDialog::activate(const QModelIndex& index)
{
    const auto difference = model_->field_at(index.row());
    if (!difference) {
        return;
    }
    const EntityRef& entity = difference->change.entity;
    if (entity.kind == EntityKind::Player) {
        emit player_requested(entity.index);
    } else if (entity.kind == EntityKind::Roster) {
        emit team_requested(entity.index);
    }
}

} // namespace zud4::ui
