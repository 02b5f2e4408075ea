#pragma once
#include "querywindow/QueryViewTab.h"

// The two tabs of the plan query and their views, over approved plans only:
// products (汇总表 with the product's materials in the listed plans, 单据表
// with the line's materials) and materials (汇总表, 明细表).
const TQueryTabSpec& PlanProductsTab();
const TQueryTabSpec& PlanMaterialsTab();
