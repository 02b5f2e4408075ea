#pragma once

// Registers the production windows and their pick-backs.
void RegisterProductionForms();
