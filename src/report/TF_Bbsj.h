#pragma once
#include "Report.h"
#include "kit/Form.h"
#include <QGroupBox>
#include <QList>
#include <QScrollArea>
#include <QSize>

class QGroupBox;
class QPushButton;
class QScrollArea;

// The board of print templates: one button per template, grouped by area; a
// click loads report/<template> (a missing file gives an empty report) and
// opens the designer on it. Document templates read their lines from
// "frxDBDataset1", bound here to Q_GoodsPrin. The groups stand in two
// columns inside a scroll area, so the board fits small screens.
class TF_Bbsj : public TForm {
public:
    explicit TF_Bbsj(QWidget* parent = nullptr);

    // Lays the buttons out for a screen of this much room and sizes the board
    // to fit it; the board scrolls where the room is too small.
    void FitInto(const QSize& room);
    QScrollArea* Scroller() const { return scroller; }

    // The template file a button opens: its name without "btn", in lower case,
    // + ".fr3", except for the buttons whose templates are named otherwise.
    static QString TemplateFile(const QString& buttonName);
    QList<QPushButton*> Buttons() const;

    TReport frxReport1;

private:
    void ButtonClick(const QString& buttonName);

    QScrollArea* scroller = nullptr;
    std::vector<QGroupBox*> boxes;
};

extern TF_Bbsj* F_Bbsj;
