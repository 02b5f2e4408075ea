#pragma once

// Registers the stock windows (transfers, losses and surpluses) and their handler pick-back.
void RegisterStockForms();
