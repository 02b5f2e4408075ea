#pragma once

// Registers the master-data windows by class name with their instance variables.
void RegisterMasterDataForms();
