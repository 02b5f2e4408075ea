#pragma once
#include <QString>

// What one receivable or payable document kind shows: the window's and the
// dialog's captions and labels, its rights, its messages and its templates.
// The book-keeping of the kind lives in the data layer (PartyDocuments.h).
struct TPartyDocView {
    QString prefix;         // YS, YF, SK, FK
    QString caption;        // the list window's
    QString addCaption;     // the dialog's, adding
    QString modiCaption;    // the dialog's, modifying
    int approveRight;       // wlzk position that enables approval and withdrawal
    bool suppliers;         // the party side
    bool collects;          // a collection or payment: amount in k_sfje and a write-off
    QString amountCaption;  // the list column and the dialog's amount label, without "："
    QString settleCaption;  // the list column of k_fkfs (collections and payments)
    QString zeroAmount;     // refusal of an amount of 0
    QString approveQuestion;
    QString withdrawQuestion;
    QString deleteQuestion;
    QString listTemplate;
    QString listDataset;
    QString docTemplate;
    // Object names of the party and key edits of the filter bar.
    const char* partyEditName;
    const char* keyEditName;

    QString PartyWord() const; // 客户 / 供货商
    QString NoParty() const;   // 请选择客户！ / 请选择供货商！
    QString PartyNameField() const;
    QString PartyKind() const; // kh / ghs
    QString AmountField() const;
    // The list statement up to its filters, and one document's, as the print reads it.
    QString ListSql() const;
    QString DocumentSql() const;
};

extern const TPartyDocView kReceivableView; // 应收款登记
extern const TPartyDocView kPayableView;    // 应付款登记
extern const TPartyDocView kCollectionView; // 收款登记
extern const TPartyDocView kPaymentView;    // 付款登记
