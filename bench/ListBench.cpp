// The list commands on 100,000 rows, each against the time the list took to
// receive those rows.

#include "BenchSupport.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_Find.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

namespace {

constexpr int Rows = 100000;

// A window whose list holds the rows, and how long it took to fill it and show them.
std::pair<std::unique_ptr<frm_Main>, double> FilledWindow()
{
    // Only selection index 0 is set. The window is shown before the timer starts, so building it
    // and first showing it stay out of the fill time.
    DigestSelection = {};
    DigestSelection[0] = true;
    auto window = std::make_unique<frm_Main>();
    window->InitSet();
    window->show();
    HashListModel& model = window->lvMain().Model();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Rows; ++i) {
        const QString path = QStringLiteral("/data/folder%1/file%2.bin").arg(i / 1000).arg(i);
        // The row shows the name after the last slash and keeps the full path as its tag:
        // /data/folder3/file3456.bin shows as file3456.bin.
        const int row = model.AddItem(path.mid(path.lastIndexOf(u'/') + 1));
        model.SetItemTag(row, path);
        model.SetSubItem(row, 1, QStringLiteral("%1").arg(i * 2654435761u, 32, 16, QLatin1Char('0')));
        // Sizes cycle through 1 to 8 KiB: row i = 10 gets 1024 × 3 = 3072.
        model.SetSubItem(row, 2, QString::number(1024 * (1 + i % 8)));
        model.SetSubItem(row, 3, QStringLiteral("2024-01-01 00:00:00"));
        model.SetSubItem(row, 4, QStringLiteral("2024-01-01 00:00:00"));
    }
    // The rows are published and events are then served, so showing them counts in the fill time.
    model.PublishRows();
    QCoreApplication::processEvents();
    window->SetMenuStatus();
    return {std::move(window), timer.nsecsElapsed() / 1e9};
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Events are served after the command, so the repaint it causes is part of its time.
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e9;
}

void Report(const char* what, double seconds, double fill)
{
    // The last figure is the command's share of the fill: 0.05 s against a fill of 2 s prints
    // 0.025.
    std::printf("%-28s %7.3f s   %.3f of the fill time\n", what, seconds, seconds / fill);
}

} // namespace

int ListBench(int repetitions)
{
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Named apart from the pair: clang 14 lets no lambda capture a structured binding.
        auto filled = FilledWindow();
        const auto& window = filled.first;
        const double fill = filled.second;
        platform::ListView& list = window->lvMain();
        const MainMenus& menus = window->Menus();
        std::printf("Receiving %d rows           %7.3f s\n", Rows, fill);
        Report("Select All", Seconds([&] { menus.mnuSelect[0]->trigger(); }), fill);
        window->SetMenuStatus();
        Report("Copy Path of all rows", Seconds([&] { menus.mnuCopyPath->trigger(); }), fill);
        Report("Select Invert", Seconds([&] { menus.mnuSelect[1]->trigger(); }), fill);
        Report("Sort", Seconds([&] { window->LvwSort(0); }), fill);
        // Rows count from 1 here. The current item goes to row 1, and the text sought is that of
        // row Rows, the last row after the sort.
        list.SetCurrentItem(1);
        const QString last = list.Model().ItemText(Rows);
        const RowClicked clicked = [&](int row) { window->Call_LvMain_ItemClick(row); };
        Report("Find in the last row",
               Seconds([&] { FindInList(list, clicked, window.get(), last, FindFlags{false, false}); }), fill);
        list.selectionModel()->clearSelection();
        // Selects rows 1, 3, ..., 99999, which is half of them (50,000 rows), for the Del that
        // follows.
        for (int row = 1; row <= Rows; row += 2)
            list.SetItemSelected(row, true);
        window->SetMenuStatus();
        Report("Del of every other row", Seconds([&] { menus.mnuDel->trigger(); }), fill);
        Report("Del All", Seconds([&] { menus.mnuDelAll->trigger(); }), fill);
    }
    return 0;
}
