// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stadium_page.hpp"

#include "roster/stadium.hpp"
#include "ui/document.hpp"
#include "ui/field_text.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QStringListModel>
#include <algorithm>

namespace zud4::ui {

// Shows the stadium names in a list and lets the user rename the current one in a box beside it. A
// typed name is stored on Enter or when another line is chosen, as a change recorded in the
// document, and the page reads names back from the document's image when a change is applied. The
// current stadium lives in the shared editor state, while the page remembers the text it last put
// in the box to tell typed text from shown text. The list stays empty until the document's reset
// signal fills it.
StadiumPage::StadiumPage(Document& document, EditorState& state, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , state_(state)
{
    QWidget* page = this;
    stadium_names_ = new QStringListModel(this);
    ListBox4_ = make_list(QStringLiteral("ListBox4"), stadium_names_, page);
    LabeledEdit55_ = make_labeled_edit(QStringLiteral("LabeledEdit55"), QString(), page);
    // The list in the top left corner, the name box to its right.
    auto* name = new QHBoxLayout;
    add_captioned(name, LabeledEdit55_->label(), LabeledEdit55_);
    auto* editor = new QVBoxLayout;
    editor->addLayout(name);
    editor->addStretch(1);
    auto* columns = new QHBoxLayout(page);
    columns->addWidget(ListBox4_, 1);
    columns->addLayout(editor, 1);
    connect(ListBox4_, &ListBox::lineChosen, this, &StadiumPage::ListBox4Click);
    connect(LabeledEdit55_, &QLineEdit::returnPressed, this, &StadiumPage::commit);
    connect(&document_, &Document::applied, this, &StadiumPage::follow_change);
    connect(&document_, &Document::reset, this, &StadiumPage::start_over);
    retranslate();
}

void StadiumPage::retranslate()
{
    ListBox4_->setAccessibleName(tr("球场列表"));
    LabeledEdit55_->set_caption(tr("球场  "));
}

void StadiumPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void StadiumPage::follow_change(const ChangeSet& set)
{
    // A set that changes only fields of other entities cannot alter a name here. A set without any
    // field changes still gets a full reread.
    if (!set.fields().empty() && std::ranges::none_of(set.fields(), [](const FieldChange& change) {
            return change.entity.kind == EntityKind::Stadium;
        })) {
        return;
    }
    // Lines are rewritten in place, since setting the whole string list would reset the model and
    // with it the current line of a view.
    for (int k = 0; k < ListBox4_->row_count(); ++k) {
        stadium_names_->setData(stadium_names_->index(k), to_qt(stadium_name(document_.image(), k)));
    }
    // The box is refilled too, replacing any text typed but not yet stored.
    if (state_.current_stadium >= 0 && state_.current_stadium < ListBox4_->row_count()) {
        LabeledEdit55_->setText(ListBox4_->line_text(state_.current_stadium));
        shown_stadium_ = LabeledEdit55_->text();
    }
}

bool StadiumPage::has_typed_name() const
{
    return LabeledEdit55_->text() != shown_stadium_;
}

QList<QWidget*> StadiumPage::tab_order() const
{
    return {ListBox4_, LabeledEdit55_};
}

void StadiumPage::start_over()
{
    QStringList names;
    for (int k = 0; k < STADIUM_COUNT; ++k) {
        names.append(to_qt(stadium_name(document_.image(), k)));
    }
    stadium_names_->setStringList(names);
    // No line is marked after a reset, yet the box shows the first stadium and the state points to
    // it, so Enter renames stadium 0 without a click in the list.
    ListBox4_->set_current_row(-1);
    LabeledEdit55_->setText(names.value(0));
    // Read back from the box, so later comparisons are with the text it really holds.
    shown_stadium_ = LabeledEdit55_->text();
    state_.current_stadium = 0;
}

void StadiumPage::commit()
{
    const int stadium = state_.current_stadium;
    if (stadium < 0 || stadium >= ListBox4_->row_count()) {
        return;
    }
    const QString typed = LabeledEdit55_->text();
    // A name the user did not touch stays byte for byte, also when its display text would not store it so.
    if (typed == shown_stadium_) {
        return;
    }
    // Once stored, the list and the box show the name as it was stored (a cut name is no longer what was
    // typed); a name that stores no other bytes stays as typed.
    shown_stadium_ = typed;
    const QString words = stored_otherwise_words(Field{FieldKind::StadiumName}, typed);
    Edit edit(document_.image());
    (void)rename_stadium(edit, stadium, to_display(typed));
    document_.record(edit.finish(), tr("球场改名"));
    if (!words.isEmpty()) {
        emit stored_otherwise(tr("球场：%1").arg(words));
    }
}

void StadiumPage::ListBox4Click()
{
    const int row = ListBox4_->current_row();
    if (row < 0) {
        return;
    }
    commit();
    // Read after commit(), so choosing the same line again shows its name as the list now has it.
    LabeledEdit55_->setText(ListBox4_->line_text(row));
    shown_stadium_ = LabeledEdit55_->text();
    state_.current_stadium = row;
}

} // namespace zud4::ui
