// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/change_set.hpp"
#include "ui/editor_state.hpp"
#include "ui/page_controls.hpp"

#include <QList>
#include <QString>
#include <QWidget>

class QStringListModel;

namespace zud4::ui {

class Document;
class LabeledEdit;
class ListBox;

// The page 其他: the 30 stadium names, one of them in an edit box that stores it when another is chosen
// or the window saves.
class StadiumPage : public QWidget
{
    Q_OBJECT
public:
    StadiumPage(Document& document, EditorState& state, QWidget* parent);

    // The typed name into the shown stadium, when it differs from what the box showed.
    void commit();
    [[nodiscard]] bool has_typed_name() const;
    [[nodiscard]] QList<QWidget*> tab_order() const;

    void ListBox4Click();

signals:
    // A commit stored the name otherwise than typed (cut to the field): how, for the status bar.
    void stored_otherwise(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    // A change set was applied or reverted, here or elsewhere: the names again, the shown stadium kept
    // and shown as stored.
    void follow_change(const ChangeSet& set);
    // A save was opened: every name listed, the first one in the box, none selected.
    void start_over();

    Document& document_;
    EditorState& state_;
    // The text LabeledEdit55 showed for current_stadium: the name is stored only when it differs.
    QString shown_stadium_;

    QStringListModel* stadium_names_ = nullptr;
    ListBox* ListBox4_ = nullptr;
    LabeledEdit* LabeledEdit55_ = nullptr;
};

} // namespace zud4::ui
