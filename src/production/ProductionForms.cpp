#include "ProductionForms.h"

void RegisterProductionForms()
{
}
