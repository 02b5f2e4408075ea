#pragma once
#include <QComboBox>

class QComboBox;

// The warehouses an import may write to, first selected: with the operator
// binding on (cs_cgyh "1") and a role other than the administrator's, only the
// warehouses bound to the operator; otherwise all of them.
void FillImportWarehouses(QComboBox* combo);
