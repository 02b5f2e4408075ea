#pragma once

// Registers the stock windows (transfers) and their handler pick-back.
void RegisterStockForms();
