#pragma once
#include "datalayer/sql/QueryClauses.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;
class TDataGrid;
class TQuery;

// The counterpart picker of the query windows: a panel over the window with a
// grid on a party query of its own holding the merged list of partners and
// departments, filtered in memory as the name is typed. OK
// (or a double click) hands the current row's key and name to the window.
class TPartyPickerPanel : public QFrame {
public:
    using TPicked = std::function<void(const QString& key, const QString& name)>;
    TPartyPickerPanel(TPartyForm form, QWidget* parent);

    // Loads the merged list into the shared party query, or a list of the window's own.
    void LoadMergedList();
    void LoadList(const QString& sql);
    // The typed text is also looked for in the code.
    void SetFindsCode(bool on) { findsCode = on; }
    // The short form of a dialog's customer list: code (客户编号) and name only,
    // with the buttons 确定 and 退出.
    void UseShortForm();
    QHBoxLayout* ButtonRow() const { return buttonRow; }
    // Filters the rows by the typed text (an empty text shows every row) and shows the panel.
    void ShowFiltered(const QString& text);
    void SetPicked(TPicked handler) { picked = std::move(handler); }
    void Pick();

    TQuery& Query() const { return query; }
    TDataGrid* grid;
    QPushButton* btnOK;
    QPushButton* btnExit;

private:
    TPartyForm form;
    TQuery& query;
    TPicked picked;
    QHBoxLayout* buttonRow;
    bool findsCode = false;
};
