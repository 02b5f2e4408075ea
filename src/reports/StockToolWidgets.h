#pragma once
#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QGroupBox;

// Pieces the stock tool dialogs share.

// The explanation box: a caption, "说明：" and numbered points.
QGroupBox* ExplanationBox(const QString& caption, const QStringList& points);
// The first day of the month before today's: where the tools start by default.
QDate StartOfPreviousMonth();
