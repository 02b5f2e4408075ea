/*
 * Fills a warehouse combo, restricted to the operator's own warehouses when binding applies.
 */
#include "WarehouseChoice.h"
#include "datalayer/sql/Comm.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QLatin1String>

void FillImportWarehouses(QComboBox* combo)
{
    const bool bound = Comm::Param_cs_cgyh == QLatin1String("1") && Comm::OperatorRoleSn != QLatin1String("100001");
    // Operator 100002 gives the pattern "%100002,%", so each number in ck_asn needs a comma after
    // it, the last one too.
    if (bound)
        FillKeyedComboWhere(combo, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                            QStringLiteral("where ck_asn like ?"), QStringLiteral("id"), QStringLiteral("ck_sn"),
                            QVariantList{QString(QStringLiteral("%") + Comm::OperatorSn + QStringLiteral(",%"))});
    else
        FillKeyedComboBox(combo, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("id"),
                          QStringLiteral("ck_sn"));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}
