#pragma once
#include "datalayer/masterdata/PartyRecords.h"
#include "kit/ListForm.h"
#include <QList>

// The base of the customer and supplier lists: the quick search over code,
// name, search code, contact, phone and address; the detailed search whose
// criteria must all match; forbid toggle, search-code edit, delete through
// the one in-use probe of the kind, print and export.
class TPartyListForm : public TListForm {
public:
    // The detailed search's criteria, written by the search dialog before it
    // calls filterData.
    struct TCriteria {
        QString name, contact, tele, address, type, zone;
    };

    TPartyListForm(TPartyKind kind, QWidget* parent = nullptr);

    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void btn_SearchClick();
    void EditSearchCode();
    void filterData();

    TCriteria criteria;

protected:
    virtual QWidget& AddDialog() = 0;
    virtual QWidget& ModiDialog() = 0;
    virtual QWidget& SearchDialog() = 0;
    QString Field(const char* suffix) const;
    void OpenList() override;
    // The list's command row; extra commands go before 导入 and 退出.
    void SetPartyCommands(const QList<TListCommand>& extra);

    const TPartyKind kind;
};
