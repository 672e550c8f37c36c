// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor window under test: its dialogs answered from a queue, and the test class whose cases are
// spread over the files of this folder, one group of behaviour each.

#include "fake_dialogs.hpp"
#include "player/player.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/about_box.hpp"
#include "ui/form1.hpp"
#include "ui/widgets.hpp"

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace zud4::ui::test {

// The player table's place among the window's pages.
inline constexpr int GRID_PAGE = 3;

// National team 0: players 5 and 7 in slots 0 and 1, slot 2 empty, player 9 in slot 3; clubs 64 (Ten,
// Eleven, Twelve) and 65 (Twenty, TwentyOne); stadiums 0, 4 and 9 named.
[[nodiscard]] zud4::test::FixtureSave basic_fixture();
// The name stored in player n's record, as the window would show it.
[[nodiscard]] QString name_of(const zud4::SaveImage& image, zud4::PlayerNumber n);

} // namespace zud4::ui::test

// Widget tests of the editor window. Cases on what the commands do live in form1_test.cpp; cases on what
// they leave alone (every byte the user did not change) in form1_fidelity_test.cpp.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithoutSave();
    void openEditSaveCycle();
    void integerErrorStoresNothing();
    void firstBadNumberInCatalogueOrderIsReported();
    void secondOpenShowsFirstPlayerAndDropsEdits();
    void rejectedOrCancelledOpenChangesNothing();
    void findBoxAndArrowKeysCommitThenLoad();
    void emptyNationalSlotClearsControlsAndStoresNothing();
    void transferEnableRulesAndTransfer();
    void transferRefusals();
    void movesKeepEdit2OnSelectedSlot();
    void sameClubKeepsSourceListInStep();
    void damagedTableWithHoleKeepsLinesOnTheirPlayers();
    void shirtNumberArrows();
    void stadiumCommitThenLoad();
    void longStadiumNameIsCutAtWholeCharacter();
    void exportAndImportNameList();
    void saveAsKeepsBackupAndReportsFailure();
    void backupKindIsASettingOfTheFileMenu();
    void saveAsTargetKinds_data();
    void saveAsTargetKinds();
    void writesThatFailPartWayLoseNothing();
    void aboutBoxIsOneNonModalWindow();

    void documentFollowsItsUndoStack_data();
    void documentFollowsItsUndoStack();
    void unsavedWorkIsAskedAbout_data();
    void unsavedWorkIsAskedAbout();
    void undoAndRedoRestoreTheBytes_data();
    void undoAndRedoRestoreTheBytes();
    void undoTakesBackTypedEdits();
    void ctrlZInABoxWithoutItsOwnUndoUndoesTheDocument();
    void committedBoxShowsWhatWasStored_data();
    void committedBoxShowsWhatWasStored();
    void saveKeepsReplacedFileAndClearsTheMark();
    void outsideChangeIsAskedAboutBeforeSaving_data();
    void outsideChangeIsAskedAboutBeforeSaving();
    void saveWithoutEditsWritesNothing();
    void watcherTellsAboutOutsideChange();
    void droppedFileOpensLikeTheOpenCommand_data();
    void droppedFileOpensLikeTheOpenCommand();
    void sideFilesAreFoundInOrder_data();
    void sideFilesAreFoundInOrder();
    void sideFilesBesideTheSaveAreRead();

    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void enterCommitsThePlayerPage_data();
    void enterCommitsThePlayerPage();
    void numberBoxesSayWhatWillBeStored_data();
    void numberBoxesSayWhatWillBeStored();
    void clubListsShowShirtNumbers();
    void transferredPlayerIsScrolledIntoView();
    void pageAreaScrollsOnASmallWindow();
    void windowSpeaksTheChosenLanguage_data();
    void windowSpeaksTheChosenLanguage();
    void standardButtonsSpeakChinese();
    void languageSwitchesFromTheMenu_data();
    void languageSwitchesFromTheMenu();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
    void everyMenuAndItemHasItsOwnAccessKey_data();
    void everyMenuAndItemHasItsOwnAccessKey();
    void messagesFollowTheLanguage();
    void attributeTextsFollowTheLanguage_data();
    void attributeTextsFollowTheLanguage();
    void refusalsFollowTheLanguage_data();
    void refusalsFollowTheLanguage();
    void csvNotesFollowTheLanguage();
    void statusLinesFollowTheLanguage();
    void namesStoredOtherwiseAreSaid_data();
    void namesStoredOtherwiseAreSaid();

    void viewingEveryLineAndSavingChangesNothing();
    void oneEditChangesOnlyThatField_data();
    void oneEditChangesOnlyThatField();
    void stadiumsKeepTheirBytesUntilTyped();
    void damagedRosterEntryMovesLikeAnyOther();

    void gridEditIsUndoneWithCtrlZ();
    void playerPageEditShowsInTheGrid();
    void gridEditShowsOnTheOtherPages();
    void doubleClickOpensThePlayer_data();
    void doubleClickOpensThePlayer();
    void findBoxTakesFilterExpressions_data();
    void findBoxTakesFilterExpressions();
    void filterExpressionFollowsEdits();
    void compareListsDifferencesThatLeadToThem();
    void csvExportAndImportThroughTheMenu();
    void oneRuleForTypedValues_data();
    void oneRuleForTypedValues();
    void valueCasesHaveOneOutcomeInTheWindow_data();
    void valueCasesHaveOneOutcomeInTheWindow();

    void findBoxLooksThroughEveryTeam_data();
    void findBoxLooksThroughEveryTeam();
    void findBoxSaysWhenNothingMatches();
    void findBoxSpeaksTheWindowsLanguage();

private:
    template <class T>
    T* find(const char* name) const
    {
        return find<T>(QString::fromLatin1(name));
    }
    template <class T>
    T* find(const QString& name) const
    {
        auto* widget = form_->findChild<T*>(name);
        if (widget == nullptr) {
            qFatal("control %s is missing", qPrintable(name));
        }
        return widget;
    }
    // Fails the test when the action is missing or disabled.
    [[nodiscard]] bool trigger(const char* name);
    void open_fixture(zud4::test::FixtureSave& fixture);
    // One edit of the field (a key of the attribute catalogue, "name" or "shirt_name") of the player on
    // the line, committed: it must change that field and nothing else.
    void check_one_edit(int line, const QString& field);
    // Save-as into the file, answering the dialog.
    void save_as(const std::filesystem::path& path);
    void show_page(int index);
    // Opens the basic fixture, then switches the window to English when asked.
    void open_in_language(bool english);
    // Back to the Chinese the other cases expect.
    void show_chinese();
    // What shown() gives as the window opens, after a switch to English and after one back to Chinese,
    // the translators then removed as the other cases expect.
    [[nodiscard]] QStringList shown_in_each_language(const std::function<QString()>& shown);
    void click_line(zud4::ui::ListBox* list, int row);
    void choose(zud4::ui::ComboBox* box, int index);
    void type_into(QLineEdit* edit, const QString& text);
    [[nodiscard]] std::vector<zud4::ui::test::Message> messages_since(std::size_t count) const
    {
        return {dialogs_.messages.begin() + static_cast<std::ptrdiff_t>(count), dialogs_.messages.end()};
    }

    std::unique_ptr<zud4::test::TempDir> dir_;
    std::unique_ptr<zud4::test::TempDir> settings_dir_;
    zud4::ui::test::FakeDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TAboutBox> about_;
    std::vector<QUrl> opened_urls_;
};
