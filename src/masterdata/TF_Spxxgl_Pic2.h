#pragma once
#include "kit/Form.h"
#include <QLabel>

class QLabel;

// "图片查看": shows the picture file named by PictureFile ("<code>.jpg").
class TF_Spxxgl_Pic2 : public TForm {
public:
    explicit TF_Spxxgl_Pic2(QWidget* parent = nullptr);
    void FormActivate() override;

    QLabel* Image_Pic;
    QPushButton* btnExit;
};

extern TF_Spxxgl_Pic2* F_Spxxgl_Pic2;
