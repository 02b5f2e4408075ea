#pragma once
#include "kit/Form.h"
#include <QLabel>
#include <QTimer>

class QLabel;

// The splash: prepares the process's date and time formats and shows three
// timed messages, one second apart, closing on the third tick.
class TF_Loading : public TForm {
public:
    explicit TF_Loading(QWidget* parent = nullptr);

    void FormActivate() override;
    void Timer1Timer();

    QWidget* Image1;
    QLabel* lMsg;
    QTimer Timer1;

private:
    int step = 0;
};
