#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class QBoxLayout;
class QDialog;
class TDataGrid;
class TQuery;
struct TBilledKind;
struct TListPrint;

// The pending tab of a window of products with a bill: the saved documents
// awaiting approval, found by a key, and the lines of the selected one; the
// window builds its own list, lines, buttons and menus around the shared search
// bar and list buttons.
class TBilledPendingTab : public QWidget {
    Q_OBJECT
public:
    // `list` holds the pending documents, `lines` the selected one's lines.
    TBilledPendingTab(QDialog& window, TQuery& list, TQuery& lines);

    // Showing the tab: an empty key, the search, the focus on the list.
    void Enter();
    virtual void Search() = 0;
    void CloseQueries();

    QLineEdit* tchkKey;
    QPushButton* btnSearch2;
    TDataGrid* cxGrid2View;
    TDataGrid* cxGrid3View;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Dele;
    QPushButton* btn_Check;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
    QPushButton* btnAdd;
    QPushButton* btnTab2Modi;
    QPushButton* btnDele;

protected:
    // The search bar above the list grid: the key, "查询(F2)" and the grid on the list.
    void AddSearchBar(QBoxLayout& col, const QString& caption);
    // The list's print, export and exit buttons; print and export only with a document listed.
    void ConnectListButtons(const TListPrint& job);
    // The number of the list's selected document; empty when none.
    static QString NumberOf(TQuery& query);
    // Deletes a pending document's product line, telling when it was approved meanwhile.
    static void DeleteProductLine(const TBilledKind& kind, qint64 lineId, const QString& number);

    QDialog& owner;

private:
    TQuery& list;
    TQuery& lines;
};
