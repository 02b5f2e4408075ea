#pragma once
#include "PartyDocView.h"
#include "querywindow/QueryWindow.h"
#include <QAction>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <functional>

class QAction;
class QPushButton;
class TPartyDocDialog;

// The list window of one receivable or payable document kind: the documents of
// a date range, optionally of one picked party and matching a key word, all
// of them, pending and approved. Pending documents are added, modified and
// deleted through the kind's dialog; approval (one from the right-button menu,
// or 审核全部) and withdrawal go through the data layer's posting.
class TPartyDocWindow : public TQueryWindow {
public:
    TPartyDocWindow(const TPartyDocView& view, std::function<TPartyDocDialog&()> dialog, QWidget* parent = nullptr);

    void FormActivate() override;

    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_CheckClick();
    void btnRCheckClick();
    // Approves the document with that number (no question, no right test).
    void checkDJ(const QString& number);
    // Withdraws the approval of the current row, after asking.
    void unCheck();
    // Prints one document through the kind's template.
    void prinDj(const QString& number);

    const TPartyDocView& View() const { return view; }

    QPushButton* btn_Check;
    QAction* btnRAdd;
    QAction* btnRModi;
    QAction* btnRDele;
    QAction* btnRCheck;

protected:
    TSqlText SearchSql() override;

private:
    QString CurrentNumber() const;
    bool CurrentApproved() const;
    // The list read again with the statement it was read with.
    void ReopenList();
    void ShowListMenu(const QPoint& at);
    bool PrintAfterSave() const;

    const TPartyDocView& view;
    std::function<TPartyDocDialog&()> dialog;
};
