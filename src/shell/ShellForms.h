#pragma once

// Registers the shell's windows by class name with their instance variables.
void RegisterShellForms();
