#pragma once

// Registers the sales windows by class name with their instance variables.
void RegisterSalesForms();
