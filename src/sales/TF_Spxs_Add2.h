#pragma once
#include "documentwindow/DocumentPicker.h"

// The gift picker: goods marked as gifts with a stock row in the sale's
// warehouse, one gift at a time: a pick through the gift line dialog (a gift
// already chosen refused), or a quick pick at 1, which stages it again.
class TF_Spxs_Add2 : public TDocumentPicker {
    Q_OBJECT
public:
    explicit TF_Spxs_Add2(QWidget* parent = nullptr);

    void FormActivate() override;
    void LoadList() override;
    QDialog& ItemDialog() override;
    // A gift is chosen once, and only from stock unless negative stock is allowed.
    bool MayPick(const QString& goodsSn) override;
    QString ShortageRefusal() const override;

protected:
    // A quick pick stages one gift: price 0, its cost as it stands.
    void StageRow(const QString& goodsSn, double qty) override;
    // A quick pick asks nothing of a gift already chosen.
    bool StagesAgain(const QString& goodsSn) override;
};

extern TF_Spxs_Add2* F_Spxs_Add2;
