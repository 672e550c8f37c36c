// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands a user waits on: opening a save up to the first player shown, choosing
// "所有球员" (4,922 lines), a line click (commit of the shown player, then the next one shown), a commit
// by Enter, an undo and a redo. Runs on the offscreen platform; each should stay well under one frame
// (16 ms).

#include "save/change_set.hpp"
#include "save/file/save_file.hpp"
#include "ui/dialog_service.hpp"
#include "ui/form1.hpp"
#include "ui/player_page.hpp"
#include "ui/widgets.hpp"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zud4;

// Never asked: the benchmarks drive the commands directly.
class SilentDialogs : public ui::DialogService
{
public:
    std::optional<QString> ask_open_file(QWidget*, const QString&, const QString&, ui::OpenCheck) override
    {
        return std::nullopt;
    }
    std::optional<QString> ask_save_file(QWidget*, const QString&, const QString&, bool) override
    {
        return std::nullopt;
    }
    void show_message(QWidget*, ui::MessageKind, const QString&, const QString&) override { }
    ui::SaveChoice ask_save_changes(QWidget*, const QString&) override { return ui::SaveChoice::Discard; }
    ui::OutsideChangeChoice ask_outside_change(QWidget*, const QString&, bool) override
    {
        return ui::OutsideChangeChoice::Overwrite;
    }
};

struct Setup
{
    QTemporaryDir dir;
    QTemporaryDir settings_dir;
    QString save;
    SilentDialogs dialogs;
    std::unique_ptr<TForm1> form;

    Setup()
    {
        SaveImage image;
        Edit edit(image);
        // Every regular player named, every national squad full, so the lists are as long as in the game.
        for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
            const std::u16string name = u"Player " + std::u16string(1, char16_t(u'A' + n % 26));
            for (std::size_t i = 0; i < name.size(); ++i) {
                edit.write_u16(*record_offset(n) + 2 * i, name[i]);
            }
        }
        for (CatalogueIndex t = 0; t < NATIONAL_TEAM_COUNT; ++t) {
            for (int s = 0; s < NATIONAL_SQUAD_SIZE; ++s) {
                edit.write_u16(national_slot_offset(t, s), static_cast<std::uint16_t>(t * NATIONAL_SQUAD_SIZE + s + 1));
            }
        }
        (void)edit.finish();
        // The window remembers recent files: in a folder of the benchmark's, not the user's settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        save = dir.filePath(QStringLiteral("bench.sav"));
        if (store_save_image(save.toStdString(), image)) {
            qFatal("cannot write the benchmark save");
        }
        form = std::make_unique<TForm1>(dialogs, dir.path().toStdString());
        form->show();
        form->open_file(save);
    }
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_OpenSave(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        s.form->open_file(s.save);
        benchmark::DoNotOptimize(s.form->state().current_player);
    }
}
BENCHMARK(BM_OpenSave)->Unit(benchmark::kMillisecond);

void BM_ChooseAllPlayers(benchmark::State& state)
{
    Setup& s = setup();
    auto* selector = s.form->findChild<ui::ComboBox*>(QStringLiteral("ComboBox5"));
    auto* page = s.form->findChild<ui::PlayerPage*>();
    for (auto _ : state) {
        selector->setCurrentIndex(ALL_PLAYERS);
        page->ComboBox5Change();
    }
}
BENCHMARK(BM_ChooseAllPlayers)->Unit(benchmark::kMillisecond);

void BM_LineClick(benchmark::State& state)
{
    Setup& s = setup();
    s.form->open_file(s.save);
    auto* list = s.form->findChild<ui::ListBox*>(QStringLiteral("ListBox1"));
    auto* page = s.form->findChild<ui::PlayerPage*>();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % list->row_count();
        list->set_current_row(row);
        page->ListBox1Click();
    }
}
BENCHMARK(BM_LineClick)->Unit(benchmark::kMicrosecond);

// A changed name committed by Enter, as one undo step.
void BM_CommitByEnter(benchmark::State& state)
{
    Setup& s = setup();
    s.form->open_file(s.save);
    auto* name = s.form->findChild<ui::LabeledEdit*>(QStringLiteral("LabeledEdit31"));
    int round = 0;
    for (auto _ : state) {
        name->setText(QStringLiteral("Commit %1").arg(++round));
        emit name->returnPressed();
    }
}
BENCHMARK(BM_CommitByEnter)->Unit(benchmark::kMicrosecond);

// Undo and redo of one player commit, with the pages shown again after each; the other half of each
// pair runs outside the timing.
void undo_or_redo(benchmark::State& state, const char* timed, const char* untimed)
{
    Setup& s = setup();
    s.form->open_file(s.save);
    auto* name = s.form->findChild<ui::LabeledEdit*>(QStringLiteral("LabeledEdit31"));
    name->setText(QStringLiteral("Undone"));
    emit name->returnPressed();
    auto* timed_action = s.form->findChild<QAction*>(QString::fromLatin1(timed));
    auto* untimed_action = s.form->findChild<QAction*>(QString::fromLatin1(untimed));
    if (std::string_view(timed) == "redo1") {
        untimed_action->trigger();
    }
    for (auto _ : state) {
        timed_action->trigger();
        state.PauseTiming();
        untimed_action->trigger();
        state.ResumeTiming();
    }
}

void BM_Undo(benchmark::State& state)
{
    undo_or_redo(state, "undo1", "redo1");
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMicrosecond);

void BM_Redo(benchmark::State& state)
{
    undo_or_redo(state, "redo1", "undo1");
}
BENCHMARK(BM_Redo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setup().form.reset();
    return 0;
}
