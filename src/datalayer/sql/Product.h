#pragma once
#include <QString>

// The product's own names and numbers: captions, the company seed row, the about box.
inline const QString ProductWebAddress = QStringLiteral("https://www.zechuan.example");
inline const QString ProductPhone = QStringLiteral("400-000-0000");
inline const QString ProductCompany = QStringLiteral("泽川软件有限公司");
inline const QString ProductBrand = QStringLiteral("泽川软件");
inline const QString ShortBrand = QStringLiteral("泽川");
inline const QString ProductVersion = QStringLiteral("2020V2.0");
