// SPDX-License-Identifier: GPL-3.0-or-later
// The player table page on a full save (every regular and custom player): opening it with the table
// filled, sorting by a column, filtering, and one edit in place. Runs on the offscreen platform; each
// should stay well under 100 ms.

#include "cli/sample_save.hpp"
#include "ui/dialog_service.hpp"
#include "ui/player_grid_page.hpp"
#include "ui/player_table_model.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zud4;

// Never asked: a refused edit would be a fault of the benchmark.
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
    void show_message(QWidget*, ui::MessageKind, const QString& text, const QString&) override
    {
        qFatal("unexpected message: %s", qPrintable(text));
    }
    ui::SaveChoice ask_save_changes(QWidget*, const QString&) override { return ui::SaveChoice::Cancel; }
    ui::OutsideChangeChoice ask_outside_change(QWidget*, const QString&, bool) override
    {
        return ui::OutsideChangeChoice::Cancel;
    }
};

NationalTeamNames national_names()
{
    NationalTeamNames names;
    for (std::size_t t = 0; t < names.size(); ++t) {
        names[t] = "Nation " + std::to_string(t);
    }
    return names;
}

struct Grid
{
    SaveImage image = make_sample_save();
    SilentDialogs dialogs;
    std::unique_ptr<ui::PlayerTableModel> model;
    std::unique_ptr<ui::PlayerGridPage> page;

    void open()
    {
        page.reset();
        model = std::make_unique<ui::PlayerTableModel>(image, national_names());
        page = std::make_unique<ui::PlayerGridPage>(*model, dialogs);
        page->resize(1280, 800);
        page->show();
        // Lays out and paints the visible part of the table.
        page->repaint();
        QApplication::processEvents();
    }
};

// The one table, opened by the first benchmark that runs; main closes it while QApplication lives.
Grid& grid_instance()
{
    static Grid instance;
    return instance;
}

Grid& grid()
{
    Grid& instance = grid_instance();
    if (!instance.page) {
        instance.open();
    }
    return instance;
}

int speed_column()
{
    return ui::PlayerTableModel::FirstAttributeColumn + static_cast<int>(catalogue_position(*find_attribute("speed")));
}

void BM_OpenGrid(benchmark::State& state)
{
    Grid& g = grid();
    for (auto _ : state) {
        g.open();
        benchmark::DoNotOptimize(g.page->proxy()->rowCount());
    }
}
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond);

void BM_SortByColumn(benchmark::State& state)
{
    Grid& g = grid();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        g.page->view()->sortByColumn(speed_column(), order);
        g.page->view()->repaint();
    }
    g.page->view()->sortByColumn(ui::PlayerTableModel::NumberColumn, Qt::AscendingOrder);
}
BENCHMARK(BM_SortByColumn)->Unit(benchmark::kMillisecond);

// One filter applied to the whole table and the table shown again; taking it off is not timed.
void BM_FilterByName(benchmark::State& state)
{
    Grid& g = grid();
    auto* find = g.page->findChild<QLineEdit*>(QStringLiteral("gridFindEdit"));
    for (auto _ : state) {
        find->setText(QStringLiteral("a"));
        g.page->view()->repaint();
        state.PauseTiming();
        find->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterByName)->Unit(benchmark::kMillisecond);

void BM_FilterByColumn(benchmark::State& state)
{
    Grid& g = grid();
    for (auto _ : state) {
        g.page->proxy()->set_conditions({{speed_column(), ui::Comparison::GreaterOrEqual, 60}});
        g.page->view()->repaint();
        state.PauseTiming();
        g.page->proxy()->set_conditions({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterByColumn)->Unit(benchmark::kMillisecond);

// One typed value committed on a table sorted by that column, so the row also moves.
void BM_OneEdit(benchmark::State& state)
{
    Grid& g = grid();
    g.page->view()->sortByColumn(speed_column(), Qt::DescendingOrder);
    const QModelIndex cell = g.model->index(100, speed_column());
    int value = 0;
    for (auto _ : state) {
        value = (value + 37) % 100;
        g.model->setData(cell, value, Qt::EditRole);
        g.page->view()->repaint();
    }
    g.page->view()->sortByColumn(ui::PlayerTableModel::NumberColumn, Qt::AscendingOrder);
}
BENCHMARK(BM_OneEdit)->Unit(benchmark::kMillisecond);

// A spreadsheet block of 1,000 rows by two columns pasted over the table sorted by its first column,
// checked whole and stored as one change set.
void BM_PasteBlock(benchmark::State& state)
{
    Grid& g = grid();
    QTableView* view = g.page->view();
    view->sortByColumn(speed_column(), Qt::DescendingOrder);
    constexpr int LINES = 1000;
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        value = (value + 37) % 100;
        QString text;
        for (int line = 0; line < LINES; ++line) {
            text += QString::number((value + line) % 100) + QLatin1Char('\t') + QString::number(value)
                + QLatin1Char('\n');
        }
        view->selectionModel()->select(g.page->proxy()->index(0, speed_column()), QItemSelectionModel::ClearAndSelect);
        state.ResumeTiming();
        if (!g.page->paste_text(text)) {
            state.SkipWithError("the paste was refused");
        }
        view->repaint();
    }
    view->sortByColumn(ui::PlayerTableModel::NumberColumn, Qt::AscendingOrder);
}
BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must go before QApplication: a page closed through grid() would be opened again.
    grid_instance().page.reset();
    grid_instance().model.reset();
    return 0;
}
