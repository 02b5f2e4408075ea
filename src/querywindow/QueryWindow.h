#pragma once
#include "datalayer/sql/QueryClauses.h"
#include "kit/Form.h"
#include "kit/GridColumn.h"
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QRadioButton>
#include <QVBoxLayout>

class QAction;
class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;
class TClassPanel;
class TDataGrid;
class TDateRangeBar;
class TPartyPickerPanel;
class TQuery;

// One item of the document-kind filter: its caption and the ledger kind it
// keeps ("" keeps every row).
struct TKindItem {
    QString caption;
    QString kind;
};

// A document kind the document view prints, by number prefix, through the
// print-kind table (datalayer/PrintKinds.h), whose templates follow the rights.
struct TViewKind {
    QString prefix;
    bool offerFormats = true; // the print-format chooser where the table has one
};

// The list print of a window: its template under report/, the name its rows
// are read by, and whether the caption goes in as the variable "title".
struct TListPrintSpec {
    QString templateFile;
    QString dataset;
    bool withTitle = false;
};

// The price rights a window's price columns and its list print need.
struct TPriceRule {
    QStringList fields;
    bool needsSalePrice = false;
};

// The base of the query and statistics windows: a button bar, a bar of
// filters, a read-only result grid on a shared query of the data module with
// its footer, the document-kind filter, the document view through the print
// service, the list print, the export, the copy of the number and the layout
// menu. A window builds itself in its constructor from the Add… pieces, its
// columns and its kinds, and writes SearchSql(): the filters' values are read
// by the accessors and reach SQL through the clause helpers of
// datalayer/QueryClauses.h.
class TQueryWindow : public TForm {
public:
    explicit TQueryWindow(const QString& queryName, QWidget* parent = nullptr);

    // Activation: filters reset (dates this month, counterpart cleared, class
    // at its root, party list loaded, combos refilled; the keyword stays as
    // typed), search, column rules.
    void FormActivate() override;
    void FormClose() override;

    // Search (F2, the search button, every preset and pick): hides the picker,
    // clears the counterpart when its edit is empty, clears the kind filter and
    // opens the result query with the window's statement.
    virtual void Search();
    void btn_ChaKanClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnCopyClick();
    void ShowClassPanel();
    // The kind filter: "" shows every row.
    void SetKindFilter(const QString& kind);
    QString KindFilter() const { return kindFilter; }

    TQuery& Query() const { return query; }
    TDataGrid* grid;
    QMenu* popup;
    QAction* btnCopy; // null once dropped
    TDateRangeBar* dates = nullptr;
    QLineEdit* tGhsName = nullptr;
    QPushButton* btnGhsSele = nullptr;
    TPartyPickerPanel* partyPanel = nullptr;
    QLineEdit* tKey = nullptr;
    QLineEdit* tsplb = nullptr;
    TClassPanel* classPanel = nullptr;
    QComboBox* comCk = nullptr;
    QComboBox* comUser = nullptr;
    QPushButton* btnSearch = nullptr;
    QMenu* PopupMenu_Filter = nullptr;
    TDataGrid* summaryGrid = nullptr;
    QRadioButton* rDjb = nullptr;
    QRadioButton* rHzb = nullptr;
    bool SummaryShown() const;
    void ShowDetailView();

protected:
    // Building, in the order the pieces stand in the bars.
    void AddDateRange(const QString& label = QStringLiteral("查询时间："));
    void AddCounterpart(TPartyForm form, const QString& label);
    // guard: the edit refuses the search-field characters as they are typed.
    void AddKeyword(const QString& label, bool guard = true, const char* name = "tKey");
    // The class edit goes into the given row (default: the filter bar).
    void AddClassFilter(const QString& label = QStringLiteral("商品类别："), QBoxLayout* row = nullptr);
    // The warehouse combo goes into the given row (default: the filter bar).
    void AddWarehouse(const QString& label = QStringLiteral("仓库："), QBoxLayout* row = nullptr);
    void AddHandler(const QString& label = QStringLiteral("经办人："));
    void AddSearchButton(const char* name = "btnSearch2", const QString& caption = QStringLiteral("查询(F2)"));
    // Starts a second row of filters.
    void BreakFilterRow();
    QPushButton* AddCommand(const char* name, const QString& caption, std::function<void()> run);
    // 查看单据, 打印, 数据过滤 (with these kinds), 导出, 退出.
    void AddStandardCommands(const QList<TKindItem>& kinds, bool kindsByLike);
    void SetViewKinds(const QList<TViewKind>& kinds) { viewKinds = kinds; }
    void SetListPrint(const TListPrintSpec& spec) { listPrint = spec; }
    void SetPriceRule(const TPriceRule& rule) { priceRule = rule; }
    void SetLayoutKey(const QString& key);
    // For windows whose rows are no documents' lines, or whose grid menu offers
    // no copy of the number.
    void DropCopyItem();
    // The counterpart picker's list, in place of the merged list of partners and departments.
    void SetPartyList(const QString& sql) { partyListSql = sql; }
    // A second view (单据表 / 汇总表 radios on the button bar): a summary grid on
    // its own shared query, searched by SummarySql() while it is shown. The
    // document view, the copy and the kind filter act on the detail view only;
    // the list print and the export on the view shown.
    void AddSummaryView(const QString& queryName, const QList<TGridColumn>& columns);
    void SetSummaryPrint(const TListPrintSpec& spec) { summaryPrint = spec; }
    virtual TSqlText SummarySql() { return {}; }
    void SetExportWhenEmpty(bool on) { exportWhenEmpty = on; }
    // The result field holding the document number (default gl_djh).
    void SetNumberField(const QString& field) { numberField = field; }
    // Shared queries closed when the window closes, besides the result query.
    void SetCloseOnExit(bool result, bool classes) { closeResult = result, closeClasses = classes; }
    QHBoxLayout* ButtonRow() const { return buttonRow; }
    QHBoxLayout* FilterRow() const { return filterRow; }
    QVBoxLayout* Column() const { return column; }

    // The statement of the search; a large result may leave its order to its
    // loadOrder (see TQuery::SetSql).
    virtual TSqlText SearchSql() = 0;

    // Filter values for the statement.
    QDate From() const;
    QDate To() const;
    TSqlText DateRange(const QString& column) const;
    TSqlText SumsDateRange(const QString& column) const;
    QString Keyword() const; // trimmed, through SafeSqlText
    QString ClassCode() const;
    TCounterpartKey Counterpart() const;
    // The warehouse picked; nothing for "所有仓库", no row at all when the
    // binding left the operator without a warehouse.
    TSqlText WarehouseFilter(const QString& column) const;
    QString HandlerName() const; // empty for "所有经办人"

    // Activation pieces a window may call in its own order.
    void ResetFilters();
    virtual void ApplyColumnRules();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString& CounterpartSlot() const;
    void Pick(const QString& key, const QString& name);
    void ShowMenu(const QPoint& at);
    void PlacePanel(QWidget* panel, QWidget* under);

    TQuery& query;
    QVBoxLayout* column;
    QHBoxLayout* buttonRow;
    QVBoxLayout* filterRows;
    QHBoxLayout* filterRow;
    TPartyForm partyForm = TPartyForm::Suppliers;
    QString kindFilter;
    bool kindsByLike = false;
    QList<TViewKind> viewKinds;
    TListPrintSpec listPrint;
    TPriceRule priceRule;
    QString layoutKey;
    bool exportWhenEmpty = false;
    QString numberField = QStringLiteral("gl_djh");
    bool closeResult = false;
    bool closeClasses = false;
    QString partyListSql;
    TListPrintSpec summaryPrint;
};

// Fills a warehouse combo by the binding: every warehouse after "所有仓库", or
// only the operator's warehouses and no "all" item; selects the first item.
void FillWarehouseCombo(QComboBox* combo);
// The handlers not disabled, then "所有经办人" last, which is selected.
void FillHandlerCombo(QComboBox* combo);
