#pragma once
#include "PendingTab.h"
#include <QLineEdit>
#include <QPushButton>

class QBoxLayout;
class QDialog;
class TDataGrid;
class TQuery;
struct TBilledKind;

// The pending tab of a window of products with a bill: the window builds its
// own list, lines, buttons and menus around the shared search bar and list
// buttons; deletions go through the billed book.
class TBilledPendingTab : public TPendingTab {
    Q_OBJECT
public:
    // `list` holds the pending documents, `lines` the selected one's lines.
    TBilledPendingTab(QDialog& window, const TBilledKind& kind, TQuery& list, TQuery& lines);

    // Showing the tab: an empty key, the search, the focus on the list.
    void Enter() override;
    // The family's name for ViewDocument.
    void View() { ViewDocument(); }

    QPushButton* btnSearch2;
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
    // The number of the list's selected document; empty when none.
    static QString NumberOf(TQuery& query);

    void DeleteListed(const QString& number) override;
    bool DeleteListedLine(qint64 lineId, const QString& number) override;

private:
    const TBilledKind& kind;
};
