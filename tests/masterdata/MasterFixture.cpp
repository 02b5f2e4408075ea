/*
 * Runs the base setup first, then registers the master-data forms.
 */
#include "MasterFixture.h"
#include "datalayer/sql/Comm.h"
#include "masterdata/MasterDataForms.h"

void TMasterFixture::SetUp()
{
    TBooksFixture::SetUp();
    RegisterMasterDataForms();
}
