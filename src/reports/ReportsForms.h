#pragma once

// Registers the query and statistics windows with the window registry.
void RegisterReportsForms();
