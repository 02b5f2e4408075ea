#pragma once

// Registers the purchasing windows by class name and their pick-back callers.
void RegisterPurchasingForms();
