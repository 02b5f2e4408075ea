/*
 * Shows the stored picture of one goods beside a live camera preview, and can replace it with a
 * captured frame. The caller names the picture in Comm::PictureFile, and the path of the picture
 * goes back in Comm::ReturnText. A capture arrives later through TakeFrame, which keeps it in
 * memory, and it reaches the disk only when the user saves. The camera runs from activation until
 * the form closes.
 */
#include "TF_Spxxgl_Pic.h"
#include "kit/HomeImage.h"
#include "GoodsPictures.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#ifdef JXC_HAVE_CAMERA
#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoWidget>
#include <QFrame>
#include <QPixmap>
#endif

TF_Spxxgl_Pic* F_Spxxgl_Pic = nullptr;

// The camera preview and capture, when the program is built with Qt's
// multimedia module and a camera is present; otherwise an empty panel.
class TCameraPreview : public QWidget {
public:
    explicit TCameraPreview(TF_Spxxgl_Pic& owner) : QWidget(&owner), form(owner)
    {
        setMinimumSize(320, 240);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
#ifdef JXC_HAVE_CAMERA
        video = new QVideoWidget;
        box->addWidget(video);
#endif
    }
    // Starts the preview; false when there is no camera.
    bool Start()
    {
#ifdef JXC_HAVE_CAMERA
        if (QMediaDevices::videoInputs().isEmpty())
            return false;
        // Camera, capture object and connections are made once, on the first start that finds a
        // camera, and reused afterwards. Making them again on each activation would leave the
        // earlier ones alive as children of this widget.
        if (!camera) {
            camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
            capture = new QImageCapture(this);
            session.setCamera(camera);
            session.setImageCapture(capture);
            session.setVideoOutput(video);
            // The frame comes by signal after Capture has returned, so the dialog must not expect
            // a picture as soon as the button handler ends.
            connect(capture, &QImageCapture::imageCaptured, this,
                    [this](int, const QImage& frame) { form.TakeFrame(frame); });
            connect(capture, &QImageCapture::errorOccurred, this,
                    [] { ShowMsg(QStringLiteral("不能拍照，请检查摄像头！")); });
        }
        camera->start();
        return true;
#else
        return false;
#endif
    }
    void Stop()
    {
#ifdef JXC_HAVE_CAMERA
        // No camera object exists if none was present at any start, and closing the form still
        // calls this.
        if (camera)
            camera->stop();
#endif
    }
    void Capture()
    {
#ifdef JXC_HAVE_CAMERA
        // The capture object may not be ready yet, for instance just after the camera starts. The
        // click then ends in the message below instead of a request that can't be met.
        if (capture && capture->isReadyForCapture()) {
            capture->capture();
            return;
        }
#endif
        ShowMsg(QStringLiteral("不能拍照，请检查摄像头！"));
    }

private:
    // The dialog is also this widget's parent, and captured frames are handed to it through this
    // reference.
    TF_Spxxgl_Pic& form;
#ifdef JXC_HAVE_CAMERA
    QVideoWidget* video = nullptr;
    QCamera* camera = nullptr;
    QImageCapture* capture = nullptr;
    QMediaCaptureSession session;
#endif
};

TF_Spxxgl_Pic::TF_Spxxgl_Pic(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Pic"));
    setWindowTitle(QStringLiteral("采集照片"));
    auto* col = new QVBoxLayout(this);
    auto* views = new QHBoxLayout;
    Image_Pic = new QLabel;
    Image_Pic->setObjectName(QStringLiteral("Image_Pic"));
    Image_Pic->setFixedSize(320, 240);
    Image_Pic->setAlignment(Qt::AlignCenter);
    Image_Pic->setFrameShape(QFrame::Box);
    camera = new TCameraPreview(*this);
    camera->setObjectName(QStringLiteral("dxCamera"));
    views->addWidget(Image_Pic);
    views->addWidget(camera);
    col->addLayout(views);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnTake = AddButton(row, "btnTake", QStringLiteral("拍照"));
    btnSave = AddButton(row, "btnSave", QStringLiteral("保存"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出"));
    col->addLayout(row);
    connect(btnTake, &QPushButton::clicked, this, [this] { btnTakeClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
}

TF_Spxxgl_Pic::~TF_Spxxgl_Pic() = default;

// Only the copy on the label is scaled: a 1920 by 1080 frame appears as 320 by 180 in the 320 by
// 240 box, while the captured image keeps its full size for saving. A null image clears the label.
void TF_Spxxgl_Pic::ShowImage(const QImage& image)
{
    Image_Pic->setPixmap(image.isNull() ? QPixmap()
                                        : QPixmap::fromImage(image.scaled(Image_Pic->size(), Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation)));
}

void TF_Spxxgl_Pic::FormActivate()
{
    ShowImage({});
    // Dropping the last frame matters because the save handler would otherwise store it under the
    // name of the goods opened now.
    captured = {};
    hasCaptured = false;
    const QString path = GoodsPicturePath(Comm::PictureFile);
    if (QFile::exists(path)) {
        // An existing picture is reported at once, so its path is there even if the user takes no
        // new one.
        Comm::ReturnText = path;
        ShowImage(ReadHomeImage(path, kGoodsPicture, Image_Pic->size()));
    }
    // The button is usable only if the preview started, which is never the case in a build without
    // camera support.
    btnTake->setEnabled(camera->Start());
}

void TF_Spxxgl_Pic::FormClose() { camera->Stop(); }

void TF_Spxxgl_Pic::btnTakeClick() { camera->Capture(); }

// A null frame clears both the display and the flag, so a later save has nothing to write.
void TF_Spxxgl_Pic::TakeFrame(const QImage& frame)
{
    captured = frame;
    hasCaptured = !frame.isNull();
    ShowImage(frame);
}

void TF_Spxxgl_Pic::btnSaveClick()
{
    // Without a new frame, saving just accepts the dialog and leaves the stored picture alone. If
    // writing fails, the dialog stays open with the frame still held, so the user can try again.
    if (hasCaptured) {
        QString why;
        if (!SaveGoodsImage(captured, Comm::PictureFile, &why)) {
            ShowMsg(QStringLiteral("照片保存失败：") + why);
            return;
        }
        Comm::ReturnText = GoodsPicturePath(Comm::PictureFile);
    }
    accept();
}
