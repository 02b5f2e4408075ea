/*
 * One header dialog serves both purchase documents by turning the document kind into the window
 * that holds it.
 */
#include "TF_ModiDateJh.h"
#include "TF_Cgjh.h"
#include "TF_Cgth.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>

TF_ModiDateJh* F_ModiDateJh = nullptr;

TF_ModiDateJh::TF_ModiDateJh(QWidget* parent)
    : TDocumentHeaderDialog(
        [](const QString& docKind) -> TDocumentWindow* {
            if (docKind == QLatin1String("cgjh"))
                return &FormInstance(F_Cgjh);
            if (docKind == QLatin1String("cgth"))
                return &FormInstance(F_Cgth);
            // Another kind has no window here, so the base class receives nullptr.
            return nullptr;
        },
        parent)
{
    setObjectName(QStringLiteral("TF_ModiDateJh"));
}
