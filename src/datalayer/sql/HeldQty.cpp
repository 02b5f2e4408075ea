/*
 * Rounds quantities in C++ or through SQL text.
 */
#include "HeldQty.h"
#include "Comm.h"
#include "NumText.h"

double HeldQty(double qty) { return RoundTo(qty, Comm::QtyDecimals); }

QString HeldQtySql(const QString& expression)
{
    // The addition lifts halves stored just low: 1.005 at two decimals gives 1.01.
    return QStringLiteral("round((") + expression + QStringLiteral(")+0.000000001,?)");
}
