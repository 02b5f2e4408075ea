#pragma once
#include <QImage>
#include <QString>

class QImage;

// Goods pictures: one JPEG file per goods, picture/<code>.jpg in the home
// folder; a goods has a picture exactly when that file exists. A code no file
// can be named after (a path separator, "..", a character a file name cannot
// hold) gets no picture.

// Stores the image file a user chose as the picture named destName
// ("<code>.jpg"): .jpg is copied as it is, .bmp, .gif and .png are converted
// to JPEG (extensions compared without case); any other extension writes
// nothing. False when nothing was written; `why` then says why, for the user.
bool SaveGoodsPicture(const QString& sourcePath, const QString& destName, QString* why = nullptr);
// Writes an image (a camera frame) as the goods' JPEG picture.
bool SaveGoodsImage(const QImage& image, const QString& goodsSn, QString* why = nullptr);
// Creates the picture folder when missing; returns it with a trailing '/'.
QString PictureFolder();
