#pragma once
#include <QIdentityProxyModel>
#include <QTranslator>
#include <QVariant>

// The file list of Qt's own file dialog in the program's words: sizes as
// "2.0 KB" (not "KiB"), dates as "yyyy-MM-dd HH:mm" (not the system's English
// month names) and folders as "文件夹". Installed as the dialog's proxy model
// over its QFileSystemModel.
class TFileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The size of a file as the file dialog shows it.
QString FileSizeText(qint64 bytes);

// Texts of Qt's file dialog that Qt's own Chinese translation leaves out.
class TMissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
