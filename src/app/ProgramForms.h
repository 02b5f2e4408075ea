#pragma once

// Registers the windows of every library the program links, so that the main
// window can open them by class name. Each folder of src/ with windows has one
// registration function (RegisterShellForms, RegisterReportForms, ...): a new
// folder adds its call here and its library to jxc_app.
void RegisterProgramForms();
