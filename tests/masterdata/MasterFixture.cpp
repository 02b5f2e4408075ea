#include "MasterFixture.h"
#include "datalayer/Comm.h"
#include "masterdata/MasterDataForms.h"

void TMasterFixture::SetUp()
{
    TBooksFixture::SetUp();
    RegisterMasterDataForms();
}
