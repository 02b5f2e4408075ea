#pragma once
#include "kit/Form.h"
#include <QEvent>
#include <QLabel>
#include <QObject>

class QLabel;

// The about box: a click on the picture or Esc closes it.
class TF_About : public TForm {
public:
    explicit TF_About(QWidget* parent = nullptr);

    QWidget* Image1;
    QLabel* homeUrl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

inline TF_About* F_About = nullptr;
