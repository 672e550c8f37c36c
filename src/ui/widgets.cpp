// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets.hpp"

#include "ui/field_text.hpp"
#include "ui/ui_text.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zud4::ui {

// Supplies the edit boxes, lists, selectors and scroll area the pages are built from, each adding
// to a Qt widget what the pages need. The list and the selector emit their own signal when the
// user chooses something and stay silent when code changes the selection, so a page can refill
// them without setting off its handlers. The arrows work on the text of a box they are given and
// leave storing the number to whoever listens for their click.
LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent)
    , label_(new QLabel(caption, parent))
{
    label_->setBuddy(this);
    setAccessibleName(caption.trimmed());
}

void LabeledEdit::set_caption(const QString& caption)
{
    label_->setText(caption);
    // The caption's placing blanks are no part of the name a screen reader says.
    setAccessibleName(caption.trimmed());
}

void LabeledEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The label is a sibling of the box and not its child, so disabling the box would not grey
        // it by itself.
        label_->setEnabled(isEnabled());
    }
}

UpDown::UpDown(QLineEdit* associate, Field field, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , associate_(associate)
    , field_(field)
    , minimum_(minimum)
    , maximum_(maximum)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    up_->setObjectName(QStringLiteral("UpButton"));
    down_->setObjectName(QStringLiteral("DownButton"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    // As tall as the box it stands beside, whatever the arrows would ask for.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::step(int delta)
{
    // A text the field refuses is left for the click to refuse in words.
    if (const auto value = read_box(field_, associate_->text())) {
        // The sum is formed in long long so that it cannot overflow before it is clamped. With
        // limits 1 and 99, a step up from 99 stays at 99 and one from 250 gives 99.
        const auto next = std::clamp<long long>(static_cast<long long>(value->number) + delta, minimum_, maximum_);
        associate_->setText(box_text(field_, static_cast<std::int32_t>(next)));
    }
    // Emitted after the text is set, so a listener reads the new number, and also when the text
    // could not be read.
    emit clicked();
}

ListBox::ListBox(QWidget* parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines are changed through the page's own boxes, never in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setFont(list_font());
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The release must fall on the current line, so one on empty space chooses nothing. Clicking
    // the line that is already current reports it again.
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex()) {
        emit lineChosen();
    }
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = current_row();
    QListView::keyPressEvent(event);
    // Comparing rows leaves out keys that move nothing, such as Up on the first line.
    if (current_row() != before && current_row() >= 0) {
        emit lineChosen();
    }
}

int ListBox::row_count() const
{
    return model() != nullptr ? model()->rowCount() : 0;
}

int ListBox::current_row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListBox::set_current_row(int row)
{
    if (model() == nullptr) {
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    // A row of -1 or one past the end gives an invalid index, which is how callers clear the
    // selection.
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // Drops the current index as well as the selection, so current_row gives -1 afterwards.
        selectionModel()->clear();
    }
}

QString ListBox::line_text(int row) const
{
    return model() != nullptr ? model()->index(row, 0).data().toString() : QString();
}

void ListBox::scroll_to_row(int row, ScrollHint hint)
{
    if (model() != nullptr) {
        scrollTo(model()->index(row, 0), hint);
    }
}

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Enter on unknown text must not add an item, since pages derive the club from the item's
    // position.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // activated comes from the user's choice alone, unlike currentIndexChanged, which setting the
    // index in code would emit too.
    connect(this, &QComboBox::activated, this, &ComboBox::changed);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::follow_typing);
}

void ComboBox::set_text(const QString& text)
{
    // Must come before the text, because setting the index to -1 empties the edit line.
    setCurrentIndex(-1);
    setEditText(text);
}

void ComboBox::set_name(const QString& name)
{
    setAccessibleName(name);
    lineEdit()->setAccessibleName(name);
}

void ComboBox::follow_typing(const QString& text)
{
    // Gives -1 until the typed text equals an item in full, so a half-typed name counts as no
    // choice.
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index != currentIndex()) {
        const QSignalBlocker quiet(this);
        const int cursor = lineEdit()->cursorPosition();
        setCurrentIndex(index);
        // Setting the index replaced the typed text, so text and cursor are put back and typing
        // can go on.
        setEditText(text);
        lineEdit()->setCursorPosition(cursor);
    }
    // The blocker ended with the block above, so this goes out, and it does so for each edit even
    // when the index stays the same.
    emit changed();
}

QWidget* TabbedNotebook::add_page(const QString& caption)
{
    auto* page = new QWidget(this);
    addTab(page, caption);
    return page;
}

void PageScroller::set_pages(QWidget* pages)
{
    // The scroll area takes ownership of the pages.
    setWidget(pages);
    pages->installEventFilter(this);
}

QSize PageScroller::missing_room() const
{
    if (widget() == nullptr) {
        return {};
    }
    const QSize needed = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    // Pages needing 800 by 600 in a viewport of 780 by 640 miss 20 by 0; spare room in one
    // direction does not count as negative.
    return (needed - viewport()->size()).expandedTo(QSize(0, 0));
}

bool PageScroller::eventFilter(QObject* watched, QEvent* event)
{
    // Only pages that grew ask for room: a window the user made smaller stays as small as it was made.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        const QSize needed = widget()->minimumSizeHint();
        const bool grew = needed.width() > known_needs_.width() || needed.height() > known_needs_.height();
        // Updated when the needs shrink as well, so growing again from the smaller size is
        // noticed.
        known_needs_ = needed;
        // isNull holds only when both sides are 0, so room missing in one direction is enough.
        if (grew && !missing_room().isNull()) {
            emit needsRoom();
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void ShirtNumberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The line is painted first so that the number lies on top of its background.
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant number = index.data(SHIRT_NUMBER_ROLE);
    if (!number.isValid()) {
        return;
    }
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, number.toString());
    painter->restore();
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace zud4::ui
