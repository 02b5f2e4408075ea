#pragma once

#include "datalayer/postings/StockPostings.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <benchmark/benchmark.h>

// The measurements every stock window's picker and query tab share.

// Approving one pending document a round, write() making it outside the timing.
template <class TWrite>
void MeasureApproval(benchmark::State& state, const TStockKind& kind, TWrite write)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = write();
        state.ResumeTiming();
        if (!ApproveStockDocument(kind, number))
            state.SkipWithError("not approved");
    }
}

// The picker opening on the warehouse's stock rows, at the window size operators use.
template <class TPicker>
void MeasurePickerList(benchmark::State& state, TPicker& picker)
{
    picker.resize(1024, 768);
    for (auto _ : state) {
        picker.FormActivate();
        picker.cxGridView->grab();
    }
    state.counters["rows"] = double(picker.Goods().RecordCount());
}

// One search per typed key: names, codes and the cleared key in turn.
template <class TPicker>
void MeasurePickerFilter(benchmark::State& state, TPicker& picker)
{
    const QStringList keys{QStringLiteral("商品1"), QStringLiteral("商品12"), QStringLiteral("商品123"),
                           QStringLiteral("1000012"), QString()};
    int i = 0;
    for (auto _ : state) {
        picker.tkey->setText(keys[i++ % keys.size()]);
        picker.Search();
        picker.cxGridView->grab();
    }
}

// The query tab's view state.range(0) (单据表, 汇总表, 明细表) over 所有时间.
inline void MeasureQueryAllTime(benchmark::State& state, TStockQueryTab& query)
{
    QRadioButton* views[] = {query.rDjb, query.rHzb, query.rMxb};
    QRadioButton* view = views[state.range(0)];
    for (auto _ : state) {
        query.dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
        view->click();
        query.views->currentWidget()->grab();
    }
}

// A tab with a filter bar searched over 所有时间 and drawn; rows() its result.
template <class TTab, class TRows>
void MeasureTabAllTime(benchmark::State& state, TTab& tab, TRows rows)
{
    for (auto _ : state) {
        tab.filters->dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
        tab.Search();
        tab.grab();
    }
    state.counters["rows"] = double(rows().RecordCount());
}
