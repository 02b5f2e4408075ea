#pragma once
#include "datalayer/sql/QueryClauses.h"
#include "kit/GridColumn.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class TDataGrid;
class TDateRangeBar;
class TQuery;

// What a view's statement reads of its tab's filters.
struct TViewFilters {
    QDate from, to;
    QString keyword;  // trimmed, as typed (bound, never spliced)
    QString comboKey; // "-1" for the "all" item
    int keywordKind = 0; // the item of the keyword's kind list
};

// One view of a query tab (a radio button): its result grid on a shared
// query and, optionally, a detail grid of the result's current row below it.
struct TQueryView {
    const char* radioName; // "rHzb"
    QString caption;       // "汇总表"
    QString queryName;     // "Q_Scjgd1"
    QList<TGridColumn> columns;
    std::function<TSqlText(const TViewFilters&)> sql;
    // The list print: template under report/ and the name its rows are read by.
    QString printTemplate, printDataset;
    QString detailQuery = {};
    QList<TGridColumn> detailColumns = {};
    std::function<TSqlText(const TViewFilters&, TQuery& master)> detailSql = {};
    std::function<QString(TQuery& master)> detailCaption = {};
};

// A tab of a query window of several tabs: its date range with presets, an
// optional keyword and an optional keyed combo, its views, and the print,
// export and exit buttons of the view shown. Choosing a view searches.
struct TQueryTabSpec {
    const char* name; // "cxTab1"
    QString caption;
    QString dateLabel;
    const char* date1Name;
    const char* date2Name;
    QString keywordLabel = {}; // empty: no keyword (unless it has kinds)
    const char* keywordName = "tKey";
    QString comboLabel = {};   // empty: no combo
    const char* comboName = "comUser";
    std::function<void(QComboBox&)> fillCombo = {};
    std::vector<TQueryView> views = {};
    const char* printName = "btn_Prin";
    const char* exportName = "btn_Export";
    const char* exitName = "btn_Exit";
    // The export opens its dialog even when the view shows nothing.
    bool exportWhenEmpty = false;
    // "本月" and the opening range end on the month's last day instead of today.
    bool wholeMonth = false;
    // What the keyword is matched against, a fixed list before it; empty: none.
    QStringList keywordKinds = {};
    const char* keywordKindName = "comCxlx";
    // A 查询(F2) button of that name ends the filter bar; none when null.
    const char* searchName = nullptr;
};

class TQueryViewTab : public QWidget {
public:
    TQueryViewTab(const TQueryTabSpec& spec, QWidget& window);

    // This month up to today (or whole), the keyword cleared and its kind the
    // first, the combo refilled, the view chosen, searched.
    void Reset(int view);
    void Search();
    void ShowDetail();
    int View() const { return view; }
    const QString& Caption() const { return spec.caption; }
    void SetView(int index); // and search
    TQuery& Result() const;
    TDataGrid& ResultGrid() const;
    TDataGrid* DetailGrid() const;
    TViewFilters Filters() const;
    void Print();
    void Export();
    void CloseQueries();
    // Where a window adds the tab's own buttons (before print, export, exit).
    QHBoxLayout* ButtonRow() const { return buttonRow; }

    TDateRangeBar* dates;
    QLineEdit* keyword = nullptr;
    QComboBox* keywordKind = nullptr;
    QComboBox* combo = nullptr;
    QList<QRadioButton*> radios;
    QList<TDataGrid*> grids;
    QList<TDataGrid*> detailGrids;
    QList<QLabel*> detailLabels;

private:
    QWidget* BuildPage(const TQueryView& v, int index);

    const TQueryTabSpec& spec;
    QWidget& window;
    QStackedWidget* stack;
    QHBoxLayout* buttonRow;
    int view = 0;
};
