/*
 * Supplies the shared header dialog with a resolver that turns a document kind text into the sales
 * or the sales return window.
 */
#include "TF_ModiDateXs.h"
#include "TF_Spxs.h"
#include "TF_Xsth.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>

TF_ModiDateXs* F_ModiDateXs = nullptr;

TF_ModiDateXs::TF_ModiDateXs(QWidget* parent)
    : TDocumentHeaderDialog(
        [](const QString& docKind) -> TDocumentWindow* {
            if (docKind == QLatin1String("spxs"))
                return &FormInstance(F_Spxs);
            if (docKind == QLatin1String("xsth"))
                return &FormInstance(F_Xsth);
            // Any other text finds no window and gives null.
            return nullptr;
        },
        parent)
{
    setObjectName(QStringLiteral("TF_ModiDateXs"));
}
