#pragma once

// Registers the receivables and payables windows with the window registry.
void RegisterAccountsForms();
