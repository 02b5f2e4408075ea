#pragma once

// Registers the report library's windows (the template designer board and the
// print-format chooser) by class name with their instance variables, and
// installs the list windows' printing (PrintGridRows), which the kit cannot reach.
void RegisterReportForms();
