#pragma once

// Registers the barcode-label, spreadsheet-import and opening-stock windows
// by class name with their instance variables.
void RegisterImportForms();
