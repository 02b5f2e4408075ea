#pragma once
#include "querywindow/QueryViewTab.h"

// The four tabs of the assembly query and their views: products (汇总表,
// 单据表, 报废表), materials (汇总表, 明细表), departments (产品统计, 材料统计,
// 生产统计) and piece-rate wages (明细表, 汇总表). Only approved documents.
const TQueryTabSpec& AssemblyProductsTab();
const TQueryTabSpec& AssemblyMaterialsTab();
const TQueryTabSpec& AssemblyDepartmentsTab();
const TQueryTabSpec& AssemblyWagesTab();
