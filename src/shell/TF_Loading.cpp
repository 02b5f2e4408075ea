/*
 * Paints the start picture and runs a status label over it until a timer closes the window. The
 * label lies on a strip the picture draws for itself, so the coordinates in paintEvent and in the
 * constructor belong together. FormActivate starts the timer and sets step, which tells
 * Timer1Timer what the next tick has to do.
 */
#include "TF_Loading.h"
#include "FormatSettings.h"
#include "ShellIcons.h"
#include "datalayer/sql/Product.h"
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QPoint>
#include <QRect>
#include <QVBoxLayout>

namespace {

// The splash picture: brand, product name and version on a blue gradient.
class TSplashPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, width(), height());
        sky.setColorAt(0, QColor(0x16, 0x3d, 0x73));
        sky.setColorAt(1, QColor(0x4a, 0x8a, 0xd4));
        p.fillRect(rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 22));
        // The circle is centred 90 pixels from the right edge with a radius of 190, so about 100
        // pixels of it are cut off there; the other one is cut at the corner in the same way.
        p.drawEllipse(QPoint(width() - 90, 40), 190, 190);
        p.drawEllipse(QPoint(width() - 20, height()), 140, 140);
        p.drawPixmap(48, 70, ShellIcons::Icon(QStringLiteral("x-office-spreadsheet")).pixmap(72, 72));
        p.setPen(Qt::white);
        QFont title = font();
        title.setPixelSize(38);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRect(140, 62, width() - 160, 50), Qt::AlignLeft | Qt::AlignVCenter,
                   ShortBrand + QStringLiteral("禾川管理系统"));
        QFont sub = font();
        sub.setPixelSize(17);
        p.setFont(sub);
        p.setPen(QColor(0xdc, 0xe8, 0xf7));
        p.drawText(QRect(142, 116, width() - 160, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("进销存 · 生产加工 · 往来帐款管理"));
        p.drawText(QRect(0, height() - 40, width() - 24, 30), Qt::AlignRight | Qt::AlignVCenter,
                   ProductCompany + QStringLiteral("  ") + ProductVersion);
        // The light strip the status message is written on.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawRoundedRect(QRect(36, 232, 360, 40), 6, 6);
    }
};

} // namespace

TF_Loading::TF_Loading(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Loading"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(700, 323);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    Image1 = new TSplashPicture;
    Image1->setObjectName(QStringLiteral("Image1"));
    col->addWidget(Image1);
    // The label is a child of the picture and in no layout, so it is drawn above the picture and
    // stays where setGeometry puts it.
    lMsg = new QLabel(Image1);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    // Fits inside the painted strip: x 50 to 390 within 36 to 396, y 237 to 267 within 232 to 272.
    lMsg->setGeometry(50, 237, 340, 30);
    lMsg->setStyleSheet(QStringLiteral("color: black; background: transparent; font-family: \"微软雅黑\"; font-weight: bold; font-size: 15px;"));
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TF_Loading::FormActivate()
{
    FormatSettings::ForceIsoFormats();
    setWindowTitle(ShortBrand + QStringLiteral("禾川管理系统"));
    Timer1.start(1000);
    lMsg->setText(QStringLiteral("正在装载系统......"));
    // The first message is already showing, so step names the work of the coming tick. Another
    // activation starts the sequence over.
    step = 1;
}

// Counted from activation, the second message appears after about one second, the third after two,
// and the window closes after three.
void TF_Loading::Timer1Timer()
{
    switch (step) {
    case 1:
        lMsg->setText(QStringLiteral("正在设置环境参数......"));
        step = 2;
        break;
    case 2:
        lMsg->setText(QStringLiteral("系统即将启动......"));
        step = 3;
        break;
    default:
        // Stopped before accept(), so no later tick can close the window a second time.
        Timer1.stop();
        accept();
    }
}
