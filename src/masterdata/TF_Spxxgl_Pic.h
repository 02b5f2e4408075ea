#pragma once
#include "kit/Form.h"
#include <QImage>
#include <QLabel>

class QLabel;
class QWidget;
class TCameraPreview;

// "采集照片": shows the goods' picture (PictureFile names the goods), takes a
// photo with a camera when one is present and stores it as the goods' JPEG
// picture; ReturnText answers the picture's path.
class TF_Spxxgl_Pic : public TForm {
public:
    explicit TF_Spxxgl_Pic(QWidget* parent = nullptr);
    ~TF_Spxxgl_Pic() override;

    void FormActivate() override;
    void FormClose() override;

    QLabel* Image_Pic;
    QPushButton* btnTake;
    QPushButton* btnSave;
    QPushButton* btnExit;

    // Stands in for a camera frame (tests, and the camera's own delivery).
    void TakeFrame(const QImage& frame);
    void btnSaveClick();

private:
    void btnTakeClick();
    void ShowImage(const QImage& image);

    TCameraPreview* camera;
    QImage captured;
    bool hasCaptured = false;
};

extern TF_Spxxgl_Pic* F_Spxxgl_Pic;
